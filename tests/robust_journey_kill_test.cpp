// A journey cut off by the death of the game: the real ORVANE runs the real FOLGA3 ("Schloss
// Velmastein") on its own machine, the player takes the bucket and goes back with "Plan", and
// the test kills the game (SIGKILL, traced) before one of its system calls: as the hub hands
// the state over, while FOLGA3 takes it over, in its rooms, while it hands the state back, as
// the hub takes it back. The save game "Score.dat" is the one on the disk before, byte for
// byte; "Daten.tmp" is missing, the whole state before the journey or the whole state FOLGA3
// handed back, never a mixture; and the next start goes on from there: it takes over what
// "Daten.tmp" holds at its first map entry, and loads and saves the save game as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/robust_scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::ProgramRun;
using hub_test::kToMap;
using scenario::Record;

// On the map: a shot, then the house. In FOLGA3: "Nehme", the bucket, the box closed, "Plan".
// Back on the map: a shot. The two shots' files mark the journey among the system calls.
constexpr const char* kJourney =
    "shot before\nclick 202 43\nidle\nclick 50 186\nidle\nclick 285 92\nidle\n"
    "click 300 100 right\nidle\nclick 343 186\nidle\nshot after\nquit\n";
constexpr const char* kSave = "click 270 187\nwait 5\nidle\n";
constexpr const char* kLoad =
    "click 150 187\nwait 1.9\nfind Alter Spielstand wird geladen!\nwait 5\nidle\n";

bool HandOffName(const std::string& path) {
  return robust::Names(path, "Daten.tmp") || robust::Names(path, "Daten.new");
}

std::string Describe(const std::string& record, const std::string& before, const std::string& after) {
  if (record.empty()) return "no Daten.tmp";
  if (record == before) return "the state before the journey";
  if (record == after) return "the state handed back";
  std::string lost;
  for (int k = 1; k <= 47; ++k) {
    const float was = scenario::Slot(before, k), is = scenario::Slot(record, k);
    if (was != is) {
      lost += " slot " + std::to_string(k) + ": " + std::to_string(was) + " -> " + std::to_string(is) + ";";
    }
  }
  return std::to_string(record.size()) + " bytes, a mixture:" + lost;
}

// What happened to "Daten.tmp" up to a point of a run, from the calls that had run: a rename
// of "Daten.new" over it puts a whole hand-off there (the hub's first, FOLGA3's second), a
// delete takes it away.
struct HandOffTrack {
  int renames = 0;
  bool there = false;
  void See(const robust::Syscall& call) {
    if (call.entry || call.result < 0) return;
    if (robust::IsRename(call.nr) && robust::Names(call.path2, "Daten.tmp")) {
      ++renames;
      there = true;
    } else if (robust::IsUnlink(call.nr) && robust::Names(call.path, "Daten.tmp")) {
      there = false;
    }
  }
};

