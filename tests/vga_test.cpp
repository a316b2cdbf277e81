// The VGA: planar writes through map mask, bit mask, set/reset and latches; reads; chain-4;
// the DAC's auto-increment; the palette functions; the change counter; the snapshot.
#include "pc/vga.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

class Vga : public testing::Test {
 protected:
  Vga() : m_(pc::Machine::Create(test_machine::Headless())), vga_(m_->vga()) {}
  void Seq(uint8_t index, uint8_t v) {
    m_->Out(0x3C4, index);
    m_->Out(0x3C5, v);
  }
  void Gc(uint8_t index, uint8_t v) {
    m_->Out(0x3CE, index);
    m_->Out(0x3CF, v);
  }
  uint8_t Read(uint16_t off) { return m_->memory().Read8(0xA000, off); }
  void Write(uint16_t off, uint8_t v) { m_->memory().Write8(0xA000, off, v); }

  std::unique_ptr<pc::Machine> m_;
  pc::Vga& vga_;
};

// Guards the map mask: a write reaches exactly the planes it names.
TEST_F(Vga, MapMaskSelectsPlanes) {
  vga_.SetMode(0x12);
  for (uint8_t mask = 0; mask < 16; ++mask) {
    for (int p = 0; p < 4; ++p) vga_.plane(p)[100] = 0x11;
    Seq(2, mask);
    Write(100, 0xC3);
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(vga_.plane(p)[100], (mask >> p) & 1 ? 0xC3 : 0x11) << int(mask) << " plane " << p;
  }
}

// Guards the latches and the bit mask: bits outside the mask come from the latches that the
// last read loaded, not from what the plane holds now, nor from the written byte.
TEST_F(Vga, BitMaskTakesTheOtherBitsFromTheLatches) {
  vga_.SetMode(0x12);
  const uint8_t source[4] = {0x0F, 0xF0, 0x3C, 0xAA};
  for (int p = 0; p < 4; ++p) vga_.plane(p)[7] = source[p];
  (void)Read(7);  // latches := the four bytes at 7
  for (int p = 0; p < 4; ++p) vga_.plane(p)[7] = 0x00;
  Seq(2, 0x0F);
  Gc(8, 0x81);
  Write(7, 0xFF);
  for (int p = 0; p < 4; ++p)
    EXPECT_EQ(vga_.plane(p)[7], uint8_t((source[p] & 0x7E) | 0x81)) << "plane " << p;
  // The latches copy one byte to another: write mode 1 (a screen-to-screen move).
  (void)Read(7);
  Gc(5, 0x01);
  Write(900, 0x00);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(vga_.plane(p)[900], vga_.plane(p)[7]);
}

// Guards set/reset, the logical function and the read map.
TEST_F(Vga, SetResetFunctionAndReadMap) {
  vga_.SetMode(0x12);
  Gc(0, 0x05);  // planes 0 and 2 set, 1 and 3 reset
  Gc(1, 0x0F);
  Write(10, 0x12);
  EXPECT_EQ(vga_.plane(0)[10], 0xFF);
  EXPECT_EQ(vga_.plane(1)[10], 0x00);
  EXPECT_EQ(vga_.plane(2)[10], 0xFF);
  EXPECT_EQ(vga_.plane(3)[10], 0x00);
  Gc(1, 0x00);
  Gc(3, 0x18);  // XOR with the latches
  (void)Read(10);
  Write(10, 0x0F);
  EXPECT_EQ(vga_.plane(0)[10], 0xF0);
  EXPECT_EQ(vga_.plane(1)[10], 0x0F);
  for (int p = 0; p < 4; ++p) {
    Gc(4, uint8_t(p));
    EXPECT_EQ(Read(10), vga_.plane(p)[10]);
  }
}

// Guards the DAC ports: three components of 6 bits an entry, the index moving on after blue
// and wrapping from 255 to 0, reading back the same way; every entry written counts as a change.
TEST_F(Vga, DacAutoIncrementAndWrap) {
  const uint32_t changes = vga_.change_count();
  m_->Out(0x3C8, 254);
  const uint8_t values[] = {1, 2, 3, 4, 5, 6, 0x47, 0x48, 0x49};
  for (uint8_t v : values) m_->Out(0x3C9, v);
  EXPECT_EQ(vga_.dac(254)[0], 1);
  EXPECT_EQ(vga_.dac(255)[2], 6);
  EXPECT_EQ(vga_.dac(0)[0], 0x07);  // 6 bits kept
  EXPECT_EQ(vga_.dac(0)[2], 0x09);
  EXPECT_EQ(m_->In(0x3C8), 1);
  EXPECT_EQ(vga_.change_count() - changes, 3u);
  m_->Out(0x3C7, 255);
  EXPECT_EQ(m_->In(0x3C7), 3);
  const uint8_t back[] = {4, 5, 6, 7, 8, 9};
  for (uint8_t v : back) EXPECT_EQ(m_->In(0x3C9), v);
  // A new write index starts a new entry even after one or two components.
  m_->Out(0x3C8, 10);
  m_->Out(0x3C9, 33);
  m_->Out(0x3C8, 11);
  for (uint8_t v : {uint8_t(7), uint8_t(8), uint8_t(9)}) m_->Out(0x3C9, v);
  EXPECT_EQ(vga_.dac(11)[0], 7);
  EXPECT_NE(vga_.dac(10)[0], 33);
}

