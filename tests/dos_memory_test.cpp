// DOS memory blocks: real control blocks in conventional memory, first fit, the largest
// block on failure, resizing, freeing, and far addresses into the blocks.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/dos_fixture.h"
#include "tests/support/machine_fixture.h"

namespace {

class DosMemory : public ::testing::Test {
 protected:
  DosMemory() : m_(pc::Machine::Create(test_machine::Headless(dir_.path()))) {}
  pc::Regs Call(uint16_t ax, uint16_t bx, uint16_t es = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.es = es;
    m_->Int(0x21, r);
    return r;
  }
  uint16_t Allocate(uint16_t paragraphs) {
    pc::Regs r = Call(0x4800, paragraphs);
    EXPECT_FALSE(r.carry()) << paragraphs;
    return r.ax;
  }
  // The control block in front of a block.
  char Kind(uint16_t seg) { return char(m_->memory().Read8(uint16_t(seg - 1), 0)); }
  uint16_t Owner(uint16_t seg) { return m_->memory().Read16(uint16_t(seg - 1), 1); }
  uint16_t Size(uint16_t seg) { return m_->memory().Read16(uint16_t(seg - 1), 3); }

  dostest::TempDir dir_;
  std::unique_ptr<pc::Machine> m_;
};

// Guards the layout: blocks follow each other with one control block between them, each
// marked 'M' with its owner and size, the last 'Z' ending at A000h.
TEST_F(DosMemory, BlocksAreRealControlBlocks) {
  const uint16_t a = Allocate(0x100);
  const uint16_t b = Allocate(0x200);
  const uint16_t c = Allocate(0x300);
  EXPECT_GE(a, 0x0801);
  EXPECT_EQ(b, a + 0x101);
  EXPECT_EQ(c, b + 0x201);
  for (uint16_t seg : {a, b, c}) {
    EXPECT_EQ(Kind(seg), 'M');
    EXPECT_EQ(Owner(seg), m_->psp());
  }
  EXPECT_EQ(Size(b), 0x200);
  const uint16_t rest = uint16_t(c + 0x300 + 1);
  EXPECT_EQ(Kind(rest), 'Z');
  EXPECT_EQ(Owner(rest), 0);
  EXPECT_EQ(rest + Size(rest), 0xA000);
  // The chain starts at 0800h with the program's PSP.
  EXPECT_EQ(m_->memory().Read8(0x0800, 0), 'M');
  EXPECT_EQ(m_->dos().psp_segment(), 0x0801);
}

// Guards the answer to "give me everything" (BX = FFFFh): error 8 with the largest block in
// BX, which can then be had exactly.
TEST_F(DosMemory, LargestBlock) {
  Allocate(0x1000);
  pc::Regs all = Call(0x4800, 0xFFFF);
  EXPECT_TRUE(all.carry());
  EXPECT_EQ(all.ax, 8);
  const uint16_t largest = all.bx;
  EXPECT_EQ(largest, 0xA000 - 0x0801 - 0x10 - 1 - 0x1000 - 1);
  const uint16_t big = Allocate(largest);
  EXPECT_EQ(Kind(big), 'Z');
  pc::Regs none = Call(0x4800, 1);
  EXPECT_TRUE(none.carry());
  EXPECT_EQ(none.bx, 0);
  EXPECT_FALSE(Call(0x4900, 0, big).carry());
  EXPECT_EQ(Call(0x4800, 0xFFFF).bx, largest);
}

// Guards first fit and the joining of free neighbours.
TEST_F(DosMemory, FreedBlocksAreReused) {
  const uint16_t a = Allocate(0x100);
  const uint16_t b = Allocate(0x200);
  const uint16_t c = Allocate(0x300);
  EXPECT_FALSE(Call(0x4900, 0, b).carry());
  EXPECT_EQ(Owner(b), 0);
  EXPECT_EQ(Allocate(0x100), b);           // first fit: the hole
  EXPECT_GT(Allocate(0x150), c);           // the hole's rest (FFh) is too small
  EXPECT_EQ(Allocate(0x0FF), b + 0x101);   // but takes exactly what is left
  // Two free neighbours become one block.
  Call(0x4900, 0, a);
  Call(0x4900, 0, b);
  EXPECT_EQ(Size(a), 0x100 + 1 + 0x100);
  EXPECT_EQ(Allocate(0x1FF), a);
}

// Guards 4Ah: shrinking gives the tail back, growing takes free memory behind the block,
// and a block boxed in by another fails with the most it can have.
TEST_F(DosMemory, Resize) {
  const uint16_t a = Allocate(0x400);
  const uint16_t b = Allocate(0x100);
  pc::Regs grow = Call(0x4A00, 0x500, a);
  EXPECT_TRUE(grow.carry());
  EXPECT_EQ(grow.ax, 8);
  EXPECT_EQ(grow.bx, 0x400);
  EXPECT_EQ(Size(a), 0x400);

  EXPECT_FALSE(Call(0x4A00, 0x100, a).carry());
  EXPECT_EQ(Size(a), 0x100);
  EXPECT_EQ(Owner(uint16_t(a + 0x101)), 0);
  EXPECT_FALSE(Call(0x4A00, 0x3FF, a).carry());
  EXPECT_EQ(Size(a), 0x3FF);
  EXPECT_FALSE(Call(0x4A00, 0x400, a).carry());  // the last paragraph, control block and all
  EXPECT_EQ(Size(a), 0x400);
  EXPECT_EQ(b, a + 0x401);

  // The last block grows into the free end of memory.
  EXPECT_FALSE(Call(0x4A00, 0x2000, b).carry());
  EXPECT_EQ(Size(b), 0x2000);
}

// Guards error 9 for addresses that are no block, and error 7 for a chain that a program
// has overwritten.
TEST_F(DosMemory, BadBlocksAndABrokenChain) {
  const uint16_t a = Allocate(0x100);
  struct BadCase {
    uint16_t ax;
    uint16_t es;
  } cases[] = {{0x4900, uint16_t(a + 1)}, {0x4900, 0x0000}, {0x4900, 0xB800},
               {0x4A00, uint16_t(a - 1)}, {0x4A00, 0x9FFF}};
  for (const BadCase& c : cases) {
    pc::Regs r = Call(c.ax, 0x10, c.es);
    EXPECT_TRUE(r.carry()) << std::hex << c.ax << " " << c.es;
    EXPECT_EQ(r.ax, 9) << std::hex << c.ax << " " << c.es;
  }
  m_->memory().Write8(uint16_t(a - 1), 0, 'X');
  pc::Regs r = Call(0x4800, 0x10);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 7);
}

