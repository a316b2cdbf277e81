// Saves that outlast a power cut: the save game and the hand-off are written beside the old
// file and renamed over it; the new file's bytes are flushed to the disk before the rename,
// and the directory that holds the new name after it. Traced: the hub's save, and a journey
// to the real FOLGA3 and back, each write of a record file seen as the system sees it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/robust_scenario.h"

namespace {

using scenario::ProgramRun;
using hub_test::kToMap;
using scenario::Record;

constexpr const char* kSave = "click 270 187\nwait 5\nidle\n";
// To the house, "Plan" at once, back on the map.
constexpr const char* kJourney = "click 202 43\nidle\nclick 343 186\nidle\n";

// The replaces of record files one program made: what was flushed before and after each.
struct Replace {
  std::string from, to;
  bool file_flushed_before = false;
  bool directory_flushed_after = false;
};

class FlushTest : public robust::GameScenario {
 protected:
  // Follows opens, flushes and renames of `program`.
  std::vector<Replace> Replaces(const std::string& script, int program, bool* traced) {
    std::map<std::pair<pid_t, uint64_t>, std::string> open_files;
    std::vector<std::string> flushed_since_rename;
    std::vector<Replace> replaces;
    RunTraced(
        script,
        [&](const robust::Syscall& call) {
          if (call.program != program) return robust::Verdict::kGoOn;
          if (!call.entry && robust::IsOpen(call.nr) && call.result >= 0) {
            open_files[{call.pid, uint64_t(call.result)}] = call.path;
          }
          if (call.entry && robust::IsCall(call.nr, {SYS_fsync, SYS_fdatasync})) {
            const auto f = open_files.find({call.pid, call.args[0]});
            const std::string path = f == open_files.end() ? "" : f->second;
            if (!replaces.empty() && !replaces.back().directory_flushed_after &&
                path == game_.string()) {
              replaces.back().directory_flushed_after = true;
            }
            flushed_since_rename.push_back(path);
          }
          if (call.entry && robust::IsRename(call.nr)) {
            Replace r{call.path, call.path2};
            for (const std::string& p : flushed_since_rename) {
              if (p == call.path) r.file_flushed_before = true;
            }
            flushed_since_rename.clear();
            replaces.push_back(r);
          }
          return robust::Verdict::kGoOn;
        },
        traced);
    return replaces;
  }
};

// Guards "Sichern": "Score.tmp" flushed, renamed over "Score.dat", the directory flushed.
TEST_F(FlushTest, SaveGameIsFlushedBeforeAndAfterItsRename) {
  Put("Daten.tmp", Record({{slot::kAxe, 1}}));
  bool traced = false;
  const std::vector<Replace> r = Replaces(std::string(kToMap) + kSave + "quit\n", 0, &traced);
  if (!traced) GTEST_SKIP() << problem_;
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(robust::Names(r[0].from, "Score.tmp")) << r[0].from;
  EXPECT_TRUE(robust::Names(r[0].to, "Score.dat")) << r[0].to;
  EXPECT_TRUE(r[0].file_flushed_before);
  EXPECT_TRUE(r[0].directory_flushed_after);
}

// Guards the hand-off both ways: the hub's before the journey, FOLGA3's at its end (both in
// the one game's process, FOLGA3 run by the hub on its machine), and the automatic save
// slot's copy of each.
TEST_F(FlushTest, HandOffIsFlushedBeforeAndAfterItsRename) {
  InstallPart("FOLGA3.exe");
  bool traced = false;
  const std::vector<Replace> r =
      Replaces(std::string(kToMap) + kJourney + "find Gehe zu\nquit\n", 0, &traced);
  if (!traced) GTEST_SKIP() << problem_;
  // Each hand-off, then the host's copy of it in the automatic save slot.
  ASSERT_EQ(r.size(), 4u);
  for (size_t i = 0; i < r.size(); i += 2) {
    SCOPED_TRACE(i == 0 ? "ORVANE" : "FOLGA3");
    EXPECT_TRUE(robust::Names(r[i].from, "Daten.new")) << r[i].from;
    EXPECT_TRUE(robust::Names(r[i].to, "Daten.tmp")) << r[i].to;
    EXPECT_TRUE(robust::Names(r[i + 1].to, "Autosave.dat")) << r[i + 1].to;
  }
  for (const Replace& replace : r) {
    EXPECT_TRUE(replace.file_flushed_before) << replace.to;
    EXPECT_TRUE(replace.directory_flushed_after) << replace.to;
  }
}

// Guards a death between the flush and the rename: the old save game stays whole, the new
// one lies whole beside it, and the next start loads the old one and saves again.
TEST_F(FlushTest, KilledBetweenFlushAndRenameKeepsTheOldSaveGame) {
  const std::string old = Record({{slot::kCrystal, 1}, {slot::kMusicAvailable, 0}});
  const std::string state = Record({{slot::kAxe, 1}, {slot::kMusicAvailable, 0}});
  Put("Score.dat", old);
  Put("Daten.tmp", state);
  bool flushed = false, traced = false;
  const ProgramRun run = RunTraced(
      std::string(kToMap) + kSave + "quit\n",
      [&](const robust::Syscall& call) {
        if (call.program != 0 || !call.entry) return robust::Verdict::kGoOn;
        if (robust::IsCall(call.nr, {SYS_fsync, SYS_fdatasync})) flushed = true;
        if (flushed && robust::IsRename(call.nr) && robust::Names(call.path, "Score.tmp")) {
          return robust::Verdict::kKill;
        }
        return robust::Verdict::kGoOn;
      },
      &traced);
  if (!traced) GTEST_SKIP() << problem_;
  ASSERT_EQ(run.status, 128 + SIGKILL) << run.err;
  EXPECT_EQ(File("Score.dat"), old);
  EXPECT_EQ(File("Score.tmp"), state);
  const ProgramRun again = Run(std::string(kToMap) +
                           "click 150 187\nwait 1.9\nfind Alter Spielstand wird geladen!\n"
                           "wait 5\nidle\n" + kSave + "quit\n");
  EXPECT_EQ(again.Finds(), (std::vector<bool>{true})) << again.out << again.err;
  EXPECT_EQ(File("Score.dat"), old);
  EXPECT_FALSE(Exists("Score.tmp"));
}

}  // namespace
