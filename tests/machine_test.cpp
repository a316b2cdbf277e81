// The machine's core: shared state, memory addressing, vectors and callbacks, ports.
#include "pc/machine.h"

#include <gtest/gtest.h>
#include "tests/support/child.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;

using test_machine::Headless;

// Guards against globals: two machines in one process keep their own memory.
TEST(Machine, TwoMachinesKeepTheirOwnMemory) {
  auto a = pc::Machine::Create(Headless());
  auto b = pc::Machine::Create(Headless());
  ASSERT_TRUE(a && b);
  a->memory().Write8(0x1234, 0x0005, 0xAB);
  EXPECT_EQ(a->memory().Read8(0x1234, 0x0005), 0xAB);
  EXPECT_EQ(b->memory().Read8(0x1234, 0x0005), 0x00);
}

// Guards against wrong linear arithmetic: seg:off aliases, 1 MiB wrap, block moves that wrap
// inside their segment.
TEST(Machine, SegmentOffsetAddressing) {
  auto m = pc::Machine::Create(Headless());
  auto& mem = m->memory();
  mem.Write16(0x1000, 0x0010, 0xBEEF);
  EXPECT_EQ(mem.Read16(0x1001, 0x0000), 0xBEEF);
  mem.Write8(0xFFFF, 0x0010, 0x77);  // wraps to linear 0
  EXPECT_EQ(mem.Read8(0x0000, 0x0000), 0x77);
  const uint8_t bytes[4] = {1, 2, 3, 4};
  mem.Write(0x2000, 0xFFFE, bytes, 4);
  EXPECT_EQ(mem.Read8(0x2000, 0xFFFF), 2);
  EXPECT_EQ(mem.Read8(0x2000, 0x0000), 3);
  EXPECT_EQ(mem.ReadString(0x2000, 0xFFFE, 3), std::string("\x01\x02\x03"));
}

// Guards the handler plumbing: a program's callback written into a vector is called through
// Int(), and removing it turns the vector into an IRET.
TEST(Machine, CallbackThroughVector) {
  auto m = pc::Machine::Create(Headless());
  int calls = 0;
  const pc::FarPtr cb = m->AddCallback([&](pc::Regs& r) {
    ++calls;
    r.ax = 0x4242;
  });
  const pc::FarPtr old = m->memory().ReadVector(0x60);
  m->memory().WriteVector(0x60, cb);
  pc::Regs r;
  m->Int(0x60, r);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(r.ax, 0x4242);
  m->memory().WriteVector(0x60, old);
  m->RemoveCallback(cb);
  pc::Regs r2;
  m->Int(0x60, r2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(r2.ax, 0);
}

TEST(Machine, UnmappedPortReadsFloatingBus) {
  auto m = pc::Machine::Create(Headless());
  EXPECT_EQ(m->In(0x0300), 0xFF);
}

TEST(Machine, JoinSeesTheSameState) {
  const fs::path game = fs::temp_directory_path() / ("orvane-join-" + std::to_string(getpid()));
  fs::create_directories(game);
  auto m = pc::Machine::Create(Headless(game.string()));
  ASSERT_TRUE(m);
  m->memory().Write8(0x3000, 0, 0x5A);
  // Joining from the same process would map the same address twice; a child process joins,
  // finds the byte and answers with one of its own.
  EXPECT_EQ(pc::Machine::Join(m->JoinToken()), nullptr);
  EXPECT_EQ(pc::Machine::Join("garbage"), nullptr);
  setenv(pc::Machine::kJoinVariable, m->JoinToken().c_str(), 1);
  setenv("DOS_CHILD", "peek", 1);
  const int status = child::Run({DOS_CHILD_PATH}, game, game / "out.txt", game / "err.txt", 60);
  unsetenv(pc::Machine::kJoinVariable);
  unsetenv("DOS_CHILD");
  EXPECT_EQ(status, 10) << "11: the child did not see the byte; 9x: it could not join";
  EXPECT_EQ(m->memory().Read8(0x3000, 1), 0xA5) << "the parent sees the child's byte";
  m.reset();
  fs::remove_all(game);
}

}  // namespace
