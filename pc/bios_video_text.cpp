// Video BIOS: characters on the text grid of every mode, the teletype, scrolling, reading a
// character back and writing strings.
//
// Text mode keeps a character and its attribute per cell at B800h. The graphics modes draw
// each character into its cell of pixels: the glyph's set bits in the colour, the clear ones
// in palette index 0, so a printed cell is opaque. Scrolling moves whole cell rows of pixels
// and fills the rows it opens with the given colour.
#include <vector>

#include "pc/bios_video.h"
#include "pc/machine.h"

namespace pc {

namespace {
// Writes, scrolls and reads back character cells in three storage layouts: character and attribute
// pairs in text memory, one byte per pixel in linear graphics, and four bit planes in planar
// graphics. Teletype and WriteString work on a local row and column, hand printable codes to
// PutChar, let NewLine scroll at the bottom row and store the cursor again. Text and linear pixels
// go through the machine's memory, while planar pixels are changed directly in the VGA state, so
// planar drawing ends with NoteChange.
constexpr uint16_t kTextSegment = 0xB800;
constexpr uint16_t kVideoSegment = 0xA000;
}  // namespace

// Cells outside the grid are dropped. In planar modes one byte holds a cell's eight pixels, so
// with 16-pixel cells and 80 bytes per line, row 2, column 5 starts at byte 32 * 80 + 5 = 2565.
void BiosVideo::DrawGlyph(int row, int col, uint8_t code, uint8_t colour) {
  const Mode& m = mode();
  if (row < 0 || col < 0 || row >= m.rows || col >= m.columns) return;
  Memory& mem = machine_.memory();
  const FarPtr table = GlyphTable();
  const int h = m.cell_height;
  for (int y = 0; y < h; ++y) {
    // Glyphs lie h bytes apart: with a height of 16, code 41h starts 65 * 16 = 1040 bytes into the
    // table. The offset wraps within the segment.
    const uint8_t bits = mem.ReadLinear8(Linear(table.seg, uint16_t(table.off + code * h + y)));
    const int line = row * h + y;
    if (m.kind == Mode::kLinear) {
      uint8_t pixels[8];
      // Here the whole colour byte is the pixel value, so bit 7 is part of the colour and does not
      // select XOR.
      for (int x = 0; x < 8; ++x) pixels[x] = (bits & (0x80 >> x)) ? colour : 0;
      mem.Write(kVideoSegment, uint16_t(line * m.bytes_per_line + col * 8), pixels, 8);
      continue;
    }
    VgaState& vga = machine_.state().vga;
    const uint16_t at = uint16_t(line * m.bytes_per_line + col);
    for (int p = 0; p < 4; ++p) {
      // Colour 0Ch puts the glyph into planes 2 and 3 and zeroes its cell in planes 0 and 1. With
      // 8Ch the same bits are XORed in, planes 0 and 1 stay as they are, and drawing the glyph
      // twice restores the cell.
      const uint8_t want = ((colour >> p) & 1) ? bits : 0;
      vga.planes[p][at] = (colour & 0x80) ? uint8_t(vga.planes[p][at] ^ want) : want;
    }
  }
  if (m.kind == Mode::kPlanar) machine_.vga().NoteChange();
}

// Outside text mode the page and the attribute flag have no effect.
void BiosVideo::PutChar(uint8_t page, int row, int col, uint8_t code, uint8_t colour,
                        bool attribute) {
  const Mode& m = mode();
  if (m.kind != Mode::kText) {
    DrawGlyph(row, col, code, colour);
    return;
  }
  if (row < 0 || col < 0 || row >= m.rows || col >= m.columns) return;
  Memory& mem = machine_.memory();
  // With 80 columns and a page size of 4096, page 1, row 2, column 3 lies at 4096 + 163 * 2 =
  // 4422.
  const uint16_t at = uint16_t((page & 7) * m.page_size + (row * m.columns + col) * 2);
  mem.Write8(kTextSegment, at, code);
  // Without the flag the cell keeps its old attribute, so new text takes on the colours already
  // there.
  if (attribute) mem.Write8(kTextSegment, uint16_t(at + 1), colour);
}

void BiosVideo::WriteRepeated(uint8_t code, uint8_t colour, uint16_t count, bool attribute) {
  const Mode& m = mode();
  const uint8_t pg = m.kind == Mode::kText ? page() : 0;
  int row = 0, col = 0;
  CursorOf(pg, &row, &col);
  // The cells follow each other along the rows; nothing is written past the last one.
  int cell = row * m.columns + col;
  // The cell number carries the run over row ends: with 80 columns, cell 79 is the end of row 0
  // and cell 80 the start of row 1. The stored cursor is not touched.
  for (uint16_t i = 0; i < count && cell < m.rows * m.columns; ++i, ++cell) {
    PutChar(pg, cell / m.columns, cell % m.columns, code, colour,
            attribute || m.kind != Mode::kText);
  }
}

// Changes only the caller's row, which stays at the bottom after a scroll; the caller must store
// the cursor itself.
void BiosVideo::NewLine(uint8_t page, int* row) {
  const Mode& m = mode();
  if (*row + 1 < m.rows) {
    ++*row;
    return;
  }
  // At the bottom the screen moves up; text mode gives the new line the attribute under
  // the cursor, the graphics modes palette index 0.
  uint8_t fill = 0;
  if (m.kind == Mode::kText) {
    int r = 0, c = 0;
    // Teletype has not stored its new position yet, so this is still the cell where the output
    // began.
    CursorOf(page, &r, &c);
    fill = machine_.memory().Read8(
        kTextSegment, uint16_t((page & 7) * m.page_size + (r * m.columns + c) * 2 + 1));
  }
  Scroll(true, 1, fill, 0, 0, m.rows - 1, m.columns - 1);
}

void BiosVideo::Teletype(uint8_t code, uint8_t colour) {
  const Mode& m = mode();
  const uint8_t pg = page();
  int row = 0, col = 0;
  CursorOf(pg, &row, &col);
  switch (code) {
    // The bell returns at once, leaving the cursor alone.
    case 0x07: machine_.speaker().Bell(); return;
    case 0x08:
      // Backspace only moves, erasing nothing, and stops at column 0.
      if (col > 0) --col;
      break;
    case 0x0A: NewLine(pg, &row); break;
    case 0x0D: col = 0; break;
    default:
      PutChar(pg, row, col, code, colour, false);
      // The wrap comes right after the last column is filled, not before the next character, so
      // filling the bottom right cell scrolls at once.
      if (++col >= m.columns) {
        col = 0;
        NewLine(pg, &row);
      }
      break;
  }
  SetCursor(pg, row, col);
}

void BiosVideo::Scroll(bool up, int lines, uint8_t fill, int top, int left, int bottom,
                       int right) {
  const Mode& m = mode();
  // The window is clipped before its height is taken, so the line count is compared with the
  // visible part only.
  if (bottom >= m.rows) bottom = m.rows - 1;
  if (right >= m.columns) right = m.columns - 1;
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // For rows 5 to 10, a count of 0 or 9 becomes 6; no row is then left to move and the fill covers
  // the window.
  if (lines == 0 || lines > height) lines = height;  // 0: the window is cleared
  if (m.kind == Mode::kText) {
    ScrollText(up, lines, fill, top, left, bottom, right);
  } else {
    ScrollGraphics(up, lines, fill, top, left, bottom, right);
  }
}

void BiosVideo::ScrollText(bool up, int lines, uint8_t fill, int top, int left, int bottom,
                           int right) {
  const Mode& m = mode();
  Memory& mem = machine_.memory();
  const uint16_t base = uint16_t(page() * m.page_size);
  const size_t width = size_t(right - left + 1) * 2;
  std::vector<uint8_t> cells(width);
  auto at = [&](int row) { return uint16_t(base + (row * m.columns + left) * 2); };
  const int moved = bottom - top + 1 - lines;
  // The order keeps a source row from being overwritten before it is copied. Scrolling rows 0 to 4
  // up by 2 copies 2 to 0, 3 to 1 and 4 to 2, then blanks 4 and 3; scrolling down starts from the
  // bottom.
  for (int i = 0; i < moved; ++i) {
    const int to = up ? top + i : bottom - i;
    const int from = up ? to + lines : to - lines;
    mem.Read(kTextSegment, at(from), cells.data(), width);
    mem.Write(kTextSegment, at(to), cells.data(), width);
  }
  // The copy buffer is reused as one blank row for the lines that open up.
  for (size_t k = 0; k < width; k += 2) {
    cells[k] = ' ';
    cells[k + 1] = fill;
  }
  for (int i = 0; i < lines; ++i) {
    mem.Write(kTextSegment, at(up ? bottom - i : top + i), cells.data(), width);
  }
}

void BiosVideo::ScrollGraphics(bool up, int lines, uint8_t fill, int top, int left, int bottom,
                               int right) {
  const int moved = bottom - top + 1 - lines;
  // Same overlap rule as in ScrollText, with whole cell rows as the unit.
  for (int i = 0; i < moved; ++i) {
    const int to = up ? top + i : bottom - i;
    CopyCellRow(to, up ? to + lines : to - lines, left, right);
  }
  for (int i = 0; i < lines; ++i) FillCellRow(up ? bottom - i : top + i, left, right, fill);
}

void BiosVideo::CopyCellRow(int to_row, int from_row, int left, int right) {
  const Mode& m = mode();
  const int h = m.cell_height;
  if (m.kind == Mode::kLinear) {
    Memory& mem = machine_.memory();
    const size_t width = size_t(right - left + 1) * 8;
    std::vector<uint8_t> line(width);
    for (int y = 0; y < h; ++y) {
      mem.Read(kVideoSegment, uint16_t((from_row * h + y) * m.bytes_per_line + left * 8),
               line.data(), width);
      mem.Write(kVideoSegment, uint16_t((to_row * h + y) * m.bytes_per_line + left * 8),
                line.data(), width);
    }
    return;
  }
  VgaState& vga = machine_.state().vga;
  for (int p = 0; p < 4; ++p) {
    for (int y = 0; y < h; ++y) {
      const int from = (from_row * h + y) * m.bytes_per_line;
      const int to = (to_row * h + y) * m.bytes_per_line;
      // A column is one byte wide in each plane, so the column range serves as the byte range.
      for (int x = left; x <= right; ++x) {
        vga.planes[p][uint16_t(to + x)] = vga.planes[p][uint16_t(from + x)];
      }
    }
  }
  machine_.vga().NoteChange();
}

void BiosVideo::FillCellRow(int row, int left, int right, uint8_t colour) {
  const Mode& m = mode();
  const int h = m.cell_height;
  if (m.kind == Mode::kLinear) {
    for (int y = 0; y < h; ++y) {
      machine_.memory().Fill(kVideoSegment,
                             uint16_t((row * h + y) * m.bytes_per_line + left * 8), colour,
                             size_t(right - left + 1) * 8);
    }
    return;
  }
  VgaState& vga = machine_.state().vga;
  for (int p = 0; p < 4; ++p) {
    // Only the low four colour bits count here: colour 5 fills planes 0 and 2 and clears 1 and 3.
    const uint8_t b = ((colour >> p) & 1) ? 0xFF : 0x00;
    for (int y = 0; y < h; ++y) {
      for (int x = left; x <= right; ++x) {
        vga.planes[p][uint16_t((row * h + y) * m.bytes_per_line + x)] = b;
      }
    }
  }
  machine_.vga().NoteChange();
}

uint16_t BiosVideo::ReadCharacter(uint8_t page) {
  const Mode& m = mode();
  int row = 0, col = 0;
  CursorOf(m.kind == Mode::kText ? page : 0, &row, &col);
  Memory& mem = machine_.memory();
  if (m.kind == Mode::kText) {
    const uint16_t at = uint16_t((page & 7) * m.page_size + (row * m.columns + col) * 2);
    // The attribute goes into the high byte: an A with attribute 07h gives 0741h.
    return uint16_t(mem.Read8(kTextSegment, uint16_t(at + 1)) << 8 | mem.Read8(kTextSegment, at));
  }
  // In the graphics modes the BIOS finds the character by its shape: every pixel that is
  // not the background counts as the glyph's.
  const int h = m.cell_height;
  // Room for the tallest cell, 16 lines; a greater cell height would overrun it.
  uint8_t cell[16] = {};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (GetPixel(col * 8 + x, row * h + y) != 0) cell[y] |= uint8_t(0x80 >> x);
    }
  }
  const FarPtr table = GlyphTable();
  // The lowest matching code wins when glyphs look alike. No match also gives 0, and the high byte
  // is 0 in graphics modes.
  for (int code = 0; code < 256; ++code) {
    bool same = true;
    for (int y = 0; y < h && same; ++y) {
      same = mem.ReadLinear8(Linear(table.seg, uint16_t(table.off + code * h + y))) == cell[y];
    }
    if (same) return uint16_t(code);
  }
  return 0;
}

