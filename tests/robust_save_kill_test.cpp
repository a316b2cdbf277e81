// "Sichern" cut off by the death of the hub: the real ORVANE, traced, is killed (SIGKILL)
// before each system call of its save in turn. "Score.dat" is afterwards always the old save
// game or the new one, byte for byte, never a mixture; the bytes after 188 of the old file
// are in the new one; and a leftover "Score.tmp" troubles neither the next load nor the
// next save.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/support/robust_scenario.h"

namespace {

using scenario::ProgramRun;
using hub_test::kToMap;
using scenario::Record;

constexpr const char* kSave = "click 270 187\nwait 5\nidle\n";
constexpr const char* kLoad =
    "click 150 187\nwait 1.9\nfind Alter Spielstand wird geladen!\nwait 5\nidle\n";

class SaveKill : public robust::GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    old_ = Record({{slot::kCrystal, 1}, {slot::kRedKey, 1}, {slot::kMusicAvailable, 0}});
    for (int i = 0; i < 324; ++i) old_.push_back(char(i * 11 + 3));
    state_ = Record(
        {{slot::kAxe, 1}, {slot::kCupHoldsAcid, 1}, {slot::kCup, 1}, {slot::kMusicAvailable, 0}});
    new_ = state_ + old_.substr(188);
  }
  // The old save game on the disk, and the state the hub takes over at its first map entry.
  void Prepare() {
    Put("Score.dat", old_);
    Put("Daten.tmp", state_);
    Remove("Score.tmp");
  }
  std::string Script() const { return std::string(kToMap) + kSave + "quit\n"; }

  std::string old_, state_, new_;
};

// What the hub's save does to the files, call by call.
struct SaveCalls {
  bool seen = false;
  uint64_t first = 0;         // the first call that names "Score.tmp"
  uint64_t rename = 0;        // rename("Score.tmp", "Score.dat")
  bool renamed = false;
  std::vector<std::string> writes_into_old;  // anything that changed "Score.dat" in place
};

// Guards the way a save is made, as the system sees it: the new content goes into
// "Score.tmp", then one rename puts it over "Score.dat"; "Score.dat" itself is only read.
TEST_F(SaveKill, SaveWritesBesideTheOldFileAndRenamesOverIt) {
  Prepare();
  SaveCalls s;
  std::set<uint64_t> old_fds;
  bool traced = false;
  const ProgramRun run = RunTraced(
      Script(),
      [&](const robust::Syscall& call) {
        if (call.program != 0) return robust::Verdict::kGoOn;
        if (call.entry && !s.seen && robust::Names(call.path, "Score.tmp")) {
          s.seen = true;
          s.first = call.index;
        }
        if (call.entry && robust::IsRename(call.nr) && robust::Names(call.path, "Score.tmp") &&
            robust::Names(call.path2, "Score.dat")) {
          s.renamed = true;
          s.rename = call.index;
        }
        if (!call.entry && robust::IsOpen(call.nr) && call.result >= 0 &&
            robust::Names(call.path, "Score.dat")) {
          old_fds.insert(uint64_t(call.result));
        }
        if (call.entry && call.nr == SYS_close) old_fds.erase(call.args[0]);
        if (call.entry && robust::IsFileWrite(call.nr) && old_fds.count(call.args[0])) {
          s.writes_into_old.push_back("call " + std::to_string(call.index) + " (" +
                                      std::to_string(call.nr) + ")");
        }
        if (call.entry && call.nr == SYS_truncate && robust::Names(call.path, "Score.dat")) {
          s.writes_into_old.push_back("truncate");
        }
        return robust::Verdict::kGoOn;
      },
      &traced);
  if (!traced) GTEST_SKIP() << problem_;
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(s.seen);
  ASSERT_TRUE(s.renamed) << "no rename of Score.tmp over Score.dat";
  EXPECT_LT(s.first, s.rename);
  EXPECT_TRUE(s.writes_into_old.empty()) << s.writes_into_old.front();
  EXPECT_EQ(File("Score.dat"), new_);
  EXPECT_FALSE(Exists("Score.tmp"));
}

