// A journey cut off by the death of the part program: the real ORVANE starts the real FOLGA3
// ("Schloss Velmastein"), the player takes the bucket and goes back with "Plan", and the test
// kills FOLGA3 (SIGKILL, traced) before one of its system calls: while it starts, while it
// takes the hand-off over, in its rooms, while it hands the state back, as it ends. The hub
// must go on at its map, drawn as before the journey, with either the state it had before
// the journey or the whole state FOLGA3 handed back, and no "Daten.tmp" behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/robust_scenario.h"

namespace {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::kToMap;
using hub_test::Record;

// On the map: a shot, then the house. In FOLGA3: "Nehme", the bucket, the box closed, "Plan".
// Each of FOLGA3's clicks falls on nothing of the map, should the hub get it instead.
constexpr const char* kJourney =
    "shot before\nclick 202 43\nidle\nclick 50 186\nidle\nclick 285 92\nidle\n"
    "click 300 100 right\nidle\nclick 343 186\nidle\n";
constexpr const char* kAfter = "shot after\nfind Gehe zu\nclick 270 187\nwait 5\nidle\nquit\n";

// The part program's calls in a journey that is not cut off, and the ones that matter.
bool HandOffName(const std::string& path) {
  return robust::Names(path, "Daten.tmp") || robust::Names(path, "Daten.new");
}

struct Calls {
  uint64_t count = 0;
  // Calls that name "Daten.tmp" or the "Daten.new" it is written as, or use a descriptor on them.
  std::vector<uint64_t> hand_off;
  uint64_t deleted = 0;            // the call that deletes the hand-off file after reading it
  std::vector<uint64_t> read_back() const {
    std::vector<uint64_t> r;
    for (uint64_t c : hand_off) {
      if (c <= deleted) r.push_back(c);
    }
    return r;
  }
  // From the first call on the hand-off file after its delete to the close of the new one.
  std::vector<uint64_t> write_back() const {
    std::vector<uint64_t> w;
    for (uint64_t c : hand_off) {
      if (c > deleted) w.push_back(c);
    }
    return w;
  }
};

std::string Describe(const std::string& record, const std::string& before, const std::string& after) {
  if (record == before) return "the state before the journey";
  if (record == after) return "the state handed back";
  std::string lost;
  for (int k = 1; k <= 47; ++k) {
    const float was = hub_test::Slot(before, k), is = hub_test::Slot(record, k);
    if (was != is) {
      lost += " slot " + std::to_string(k) + ": " + std::to_string(was) + " -> " + std::to_string(is) + ";";
    }
  }
  return std::to_string(record.size()) + " bytes, a mixture:" + lost;
}

class JourneyKill : public robust::GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    InstallPart("FOLGA3.exe");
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
    Put("Daten.tmp", before_);
    Remove("Score.dat");
    fs::remove_all(root_ / "shots");
  }
  std::string Script() const { return std::string(kToMap) + kJourney + kAfter; }

  // A journey to its end, traced: FOLGA3's calls, and the map as it was before the journey.
  bool Control() {
    Prepare();
    std::set<uint64_t> fds;
    bool traced = false;
    const HubRun whole = RunTraced(
        Script(),
        [&](const robust::Syscall& call) {
          if (!call.entry) {
            if (robust::IsOpen(call.nr) && call.result >= 0 && HandOffName(call.path)) {
              fds.insert(uint64_t(call.result));
            }
            return robust::Verdict::kGoOn;
          }
          control_.count = call.index + 1;
          const bool on_fd = !robust::IsOpen(call.nr) && fds.count(call.args[0]) > 0;
          if (call.nr == SYS_close) fds.erase(call.args[0]);
          if (on_fd || HandOffName(call.path)) control_.hand_off.push_back(call.index);
          if (robust::IsUnlink(call.nr) && robust::Names(call.path, "Daten.tmp")) {
            control_.deleted = call.index;
          }
          return robust::Verdict::kGoOn;
        },
        &traced, {1});
    if (!traced) return false;
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(File("Score.dat"), after_)
        << "the whole journey: " << Describe(File("Score.dat"), before_, after_);
    map_ = robust::Slurp(root_ / "shots" / "before.png");
    EXPECT_FALSE(map_.empty());
    EXPECT_GT(control_.deleted, 0u);
    EXPECT_FALSE(control_.write_back().empty()) << "the state is written back";
    return true;
  }

  // The part program's last call, its exit: how many calls come before it varies a little
  // from run to run (the waits of a loaded machine), so it is found by what it is.
  static constexpr uint64_t kAtExit = ~uint64_t(0);

  // FOLGA3 killed before its call `point` (or kAtExit): the hub goes on at its map, drawn as
  // before the journey, with no "Daten.tmp" left. Returns the state the hub holds then, and
  // how far this run had come with the write-back when it was killed: a loaded machine
  // makes a few calls more or fewer than the control run, so a call number alone does not
  // say on which side of the write-back the kill fell.
  struct Killed {
    std::string state;
    size_t writes = 0;  // this run's calls on the hand-off after its delete, before the kill
  };
  Killed KilledAt(uint64_t point) {
    Prepare();
    bool killed = false;
    bool traced = false;
    bool deleted = false;
    std::set<uint64_t> fds;
    Killed result;
    const HubRun run = RunTraced(
        Script(),
        [&](const robust::Syscall& call) {
          if (!call.entry) {
            if (robust::IsOpen(call.nr) && call.result >= 0 && HandOffName(call.path)) {
              fds.insert(uint64_t(call.result));
            }
            return robust::Verdict::kGoOn;
          }
          const bool at = point == kAtExit ? call.nr == SYS_exit_group : call.index == point;
          if (at) {
            killed = true;
            return robust::Verdict::kKill;
          }
          const bool on_fd = !robust::IsOpen(call.nr) && fds.count(call.args[0]) > 0;
          if (call.nr == SYS_close) fds.erase(call.args[0]);
          if (deleted && (on_fd || HandOffName(call.path))) ++result.writes;
          if (robust::IsUnlink(call.nr) && robust::Names(call.path, "Daten.tmp")) deleted = true;
          return robust::Verdict::kGoOn;
        },
        &traced, {1});
    EXPECT_TRUE(killed);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out;
    EXPECT_EQ(robust::Slurp(root_ / "shots" / "after.png"), map_)
        << "the map is not as it was before the journey";
    EXPECT_FALSE(Exists("Daten.tmp"));
    ++kills_;
    result.state = File("Score.dat");
    return result;
  }

  // A kill outside the write-back leaves the state of its side of it; one inside it either.
  void ExpectSide(const Killed& k) {
    const size_t whole = control_.write_back().size();
    if (k.writes == 0) {
      EXPECT_EQ(k.state, before_) << Describe(k.state, before_, after_);
    } else if (k.writes >= whole) {
      EXPECT_EQ(k.state, after_) << Describe(k.state, before_, after_);
    } else {
      EXPECT_TRUE(k.state == before_ || k.state == after_) << Describe(k.state, before_, after_);
    }
  }

  std::string before_, after_, map_;
  Calls control_;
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

