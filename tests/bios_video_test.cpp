// The video BIOS: modes and their data area, the cursor, characters on the text grid of the
// graphics modes (colour, opaque cells, the teletype's line ends and scrolling), windows
// that scroll, pixels, and the text mode's cells.
#include "pc/bios_video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/font.h"
#include "pc/machine.h"
#include "pc/screen_read.h"

namespace {

class BiosVideo : public ::testing::Test {
 protected:
  BiosVideo() : m_(pc::Machine::Create(pc::MachineOptions{})) {}
  pc::Regs Int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m_->Int(0x10, r);
    return r;
  }
  void Locate(int row, int col) { Int10(0x0200, 0, 0, uint16_t(row << 8 | col)); }
  void Teletype(const std::string& text, uint8_t colour) {
    for (unsigned char c : text) Int10(uint16_t(0x0E00 | c), colour);
  }
  std::pair<int, int> Cursor() {
    pc::Regs r = Int10(0x0300);
    return {r.dh(), r.dl()};
  }
  uint8_t Pixel13(int x, int y) { return m_->memory().Read8(0xA000, uint16_t(y * 320 + x)); }
  uint8_t Pixel(int x, int y) { return Int10(0x0D00, 0, uint16_t(x), uint16_t(y)).al(); }
  std::string Row(int row) { return pc::ReadTextGrid(*m_)[size_t(row)]; }
  // Checks that cell (row, col) of an 8-pixel-wide grid holds `code` in `colour` over
  // palette index 0.
  void ExpectCell(int row, int col, uint8_t code, uint8_t colour, int height) {
    const uint8_t* font = height == 8 ? pc::Font8x8() : pc::Font8x16();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool on = font[code * height + y] & (0x80 >> x);
        const int px = col * 8 + x, py = row * height + y;
        const uint8_t got = height == 8 ? Pixel13(px, py) : Pixel(px, py);
        ASSERT_EQ(got, on ? colour : 0) << "cell " << row << "," << col << " pixel " << x << "," << y;
      }
    }
  }

  std::unique_ptr<pc::Machine> m_;
};

// Guards the mode set: the data area, the grid's size, the font the grid draws with, and
// the cursor back home.
TEST_F(BiosVideo, ModesAndTheirDataArea) {
  struct ModeCase {
    uint8_t mode;
    int columns, rows, cell_height;
  } modes[] = {{0x13, 40, 25, 8}, {0x12, 80, 30, 16}, {0x03, 80, 25, 16}, {0x0D, 40, 25, 8}};
  pc::Memory& mem = m_->memory();
  for (const ModeCase& c : modes) {
    Locate(3, 7);
    Int10(c.mode);
    pc::Regs r = Int10(0x0F00);
    EXPECT_EQ(r.al(), c.mode);
    EXPECT_EQ(r.ah(), c.columns);
    EXPECT_EQ(r.bh(), 0);
    EXPECT_EQ(m_->vga().mode(), c.mode);
    EXPECT_EQ(mem.Read8(0x40, 0x49), c.mode);
    EXPECT_EQ(mem.Read16(0x40, 0x4A), c.columns);
    EXPECT_EQ(mem.Read8(0x40, 0x84), c.rows - 1);
    EXPECT_EQ(mem.Read16(0x40, 0x85), c.cell_height);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    if (c.mode != 0x03) {
      EXPECT_EQ(mem.ReadVector(0x43), c.cell_height == 8 ? pc::kFont8x8Rom : pc::kFont8x16Rom);
    }
  }
  // A mode this VGA does not have changes nothing.
  Int10(0x0013);
  Int10(0x0069);
  EXPECT_EQ(Int10(0x0F00).al(), 0x13);
}

// Guards the clear and the palette: a mode set empties video memory and loads the default
// palette; bit 7 keeps the memory.
TEST_F(BiosVideo, ModeSetClearsUnlessAsked) {
  Int10(0x0013);
  pc::Memory& mem = m_->memory();
  const uint8_t default_red = m_->vga().dac(5)[0];
  mem.Write8(0xA000, 0x1234, 0x55);
  Int10(0x1010, 5, 0x0203, 0x0100);  // DAC 5 := (1, 2, 3)
  EXPECT_EQ(m_->vga().dac(5)[0], 1);
  Int10(0x0013);
  EXPECT_EQ(mem.Read8(0xA000, 0x1234), 0);
  EXPECT_EQ(m_->vga().dac(5)[0], default_red);
  mem.Write8(0xA000, 0x1234, 0x55);
  Int10(0x0093);
  EXPECT_EQ(mem.Read8(0xA000, 0x1234), 0x55);

  Int10(0x0012);
  Int10(0x0C0F, 0, 100, 100);
  EXPECT_EQ(Pixel(100, 100), 15);
  Int10(0x0012);
  EXPECT_EQ(Pixel(100, 100), 0);

  Int10(0x0003);
  EXPECT_EQ(mem.Read8(0xB800, 0), ' ');
  EXPECT_EQ(mem.Read8(0xB800, 1), 0x07);
}