// Guards the save against the hub's death at any moment of it: killed before each system
// call from the first one that names a save file to the last one on a save file (and just
// after that one),
// "Score.dat" is the old file or the new one, byte for byte, and once it was the new one it
// stays so for every later point. After some of the kills the hub starts again, loads the
// save game and saves it: a leftover "Score.tmp" is overwritten and gone, the save unchanged.
TEST_F(SaveKill, KilledAtEveryCallOfTheSave) {
  Prepare();
  bool seen = false;
  uint64_t first = 0, last = 0;
  bool traced = false;
  auto names_a_save_file = [](const robust::Syscall& call) {
    for (const std::string* p : {&call.path, &call.path2}) {
      if (robust::Names(*p, "Score.dat") || robust::Names(*p, "Score.tmp")) return true;
    }
    return false;
  };
  // The calls of the save: those that name a save file, and those on a descriptor opened on
  // one (the writes).
  std::set<uint64_t> fds;
  RunTraced(
      Script(),
      [&](const robust::Syscall& call) {
        if (call.program != 0) return robust::Verdict::kGoOn;
        if (!call.entry) {
          if (robust::IsOpen(call.nr) && call.result >= 0 && names_a_save_file(call)) {
            fds.insert(uint64_t(call.result));
          }
          return robust::Verdict::kGoOn;
        }
        const bool on_fd = call.nr != SYS_openat && fds.count(call.args[0]) > 0;
        if (call.nr == SYS_close) fds.erase(call.args[0]);
        if (!names_a_save_file(call) && !on_fd) return robust::Verdict::kGoOn;
        if (!seen) first = call.index;
        seen = true;
        last = call.index;
        return robust::Verdict::kGoOn;
      },
      &traced);
  if (!traced) GTEST_SKIP() << problem_;
  ASSERT_TRUE(seen);
  const uint64_t span = last - first;
  ASSERT_LT(span, 2000u);

  int kills = 0;
  bool was_new = false;
  for (uint64_t offset = 0; offset <= span + 1; ++offset) {
    // The last point is the last call's own exit: the hub dies right after it.
    const bool at_exit = offset == span + 1;
    const uint64_t target = at_exit ? span : offset;
    SCOPED_TRACE("killed " + std::string(at_exit ? "after" : "before") + " the call " +
                 std::to_string(target) + " of the save's " + std::to_string(span + 1));
    Prepare();
    int64_t base = -1;
    bool killed = false;
    const ProgramRun run = RunTraced(
        Script(),
        [&](const robust::Syscall& call) {
          if (call.program != 0) return robust::Verdict::kGoOn;
          if (base < 0 && call.entry && names_a_save_file(call)) base = int64_t(call.index);
          if (base >= 0 && call.index == uint64_t(base) + target && call.entry != at_exit) {
            killed = true;
            return robust::Verdict::kKill;
          }
          return robust::Verdict::kGoOn;
        },
        &traced);
    ASSERT_TRUE(killed);
    ++kills;
    EXPECT_EQ(run.status, 128 + SIGKILL);
    const std::string now = File("Score.dat");
    EXPECT_TRUE(now == old_ || now == new_)
        << "a torn save game of " << now.size() << " bytes";
    if (was_new) {
      EXPECT_EQ(now, new_) << "the old save game came back";
    }
    was_new = was_new || now == new_;
    if (at_exit) {
      EXPECT_EQ(now, new_);
    }

    if (offset % 4 == 1 || at_exit) {
      const ProgramRun again = Run(std::string(kToMap) + kLoad + kSave + "quit\n");
      ASSERT_EQ(again.status, 0) << again.err;
      EXPECT_EQ(again.Finds(), (std::vector<bool>{true})) << again.out;
      EXPECT_EQ(File("Score.dat"), now);
      EXPECT_FALSE(Exists("Score.tmp"));
    }
  }
  std::printf("save: killed %d times, at every call from the first that names a save file\n",
              kills);
}

}  // namespace