// Guards the transfers the music module makes: a far address normalised to segment +
// offset / 16 and offset mod 16 is the same memory, and a file read in 16 KiB chunks at
// offset 2 of a block lands whole.
TEST_F(DosMemory, FarAddressesIntoABlock) {
  const uint16_t block = Allocate(0x1000);
  pc::Memory& mem = m_->memory();
  mem.Write8(block, 0x1234, 0x5A);
  EXPECT_EQ(mem.Read8(uint16_t(block + 0x123), 0x0004), 0x5A);

  std::string bytes(40000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 256);
  dostest::WriteFile(dir_ / "Sound00.dat", bytes);
  pc::Regs open;
  open.ax = 0x3D00;
  mem.Write(block, 0, "Sound00.dat", 12);
  open.ds = block;
  open.dx = 0;
  m_->Int(0x21, open);
  ASSERT_FALSE(open.carry());
  uint16_t seg = block, off = 2;
  uint32_t left = 40000;
  int chunks = 0;
  while (left > 0) {
    seg = uint16_t(seg + off / 16);
    off &= 0x0F;
    const uint16_t chunk = uint16_t(left > 16384 ? 16384 : left);
    pc::Regs r;
    r.ax = 0x3F00;
    r.bx = open.ax;
    r.cx = chunk;
    r.ds = seg;
    r.dx = off;
    m_->Int(0x21, r);
    ASSERT_FALSE(r.carry());
    ASSERT_EQ(r.ax, chunk);
    off = uint16_t(off + r.ax);
    left -= r.ax;
    ++chunks;
  }
  EXPECT_EQ(chunks, 3);
  std::string back(40000, '\0');
  for (size_t i = 0; i < back.size(); ++i) {
    back[i] = char(mem.ReadLinear8(pc::Linear(block, 0) + 2 + uint32_t(i)));
  }
  EXPECT_EQ(back, bytes);
}

}  // namespace