// Guards the verb bar's and the labels' output: AH=09h fills the whole cell (glyph in BL,
// the rest in index 0, over whatever was there), CX times, and leaves the cursor.
TEST_F(BiosVideo, CharactersFillTheirCellsInMode13) {
  Int10(0x0013);
  m_->memory().Fill(0xA000, 0, 99, 64000);
  Locate(23, 1);
  Int10(0x0900 | 'N', 236, 1);
  ExpectCell(23, 1, 'N', 236, 8);
  EXPECT_EQ(Cursor(), std::make_pair(23, 1));
  EXPECT_EQ(Pixel13(7, 23 * 8), 99);       // the cell to the left
  EXPECT_EQ(Pixel13(16, 23 * 8 + 3), 99);  // and to the right
  EXPECT_EQ(Pixel13(8, 22 * 8 + 7), 99);   // and above

  Locate(21, 38);
  Int10(0x0900 | 0x84, 227, 3);  // "ä" three times, on into the next row
  ExpectCell(21, 38, 0x84, 227, 8);
  ExpectCell(21, 39, 0x84, 227, 8);
  ExpectCell(22, 0, 0x84, 227, 8);
  EXPECT_EQ(Pixel13(8, 22 * 8), 99);
  EXPECT_EQ(Int10(0x0800).al(), 0x84);  // read back by its shape
}

// Guards the teletype: characters move the cursor, CR and LF and BS act, the row wraps at
// column 40, and a line end on the bottom row moves the screen up.
TEST_F(BiosVideo, TeletypeMovesOnAndScrolls) {
  Int10(0x0013);
  Teletype("Nehme", 227);
  EXPECT_EQ(Cursor(), std::make_pair(0, 5));
  Teletype("\r\nPl\bX", 15);
  EXPECT_EQ(Cursor(), std::make_pair(1, 2));
  EXPECT_EQ(Row(0), "Nehme");
  EXPECT_EQ(Row(1), "PX");
  // Text is given in code page 437: ü is 81h, ß E1h.
  Locate(2, 38);
  Teletype(std::string("Gr\x81\xE1"), 200);
  EXPECT_EQ(Cursor(), std::make_pair(3, 2));
  EXPECT_EQ(Row(2), std::string(38, ' ') + "Gr");
  EXPECT_EQ(Row(3), "üß");

  Locate(24, 0);
  Teletype("Ende", 15);
  Teletype("\n", 15);
  EXPECT_EQ(Cursor(), std::make_pair(24, 4));
  EXPECT_EQ(Row(0), "PX");
  EXPECT_EQ(Row(23), "Ende");
  EXPECT_EQ(Row(24), "");
  for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel13(x, 199), 0);
  // A character in the last cell wraps and scrolls at once.
  Locate(24, 39);
  Teletype("Z", 15);
  EXPECT_EQ(Cursor(), std::make_pair(24, 0));
  EXPECT_EQ(Row(23), std::string(39, ' ') + "Z");
}

// Guards AH=06h/07h in a graphics mode: only the window moves, the opened rows take BH, and
// AL = 0 clears the window (the runtime clears its screen so).
TEST_F(BiosVideo, ScrollingAWindow) {
  Int10(0x0013);
  for (int row = 0; row < 6; ++row) {
    Locate(row, 0);
    Teletype(std::string(6, char('a' + row)), 15);
  }
  Int10(0x0601, 0x0700, 0x0201, 0x0403);  // rows 2..4, columns 1..3, one line up
  EXPECT_EQ(Row(1), "bbbbbb");
  EXPECT_EQ(Row(2), "cdddcc");
  EXPECT_EQ(Row(3), "deeedd");
  EXPECT_EQ(Row(4)[0], 'e');
  for (int x = 8; x < 32; ++x) ASSERT_EQ(Pixel13(x, 4 * 8 + 5), 7);  // filled with BH
  EXPECT_EQ(Row(5), "ffffff");

  Int10(0x0702, 0x0000, 0x0000, 0x0527);  // the first six rows down by two
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2), "aaaaaa");
  EXPECT_EQ(Row(3), "bbbbbb");

  Int10(0x0600, 0x0000, 0x0000, 0x1827);
  for (int i = 0; i < 64000; ++i) ASSERT_EQ(m_->memory().Read8(0xA000, uint16_t(i)), 0) << i;
}

