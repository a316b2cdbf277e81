// Reading the screen back: the text grid and finding a text, on screens drawn here the way
// the BIOS grid and the programs' transparent text renderer draw them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "pc/machine.h"
#include "pc/screen_read.h"
#include "tests/support/machine_fixture.h"

namespace {

// A small font of our own: every code gets a distinct shape from its number, the blanks
// (0, 32, 255) stay empty, and the shapes leave bit 0 alone for half the codes so that the
// renderer's lost column matters for the other half.
pc::Font TestFont(int height = 8) {
  pc::Font f;
  f.height = height;
  for (int c = 0; c < 256; ++c) {
    f.present[size_t(c)] = true;
    if (c == 0 || c == 32 || c == 255) continue;
    std::mt19937 rng(uint32_t(c) * 7919u + uint32_t(height));
    for (int j = 0; j < height; ++j) {
      uint8_t row = uint8_t(rng());
      if (c % 2 == 0) row &= 0xFE;
      f.rows[size_t(c)][size_t(j)] = row;
    }
    f.rows[size_t(c)][0] |= 0x80;  // never blank
  }
  return f;
}

pc::Snapshot Screen(int w, int h, uint8_t fill = 0, uint8_t mode = 0x13) {
  pc::Snapshot s;
  s.width = w;
  s.height = h;
  s.mode = mode;
  s.pixels.assign(size_t(w) * size_t(h), fill);
  return s;
}

void Noise(pc::Snapshot& s, uint32_t seed) {
  std::mt19937 rng(seed);
  for (auto& p : s.pixels) p = uint8_t(100 + rng() % 50);
}

// The BIOS grid: opaque cells, glyph in the colour, the rest 0.
void GridText(pc::Snapshot& s, const pc::Font& f, int row, int col,
              const std::vector<uint8_t>& text, uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    for (int j = 0; j < f.height; ++j) {
      for (int k = 0; k < 8; ++k) {
        const bool on = f.rows[text[i]][size_t(j)] & (0x80 >> k);
        s.pixels[size_t(row * f.height + j) * size_t(s.width) + size_t((col + int(i)) * 8 + k)] =
            on ? colour : 0;
      }
    }
  }
}

// The renderer: the font byte moved up seven bits and drawn from column x to x + 7, so the
// glyph starts one column right and loses bit 0; only set pixels are written.
void RendererText(pc::Snapshot& s, const pc::Font& f, int x, int y, int advance,
                  const std::vector<uint8_t>& text, uint8_t colour) {
  for (uint8_t c : text) {
    for (int j = 0; j < f.height; ++j) {
      const uint16_t m = uint16_t(f.rows[c][size_t(j)] * 128);
      for (int k = 0; k < 8; ++k) {
        if (m & (0x8000 >> k)) s.pixels[size_t(y + j) * size_t(s.width) + size_t(x + k)] = colour;
      }
    }
    x += advance;
  }
}

std::vector<uint8_t> Codes(const char* ascii) {
  return std::vector<uint8_t>(ascii, ascii + std::strlen(ascii));
}

TEST(ScreenRead, Cp437RoundTrip) {
  EXPECT_EQ(pc::Cp437ToUtf8(0x84), "\xC3\xA4");  // ä
  EXPECT_EQ(pc::Cp437ToUtf8(0xE1), "\xC3\x9F");  // ß
  EXPECT_EQ(pc::Cp437ToUtf8('A'), "A");
  EXPECT_EQ(pc::Cp437ToUtf8(0xDB), "\xE2\x96\x88");  // █
  const auto codes = pc::Utf8ToCp437("T\xC3\xBCr \xC3\x96l");
  ASSERT_TRUE(codes);
  EXPECT_EQ(*codes, (std::vector<uint8_t>{'T', 0x81, 'r', ' ', 0x99, 'l'}));
  EXPECT_FALSE(pc::Utf8ToCp437("\xE2\x82\xAC"));  // the euro sign has no code
  EXPECT_FALSE(pc::Utf8ToCp437("\xC3"));          // a cut-off sequence
}

