// FOLGA3's scenario tests: FOLGA3 alone, or ORVANE starting it, run on the fixture every
// scenario test shares (tests/support/program_scenario.h) with a fixed system date; where
// the player clicks in its rooms, the walks between them, and its rooms' answers as tables.
// Shared by the folga3_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_scenario.h"

namespace folga3_test {

using namespace scenario;

// The machine's date in every run: the journeys count from 1995 and back to it.
inline constexpr const char* kDate = "1995-06-15";

// --- Where the player clicks (mouse units: x 0..639, y 0..199) ---

// Away from every hotspot of these rooms, above every label limit.
inline constexpr Spot kAside{16, 140};

// The hall and the cabin.
inline constexpr Spot kSwitch{263, 75}, kCabinet{240, 60}, kTimeLine{496, 93},
    kHatchButton{470, 57}, kHatch{496, 60}, kMachine{440, 30}, kStartButton{298, 93},
    kDoorOpener{298, 82};
// The console.
inline constexpr Spot kPowerButton{572, 120}, kWarningsKey{200, 124}, kDateKey{200, 136},
    kYear1532{500, 113}, kYear1687{500, 122}, kYear1488{500, 132};
// 1687: the landing site's hatch door shut and open, the can in the locker, the hatch below
// the open door; the fork and the can in it.
inline constexpr Spot kDoorShut{577, 58}, kDoorOpen{497, 58}, kLockerCan{591, 50},
    kHatchLow{496, 85}, kFork{544, 54}, kCanInFork{544, 49};

// Walks, as exits from the house front.
inline const std::vector<Spot> kToGardenGate = {kEast, kEast, kEast};

// An input script with FOLGA3's ways through the house and the time machine.
class Script : public Commands<Script> {
 public:
  Script() : Commands("idle\n") {}
  // From the garden gate (its gate opened with the yellow key) into the hall.
  Script& IntoHall() { return Walk(kToGardenGate).Do(kUse, {355, 82}).Click(kNorth); }
  // In the hall: the power pack fitted, the hatch opened, into the cabin.
  Script& PowerAndHatch() { return Do(kUse, kTimeLine).Do(kUse, kHatchButton); }
  Script& IntoCabin() { return Do(kUse, kHatch); }
  // In the hall with power: the console, 1687 chosen, switched off again.
  Script& Choose(Spot year) {
    return Do(kUse, kSwitch).Click(kDateKey).Click(year).Click(kPowerButton);
  }
  // From the house front to the landing site of 1687 (the yellow key held, the pack fitted):
  // the hatch opened, 1687 chosen, the journey, the door opener.
  Script& To1687() {
    return IntoHall()
        .Do(kUse, kHatchButton)
        .Choose(kYear1687)
        .IntoCabin()
        .Click(kStartButton)
        .Click(kDoorOpener);
  }
};

// --- Room tables ---

struct RoomCase {
  const char* name;
  Slots slots;
  std::string way;  // the script that leads from the house front into the room
  std::vector<Step> steps;
  friend void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }
};

// The script of a case: the way in, then each step with a `text` of its screen.
inline std::string StepsScript(const RoomCase& room) {
  return Script().Raw(room.way).Steps(room.steps, kAside).Quit();
}
inline void ExpectSteps(const RoomCase& room, const ProgramRun& run) {
  scenario::ExpectSteps(room.steps, run);
}

// --- Runs ---

// FOLGA3 (Play, Run) and the hub (RunHub), with the fixed date.
class Folga3Scenario : public ProgramScenario {
 protected:
  Folga3Scenario() : ProgramScenario("DATEN00/FOLGA3.exe", {"--date", kDate}) {}

  // A script of tests/scripts/folga3/.
  static std::string ScriptFile(const std::string& name) {
    const fs::path file = fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga3" / name;
    EXPECT_TRUE(fs::exists(file)) << file;
    return Slurp(file);
  }
};

}  // namespace folga3_test