// Guards the farewell's mode: 80 x 30 cells of 8x16 in the 16 colours, XOR with BL bit 7,
// pixels through AH=0Ch/0Dh, and the runtime's clear by scrolling.
TEST_F(BiosVideo, Mode12TextAndPixels) {
  Int10(0x0012);
  Int10(0x0C09, 0, 639, 479);
  EXPECT_EQ(Pixel(639, 479), 9);
  Int10(0x0C83, 0, 639, 479);  // XOR 3
  EXPECT_EQ(Pixel(639, 479), 10);
  Int10(0x0C05, 0, 0, 0);
  EXPECT_EQ(Pixel(0, 0), 5);
  EXPECT_EQ(Pixel(1, 0), 0);

  Locate(29, 79);
  Int10(0x0900 | 'W', 14, 1);
  ExpectCell(29, 79, 'W', 14, 16);
  Int10(0x0900 | 'W', 0x8E, 1);  // the same glyph XORed: the cell is clear again
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(Pixel(632 + x, 464 + y), 0);
  }

  Locate(1, 0);
  Teletype("Auf Wiedersehen", 15);
  EXPECT_EQ(Row(1), "Auf Wiedersehen");
  Locate(29, 0);
  Teletype("\n", 15);
  EXPECT_EQ(Row(0), "Auf Wiedersehen");

  Int10(0x0600, 0, 0, 0x1D4F);
  for (int y = 0; y < 480; y += 7) {
    for (int x = 0; x < 640; x += 5) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
  }
}

// Guards text mode: character and attribute cells at B800h, the teletype that keeps the
// attribute, and a scroll whose new line takes the attribute under the cursor.
TEST_F(BiosVideo, TextModeCells) {
  Int10(0x0003);
  pc::Memory& mem = m_->memory();
  Locate(2, 10);
  Int10(0x0900 | 'Z', 0x1E, 2);
  EXPECT_EQ(mem.Read8(0xB800, (2 * 80 + 10) * 2), 'Z');
  EXPECT_EQ(mem.Read8(0xB800, (2 * 80 + 10) * 2 + 1), 0x1E);
  EXPECT_EQ(mem.Read8(0xB800, (2 * 80 + 11) * 2 + 1), 0x1E);
  Int10(0x0A00 | 'y', 0x4F, 1);  // AH=0Ah leaves the attribute
  EXPECT_EQ(mem.Read8(0xB800, (2 * 80 + 10) * 2), 'y');
  EXPECT_EQ(mem.Read8(0xB800, (2 * 80 + 10) * 2 + 1), 0x1E);
  Teletype("Q", 0x4F);
  EXPECT_EQ(mem.Read8(0xB800, (2 * 80 + 10) * 2), 'Q');
  EXPECT_EQ(mem.Read8(0xB800, (2 * 80 + 10) * 2 + 1), 0x1E);
  EXPECT_EQ(pc::ReadTextGrid(*m_)[2], std::string(10, ' ') + "QZ");

  Locate(24, 0);
  Int10(0x0900 | ' ', 0x2A, 80);
  Teletype("last\n", 7);
  EXPECT_EQ(pc::ReadTextGrid(*m_)[23], "last");
  EXPECT_EQ(mem.Read8(0xB800, (24 * 80) * 2 + 1), 0x2A);
  EXPECT_EQ(mem.Read8(0xB800, (24 * 80) * 2), ' ');
}

// Guards AH=13h: a string at a position, with or without moving the cursor.
TEST_F(BiosVideo, WriteString) {
  Int10(0x0013);
  const char text[] = "Sichern";
  m_->memory().Write(0x2000, 0x0100, text, 7);
  pc::Regs r;
  r.ax = 0x1301;
  r.bx = 0x00EC;
  r.cx = 7;
  r.dx = 0x1702;
  r.es = 0x2000;
  r.bp = 0x0100;
  m_->Int(0x10, r);
  EXPECT_EQ(Row(23), "  Sichern");
  ExpectCell(23, 2, 'S', 0xEC, 8);
  EXPECT_EQ(Cursor(), std::make_pair(23, 9));
  r.ax = 0x1300;
  r.dx = 0x0000;
  m_->Int(0x10, r);
  EXPECT_EQ(Row(0), "Sichern");
  EXPECT_EQ(Cursor(), std::make_pair(23, 9));
}

}  // namespace
