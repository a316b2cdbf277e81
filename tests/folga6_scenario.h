// FOLGA6's scenario tests: the real program run on the fixture every scenario test shares
// (tests/support/program_scenario.h), over a prepared "Daten.tmp", or the hub in the full
// realm starting it from the map; where the player clicks in its rooms, the ways between
// them, and its rooms' answers as tables. Shared by the folga6_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_scenario.h"

namespace folga6_test {

using namespace scenario;

// The place's own slots of the GameState (part6/folga6.h names them too).
inline constexpr int kBoathouseOpen = 34;
inline constexpr int kCupTaken = 35;
inline constexpr int kLampTaken = 36;
inline constexpr int kMarbleFound = 40;

// The general "that does not work".
inline constexpr int kAnyway = 1;

// --- Where the player clicks (mouse units: x 0..639, y 0..199) ---

// The shore: the padlock, the boathouse beside its door, the jetty and its sign, the
// island far off, the reeds and their mud; a place over nothing (the lake).
inline constexpr Spot kLock{175, 107}, kBoathouseWall{60, 60}, kJetty{370, 120},
    kJettySign{300, 124}, kIsland{480, 70}, kReeds{540, 120}, kMud{540, 150}, kLake{340, 88};
// The boathouse: the goblet, the UV lamp, the locker, the boat; over nothing (the ceiling).
inline constexpr Spot kCup{88, 55}, kLamp{520, 58}, kLocker{530, 110}, kBoat{320, 130},
    kCeiling{320, 12};
// The island: Ottilie, the mill wheel, the pole, the boat; over nothing (the sky).
inline constexpr Spot kOttilie{256, 110}, kWheel{390, 100}, kPole{60, 60}, kIslandBoat{120, 145},
    kSky{300, 30};

// An input script with the ways from the shore.
class Script : public Commands<Script> {
 public:
  Script() : Commands("idle\n") {}
  // From the shore (the boathouse open) into the boathouse; from there to the island.
  Script& IntoBoathouse() { return Click(kNorth); }
  Script& ToIsland() { return IntoBoathouse().Do(kUse, kBoat); }
};

// The place's messages, and the general one.
inline std::vector<int> PlaceMessages() {
  std::vector<int> all = {kAnyway};
  for (int n = 280; n <= 319; ++n) all.push_back(n);
  return all;
}

// --- A room's answers as a table ---

enum Room { kShoreRoom = 1, kBoathouseRoom, kIslandRoom };

struct RoomCase {
  const char* name;
  Slots slots;
  Room room;   // walked to from the shore (the boathouse must be open for the others)
  Spot aside;  // a place over nothing in that room
  std::vector<Step> steps;
  friend void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }
};

// The script of a case: the way into the room, each step with a `text` of its screen,
// then "Plan".
inline std::string StepsScript(const RoomCase& c) {
  Script s;
  if (c.room != kShoreRoom) s.IntoBoathouse();
  if (c.room == kIslandRoom) s.Do(kUse, kBoat);
  return s.Steps(c.steps, c.aside).Plan();
}
inline void ExpectSteps(const RoomCase& c, const ProgramRun& run) {
  scenario::ExpectSteps(c.steps, run);
}

// --- Runs ---

class Folga6Scenario : public ProgramScenario {
 protected:
  Folga6Scenario() : ProgramScenario("DATEN00/FOLGA6.exe") {}
};

}  // namespace folga6_test