class JourneyKill : public robust::GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    InstallPart("FOLGA3.exe");
    save_ = Record({{slot::kCrystal, 1}, {slot::kRedKey, 1}, {slot::kMusicAvailable, 0}});
    // Slot 45 is carried by FOLGA3 untouched: a state cut off anywhere before it shows.
    before_ = Record({{slot::kAxe, 1},
                      {slot::kCrystal, 1},
                      {slot::kBlueMarble, 1},
                      {slot::kMusicAvailable, 0},
                      {slot::kHintSeen, 1}});
    after_ = Record({{slot::kAxe, 1},
                     {slot::kCrystal, 1},
                     {slot::kBlueMarble, 1},
                     {slot::kBucket, 1},
                     {slot::kMusicAvailable, 0},
                     {slot::kHintSeen, 1}});
  }
  void Prepare() {
    Put("Score.dat", save_);
    Put("Daten.tmp", before_);
    Remove("Daten.new");
    fs::remove_all(root_ / "shots");
  }
  std::string Script() const { return std::string(kToMap) + kJourney; }

  // A journey to its end, traced: the game's calls from the shot before it to the shot after,
  // and those of them on the hand-off.
  bool Control() {
    Prepare();
    std::set<uint64_t> fds;
    bool traced = false;
    HandOffTrack track;
    const ProgramRun whole = RunTraced(
        Script(),
        [&](const robust::Syscall& call) {
          track.See(call);
          if (!call.entry) {
            if (robust::IsOpen(call.nr) && call.result >= 0 && HandOffName(call.path)) {
              fds.insert(uint64_t(call.result));
            }
            return robust::Verdict::kGoOn;
          }
          if (robust::Names(call.path, "before.png") && first_ == 0) first_ = call.index + 1;
          if (robust::Names(call.path, "after.png") && last_ == 0) last_ = call.index;
          const bool on_fd = !robust::IsOpen(call.nr) && fds.count(call.args[0]) > 0;
          if (call.nr == SYS_close) fds.erase(call.args[0]);
          if (first_ > 0 && last_ == 0 && (on_fd || HandOffName(call.path))) {
            hand_off_.push_back(call.index);
          }
          if (first_ > 0 && last_ == 0 && robust::IsUnlink(call.nr) &&
              robust::Names(call.path, "Daten.tmp") && track.renames == 1) {
            taken_over_ = call.index;
          }
          return robust::Verdict::kGoOn;
        },
        &traced, {0});
    if (!traced) return false;
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(track.renames, 2) << "the hub hands over, FOLGA3 hands back";
    EXPECT_FALSE(Exists("Daten.tmp"));
    EXPECT_EQ(File("Score.dat"), save_);
    EXPECT_GT(first_, 0u);
    EXPECT_GT(last_, first_);
    EXPECT_GT(taken_over_, first_);
    EXPECT_FALSE(hand_off_.empty());
    return !HasFailure();
  }

  // The game killed before its call `point`: the save game is as it was, "Daten.tmp" as this
  // run's calls left it, whole; then the next start takes that over.
  void KilledAt(uint64_t point) {
    Prepare();
    bool killed = false;
    bool traced = false;
    HandOffTrack track;
    const ProgramRun run = RunTraced(
        Script(),
        [&](const robust::Syscall& call) {
          if (call.entry && call.index == point) {
            killed = true;
            return robust::Verdict::kKill;
          }
          track.See(call);
          return robust::Verdict::kGoOn;
        },
        &traced, {0});
    ASSERT_TRUE(killed);
    ++kills_;
    EXPECT_EQ(run.status, 128 + SIGKILL);
    EXPECT_EQ(File("Score.dat"), save_) << "the journey touched the save game";
    const std::string left = Exists("Daten.tmp") ? File("Daten.tmp") : std::string();
    const std::string expected = !track.there          ? std::string()
                                 : track.renames == 1 ? before_
                                                      : after_;
    EXPECT_EQ(left, expected) << Describe(left, before_, after_) << " instead of "
                              << Describe(expected, before_, after_);
    ++left_[Describe(left, before_, after_)];

    // The next start: what "Daten.tmp" held is the game's state from its first map entry on,
    // and a save keeps it; without one, the save game loads and saves as it was.
    const ProgramRun again = Run(std::string(kToMap) + (left.empty() ? kLoad : "") + kSave + "quit\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(File("Score.dat"), left.empty() ? save_ : left);
    EXPECT_FALSE(Exists("Daten.tmp"));
    EXPECT_FALSE(Exists("Daten.new"));
  }

  std::string save_, before_, after_;
  uint64_t first_ = 0, last_ = 0, taken_over_ = 0;
  std::vector<uint64_t> hand_off_;
  std::map<std::string, int> left_;
  int kills_ = 0;
};

// Every `step`-th of the calls, and the first and last `ends` of them.
std::set<uint64_t> Sample(const std::vector<uint64_t>& calls, size_t step, size_t ends) {
  std::set<uint64_t> s;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (i < ends || i + ends >= calls.size() || i % step == 0) s.insert(calls[i]);
  }
  return s;
}

// Guards the journey against the game's death anywhere in it: at the click, while the hub
// writes the hand-off, while FOLGA3 takes it over and deletes it, in its rooms, while it
// writes the state back, while the hub takes it back, and on the map after. "Score.dat"
// stays the save game; "Daten.tmp" is whole or missing; the next start goes on from it.
TEST_F(JourneyKill, GameKilledAnywhereInTheJourney) {
  if (!Control()) GTEST_SKIP() << problem_;
  std::set<uint64_t> points = {first_, last_, (first_ + last_) / 2};
  for (uint64_t c : Sample(hand_off_, 6, 3)) points.insert(c);
  // FOLGA3's rooms: between its take-over and its write-back.
  const auto back = std::upper_bound(hand_off_.begin(), hand_off_.end(), taken_over_ + 1);
  if (back != hand_off_.end()) {
    for (uint64_t c = taken_over_ + 1; c < *back; c += (*back - taken_over_) / 4 + 1) points.insert(c);
  }
  for (uint64_t point : points) {
    SCOPED_TRACE("the game killed before its call " + std::to_string(point) + " (the journey: " +
                 std::to_string(first_) + " to " + std::to_string(last_) + ")");
    KilledAt(point);
  }
  std::string seen;
  for (const auto& [what, n] : left_) seen += " " + what + ": " + std::to_string(n) + ";";
  std::printf("journey: the game killed at %d points;%s\n", kills_, seen.c_str());
  // The samples reach every state the disk can be in during a journey.
  EXPECT_EQ(left_.size(), 3u) << seen;
}

// Guards the state handed back against the game's death while FOLGA3 writes it, and while the
// hub writes the state over before: at every call on the hand-off (a long write in steps),
// "Daten.tmp" holds a whole state or none, never the first slots of a new one and zeros for
// the rest (the hand-off is written whole as "Daten.new" and renamed over "Daten.tmp").
TEST_F(JourneyKill, GameKilledWhileAHandOffIsWritten) {
  if (!Control()) GTEST_SKIP() << problem_;
  for (uint64_t point : Sample(hand_off_, hand_off_.size() > 48 ? 3 : 1, 4)) {
    SCOPED_TRACE("the game killed before its call " + std::to_string(point));
    KilledAt(point);
  }
  std::printf("journey: the game killed at %d points of the hand-offs\n", kills_);
}

}  // namespace
