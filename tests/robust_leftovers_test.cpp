// What a program killed halfway leaves in the write directory, and the next start of the
// hub: the real ORVANE (and FOLGA3) killed (SIGKILL, traced) right after each made a file it
// removes a moment later, "Score.tmp" of a save, "Daten.new" of a hand-off, "juhu.txt" of a
// message; then a start that goes no further than the title. Nothing of it stays, and
// "Score.dat" and "Daten.tmp" stay as the kill left them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/robust_scenario.h"

namespace {

using hub_test::HubRun;
using hub_test::kToMap;
using hub_test::Record;

constexpr const char* kSave = "click 270 187\nwait 5\nidle\n";
// To the house ("Schloss Velmastein"), "Nehme", the bucket: its message box.
constexpr const char* kJourney = "click 202 43\nidle\nclick 50 186\nidle\nclick 285 92\nidle\n";
constexpr const char* kTitleOnly = "idle\nquit\n";

class Leftovers : public robust::GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    InstallPart("FOLGA3.exe");
    save_ = Record({{slot::kCrystal, 1}, {slot::kRedKey, 1}, {slot::kMusicAvailable, 0}});
    state_ = Record({{slot::kAxe, 1}, {slot::kMusicAvailable, 0}});
  }
  void Prepare() {
    for (const char* name : {"Score.tmp", "Daten.new", "juhu.txt"}) Remove(name);
    Put("Score.dat", save_);
    Put("Daten.tmp", state_);
  }
  // The files of the write directory a new start must leave as they are.
  std::vector<std::string> Kept() const { return {File("Score.dat"), File("Daten.tmp")}; }

  std::string save_, state_;
};

// Guards the start against leftovers as a kill leaves them (the files planted): the hub's
// start removes them before its title, and the save game and the hand-off stay.
TEST_F(Leftovers, StartRemovesWhatAKillLeaves) {
  Prepare();
  Put("Score.tmp", save_.substr(0, 100));
  Put("Daten.new", state_.substr(0, 40));
  Put("juhu.txt", std::string("Du hast den Eimer genommen.   \r\n"));
  const std::vector<std::string> kept = Kept();
  const HubRun run = Run(kTitleOnly);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"Score.tmp", "Daten.new", "juhu.txt"}) EXPECT_FALSE(Exists(name)) << name;
  EXPECT_EQ(Kept(), kept);
}

// Guards the promise of the message box and of the saves against a real kill: each program
// killed just after it made its file, which then stays; the next start removes it.
TEST_F(Leftovers, NextStartAfterAKill) {
  const struct {
    const char* what;
    int program;  // 0: the hub, 1: FOLGA3
    const char* file;
    std::string script;
  } cases[] = {
      {"the hub in its save", 0, "Score.tmp", std::string(kToMap) + kSave + "quit\n"},
      {"the hub as it hands over", 0, "Daten.new", std::string(kToMap) + kJourney + "quit\n"},
      {"FOLGA3 in its message box", 1, "juhu.txt", std::string(kToMap) + kJourney + "quit\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare();
    bool made = false, killed = false, traced = false;
    const HubRun run = RunTraced(
        c.script,
        [&](const robust::Syscall& call) {
          if (call.program != c.program) return robust::Verdict::kGoOn;
          if (!call.entry && robust::IsOpen(call.nr) && call.result >= 0 &&
              robust::Names(call.path, c.file)) {
            made = true;
          } else if (call.entry && made && !killed) {
            killed = true;
            return robust::Verdict::kKill;
          }
          return robust::Verdict::kGoOn;
        },
        &traced, {c.program});
    if (!traced) GTEST_SKIP() << problem_;
    ASSERT_TRUE(killed) << run.err;
    ASSERT_TRUE(Exists(c.file)) << "the kill left no " << c.file;
    const std::vector<std::string> kept = Kept();
    const HubRun again = Run(kTitleOnly);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(Exists(c.file));
    EXPECT_EQ(Kept(), kept);
  }
}

}  // namespace
