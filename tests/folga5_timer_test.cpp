// FOLGA5's apparition timer: the timer trapping on a bare machine (its countdown, switched
// on and off), and the real program's apparition in virtual time: when it comes, what it
// shows, and when it does not come.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "folga5_scenario.h"
#include "rt/timer_trap.h"
#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

using namespace folga5_test;

// --- The timer trapping ---

class TimerTrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineOptions o = test_machine::Headless();
    m = pc::Machine::Create(o);
    ASSERT_TRUE(m);
    trap = std::make_unique<rt::TimerTrap>(*m, [this] { calls.push_back(Seconds()); });
  }
  double Seconds() const { return double(m->clock().NowNs()) / 1e9; }
  // Lets `seconds` of machine time pass in 1 ms steps, polling as a program does.
  void Run(double seconds) {
    const int steps = int(seconds * 1000 + 0.5);
    for (int i = 0; i < steps; ++i) {
      m->clock().Advance(1'000'000);
      m->Poll();
    }
  }

  std::unique_ptr<pc::Machine> m;
  std::unique_ptr<rt::TimerTrap> trap;
  std::vector<double> calls;
};

// 546 ticks of the BIOS rate.
constexpr double kInterval = 546 * 65536.0 / 1193182.0;

struct TrapStep {
  char op;  // 'r' run for `seconds`, '+' trapping on, '-' trapping off
  double seconds;
};
struct TrapCase {
  const char* name;
  std::vector<TrapStep> steps;
  std::vector<double> expected;  // the handler's calls, seconds after the arming
};

void PrintTo(const TrapCase& c, std::ostream* os) { *os << c.name; }
class TrapCountdownTest : public TimerTrapTest, public ::testing::WithParamInterface<TrapCase> {};

