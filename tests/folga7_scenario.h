// FOLGA7's scenario tests: the real program file run on the fixture every scenario test
// shares (tests/support/program_scenario.h), from a prepared "Daten.tmp", with a script from
// tests/scripts/folga7/. Shared by the folga7_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/program_scenario.h"

namespace folga7_test {

using namespace scenario;

// The rooms' part of the screen, above the label line: FOLGA7 draws its rooms from (0,0).
inline constexpr Area kScene{0, 0, 319, 160};

// A script of tests/scripts/folga7/, its "@shots" lines written out.
inline std::string Script(const std::string& name) {
  const fs::path file =
      fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga7" / (name + ".txt");
  EXPECT_TRUE(std::ifstream(file).good()) << "no script " << name;
  return ScriptWithShots(file);
}

class Folga7Scenario : public ProgramScenario {
 protected:
  Folga7Scenario() : ProgramScenario("DATEN00/FOLGA7.exe") {}
};

}  // namespace folga7_test