// Guards the journey against the part program's death before it hands anything back: at its
// start, while it takes the hand-off over and deletes it, in its rooms, and just before and
// just after it writes the state back. The hub keeps the state it had before the journey
// until the new "Daten.tmp" is whole, and takes the whole state handed back after that.
// While the state is written back the hub goes on at its map too (which state it holds then
// is the next test's subject).
TEST_F(JourneyKill, PartProgramKilledAnywhere) {
  if (!Control()) GTEST_SKIP() << problem_;
  ASSERT_FALSE(HasFailure());
  const std::vector<uint64_t> write = control_.write_back();
  std::set<uint64_t> keeps = {0, 1, control_.count / 4, control_.count / 2, write.front()};
  for (uint64_t c : Sample(control_.read_back(), 8, 3)) keeps.insert(c);
  const uint64_t rooms = control_.deleted + 1;
  for (uint64_t c = rooms; c < write.front(); c += (write.front() - rooms) / 4 + 1) keeps.insert(c);
  for (uint64_t point : keeps) {
    SCOPED_TRACE("FOLGA3 killed before its call " + std::to_string(point) + " of " +
                 std::to_string(control_.count));
    ExpectSide(KilledAt(point));
  }
  for (uint64_t point : {write.back() + 1, kAtExit}) {
    SCOPED_TRACE(point == kAtExit ? std::string("FOLGA3 killed at its exit")
                                  : "FOLGA3 killed before its call " + std::to_string(point) +
                                        " of " + std::to_string(control_.count));
    const Killed k = KilledAt(point);
    ExpectSide(k);
    if (point == kAtExit) {
      EXPECT_EQ(k.state, after_) << "killed at its exit, all is handed back";
    }
  }
  for (uint64_t point : {write[write.size() / 3], write[2 * write.size() / 3]}) {
    SCOPED_TRACE("FOLGA3 killed before its call " + std::to_string(point) + " of " +
                 std::to_string(control_.count) + ", while it writes the state back");
    ExpectSide(KilledAt(point));
  }
  std::printf("journey: FOLGA3 killed at %d points of its %llu calls\n", kills_,
              static_cast<unsigned long long>(control_.count));
}

// Guards the state handed back against the part program's death while it writes it: the hub
// must hold either the state before the journey or the whole state handed back, never the
// first slots of the new one and zeros for the rest.
//
// ReadHandOff takes any file of more than 1 byte over, missing slots as 0, so the hand-off is
// written whole as "Daten.new" and renamed over "Daten.tmp" in one step.
TEST_F(JourneyKill, PartProgramKilledWhileHandingBack) {
  if (!Control()) GTEST_SKIP() << problem_;
  ASSERT_FALSE(HasFailure());
  std::vector<std::string> mixtures;
  // Every call of the write-back while it is short; a long one (a slot at a time) in steps.
  const std::vector<uint64_t> write = control_.write_back();
  for (uint64_t point : Sample(write, write.size() > 24 ? 3 : 1, 4)) {
    SCOPED_TRACE("FOLGA3 killed before its call " + std::to_string(point) + " of " +
                 std::to_string(control_.count));
    const std::string state = KilledAt(point).state;
    if (state != before_ && state != after_) {
      mixtures.push_back("call " + std::to_string(point) + ": " + Describe(state, before_, after_));
    }
  }
  std::printf("journey: FOLGA3 killed at %d points while it hands the state back\n", kills_);
  EXPECT_TRUE(mixtures.empty()) << "the hub took a torn hand-off over at " << mixtures.size()
                                << " of " << kills_ << " points, the first at " << mixtures.front();
}

}  // namespace
