// The hub's scenario tests: the real ORVANE run headless with an input script, on the fixture
// every scenario test shares (tests/support/program_scenario.h), and the script pieces that
// lead from the title to the menu and the map. Shared by the hub_*_test.cpp files.
#pragma once

#include <filesystem>

#include "tests/support/program_scenario.h"

namespace hub_test {

namespace fs = std::filesystem;
using scenario::ProgramScenario;
using scenario::Record;
using scenario::Slot;

// Script pieces: the title's start button, then the menu's first button (the map).
inline constexpr const char* kToMenu = "idle\nclick 150 188\nidle\n";
inline constexpr const char* kToMap = "idle\nclick 150 188\nidle\nclick 100 175\nidle\n";

// The map's "Laden" and "Sichern". Their message is typed one character a tick (30 characters:
// 1.65 s), stands 1 s, and its wipe takes 30 more ticks: 1.9 s after the click it stands whole,
// after 5 s (kSettle) it is gone; the ...Settled pieces wait that long.
inline constexpr const char* kLoad = "click 150 187\n";
inline constexpr const char* kSave = "click 270 187\n";
inline constexpr const char* kSettle = "wait 5\nidle\n";
inline constexpr const char* kLoadSettled = "click 150 187\nwait 5\nidle\n";
inline constexpr const char* kSaveSettled = "click 270 187\nwait 5\nidle\n";

}  // namespace hub_test
