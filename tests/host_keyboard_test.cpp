// The key buffer: INT 16h, DOS's question whether a key waits, the BIOS's wait for a key
// (which keeps the clock and the script going), and the names scripts use.
#include <gtest/gtest.h>

#include "host/basic_host.h"
#include "host/script.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineOptions o = test_machine::Headless();
    m = pc::Machine::Create(o);
    ASSERT_TRUE(m);
  }
  pc::Regs Bios(uint16_t ax) {
    pc::Regs r;
    r.ax = ax;
    m->Int(0x16, r);
    return r;
  }
  std::unique_ptr<pc::Machine> m;
};

// Guards the buffer: first in, first out; a look leaves the key, a read takes it; fifteen
// keys fit and the sixteenth is dropped, as the BIOS's buffer does.
TEST_F(KeyboardTest, BufferInOrder) {
  EXPECT_TRUE(Bios(0x0100).flags & pc::kZeroFlag);
  pc::Keyboard& kb = m->keyboard();
  EXPECT_TRUE(kb.Press(0x1E61));
  EXPECT_TRUE(kb.Press(0x011B));
  pc::Regs look = Bios(0x0100);
  EXPECT_FALSE(look.flags & pc::kZeroFlag);
  EXPECT_EQ(look.ax, 0x1E61);
  EXPECT_EQ(Bios(0x0000).ax, 0x1E61);
  EXPECT_EQ(Bios(0x1000).ax, 0x011B);
  EXPECT_TRUE(Bios(0x1100).flags & pc::kZeroFlag);
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.Press(uint16_t(0x0200 + i))) << i;
  EXPECT_FALSE(kb.Press(0x0300)) << "the sixteenth key";
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Bios(0x0000).ax, 0x0200 + i);
}

TEST_F(KeyboardTest, DosAsksWhetherAKeyWaits) {
  pc::Regs r;
  r.ax = 0x0B00;
  m->Int(0x21, r);
  EXPECT_EQ(r.al(), 0x00);
  m->keyboard().Press(0x3920);
  r.ax = 0x0B00;
  m->Int(0x21, r);
  EXPECT_EQ(r.al(), 0xFF);
}

// Guards the BIOS's wait: headless it moves the clock and runs the script, so the key the
// script presses later ends it at that moment of machine time.
TEST_F(KeyboardTest, WaitForAKeyRunsTheClockAndTheScript) {
  ASSERT_EQ(host::Script::LoadText(*m, "k.script", "wait 0.5\nkey x\n"), "");
  host::BasicHost host(*m);
  m->SetHost(&host);
  const uint64_t before = m->clock().NowNs();
  EXPECT_EQ(Bios(0x0000).ax, 0x2D78);
  const uint64_t waited = m->clock().NowNs() - before;
  EXPECT_GE(waited, 500'000'000u);
  EXPECT_LT(waited, 510'000'000u);
  m->SetHost(nullptr);
}

TEST(KeyNames, ScriptNames) {
  const struct {
    const char* name;
    uint16_t key;
  } cases[] = {{"a", 0x1E61},     {"A", 0x1E41},     {"7", 0x0837},        {".", 0x342E},
               {"space", 0x3920}, {"Enter", 0x1C0D}, {"esc", 0x011B},      {"escape", 0x011B},
               {"f10", 0x4400},   {"up", 0x4800},    {"backspace", 0x0E08}};
  for (const auto& c : cases) {
    const auto key = pc::Keyboard::KeyForName(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
  }
  EXPECT_FALSE(pc::Keyboard::KeyForName("f13"));
  EXPECT_FALSE(pc::Keyboard::KeyForName(""));
}

}  // namespace
