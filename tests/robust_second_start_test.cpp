// A second start of the game on the write directory of one that runs: refused with a clear
// message, before it touches anything there, while the first plays on with whole journeys.
// The lock dies with its process: after the first was killed, the next start plays.
// The first runs traced, held at its first map entry while the second starts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/robust_scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::ProgramRun;
using hub_test::kToMap;
using scenario::Slot;

// To the house: "Nehme", the bucket, the box closed, "Plan"; then "Sichern".
constexpr const char* kJourneyAndSave =
    "click 202 43\nidle\nclick 50 186\nidle\nclick 285 92\nidle\nclick 300 100 right\nidle\n"
    "click 343 186\nidle\nfind Gehe zu\nclick 270 187\nwait 5\nidle\nquit\n";

class SecondStartTest : public robust::GameScenario {
 protected:
  // Every name under the game directory with its size: what a start may have touched.
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(game_)) {
      names.insert(e.path().string() + " " +
                   (e.is_regular_file() ? std::to_string(e.file_size()) : "dir"));
    }
    return names;
  }
  // Another start of the hub on the same game directory, not traced.
  ProgramRun Second(const std::string& script) {
    const fs::path script_file = root_ / "second.txt";
    std::ofstream(script_file) << script;
    return scenario::Execute({(fs::path(ORVANE_GAME_DIR) / "ORVANE").string(), "--headless",
                              "--script", script_file.string(), "--game-dir", game_.string()},
                             root_, root_ / "second-out.txt", root_ / "second-err.txt", 30);
  }
  // Runs the first hub, and `at_map` at its first map entry (the delete of the hand-off
  // file it makes there), while it is held.
  ProgramRun First(const std::string& script, robust::Verdict verdict,
               const std::function<void()>& at_map, bool* traced) {
    bool done = false;
    return RunTraced(
        script,
        [&](const robust::Syscall& call) {
          if (done || call.program != 0 || !call.entry || !robust::IsUnlink(call.nr) ||
              !robust::Names(call.path, "Daten.tmp")) {
            return robust::Verdict::kGoOn;
          }
          done = true;
          at_map();
          return verdict;
        },
        traced);
  }
};

// Guards the second start: refused on the terminal, exit 1, nothing of the directory
// changed; the first's journey and save are whole.
TEST_F(SecondStartTest, SecondStartIsRefusedAndTheFirstPlaysOn) {
  InstallPart("FOLGA3.exe");
  ProgramRun second;
  std::set<std::string> before, after;
  bool traced = false;
  const ProgramRun first = First(std::string(kToMap) + kJourneyAndSave, robust::Verdict::kGoOn,
                             [&] {
                               before = Listing();
                               second = Second(std::string(kToMap) + "quit\n");
                               after = Listing();
                             },
                             &traced);
  if (!traced) GTEST_SKIP() << problem_;
  EXPECT_EQ(second.status, 1) << second.err;
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find(game_.string()), std::string::npos) << second.err;
  EXPECT_EQ(before, after);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.Finds(), (std::vector<bool>{true})) << first.out << first.err;
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  EXPECT_EQ(Slot(saved, slot::kBucket), 1.0f);  // the bucket of the journey
  EXPECT_FALSE(Exists("Daten.tmp"));
}

// Guards the lock's end: the first killed at its map entry leaves nothing behind that blocks
// the next start, which plays.
TEST_F(SecondStartTest, LockDiesWithItsProcess) {
  bool traced = false;
  std::set<std::string> at_kill;
  const ProgramRun first = First(std::string(kToMap) + "quit\n", robust::Verdict::kKill,
                             [&] { at_kill = Listing(); }, &traced);
  if (!traced) GTEST_SKIP() << problem_;
  ASSERT_EQ(first.status, 128 + SIGKILL) << first.err;
  EXPECT_EQ(Listing(), at_kill);  // no lock file, nothing else left by the lock
  const ProgramRun next = Second(std::string(kToMap) + "find Gehe zu\nquit\n");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.Finds(), (std::vector<bool>{true})) << next.out << next.err;
}

}  // namespace
