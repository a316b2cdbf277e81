// The hub's scenario tests: the real ORVANE, run headless with an input script from the
// build's game directory as it stands, the files it writes in a scratch write directory of
// the test's own; its printed `text` and `find` answers and its files read back. Shared by the
// hub_*_test.cpp files.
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

// The build's game directory, read in place, and a scratch write directory per test. A test
// that damages or replaces a file of the game takes a copy of its own first (CopyGame).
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
    game_ = ORVANE_GAME_DIR;
    write_ = root_ / "write";
    shots_ = root_ / "shots";
    fs::create_directories(shots_);
    fs::create_directories(write_);
    // The game reads its files from the write directory first, then from the game directory:
    // a game file left there by a play would be read as the test's own.
    for (const char* stale : kStale) {
      ASSERT_FALSE(fs::exists(game_ / stale))
          << (game_ / stale) << " is left from a play in the build's game directory";
    }
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root_);
  }

  // A copy of the build's game directory of the test's own, which is also where its files
  // are written from then on: for a test that removes or replaces a file of the game. Before
  // the test puts any file of its own.
  void CopyGame() {
    game_ = root_ / "game";
    fs::copy(ORVANE_GAME_DIR, game_, fs::copy_options::recursive);
    for (const char* stale : kStale) fs::remove(game_ / stale);
    write_ = game_;
  }

  // The host options that send the game's writes to the write directory.
  std::vector<std::string> WriteDirArgs() const {
    if (write_ == game_) return {};
    return {"--write-dir", write_.string()};
  }

  // `more`: host options beyond the test's own (`--realm full`).
  HubRun Run(const std::string& script, const std::vector<std::string>& more = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {(game_ / "ORVANE").string(), "--headless", "--script",
                                     script_file.string(), "--shot-dir", shots_.string()};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    for (const std::string& a : more) args.push_back(a);
    return scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
  }

  static std::string Slurp(const fs::path& p) { return scenario::Slurp(p); }
  // A file of the game's writes ("Score.dat", "Daten.tmp").
  std::string File(const std::string& name) const { return Slurp(write_ / name); }
  bool Exists(const std::string& name) const { return fs::exists(write_ / name); }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(write_ / name, std::ios::binary) << bytes;
  }
  std::string Shot(const std::string& name) const { return Slurp(shots_ / (name + ".png")); }

  // The files the game writes, which a test may also find in the game directory.
  static constexpr const char* kStale[] = {"Daten.tmp", "Score.dat", "Score.tmp", "juhu.txt"};

  fs::path root_;
  fs::path game_;   // where the game is read from
  fs::path write_;  // where it writes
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
