// The hub's scenario tests: the real ORVANE, run headless from a scratch copy of the game
// directory with an input script, its printed `text` and `find` answers and its files read
// back. Shared by the hub_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hub_test {

namespace fs = std::filesystem;

// One run of the hub: what it printed, its exit status.
struct HubRun {
  std::string out;
  std::string err;
  int status = -1;
  std::vector<std::string> lines;

  // The screens printed by `text`, in order: each its rows, from row 1.
  std::vector<std::vector<std::string>> Screens() const {
    std::vector<std::vector<std::string>> screens;
    std::vector<std::string> rows;
    for (const std::string& l : lines) {
      if (IsAnswer(l)) continue;
      if (l == "--") {
        screens.push_back(rows);
        rows.clear();
      } else {
        rows.push_back(l);
      }
    }
    return screens;
  }
  std::vector<std::string> Screen(size_t n) const {
    const auto screens = Screens();
    return n < screens.size() ? screens[n] : std::vector<std::string>{};
  }
  size_t ScreenCount() const {
    size_t n = 0;
    for (const std::string& l : lines) n += l == "--";
    return n;
  }
  // The answers to `find`, in order: true for "found".
  std::vector<bool> Finds() const {
    std::vector<bool> f;
    for (const std::string& l : lines) {
      if (l.rfind("found ", 0) == 0) f.push_back(true);
      if (l.rfind("not found ", 0) == 0) f.push_back(false);
    }
    return f;
  }
  static bool IsAnswer(const std::string& l) {
    return l.rfind("found ", 0) == 0 || l.rfind("not found ", 0) == 0;
  }
};

// Row `row` (from 1) of a screen; `text` leaves out trailing blanks, this gives them back
// (to 80 columns).
inline std::string Row(const std::vector<std::string>& screen, int row) {
  std::string line =
      row >= 1 && size_t(row) <= screen.size() ? screen[size_t(row - 1)] : std::string();
  if (line.size() < 80) line.resize(80, ' ');
  return line;
}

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
    const fs::path out_file = root_ / "out.txt";
    const fs::path err_file = root_ / "err.txt";
    const std::string program = (game_ / "ORVANE").string();
    const pid_t pid = fork();
    if (pid == 0) {
      std::freopen(out_file.c_str(), "w", stdout);
      std::freopen(err_file.c_str(), "w", stderr);
      if (chdir(root_.c_str()) != 0) _exit(126);
      // A run that goes wrong ends after two minutes at the latest.
      alarm(120);
      execl(program.c_str(), program.c_str(), "--headless", "--script", script_file.c_str(),
            "--shot-dir", shots_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    HubRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = Slurp(out_file);
    run.err = Slurp(err_file);
    std::istringstream lines(run.out);
    for (std::string l; std::getline(lines, l);) run.lines.push_back(l);
    return run;
  }

  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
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
