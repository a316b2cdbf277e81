// The hub's scenario tests: the real ORVANE, run headless from a scratch copy of the game
// directory with an input script, its printed `text` and `find` answers and its files read
// back. Shared by the hub_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scenario.h"

namespace hub_test {

namespace fs = std::filesystem;

// One run of the hub: what it printed, its exit status.
using HubRun = scenario::ProgramRun;
using scenario::Row;

// A scratch game directory per test, copied from the build's.
class HubScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = fs::temp_directory_path() / ("orvane_hub_" + std::to_string(::getpid())) / name;
    fs::remove_all(root_);
    game_ = root_ / "game";
    shots_ = root_ / "shots";
    fs::create_directories(shots_);
    fs::copy(ORVANE_GAME_DIR, game_, fs::copy_options::recursive);
    for (const char* stale : {"Daten.tmp", "Score.dat", "Score.tmp", "juhu.txt"}) {
      fs::remove(game_ / stale);
    }
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root_);
  }

  HubRun Run(const std::string& script) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    return scenario::Execute({(game_ / "ORVANE").string(), "--headless", "--script",
                              script_file.string(), "--shot-dir", shots_.string()},
                             root_, root_ / "out.txt", root_ / "err.txt");
  }

  static std::string Slurp(const fs::path& p) { return scenario::Slurp(p); }
  std::string File(const std::string& name) const { return Slurp(game_ / name); }
  bool Exists(const std::string& name) const { return fs::exists(game_ / name); }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(game_ / name, std::ios::binary) << bytes;
  }
  std::string Shot(const std::string& name) const { return Slurp(shots_ / (name + ".png")); }

  fs::path root_;
  fs::path game_;
  fs::path shots_;
};

using Slots = std::vector<std::pair<int, float>>;

// A 188-byte record with the given slots set (slot, value).
inline std::string Record(const Slots& slots) {
  float values[47] = {};
  for (const auto& [slot, value] : slots) values[slot - 1] = value;
  std::string bytes(188, '\0');
  std::memcpy(bytes.data(), values, 188);
  return bytes;
}

inline float Slot(const std::string& record, int slot) {
  float v = 0;
  if (record.size() >= size_t(4 * slot)) std::memcpy(&v, record.data() + 4 * (slot - 1), 4);
  return v;
}

// Script pieces: the title's start button, then the menu's first button (the map).
inline constexpr const char* kToMenu = "idle\nclick 150 188\nidle\n";
inline constexpr const char* kToMap = "idle\nclick 150 188\nidle\nclick 100 175\nidle\n";

}  // namespace hub_test
