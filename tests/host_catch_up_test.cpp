// The headless host's sound catch-up: the sound follows the virtual clock at the programs'
// service points, on one schedule for the machine, which every program of a journey keeps
// to. Where the stream is cut into renders shows in the fast FM emulator's samples, so a
// child program that began a schedule of its own would record a journey unlike the one
// before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "host/basic_host.h"
#include "host/run.h"
#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

constexpr uint64_t kMs = 1'000'000;

// Guards the schedule across a journey: the host catches up, a child program (a nested view
// of the machine, run through the host's edge of a program on the same host) starts 5 ms
// later and must wait out the rest of the 20 ms before its first catch-up; its end leaves
// its stretch in the stream, and the parent after the journey counts from the child's last
// catch-up.
TEST(HostCatchUp, ChildKeepsTheMachinesSchedule) {
  auto m = pc::Machine::Create(test_machine::Headless());
  ASSERT_TRUE(m);
  host::BasicHost owner(*m);
  m->SetHost(&owner);
  const uint64_t start = m->clock().NowNs();
  m->clock().Advance(30 * kMs);
  owner.Service();
  const uint64_t caught_up = m->mixer().frames();
  EXPECT_EQ(caught_up, m->mixer().FramesAt(m->clock().NowNs()));
  ASSERT_GT(caught_up, m->mixer().FramesAt(start));

  m->clock().Advance(5 * kMs);
  std::unique_ptr<pc::Machine> view = pc::Machine::Nest(*m);
  view->SetHost(&owner);
  const int code = host::RunChild(*view, [&](pc::Machine& child) {
    child.Poll();
    EXPECT_EQ(m->mixer().frames(), caught_up) << "the child began a schedule of its own";
    EXPECT_EQ(owner.ServiceQuietNs(), 15 * kMs);
    child.clock().Advance(15 * kMs);
    child.Poll();
    EXPECT_EQ(m->mixer().frames(), m->mixer().FramesAt(m->clock().NowNs()));
    child.clock().Advance(10 * kMs);
    return 3;
  });
  EXPECT_EQ(code, 3);
  // The child's end left its stretch in the stream; the parent goes on 10 ms into the
  // schedule that the child's last catch-up began.
  EXPECT_EQ(m->mixer().frames(), m->mixer().FramesAt(m->clock().NowNs()));
  EXPECT_EQ(owner.ServiceQuietNs(), 10 * kMs);
  m->SetHost(nullptr);
}

}  // namespace
