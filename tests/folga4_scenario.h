// FOLGA4's scenario tests: the real program file run on the fixture every scenario test
// shares (tests/support/program_scenario.h), in the full realm, over a prepared "Daten.tmp",
// with a script made by the player's actions; where the player clicks in its rooms. Shared
// by the folga4_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/program_scenario.h"

namespace folga4_test {

using namespace scenario;
using Script = PlainScript;

// The place's own progress (part4/folga4.h).
inline constexpr int kBedWatered = 26;
inline constexpr int kPeaceMade = 27;
inline constexpr int kLogSplit = 28;

// --- Where the player clicks (mouse units: x 0..639, y 0..199) ---

// On the grass at the left of every room, where no hotspot lies.
inline constexpr Spot kAside{16, 140};

// The clearing.
inline constexpr Spot kChalkOnWall{320, 80}, kChalkOnPath{320, 154}, kWell{320, 130},
    kLog{110, 143}, kWoodpile{100, 105}, kJostsDoor{248, 115}, kWenzelsDoor{392, 115},
    kHut{250, 70};
// The workshop.
inline constexpr Spot kJost{410, 100}, kCrowbar{344, 40}, kToolWall{200, 40}, kBench{560, 120},
    kDrum{80, 130}, kScrews{186, 140};
// The garden.
inline constexpr Spot kWenzel{200, 100}, kBed{360, 140}, kClover{550, 145}, kScarecrow{552, 80};

class Folga4Scenario : public ProgramScenario {
 protected:
  Folga4Scenario() : ProgramScenario("DATEN00/FOLGA4.exe", {"--realm", "full"}) {}
};

}  // namespace folga4_test
