// The mouse routines and the timed waits: the strict hit test, the right-button wait and its
// quirks, the driver's nesting of hides and shows, and waits measured on the time of day,
// across midnight too.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/context.h"
#include "engine/mouse.h"
#include "engine/timing.h"
#include "tests/support/machine_fixture.h"

namespace {

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineOptions options = test_machine::Headless();
    options.mute = true;
    machine_ = pc::Machine::Create(options);
    ASSERT_TRUE(machine_);
    machine_->SetHost(&host_);
    rt_ = std::make_unique<rt::Runtime>(*machine_);
    rt_->Screen(13);
    ctx_ = std::make_unique<engine::Context>(*rt_, engine::Program::kFolga3);
  }
  void TearDown() override {
    watchdog_stop_ = true;
    if (watchdog_.joinable()) watchdog_.join();
  }
  // A routine that should end but loops for ever fails the test instead of hanging it: the
  // machine is switched off after a few real seconds, and its next poll throws.
  void Watchdog() {
    watchdog_ = std::thread([this] {
      for (int i = 0; i < 100 && !watchdog_stop_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (!watchdog_stop_) machine_->state().power_off = 1;
    });
  }
  double Seconds() const { return double(machine_->clock().NowNs()) / 1e9; }

  test_machine::FakeHost host_;  // a test acts at each of the mouse polls
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<rt::Runtime> rt_;
  std::unique_ptr<engine::Context> ctx_;
  std::thread watchdog_;
  std::atomic<bool> watchdog_stop_{false};
};

// Guards the strict bounds of every room rectangle: the bounds themselves are outside.
struct HitCase {
  int16_t x, y;
  bool inside;
  friend void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "(" << c.x << "," << c.y << ") " << (c.inside ? "inside" : "outside");
  }
};
class InRectTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(InRectTest, BoundsAreOutside) {
  const HitCase c = GetParam();
  const engine::MouseState mouse{engine::kLeftButton, c.x, c.y};
  // The east exit of the compass, 596 < x < 616 and 174 < y < 184.
  EXPECT_EQ(engine::InRect(mouse, 596, 616, 174, 184), c.inside) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(EastExit, InRectTest,
                         ::testing::Values(HitCase{596, 180, false}, HitCase{597, 180, true},
                                           HitCase{615, 180, true}, HitCase{616, 180, false},
                                           HitCase{600, 174, false}, HitCase{600, 175, true},
                                           HitCase{600, 183, true}, HitCase{600, 184, false}));

TEST(InRect, OneRowArea) {
  for (int16_t y = 73; y <= 77; ++y) {
    EXPECT_EQ(engine::InRect({0, 50, y}, 0, 100, 74, 76), y == 75) << y;
  }
}

// Guards MouseWaitRight: both buttons do not dismiss, the right button alone does, and a
// right button still held from that wait does not end the next one: it counts only once it
// has been let go (both buttons still count as held). The pointer is hidden after.
TEST_F(MouseTest, WaitRightNeedsTheRightButtonAlone) {
  Watchdog();
  host_.on_mouse_poll = [this](int poll) {
    const uint16_t buttons[] = {3, 3, 3, 2, 2, 3, 2, 0, 1, 2};
    machine_->mouse().HostButtons(buttons[std::min(poll, 10) - 1]);
  };
  engine::MouseWaitRight(*ctx_);
  EXPECT_EQ(host_.mouse_polls, 4);
  EXPECT_EQ(ctx_->mouse.buttons, engine::kRightButton);
  EXPECT_FALSE(machine_->mouse().Visible());
  engine::MouseWaitRight(*ctx_);
  EXPECT_EQ(host_.mouse_polls, 10);
}

// Guards the nesting: two hides in a row need two polls before the pointer shows again, and
// a hide leaves the last poll's MouseState as it was.
TEST_F(MouseTest, TwoHidesNeedTwoShows) {
  machine_->mouse().HostMove(123, 45);
  engine::MouseShowPoll(*ctx_);
  EXPECT_TRUE(machine_->mouse().Visible());
  engine::MouseHide(*ctx_);
  engine::MouseHide(*ctx_);
  machine_->mouse().HostMove(300, 190);
  EXPECT_EQ(ctx_->mouse.x, 123);
  EXPECT_EQ(ctx_->mouse.y, 45);
  engine::MouseShowPoll(*ctx_);
  EXPECT_FALSE(machine_->mouse().Visible());
  EXPECT_EQ(ctx_->mouse.x, 300);
  engine::MouseShowPoll(*ctx_);
  EXPECT_TRUE(machine_->mouse().Visible());
}

// Guards MouseRearm: the driver's count of left presses is cleared, and the rearm polls.
TEST_F(MouseTest, RearmClearsTheLeftPresses) {
  machine_->mouse().HostButtons(1);
  machine_->mouse().HostButtons(0);
  engine::MouseRearm(*ctx_);
  EXPECT_TRUE(machine_->mouse().Visible());
  pc::Regs r;
  r.ax = 5;
  r.bx = 0;
  machine_->Int(0x33, r);
  EXPECT_EQ(r.bx, 0);
}

// Guards the two ends of a wait: MousePollPause loops while the timer is not above its
// target, Delay while it is below; on the 18.2 Hz tick both end on a tick.
TEST_F(MouseTest, WaitsEndOnTheTick) {
  constexpr double kTick = 65536.0 / 1193180.0;
  const double start = Seconds();
  engine::MousePollPause(*ctx_);
  const double pause = Seconds() - start;
  EXPECT_GT(pause, 0.3 - kTick);
  EXPECT_LT(pause, 0.3 + 2 * kTick);
  const double before = Seconds();
  engine::Delay(*rt_, 1.0f);
  const double delay = Seconds() - before;
  EXPECT_GT(delay, 1.0 - kTick);
  EXPECT_LT(delay, 1.0 + kTick);
}

// Guards the midnight roll-over: the time of day starts again at 0, and a wait that began
// just before midnight still ends after its interval.
TEST_F(MouseTest, DelayAcrossMidnightEnds) {
  Watchdog();
  pc::Regs set;
  set.ax = 0x0100;
  const uint32_t ticks = 0x1800B0 - 5;  // five ticks before midnight
  set.cx = uint16_t(ticks >> 16);
  set.dx = uint16_t(ticks);
  machine_->Int(0x1A, set);
  ASSERT_GT(rt_->Timer(), 86399.0f);
  for (engine::WaitEnd end : {engine::WaitEnd::kReached, engine::WaitEnd::kPassed}) {
    const double before = Seconds();
    engine::Delay(*rt_, 0.5f, end);
    EXPECT_GT(Seconds() - before, 0.4);
    EXPECT_LT(Seconds() - before, 0.7);
  }
  EXPECT_LT(rt_->Timer(), 10.0f);
}

}  // namespace
