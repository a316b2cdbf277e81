// The mouse driver: its show/hide counter, status and press information, the range of the
// video mode, and what it tells the host at each poll.
#include "pc/mouse.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineOptions o = test_machine::Headless();
    m = pc::Machine::Create(o);
    ASSERT_TRUE(m);
    m->SetHost(&host);
    m->vga().SetMode(0x13);
  }
  pc::Regs Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m->Int(0x33, r);
    return r;
  }
  bool Visible() { return m->mouse().Visible(); }

  std::unique_ptr<pc::Machine> m;
  test_machine::FakeHost host;
};

// Guards the nesting: each hide lowers the counter, each show raises it up to 0 and no
// further, and only 0 shows the pointer.
TEST_F(MouseTest, TwoHidesNeedTwoShows) {
  EXPECT_FALSE(Visible()) << "the driver starts with the pointer hidden";
  Call(1);
  EXPECT_TRUE(Visible());
  Call(1);  // a show at 0 stays at 0
  Call(2);
  Call(2);
  EXPECT_FALSE(Visible());
  Call(1);
  EXPECT_FALSE(Visible()) << "one show after two hides";
  Call(1);
  EXPECT_TRUE(Visible());
  Call(2);
  EXPECT_FALSE(Visible()) << "the extra show at 0 must not have been banked";
}

TEST_F(MouseTest, ResetReportsTheDriverAndHides) {
  Call(1);
  m->mouse().HostMove(10, 10);
  const pc::Regs r = Call(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_FALSE(Visible());
  const pc::Regs s = Call(3);
  EXPECT_EQ(s.cx, 320);
  EXPECT_EQ(s.dx, 100);
}

// Guards function 5: the count of presses since the last call, where the last one was, and
// that the call clears the count.
TEST_F(MouseTest, PressInformationCountsAndClears) {
  pc::Mouse& mouse = m->mouse();
  mouse.HostMove(100, 50);
  mouse.HostButtons(pc::Mouse::kLeft);
  mouse.HostButtons(0);
  mouse.HostMove(200, 60);
  mouse.HostButtons(pc::Mouse::kLeft);
  mouse.HostMove(300, 70);
  pc::Regs r = Call(5, 0);
  EXPECT_EQ(r.bx, 2) << "two presses";
  EXPECT_EQ(r.cx, 200);
  EXPECT_EQ(r.dx, 60) << "the last press's place, not the pointer's";
  EXPECT_EQ(r.ax, pc::Mouse::kLeft) << "the buttons as they are now";
  r = Call(5, 0);
  EXPECT_EQ(r.bx, 0) << "the call clears the count";
  EXPECT_EQ(r.cx, 200) << "the place stays";
  r = Call(5, 1);
  EXPECT_EQ(r.bx, 0) << "the right button was not pressed";
  mouse.HostButtons(0);
  r = Call(6, 0);
  EXPECT_EQ(r.bx, 2) << "two releases";
  EXPECT_EQ(r.cx, 300);
}

// Guards status polls: the state as the host left it, and a press that was over before
// the program looked is still seen once.
TEST_F(MouseTest, StatusSeesAQuickClickOnce) {
  pc::Mouse& mouse = m->mouse();
  mouse.HostMove(601, 75);
  pc::Regs r = Call(3);
  EXPECT_EQ(r.bx, 0);
  EXPECT_EQ(r.cx, 601);
  EXPECT_EQ(r.dx, 75);
  mouse.HostButtons(pc::Mouse::kRight);
  mouse.HostButtons(0);
  EXPECT_EQ(Call(3).bx, pc::Mouse::kRight) << "a click between two polls";
  EXPECT_EQ(Call(3).bx, 0);
  mouse.HostButtons(pc::Mouse::kLeft);
  EXPECT_EQ(Call(3).bx, pc::Mouse::kLeft);
  mouse.HostButtons(0);
  EXPECT_EQ(Call(3).bx, 0) << "a press already seen is not reported again";
  mouse.HostButtons(pc::Mouse::kLeft | pc::Mouse::kRight);
  EXPECT_EQ(Call(3).bx, 3);
}

// Guards the range: x 0..639 in the 320-wide mode, y 0..199 there and 0..479 in mode 12h;
// positions from the host and from function 4 stay inside it.
TEST_F(MouseTest, RangeFollowsTheVideoMode) {
  pc::Mouse& mouse = m->mouse();
  mouse.HostMove(900, 300);
  pc::Regs r = Call(3);
  EXPECT_EQ(r.cx, 639);
  EXPECT_EQ(r.dx, 199);
  m->vga().SetMode(0x12);
  mouse.HostMove(900, 300);
  r = Call(3);
  EXPECT_EQ(r.cx, 639);
  EXPECT_EQ(r.dx, 300);
  EXPECT_EQ(mouse.CurrentRange().y_max, 479);
  m->vga().SetMode(0x13);
  r = Call(3);
  EXPECT_EQ(r.dx, 199) << "back in mode 13h the position is held inside the range";
  Call(4, 0, uint16_t(-5), 150);
  r = Call(3);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 150);
  Call(7, 0, 100, 200);
  Call(8, 0, 50, 20);  // the driver takes the bounds in either order
  mouse.HostMove(0, 0);
  r = Call(3);
  EXPECT_EQ(r.cx, 100);
  EXPECT_EQ(r.dx, 20);
}

// Guards the host hooks: every status poll tells the host (its script runs there), and a
// poll that finds nothing new lets it sleep; other functions do neither.
TEST_F(MouseTest, StatusPollTellsTheHost) {
  Call(3);
  EXPECT_EQ(host.mouse_polls, 1);
  const int idle_before = host.idle_polls;
  Call(3);
  EXPECT_EQ(host.idle_polls, idle_before + 1) << "nothing changed";
  m->mouse().HostMove(10, 10);
  Call(3);
  EXPECT_EQ(host.idle_polls, idle_before + 1) << "the pointer moved";
  Call(1);
  Call(2);
  Call(5);
  EXPECT_EQ(host.mouse_polls, 3);
}

// Guards the virtual clock: each status poll moves headless time by one quantum, so a loop
// that polls always sees time pass.
TEST_F(MouseTest, HeadlessPollStepsTheClock) {
  const uint64_t before = m->clock().NowNs();
  for (int i = 0; i < 10; ++i) Call(3);
  EXPECT_EQ(m->clock().NowNs() - before, 10 * pc::Clock::kPollQuantumNs);
}

}  // namespace
