// The machine's fonts: every letter distinct (the screen read-back tells text by its
// pixels), nothing lost to a renderer that drops the rightmost column, line characters that
// join, and the tables where the BIOS keeps them.
#include "pc/font.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "pc/machine.h"

namespace {

// The codes the game's texts use: printable ASCII and the German umlauts and sharp s.
std::vector<int> TextCodes() {
  std::vector<int> codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c : {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1}) codes.push_back(c);
  return codes;
}

struct FontCase {
  const char* name;
  const uint8_t* (*font)();
  int height;
};
const FontCase kFonts[] = {{"8x8", pc::Font8x8, 8}, {"8x16", pc::Font8x16, 16}};

std::vector<uint8_t> Glyph(const FontCase& f, int code, uint8_t mask = 0xFF) {
  std::vector<uint8_t> rows(size_t(f.height));
  for (int y = 0; y < f.height; ++y) rows[size_t(y)] = f.font()[code * f.height + y] & mask;
  return rows;
}

// Guards the read-back: two codes of the same pattern would read as one; the transparent
// renderer drops the rightmost column, so the patterns must differ without it too.
TEST(Font, TextGlyphsAreDistinct) {
  for (const FontCase& f : kFonts) {
    for (uint8_t mask : {uint8_t(0xFF), uint8_t(0xFE)}) {
      std::map<std::vector<uint8_t>, int> seen;
      for (int code : TextCodes()) {
        auto [it, fresh] = seen.emplace(Glyph(f, code, mask), code);
        EXPECT_TRUE(fresh) << f.name << ": " << std::hex << code << " looks like "
                           << it->second << " (mask " << int(mask) << ")";
      }
    }
  }
}

// Guards the letters' shape rules: only the space is blank, and no letter or sign uses the
// rightmost column that the renderer does not draw.
TEST(Font, TextGlyphsKeepTheirLastColumnFree) {
  for (const FontCase& f : kFonts) {
    for (int code : TextCodes()) {
      uint8_t any = 0;
      for (uint8_t row : Glyph(f, code)) any |= row;
      EXPECT_EQ(any == 0, code == ' ') << f.name << " " << std::hex << code;
      EXPECT_EQ(any & 0x01, 0) << f.name << " " << std::hex << code;
    }
  }
}

// Guards the line characters: each arm reaches its edge of the cell in the middle, where
// the neighbour's arm starts, and no other edge is touched (also in the stretched 8x16).
TEST(Font, LineCharactersJoin) {
  struct Arms {
    int code;
    bool up, down, left, right;
  } arms[] = {
      {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 1, 0}, {0xB6, 1, 1, 1, 0},
      {0xB7, 0, 1, 1, 0}, {0xB8, 0, 1, 1, 0}, {0xB9, 1, 1, 1, 0}, {0xBA, 1, 1, 0, 0},
      {0xBB, 0, 1, 1, 0}, {0xBC, 1, 0, 1, 0}, {0xBD, 1, 0, 1, 0}, {0xBE, 1, 0, 1, 0},
      {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
      {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 1},
      {0xC7, 1, 1, 0, 1}, {0xC8, 1, 0, 0, 1}, {0xC9, 0, 1, 0, 1}, {0xCA, 1, 0, 1, 1},
      {0xCB, 0, 1, 1, 1}, {0xCC, 1, 1, 0, 1}, {0xCD, 0, 0, 1, 1}, {0xCE, 1, 1, 1, 1},
      {0xCF, 1, 0, 1, 1}, {0xD0, 1, 0, 1, 1}, {0xD1, 0, 1, 1, 1}, {0xD2, 0, 1, 1, 1},
      {0xD3, 1, 0, 0, 1}, {0xD4, 1, 0, 0, 1}, {0xD5, 0, 1, 0, 1}, {0xD6, 0, 1, 0, 1},
      {0xD7, 1, 1, 1, 1}, {0xD8, 1, 1, 1, 1}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
  };
  for (const FontCase& f : kFonts) {
    for (const Arms& a : arms) {
      const std::vector<uint8_t> g = Glyph(f, a.code);
      bool left = false, right = false;
      for (uint8_t row : g) {
        left = left || (row & 0x80);
        right = right || (row & 0x01);
      }
      // Vertical arms meet the next cell in its middle columns (2..5).
      EXPECT_EQ((g.front() & 0x3C) != 0, a.up) << f.name << " " << std::hex << a.code;
      EXPECT_EQ((g.back() & 0x3C) != 0, a.down) << f.name << " " << std::hex << a.code;
      EXPECT_EQ(left, a.left) << f.name << " " << std::hex << a.code;
      EXPECT_EQ(right, a.right) << f.name << " " << std::hex << a.code;
      // A horizontal arm lies on the middle rows only.
      for (int y = 0; y < f.height; ++y) {
        const bool middle = f.height == 8 ? (y >= 3 && y <= 5) : (y >= 7 && y <= 9);
        if (!middle) {
          EXPECT_EQ(g[size_t(y)] & 0x81, 0) << f.name << " " << a.code << " row " << y;
        }
      }
    }
  }
  // The blocks fill their halves.
  const uint8_t* big = pc::Font8x16();
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(big[0xDF * 16 + y], y < 8 ? 0xFF : 0x00) << y;
    EXPECT_EQ(big[0xDC * 16 + y], y < 8 ? 0x00 : 0xFF) << y;
    EXPECT_EQ(big[0xDB * 16 + y], 0xFF) << y;
  }
}

// Guards the places programs read the font from: FFA6:000E (the picture texts' renderer
// reads it there), INT 1Fh for the upper half, INT 10h AX=1130h for both fonts.
TEST(Font, TheBiosKeepsItInRom) {
  auto m = pc::Machine::Create(pc::MachineOptions{});
  ASSERT_TRUE(m);
  pc::Memory& mem = m->memory();
  const uint8_t* small = pc::Font8x8();
  for (int i = 0; i < 128 * 8; ++i) {
    ASSERT_EQ(mem.Read8(0xFFA6, uint16_t(0x000E + i)), small[i]) << i;
  }
  const pc::FarPtr high = mem.ReadVector(0x1F);
  for (int i = 0; i < 128 * 8; ++i) {
    ASSERT_EQ(mem.ReadLinear8(high.linear() + uint32_t(i)), small[128 * 8 + i]) << i;
  }
  struct InfoCase {
    uint8_t bh;
    const uint8_t* font;
    int bytes;
  } infos[] = {{3, small, 128 * 8}, {4, small + 128 * 8, 128 * 8}, {6, pc::Font8x16(), 4096}};
  for (const InfoCase& c : infos) {
    pc::Regs r;
    r.ax = 0x1130;
    r.set_bh(c.bh);
    m->Int(0x10, r);
    const uint32_t at = pc::Linear(r.es, r.bp);
    for (int i = 0; i < c.bytes; ++i) {
      ASSERT_EQ(mem.ReadLinear8(at + uint32_t(i)), c.font[i]) << int(c.bh) << " " << i;
    }
  }
}

}  // namespace