// Guards the grid read: glyph cells in any colour read as their characters (umlauts in
// UTF-8), blank cells as spaces, picture cells as '?', and trailing blanks are dropped.
TEST(ScreenRead, TextGridReadsCellsBack) {
  const pc::Font f = TestFont();
  pc::Snapshot s = Screen(320, 200);
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 8; ++y)
      s.pixels[size_t(y) * 320 + size_t(x)] = uint8_t(x + y);  // a picture
  GridText(s, f, 0, 4, Codes("Nehme"), 227);
  GridText(s, f, 21, 1, {'T', 0x81, 'r'}, 236);
  const auto lines = pc::ReadTextGrid(s, f, 0);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "??  Nehme");
  EXPECT_EQ(lines[21], " T\xC3\xBCr");
  EXPECT_EQ(lines[1], "");
}

TEST(ScreenRead, TextGridOfTheTallFont) {
  const pc::Font f = TestFont(16);
  pc::Snapshot s = Screen(640, 480, 0, 0x12);
  GridText(s, f, 1, 0, Codes("Auf Wiedersehen"), 15);
  const auto lines = pc::ReadTextGrid(s, f, 0);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[1], "Auf Wiedersehen");
}

// Guards finding: the grid's cells and the renderer's transparent glyphs, at any pixel, in
// any one colour, over a picture, with either advance; the reported place is the cell's
// top left.
struct FindCase {
  const char* name;
  bool renderer;
  int x, y, advance;
  uint8_t colour;
  bool noisy;
  friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsWhereItWasDrawn) {
  const FindCase& c = GetParam();
  const pc::Font f = TestFont();
  pc::Snapshot s = Screen(320, 200);
  if (c.noisy) Noise(s, 5);
  const auto text = Codes("Schaue");
  if (c.renderer) {
    RendererText(s, f, c.x, c.y, c.advance, text, c.colour);
  } else {
    GridText(s, f, c.y / 8, c.x / 8, text, c.colour);
  }
  const auto place = pc::FindText(s, f, text, 0);
  ASSERT_TRUE(place) << c.name;
  EXPECT_EQ(*place, (pc::TextPlace{c.x, c.y})) << c.name;
  EXPECT_FALSE(pc::FindText(s, f, Codes("Nehme"), 0)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FindTest,
    ::testing::Values(FindCase{"grid cell", false, 64, 184, 8, 227, false},
                      FindCase{"grid over a picture", false, 8, 168, 8, 236, true},
                      FindCase{"renderer at an odd pixel", true, 37, 51, 8, 155, true},
                      FindCase{"renderer, advance 7", true, 101, 13, 7, 15, true},
                      FindCase{"renderer on black", true, 3, 120, 7, 22, false},
                      FindCase{"renderer at the left edge", true, 0, 0, 8, 29, true}),
    [](const ::testing::TestParamInfo<FindCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

// Guards the one-colour rule: glyphs of two colours, or a glyph whose surroundings have
// its colour (a smudge rather than a text), are not the text.
TEST(ScreenRead, FindNeedsOneColourAndAClearGlyph) {
  const pc::Font f = TestFont();
  pc::Snapshot s = Screen(320, 200);
  Noise(s, 9);
  RendererText(s, f, 20, 20, 8, Codes("Be"), 40);
  RendererText(s, f, 36, 20, 8, Codes("nutze"), 41);
  EXPECT_FALSE(pc::FindText(s, f, Codes("Benutze"), 0));
  EXPECT_TRUE(pc::FindText(s, f, Codes("nutze"), 0));

  pc::Snapshot flat = Screen(320, 200, 77);
  RendererText(flat, f, 50, 50, 8, Codes("Plan"), 77);
  EXPECT_FALSE(pc::FindText(flat, f, Codes("Plan"), 0)) << "text in the colour of its ground";
}

// Guards the tie between the two ways: grid text on black also fits the renderer one column
// further left; the grid cell is what is reported.
TEST(ScreenRead, GridCellWinsTheTie) {
  const pc::Font f = TestFont();
  pc::Snapshot s = Screen(320, 200);
  GridText(s, f, 3, 5, Codes("Blvd"), 227);  // even codes: the test font leaves bit 0 clear
  const auto place = pc::FindText(s, f, Codes("Blvd"), 0);
  ASSERT_TRUE(place);
  EXPECT_EQ(*place, (pc::TextPlace{40, 24}));
}

// Guards the machine's own way in: the fonts come from its memory, the text mode reads the
// character buffer, and the spaces of a found text match blank cells.
TEST(ScreenRead, MachineTextModeAndFont) {
  pc::MachineOptions o = test_machine::Headless();
  auto m = pc::Machine::Create(o);
  ASSERT_TRUE(m);
  m->vga().SetMode(0x03);
  const char* line = "C:\\> Datei nicht gefunden";
  for (int i = 0; line[i]; ++i) {
    m->memory().Write8(0xB800, uint16_t((2 * 80 + i) * 2), uint8_t(line[i]));
    m->memory().Write8(0xB800, uint16_t((2 * 80 + i) * 2 + 1), 0x07);
  }
  const auto lines = pc::ReadTextGrid(*m);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[2], line);
  const auto place = pc::FindText(*m, "nicht gefunden");
  ASSERT_TRUE(place);
  EXPECT_EQ(*place, (pc::TextPlace{11 * 8, 2 * 8}));
  EXPECT_FALSE(pc::FindText(*m, "Nicht"));

  // The 8x8 font is the ROM's: what lies at F000:FA6E is what the read-back matches.
  const pc::Font rom = pc::MachineFont8x8(*m);
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(rom.rows['A'][size_t(j)], m->memory().Read8(0xF000, uint16_t(0xFA6E + 8 * 'A' + j)));
  }
}

// Guards the read-back against the machine's own BIOS: text printed through INT 10h in the
// 320x200 and 640x480 modes reads back on the grid, and is found where the grid put it;
// the renderer's way with the ROM font is found at its pixel.
TEST(ScreenRead, MachineGraphicsModes) {
  pc::MachineOptions o = test_machine::Headless();
  auto m = pc::Machine::Create(o);
  ASSERT_TRUE(m);
  auto print = [&](int row, int col, const std::string& text, uint8_t colour) {
    for (size_t i = 0; i < text.size(); ++i) {
      pc::Regs at;
      at.ax = 0x0200;
      at.dx = uint16_t(row << 8 | (col + int(i)));
      m->Int(0x10, at);
      pc::Regs ch;
      ch.ax = uint16_t(0x0900 | uint8_t(text[i]));
      ch.bx = colour;
      ch.cx = 1;
      m->Int(0x10, ch);
    }
  };
  for (const auto& [mode, cell_h] : {std::pair<uint16_t, int>{0x13, 8}, {0x12, 16}}) {
    SCOPED_TRACE(mode);
    pc::Regs set;
    set.ax = mode;
    m->Int(0x10, set);
    print(1, 3, "Auf Wiedersehen", 15);
    print(21, 1, "T\x81r", 14);
    const auto lines = pc::ReadTextGrid(*m);
    ASSERT_EQ(lines.size(), mode == 0x13 ? 25u : 30u);
    EXPECT_EQ(lines[1], "   Auf Wiedersehen");
    EXPECT_EQ(lines[21], " T\xC3\xBCr");
    const auto place = pc::FindText(*m, "Wiedersehen");
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, (pc::TextPlace{7 * 8, cell_h}));
    EXPECT_TRUE(pc::FindText(*m, "T\xC3\xBCr"));
  }

  pc::Regs set;
  set.ax = 0x13;
  m->Int(0x10, set);
  std::mt19937 rng(3);
  for (int i = 0; i < 64000; ++i)
    m->memory().Write8(0xA000, uint16_t(i), uint8_t(100 + rng() % 50));
  const pc::Font rom = pc::MachineFont8x8(*m);
  int x = 37;
  for (char c : std::string("Inventar")) {
    for (int j = 0; j < 8; ++j) {
      const uint16_t bits = uint16_t(rom.rows[uint8_t(c)][size_t(j)] * 128);
      for (int k = 0; k < 8; ++k) {
        if (bits & (0x8000 >> k)) m->memory().Write8(0xA000, uint16_t((51 + j) * 320 + x + k), 155);
      }
    }
    x += 7;
  }
  const auto place = pc::FindText(*m, "Inventar");
  ASSERT_TRUE(place);
  EXPECT_EQ(*place, (pc::TextPlace{37, 51}));
}

}  // namespace
