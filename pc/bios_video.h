#pragma once
// Video BIOS (INT 10h): modes, cursor, character output on the text grid of every mode,
// scrolling, pixels, the palette (through the VGA) and the fonts in ROM.
//
// Functions (AH):
//   00h  set mode AL (03h text 80x25, 0Dh, 0Eh, 12h 640x480x16, 13h 320x200x256); the
//        screen is cleared unless AL bit 7 is set; the VGA loads its default palette
//   01h  cursor shape CH..CL       02h  cursor of page BH := row DH, column DL
//   03h  DH, DL = cursor of page BH, CX = shape     05h  active page AL (text mode)
//   06h  scroll up AL lines (0: clear) the window CH,CL..DH,DL, new lines in BH
//   07h  scroll down, the same     08h  AL, AH = character and attribute at the cursor
//   09h  AL CX times at the cursor in BL (text: attribute; graphics: colour); cursor stays
//   0Ah  the same without the attribute in text mode
//   0Ch  pixel CX, DX := AL        0Dh  AL = pixel CX, DX
//   0Eh  teletype AL in colour BL: BEL, BS, CR, LF act; the cursor moves on and the screen
//        scrolls up at the bottom row
//   0Fh  AL mode, AH columns, BH page      10h  palette (the VGA's palette service)
//   11h  AL=30h font pointers: BH 0 INT 1Fh, 1 INT 43h, 3 8x8 0..127, 4 8x8 128..255,
//        6 8x16; ES:BP, CX character height, DL rows - 1
//   12h  BL=10h: BH 0 (colour), BL 3 (256 KiB)      13h  string ES:BP, CX long, at DH,DL
//   1Ah  AL=00h: AL = 1Ah, BX = 0008h (a VGA with a colour display)
//
// In the graphics modes the text grid is 8 pixels wide and 8 (13h, 0Dh, 0Eh) or 16 (12h)
// high: mode 13h has 40 x 25 cells, mode 12h 80 x 30. A character fills its whole cell, the
// glyph in the colour and the rest in palette index 0; in the 16-colour modes BL bit 7
// combines the glyph with the screen by XOR instead. The glyphs come from the table INT 43h
// points at, which the mode set points at the font of the mode's cell height.
//
// BIOS data area (segment 40h): 49h mode, 4Ah columns, 4Ch page size, 4Eh page start,
// 50h cursors of pages 0..7 (column, row), 60h cursor shape, 62h active page, 63h CRTC port,
// 84h rows - 1, 85h character height. The BIOS keeps all its state there.
//
// ROM: the 8x8 font of codes 0..127 at F000:FA6E as on every PC; the video ROM at C000h
// holds the full 8x8 font at C000:1000 (codes 128..255, INT 1Fh, at C000:1400) and the 8x16
// font at C000:2000.
#include <cstdint>

#include "pc/regs.h"

namespace pc {

class Machine;

// All of the video BIOS's state is in the BIOS data area, in the machine's memory.
struct BiosVideoState {
  uint32_t unused = 0;
};

constexpr FarPtr kFont8x8LowRom{0xF000, 0xFA6E};
constexpr FarPtr kFont8x8Rom{0xC000, 0x1000};
constexpr FarPtr kFont8x8HighRom{0xC000, 0x1400};
constexpr FarPtr kFont8x16Rom{0xC000, 0x2000};

class BiosVideo {
 public:
  BiosVideo(Machine& machine, BiosVideoState& state) : machine_(machine), state_(state) {}
  // Registers INT 10h; a fresh machine also gets the fonts in ROM and the data area of
  // mode 03h.
  void Install(bool fresh);

  // INT 10h.
  void Service(Regs& r);

  struct Mode {
    uint8_t number;
    enum Kind : uint8_t { kText, kPlanar, kLinear } kind;
    uint8_t columns;
    uint8_t rows;
    uint8_t cell_height;
    uint16_t width;          // pixels (graphics)
    uint16_t height;
    uint16_t bytes_per_line; // of a pixel line (planar: of each plane)
    uint16_t page_size;
  };
  // The mode the BIOS set last.
  const Mode& mode() const;

 private:
  void SetMode(uint8_t al);
  uint8_t page() const;
  void CursorOf(uint8_t page, int* row, int* col) const;
  void SetCursor(uint8_t page, int row, int col);

  // Character output (bios_video_text.cpp).
  void PutChar(uint8_t page, int row, int col, uint8_t code, uint8_t colour, bool attribute);
  void DrawGlyph(int row, int col, uint8_t code, uint8_t colour);
  void WriteRepeated(uint8_t code, uint8_t colour, uint16_t count, bool attribute);
  void Teletype(uint8_t code, uint8_t colour);
  void NewLine(uint8_t page, int* row);
  void Scroll(bool up, int lines, uint8_t fill, int top, int left, int bottom, int right);
  void ScrollText(bool up, int lines, uint8_t fill, int top, int left, int bottom, int right);
  void ScrollGraphics(bool up, int lines, uint8_t fill, int top, int left, int bottom,
                      int right);
  void CopyCellRow(int to_row, int from_row, int left, int right);
  void FillCellRow(int row, int left, int right, uint8_t colour);
  uint16_t ReadCharacter(uint8_t page);
  void WriteString(Regs& r);

  // Pixels of the graphics modes.
  void PutPixel(int x, int y, uint8_t colour);
  uint8_t GetPixel(int x, int y) const;
  // The glyph table of the text grid (INT 43h).
  FarPtr GlyphTable() const;
  void FontInfo(Regs& r);

  Machine& machine_;
  [[maybe_unused]] BiosVideoState& state_;
};

}  // namespace pc
