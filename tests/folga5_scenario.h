// FOLGA5's scenario tests: the real program file run on the fixture every scenario test
// shares (tests/support/program_scenario.h), from a prepared "Daten.tmp", with a script from
// tests/scripts/folga5/ or built from a table of cases; where the player clicks in its rooms
// and the parts of the screen its pictures cover. Shared by the folga5_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/program_scenario.h"

namespace folga5_test {

using namespace scenario;

// --- Where the player clicks (mouse units) ---

// The entrance room's hotspots.
constexpr Spot kKnocker{161, 120}, kLetterbox{105, 121}, kNote{197, 120}, kFlag{356, 70};
// Inside the shut privy door: over the bowl, over the cistern, over the open door's leaf.
constexpr Spot kBowl{363, 129}, kCistern{363, 110}, kLeaf{383, 118};
// The device room's hotspots; the device's spot lies above its keypad's keys.
constexpr Spot kDevice{270, 35}, kHint{532, 105};
// The dialogue menu's three lines.
constexpr Spot kLine[4] = {{0, 0}, {100, 15}, {100, 25}, {100, 35}};
// Away from every hotspot, above the label limits.
constexpr Spot kAside{600, 120};

// FOLGA5's scripts start at once: its entrance room polls the mouse from its first pass.
class Script : public Commands<Script> {
 public:
  Script() : Commands("") {}
};

// A script of tests/scripts/folga5/, its "@shots" lines written out.
inline std::string ScriptFile(const std::string& name) {
  const fs::path file =
      fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga5" / (name + ".txt");
  EXPECT_TRUE(std::ifstream(file).good()) << "no script " << name;
  return ScriptWithShots(file);
}

// FOLGA5's labels are as long as their text, up to the 23 columns the room loop clears
// ("Seltsames Eingabebegrät"): LabelOf(screen, kLabelColumns).
inline constexpr int kLabelColumns = 23;

// --- The parts of the screen ---

// The pictures' part of the screen, above the label line and the verb bar.
inline constexpr Area kScene{0, 0, 319, 165};
// Where the apparition's rings and ghost show: the picture's window (0,0)-(150,165).
inline constexpr Area kGhostArea{0, 0, 150, 165};

class Folga5Scenario : public ProgramScenario {
 protected:
  Folga5Scenario() : ProgramScenario("DATEN00/FOLGA5.exe") {}
};

}  // namespace folga5_test
