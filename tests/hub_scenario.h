// The hub's scenario tests: the real ORVANE run headless with an input script, on the fixture
// every scenario test shares (tests/support/program_scenario.h), and the script pieces that
// lead from the title to the menu and the map. Shared by the hub_*_test.cpp files.
#pragma once

#include "tests/support/program_scenario.h"

namespace hub_test {

// Script pieces: the title's start button, then the menu's first button (the map).
inline constexpr const char* kToMenu = "idle\nclick 150 188\nidle\n";
inline constexpr const char* kToMap = "idle\nclick 150 188\nidle\nclick 100 175\nidle\n";

}  // namespace hub_test