void BiosVideo::WriteString(Regs& r) {
  const Mode& m = mode();
  Memory& mem = machine_.memory();
  const uint8_t pg = m.kind == Mode::kText ? uint8_t(r.bh() & 7) : 0;
  // With bit 1 set the string holds character and attribute pairs, so character 3 is read from BP
  // + 6 and its attribute from BP + 7.
  const bool with_attributes = (r.al() & 0x02) != 0;
  int saved_row = 0, saved_col = 0;
  CursorOf(pg, &saved_row, &saved_col);
  int row = r.dh(), col = r.dl();
  for (uint16_t i = 0; i < r.cx; ++i) {
    const uint16_t at = uint16_t(r.bp + (with_attributes ? 2 * i : i));
    const uint8_t code = mem.Read8(r.es, at);
    const uint8_t colour = with_attributes ? mem.Read8(r.es, uint16_t(at + 1)) : r.bl();
    // Teletype and NewLine look at the stored cursor, so it must be current before each character,
    // even if the old position is restored at the end.
    SetCursor(pg, row, col);
    if (code == 0x07 || code == 0x08 || code == 0x0A || code == 0x0D) {
      Teletype(code, colour);
      CursorOf(pg, &row, &col);
      continue;
    }
    PutChar(pg, row, col, code, colour, true);
    if (++col >= m.columns) {
      col = 0;
      NewLine(pg, &row);
    }
  }
  // Bit 0 decides whether the cursor stays behind the string or returns to where it was.
  if (r.al() & 0x01) {
    SetCursor(pg, row, col);
  } else {
    SetCursor(pg, saved_row, saved_col);
  }
}

}  // namespace pc
