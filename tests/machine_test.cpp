// The machine's core: shared state, memory addressing, vectors and callbacks, ports.
#include "pc/machine.h"

#include <gtest/gtest.h>
#include "tests/support/machine_fixture.h"

namespace {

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

// Guards the view a child program gets (EXEC): the same memory both ways, a program id of its
// own, handlers of its own that the parent's view never reaches, and the state kept alive
// for a view that outlasts the one it came from.
TEST(Machine, ANestedViewSharesTheState) {
  auto parent = pc::Machine::Create(Headless());
  std::unique_ptr<pc::Machine> child = pc::Machine::Nest(*parent);
  parent->memory().Write8(0x3000, 0, 0x5A);
  EXPECT_EQ(child->memory().Read8(0x3000, 0), 0x5A);
  child->memory().Write8(0x3000, 1, 0xA5);
  EXPECT_EQ(parent->memory().Read8(0x3000, 1), 0xA5);
  EXPECT_NE(child->psp(), parent->psp());
  const pc::FarPtr handler = child->AddCallback([](pc::Regs&) {});
  EXPECT_TRUE(child->HasHandler(handler));
  EXPECT_FALSE(parent->HasHandler(handler));
  parent.reset();
  EXPECT_EQ(child->memory().Read8(0x3000, 0), 0x5A);
}

}  // namespace
