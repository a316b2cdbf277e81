// The headless hosts' sound catch-up: the sound follows the virtual clock at the programs'
// service points, on one schedule for the machine, which the host of every program of a
// journey keeps to. Where the stream is cut into renders shows in the fast FM emulator's
// samples, so a child that began a schedule of its own would record a journey unlike the
// browser, whose nested programs share their parent's host.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "host/basic_host.h"
#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

constexpr uint64_t kMs = 1'000'000;

// Guards the schedule across a journey: the owner catches up, a child program (here a
// nested view of the machine, as a child process joins its state) starts 5 ms later and
// must wait out the rest of the owner's 20 ms before its own first catch-up; once the
// child has caught up, the owner after the journey counts from there.
TEST(HostCatchUp, ChildKeepsTheMachinesSchedule) {
  auto m = pc::Machine::Create(test_machine::Headless());
  ASSERT_TRUE(m);
  host::BasicHost owner(*m, true);
  const uint64_t start = m->clock().NowNs();
  m->clock().Advance(30 * kMs);
  owner.Service();
  const uint64_t caught_up = m->mixer().frames();
  EXPECT_EQ(caught_up, m->mixer().FramesAt(m->clock().NowNs()));
  ASSERT_GT(caught_up, m->mixer().FramesAt(start));

  m->clock().Advance(5 * kMs);
  {
    std::unique_ptr<pc::Machine> view = pc::Machine::Nest(*m);
    host::BasicHost child(*view, false);
    child.Service();
    EXPECT_EQ(m->mixer().frames(), caught_up) << "the child began a schedule of its own";
    EXPECT_EQ(child.ServiceQuietNs(), 15 * kMs);
    view->clock().Advance(15 * kMs);
    child.Service();
    EXPECT_EQ(m->mixer().frames(), m->mixer().FramesAt(m->clock().NowNs()));
    view->clock().Advance(10 * kMs);
  }
  // The child's end left its stretch in the stream; the owner goes on 10 ms into the
  // schedule that the child's last catch-up began.
  EXPECT_EQ(owner.ServiceQuietNs(), 10 * kMs);
}

}  // namespace
