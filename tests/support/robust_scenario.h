#pragma once
// The real ORVANE (and, where a test wants them, the real part programs) run headless with a
// script over a scratch game directory of the test's own: the build's pictures, music and
// messages copied, "Score.dat" and "Daten.tmp" as the test puts them. Plain runs, and runs
// under the tracer that can kill a program at any system call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hub_scenario.h"
#include "tests/support/robust_damage.h"
#include "tests/support/robust_tracer.h"

namespace robust {

class GameScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ScratchRoot() / ("orvane_robust_" + std::to_string(::getpid())) /
            scenario::TestFolderName();
    fs::remove_all(root_);
    game_ = root_ / "game";
    fs::create_directories(game_ / "DATEN00");
    for (const char* data : {"DATEN01", "DATEN02"}) {
      fs::copy(fs::path(ORVANE_GAME_DIR) / data, game_ / data, fs::copy_options::recursive);
    }
    for (const fs::path& picture : GameFiles("DATEN00", ".kav")) {
      fs::copy_file(picture, game_ / "DATEN00" / picture.filename());
    }
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root_);
  }

  // The build's part program `name` ("FOLGA3.exe") in the scratch game directory, with the
  // FM emulators' library that it finds one folder up, as in the game folder.
  void InstallPart(const std::string& name) {
    fs::copy_file(fs::path(ORVANE_GAME_DIR) / "DATEN00" / name, game_ / "DATEN00" / name,
                  fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(ORVANE_GAME_DIR) / "liborvane-fm.so", game_ / "liborvane-fm.so",
                  fs::copy_options::skip_existing);
  }

  std::vector<std::string> Command(const std::string& script) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    return {(fs::path(ORVANE_GAME_DIR) / "ORVANE").string(), "--headless", "--script",
            script_file.string(), "--shot-dir", (root_ / "shots").string(), "--game-dir",
            game_.string()};
  }

  scenario::ProgramRun Collect(int status) {
    return scenario::Collect(status, root_ / "out.txt", root_ / "err.txt");
  }

  // A plain run of the hub with the script.
  scenario::ProgramRun Run(const std::string& script) {
    return scenario::Execute(Command(script), {}, root_ / "out.txt", root_ / "err.txt");
  }

  // A run of the hub under the tracer; `traced` says whether tracing was possible at all.
  scenario::ProgramRun RunTraced(const std::string& script,
                             const std::function<Verdict(const Syscall&)>& at_call,
                             bool* traced, const std::vector<int>& programs = {}) {
    const Traced t = robust::RunTraced(Command(script), root_, root_ / "out.txt",
                                       root_ / "err.txt", at_call, programs);
    *traced = t.traced;
    if (!t.traced) problem_ = t.problem;
    return Collect(t.status);
  }

  std::string File(const std::string& name) const { return Slurp(game_ / name); }
  bool Exists(const std::string& name) const { return fs::exists(game_ / name); }
  void Put(const std::string& name, const std::string& bytes) const { Spill(game_ / name, bytes); }
  void Remove(const std::string& name) const { fs::remove(game_ / name); }

  fs::path root_;
  fs::path game_;
  std::string problem_;
};

// Whether a system call's file name is `name` in the game directory (any capitals).
inline bool Names(const std::string& path, const std::string& name) {
  if (path.size() < name.size() + 1) return false;
  const std::string tail = path.substr(path.size() - name.size());
  if (path[path.size() - name.size() - 1] != '/') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

}  // namespace robust
