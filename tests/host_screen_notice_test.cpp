// A child program's notices to the window's owner through the owner's eventfd: a changed
// screen told at most once a millisecond, a screen at rest told once and at once, and what
// the owner reads when both came.
#include "host/screen_notice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

class ScreenNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fd_ = host::MakeWakeFd();
    ASSERT_GE(fd_, 0);
    m_ = pc::Machine::Create(test_machine::Headless());
    ASSERT_TRUE(m_);
    m_->vga().SetMode(0x13);
  }
  void TearDown() override {
    close(fd_);
    unsetenv(host::kWakeVariable);
  }
  // What the owner would read now: the sum of the notices since the last read, 0 for none.
  uint64_t Read() {
    uint64_t sum = 0;
    return read(fd_, &sum, sizeof sum) == sizeof sum ? sum : 0;
  }
  void Draw() { m_->vga().NoteChange(); }

  int fd_ = -1;
  std::unique_ptr<pc::Machine> m_;
};

// Guards the two kinds of notice: a change in the middle of a drawing wakes the owner, a
// still screen at the program's next poll tells it that the drawing is whole, once, however
// long the program then waits on it.
TEST_F(ScreenNoticeTest, ChangedThenAtRest) {
  host::ScreenNotice notice;
  notice.Check(*m_);  // the screen as the child found it is no news
  EXPECT_EQ(Read(), 0u);
  Draw();
  notice.Check(*m_);
  EXPECT_EQ(Read(), host::kChangeNotice);
  notice.Rest(*m_);
  EXPECT_EQ(Read(), host::kRestNotice) << "the drawing told as changed is whole now";
  notice.Rest(*m_);
  notice.Check(*m_);
  EXPECT_EQ(Read(), 0u) << "a still screen is told once";
}

// Guards the rest notice's haste: it goes at once even right after a change notice (which
// comes at most once a millisecond), so that the owner never waits for a drawing that ended.
TEST_F(ScreenNoticeTest, RestIsToldAtOnce) {
  host::ScreenNotice notice;
  notice.Check(*m_);
  Draw();
  notice.Check(*m_);
  Draw();
  notice.Check(*m_);  // within the millisecond: held back (unless the test was held up)
  notice.Rest(*m_);
  const uint64_t sum = Read();
  EXPECT_GE(sum, host::kRestNotice + host::kChangeNotice);
  EXPECT_LE(sum, host::kRestNotice + 2 * host::kChangeNotice);
}

// Guards the descriptor's check: a number in the variable that is not this process's
// eventfd is never written to.
TEST_F(ScreenNoticeTest, OnlyTheOwnersEventfd) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  setenv(host::kWakeVariable, std::to_string(pipe_fds[1]).c_str(), 1);
  host::ScreenNotice notice;
  notice.Check(*m_);
  Draw();
  notice.Check(*m_);
  notice.Rest(*m_);
  close(pipe_fds[1]);
  char c = 0;
  EXPECT_EQ(read(pipe_fds[0], &c, 1), 0) << "nothing was written into the pipe";
  close(pipe_fds[0]);
}

}  // namespace