// Guards the palette functions of INT 10h AH=10h: a block of DAC entries from ES:DX and the
// EGA palette registers, as the video BIOS hands them on.
TEST_F(Vga, PaletteServiceBlockAndRegisters) {
  const uint16_t seg = 0x2000;
  for (int i = 0; i < 9; ++i) m_->memory().Write8(seg, uint16_t(0x10 + i), uint8_t(i + 20));
  pc::Regs r;
  r.ax = 0x1012;
  r.bx = 255;
  r.cx = 3;
  r.es = seg;
  r.dx = 0x10;
  vga_.PaletteService(r);
  EXPECT_EQ(vga_.dac(255)[0], 20);
  EXPECT_EQ(vga_.dac(0)[1], 24);
  EXPECT_EQ(vga_.dac(1)[2], 28);
  pc::Regs p;
  p.ax = 0x1000;
  p.bx = 0x3F05;
  vga_.PaletteService(p);
  EXPECT_EQ(vga_.palette_register(5), 0x3F);
  pc::Regs q;
  q.ax = 0x1007;
  q.bx = 0x0005;
  vga_.PaletteService(q);
  EXPECT_EQ(q.bh(), 0x3F);
}

// Guards the change counter: writes that change video memory in either layout count, the
// same again, reads and writes elsewhere do not; so do the DAC's entries. The window tells a
// still screen (the same label drawn on every pass) by this count alone.
TEST_F(Vga, ChangeCounter) {
  vga_.SetMode(0x13);
  uint32_t n = vga_.change_count();
  Write(5, 1);
  EXPECT_GT(vga_.change_count(), n);
  n = vga_.change_count();
  (void)Read(5);
  m_->memory().Write8(0x5000, 0, 1);
  Write(5, 1);
  const uint8_t row[4] = {1, 0, 0, 0};
  m_->memory().Write(0xA000, 5, row, sizeof row);
  EXPECT_EQ(vga_.change_count(), n);
  m_->memory().Write(0xA000, 5, "\1\0\0\7", 4);
  EXPECT_GT(vga_.change_count(), n);

  n = vga_.change_count();
  vga_.SetDac(7, 1, 2, 3);
  EXPECT_EQ(vga_.change_count(), n + 1);
  vga_.SetDac(7, 1, 2, 3);
  EXPECT_EQ(vga_.change_count(), n + 1);

  Seq(4, 0x06);
  (void)Read(5);  // the latches
  n = vga_.change_count();
  Write(5, 9);
  EXPECT_GT(vga_.change_count(), n);
  n = vga_.change_count();
  (void)Read(5);
  Write(5, 9);
  EXPECT_EQ(vga_.change_count(), n);
}

// Guards the snapshot: mode 13h bytes, the unchained layout (plane x mod 4 at x / 4), the
// 16-colour modes through the palette registers, text through the font; RGB from the DAC.
TEST_F(Vga, SnapshotOfEachLayout) {
  vga_.SetMode(0x13);
  Write(3 * 320 + 7, 42);
  vga_.SetDac(42, 63, 32, 1);
  pc::Snapshot s = vga_.Snap();
  ASSERT_EQ(s.width, 320);
  EXPECT_EQ(s.At(7, 3), 42);
  EXPECT_EQ(s.rgb[42 * 3], 255);
  EXPECT_EQ(s.rgb[42 * 3 + 1], 130);
  EXPECT_EQ(s.rgb[42 * 3 + 2], 4);

  Seq(4, 0x06);  // unchained: what mode 13h showed stays where chain-4 kept it
  EXPECT_EQ(vga_.plane((3 * 320 + 7) & 3)[(3 * 320 + 7) & ~3], 42);
  Seq(2, 1 << (9 & 3));
  Write(2 * 80 + 9 / 4, 77);
  s = vga_.Snap();
  EXPECT_EQ(s.At(9, 2), 77);
  Seq(4, 0x0E);  // chained again: back in the linear window
  EXPECT_EQ(m_->memory().raw()[0xA0000 + 3 * 320 + 7], 42);

  vga_.SetMode(0x12);
  Seq(2, 0x0F);
  Gc(0, 0x0B);
  Gc(1, 0x0F);
  Gc(8, 0x01);
  (void)Read(479 * 80 + 79);
  Write(479 * 80 + 79, 0);  // pixel (639, 479) := colour 11
  s = vga_.Snap();
  ASSERT_EQ(s.width, 640);
  ASSERT_EQ(s.height, 480);
  EXPECT_EQ(s.At(639, 479), vga_.palette_register(11));
  EXPECT_EQ(s.At(638, 479), vga_.palette_register(0));

  vga_.SetMode(0x03);
  for (int i = 0; i < 8; ++i) m_->memory().raw()[0xFFA6E + 'A' * 8 + i] = uint8_t(0x80 >> i);
  m_->memory().raw()[0xB8000 + (2 * 80 + 5) * 2] = 'A';
  m_->memory().raw()[0xB8000 + (2 * 80 + 5) * 2 + 1] = 0x1E;
  s = vga_.Snap();
  ASSERT_EQ(s.width, 640);
  EXPECT_EQ(s.At(5 * 8, 2 * 8), vga_.palette_register(0x0E));
  EXPECT_EQ(s.At(5 * 8 + 1, 2 * 8), vga_.palette_register(0x01));
  EXPECT_EQ(s.At(5 * 8 + 3, 2 * 8 + 3), vga_.palette_register(0x0E));
}

}  // namespace