// Guards the countdown: it runs only while trapping is on, starts again in full when trapping
// is switched on from off (at once after an off, as the apparition does at its end), is not
// restarted by an "on" while on, and repeats by itself after each call.
TEST_P(TrapCountdownTest, HandlerRunsWhenTheCountdownEnds) {
  trap->On();
  trap->Install(30.0);
  const double armed = Seconds();
  for (const TrapStep& s : GetParam().steps) {
    if (s.op == 'r') Run(s.seconds);
    if (s.op == '+') trap->On();
    if (s.op == '-') trap->Off();
  }
  const std::vector<double>& expected = GetParam().expected;
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    // A tick is 55 ms; where the countdown starts within a tick moves the call by one.
    EXPECT_NEAR(calls[i] - armed, expected[i], 0.06) << "call " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timer, TrapCountdownTest,
    ::testing::Values(
        TrapCase{"Repeats", {{'r', 95}}, {kInterval, 2 * kInterval, 3 * kInterval}},
        TrapCase{"OffStopsItOnRestartsInFull",
                 {{'r', 20}, {'-', 0}, {'r', 100}, {'+', 0}, {'r', 35}},
                 {120 + kInterval}},
        TrapCase{"OffAndOnAtOnceRestart", {{'r', 20}, {'-', 0}, {'+', 0}, {'r', 35}},
                 {20 + kInterval}},
        TrapCase{"OnWhileOnKeepsTheCount", {{'r', 20}, {'+', 0}, {'r', 15}}, {kInterval}},
        TrapCase{"OffForGood", {{'r', 10}, {'-', 0}, {'r', 200}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the machine the hub gets back: the program's hook leaves the vector table with the
// program, and no call reaches the handler afterwards.
TEST_F(TimerTrapTest, LeavingPutsTheVectorBack) {
  const pc::FarPtr before = m->memory().ReadVector(0x08);
  trap->On();
  trap->Install(1.0);
  EXPECT_NE(m->memory().ReadVector(0x08), before);
  Run(1.5);
  EXPECT_EQ(calls.size(), 1u);
  trap.reset();
  EXPECT_EQ(m->memory().ReadVector(0x08), before);
  Run(3.0);
  EXPECT_EQ(calls.size(), 1u);
}

// --- The apparition in the program ---

// Ring colours 56..101 around the centre; the rings' box at the entrance.
constexpr int kRingCentreX = 85, kRingCentreY = 120;
constexpr Area kRingBox{85 - 46, 120 - 46, 85 + 46, 120 + 46};

enum class Phase { kRoom, kRings, kGhost, kOther };

class ApparitionTest : public Folga5Scenario {
 protected:
  void SetUp() override {
    Folga5Scenario::SetUp();
    room_pic_ = Pic(115);
    ghost_pic_ = Pic(118);
  }
  Phase PhaseOf(const Rgb& shot, const Rgb& room) const {
    if (Differences(shot, room, kScene) == 0) return Phase::kRoom;
    if (Differences(shot, DrawInto(room, ghost_pic_, kGhostArea), kScene) == 0) {
      return Phase::kGhost;
    }
    // Rings: the room everywhere but inside the rings' box.
    const int outside = Differences(shot, room, kScene) - Differences(shot, room, kRingBox);
    return outside == 0 ? Phase::kRings : Phase::kOther;
  }
  std::vector<Phase> Phases(const std::vector<Rgb>& shots, const Rgb& room) const {
    std::vector<Phase> phases;
    for (const Rgb& s : shots) phases.push_back(PhaseOf(s, room));
    return phases;
  }
  static int FirstFrom(const std::vector<Phase>& phases, size_t from, Phase phase) {
    for (size_t i = from; i < phases.size(); ++i) {
      if (phases[i] == phase) return int(i);
    }
    return -1;
  }
  static int FirstNotFrom(const std::vector<Phase>& phases, size_t from, Phase phase) {
    for (size_t i = from; i < phases.size(); ++i) {
      if (phases[i] != phase) return int(i);
    }
    return -1;
  }

  Picture room_pic_, ghost_pic_;
};

// Guards the interval: the first rings 30 s after the first pass (which arms the timer), each
// later burst 30 s after the previous apparition has ended, not after it began; the rings,
// then the ghost (picture 118 in (0,0)-(150,165)) for half a second and three more, then the
// room again.
TEST_F(ApparitionTest, ComesThirtySecondsAfterTheFirstPassAndAfterTheLastEnded) {
  const ProgramRun run = Play({}, ScriptFile("idle_timeline"));
  ASSERT_EQ(run.status, 0) << run.err;
  const Rgb room = ShotRgb("room");
  EXPECT_EQ(Differences(room, room_pic_.rgb, kRoomWindow), 0) << "the shut door's room";
  const std::vector<Phase> p = Phases(Series("a", 200), room);
  // Shot i of the series is 29 + 0.2 i seconds after the first pass.
  auto at = [](int i) { return 29.0 + 0.2 * i; };

  const int rings1 = FirstNotFrom(p, 0, Phase::kRoom);
  ASSERT_GE(rings1, 0) << "no apparition in 69 s";
  EXPECT_EQ(p[size_t(rings1)], Phase::kRings);
  EXPECT_NEAR(at(rings1), 30.0, 0.3);
  const int ghost1 = FirstNotFrom(p, size_t(rings1), Phase::kRings);
  ASSERT_GE(ghost1, 0);
  ASSERT_EQ(p[size_t(ghost1)], Phase::kGhost);
  const int end1 = FirstNotFrom(p, size_t(ghost1), Phase::kGhost);
  ASSERT_GE(end1, 0);
  ASSERT_EQ(p[size_t(end1)], Phase::kRoom) << "the room is drawn again after the ghost";
  EXPECT_GE(at(end1) - at(ghost1), 3.4) << "the ghost stays half a second and three more";
  EXPECT_LE(at(end1) - at(ghost1), 4.0);

  const int rings2 = FirstNotFrom(p, size_t(end1), Phase::kRoom);
  ASSERT_GE(rings2, 0) << "no second apparition";
  EXPECT_EQ(p[size_t(rings2)], Phase::kRings);
  EXPECT_NEAR(at(rings2) - at(end1), 30.0, 0.4) << "counted from the end of the first";
}

// Guards the rings themselves: centred on (85,120) at the left of the door, one colour a
// radius (56 for radius 1 on), and round on a 4:3 display, so 5/6 as tall as wide in pixels.
TEST_F(ApparitionTest, RingsAreRoundOnTheDisplayInTheirColours) {
  const ProgramRun run = Play({}, ScriptFile("idle_timeline"));
  ASSERT_EQ(run.status, 0) << run.err;
  const Rgb room = ShotRgb("room");
  const std::vector<Rgb> shots = Series("a", 200);
  const std::vector<Phase> p = Phases(shots, room);
  const int rings = FirstNotFrom(p, 0, Phase::kRoom);
  ASSERT_GE(rings, 0);
  // Four shots on (0.6 s and more into the burst) ten rings and more are drawn.
  const size_t at = size_t(rings) + 4;
  ASSERT_LT(at, shots.size());
  ASSERT_EQ(p[at], Phase::kRings);
  const Rgb& shot = shots[at];
  int x1 = 320, x2 = -1, y1 = 200, y2 = -1;
  for (int y = kRingBox.y1; y <= kRingBox.y2; ++y) {
    for (int x = kRingBox.x1; x <= kRingBox.x2; ++x) {
      if (std::memcmp(shot.At(x, y), room.At(x, y), 3) == 0) continue;
      x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
  }
  ASSERT_GT(x2, x1);
  EXPECT_NEAR((x1 + x2) / 2.0, kRingCentreX, 1.0);
  EXPECT_NEAR((y1 + y2) / 2.0, kRingCentreY, 1.0);
  EXPECT_GE(x2 - x1, 20) << "ten rings at least";
  EXPECT_NEAR(double(y2 - y1) / double(x2 - x1), 5.0 / 6.0, 0.06);
  // Every pixel the burst drew has the colour of its radius, measured round on the display.
  std::vector<int> seen(47, 0);
  int strays = 0;
  for (int y = kRingBox.y1; y <= kRingBox.y2; ++y) {
    for (int x = kRingBox.x1; x <= kRingBox.x2; ++x) {
      if (std::memcmp(shot.At(x, y), room.At(x, y), 3) == 0) continue;
      int ring = 0;
      for (int k = 1; k <= 46 && ring == 0; ++k) {
        if (shot.Is(x, y, room_pic_.Colour(55 + k))) ring = k;
      }
      const double dx = x - kRingCentreX, dy = (y - kRingCentreY) * 6.0 / 5.0;
      if (ring == 0 || std::abs(std::sqrt(dx * dx + dy * dy) - ring) > 1.0) {
        ++strays;
      } else {
        ++seen[size_t(ring)];
      }
    }
  }
  EXPECT_EQ(strays, 0) << "pixels off their ring or in no ring's colour";
  for (int k = 1; k <= 10; ++k) EXPECT_GT(seen[size_t(k)], 0) << "ring " << k;
}

// Guards the flag's life during a message: the interval ends while the box is up, nothing
// happens inside the box, and the apparition plays in the pass that showed the message,
// right after the room has been restored.
TEST_F(ApparitionTest, IntervalEndingInAMessageBoxPlaysAfterTheBox) {
  const ProgramRun run = Play({}, ScriptFile("message_interval"));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 117)) << Dump(run.Screen(0));
  EXPECT_EQ(Differences(ShotRgb("box0"), ShotRgb("box1"), kWholeScreen), 0)
      << "the box stays as it is while the interval ends";
  const Rgb room = ShotRgb("room");
  EXPECT_EQ(PhaseOf(ShotRgb("after0"), room), Phase::kRings) << "rings right after the box";
  EXPECT_EQ(PhaseOf(ShotRgb("after1"), room), Phase::kGhost);
  EXPECT_EQ(PhaseOf(ShotRgb("end"), room), Phase::kRoom);
}

// Guards the knocker's scene: trapping is off for the whole scene, so 20 + 40 seconds bring
// no apparition into it, and the countdown starts anew in full when the scene ends.
TEST_F(ApparitionTest, NoneInTheDialogueAndThirtySecondsAfterIt) {
  const ProgramRun run = Play({}, ScriptFile("dialogue_interval"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Rgb> inside = Series("d", 40);
  for (size_t i = 1; i < inside.size(); ++i) {
    EXPECT_EQ(Differences(inside[i], inside[0], kWholeScreen), 0) << "second " << i;
  }
  const Rgb room = ShotRgb("room");
  const std::vector<Phase> p = Phases(Series("b", 200), room);
  // The spirit says goodbye, a second passes, the room is back: the scene's end.
  const int end = FirstFrom(p, 0, Phase::kRoom);
  ASSERT_GE(end, 0) << "the scene did not end";
  EXPECT_GE(end, 10) << "goodbye and a second's pause";
  const int rings = FirstNotFrom(p, size_t(end), Phase::kRoom);
  ASSERT_GE(rings, 0) << "no apparition after the scene";
  EXPECT_EQ(p[size_t(rings)], Phase::kRings);
  EXPECT_NEAR(0.2 * (rings - end), 30.0, 0.4);
}

// Guards the end of the apparition: once the letter is delivered, the event 30 s after the
// scene (whether the player waits in the entrance or in the device room) shows nothing, and
// nothing comes after it.
struct LetterCase {
  const char* name;
  const char* script;
};
void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }
class AfterTheLetterTest : public ApparitionTest,
                           public ::testing::WithParamInterface<LetterCase> {};

TEST_P(AfterTheLetterTest, NoApparitionComesAgain) {
  const ProgramRun run = Play({{slot::kLetter, 1}}, ScriptFile(GetParam().script));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Rgb> shots = Series("e", std::string(GetParam().name) == "Stay" ? 100 : 40);
  EXPECT_EQ(Differences(shots[0], room_pic_.rgb, kRoomWindow), 0);
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_EQ(Differences(shots[i], shots[0], kWholeScreen), 0) << "shot " << i;
  }
  if (std::string(GetParam().name) == "DeviceRoom") {
    EXPECT_EQ(Differences(ShotRgb("device"), Pic(110).rgb, kRoomWindow), 0)
        << "the device room, with nothing of the apparition";
  }
}

INSTANTIATE_TEST_SUITE_P(Timer, AfterTheLetterTest,
                         ::testing::Values(LetterCase{"Stay", "letter_stay"},
                                           LetterCase{"DeviceRoom", "letter_device"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
