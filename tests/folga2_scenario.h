// FOLGA2's scenario tests: the real program file run on the fixture every scenario test
// shares (tests/support/program_scenario.h), from a prepared "Daten.tmp", with a script made
// by the test from the few steps a player takes (walk to a room, choose a verb, click a
// thing, close the box). Shared by the folga2_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/program_scenario.h"

namespace folga2_test {

using namespace scenario;
using Script = PlainScript;

// The place's own slots (part2/folga2.h) and the items it takes and gives.
inline constexpr int kAltarOpened = 29;
inline constexpr int kCloverGiven = 33;
inline constexpr int kCloverLeaf = 4;
inline constexpr int kUvLamp = 12;
inline constexpr int kPowerPack = 23;
inline constexpr int kRedKey = 30;
inline constexpr int kCrowbar = 37;
inline constexpr int kPowerPackFitted = 38;
inline constexpr int kMusicAvailable = 43;

// The rooms and how a player reaches each from the heath path, where the program starts.
enum class Room { kHeathPath, kStoneRing, kEarthHut };
inline void PrintTo(Room room, std::ostream* os) {
  *os << (room == Room::kHeathPath ? "HeathPath" : room == Room::kStoneRing ? "StoneRing" : "EarthHut");
}

inline Script WalkTo(Room room) {
  Script s;
  if (room == Room::kStoneRing) s.Click(kNorth);
  if (room == Room::kEarthHut) s.Click(kEast);
  return s;
}

class Folga2Scenario : public ProgramScenario {
 protected:
  Folga2Scenario() : ProgramScenario("DATEN00/FOLGA2.exe") {}
};

}  // namespace folga2_test
