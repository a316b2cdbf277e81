// Video BIOS (INT 10h): the dispatch, modes and their data area, the cursor, pixels and the
// fonts in ROM. Character output and scrolling are in bios_video_text.cpp.
#include "pc/bios_video.h"

#include "pc/font.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint16_t kBiosData = 0x0040;
constexpr uint16_t kVideoSegment = 0xA000;

using Mode = BiosVideo::Mode;
// Text mode 03h must stay first: mode() falls back to this entry. Install also dereferences the
// result of looking up 03h without a test, so the entry cannot be removed.
constexpr Mode kModes[] = {
    {0x03, Mode::kText, 80, 25, 16, 640, 400, 160, 0x1000},
    {0x0D, Mode::kPlanar, 40, 25, 8, 320, 200, 40, 0x2000},
    {0x0E, Mode::kPlanar, 80, 25, 8, 640, 200, 80, 0x4000},
    {0x12, Mode::kPlanar, 80, 30, 16, 640, 480, 80, 0xA000},
    {0x13, Mode::kLinear, 40, 25, 8, 320, 200, 320, 0xFA00},
};

const Mode* FindMode(uint8_t number) {
  for (const Mode& m : kModes) {
    if (m.number == number) return &m;
  }
  return nullptr;
}

// The data area is the only record of the current mode; mode(), page() and the cursor functions
// read it back from here. All eight cursor positions and the page start go to 0. A text mode
// leaves vector 43h as it was.
void WriteModeData(Memory& mem, const Mode& m) {
  mem.Write8(kBiosData, 0x49, m.number);
  mem.Write16(kBiosData, 0x4A, m.columns);
  mem.Write16(kBiosData, 0x4C, m.page_size);
  mem.Write16(kBiosData, 0x4E, 0);
  for (int page = 0; page < 8; ++page) mem.Write16(kBiosData, uint16_t(0x50 + 2 * page), 0);
  mem.Write16(kBiosData, 0x60, m.kind == Mode::kText ? 0x0D0E : 0x0000);
  mem.Write8(kBiosData, 0x62, 0);
  mem.Write16(kBiosData, 0x63, 0x03D4);
  mem.Write8(kBiosData, 0x84, uint8_t(m.rows - 1));
  mem.Write16(kBiosData, 0x85, m.cell_height);
  mem.Write8(kBiosData, 0x87, 0x60);
  mem.Write8(kBiosData, 0x88, 0x09);
  mem.Write8(kBiosData, 0x89, 0x11);
  mem.Write8(kBiosData, 0x8A, 0x0B);
  // The glyphs of the graphics modes' text grid.
  if (m.kind != Mode::kText) mem.WriteVector(0x43, m.cell_height == 16 ? kFont8x16Rom : kFont8x8Rom);
}

}  // namespace

void BiosVideo::Install(bool fresh) {
  // Without fresh, the fonts, vectors and data area keep what memory already holds, and only the
  // interrupt handler is installed.
  if (fresh) {
    Memory& mem = machine_.memory();
    mem.Write(kFont8x8LowRom.seg, kFont8x8LowRom.off, Font8x8(), 128 * 8);
    mem.Write(kFont8x8Rom.seg, kFont8x8Rom.off, Font8x8(), 256 * 8);
    mem.Write(kFont8x16Rom.seg, kFont8x16Rom.off, Font8x16(), 256 * 16);
    mem.WriteVector(0x1F, kFont8x8HighRom);
    mem.WriteVector(0x43, kFont8x8Rom);
    // Equipment: an 80-column colour display.
    mem.Write16(kBiosData, 0x10, uint16_t((mem.Read16(kBiosData, 0x10) & ~0x30) | 0x20));
    WriteModeData(mem, *FindMode(0x03));
  }
  machine_.InstallBuiltin(0x10, [this](Regs& r) { Service(r); });
}

const BiosVideo::Mode& BiosVideo::mode() const {
  // Looked up on each call rather than cached, so the answer follows the byte in memory; a number
  // not in the table counts as text mode 03h.
  const Mode* m = FindMode(machine_.memory().Read8(kBiosData, 0x49));
  return m ? *m : kModes[0];
}

uint8_t BiosVideo::page() const { return machine_.memory().Read8(kBiosData, 0x62) & 7; }

void BiosVideo::CursorOf(uint8_t page, int* row, int* col) const {
  // Row in the high byte, column in the low: 0x0A05 is row 10, column 5.
  const uint16_t pos = machine_.memory().Read16(kBiosData, uint16_t(0x50 + 2 * (page & 7)));
  *row = pos >> 8;
  *col = pos & 0xFF;
}

void BiosVideo::SetCursor(uint8_t page, int row, int col) {
  page &= 7;
  machine_.memory().Write16(kBiosData, uint16_t(0x50 + 2 * page), uint16_t(row << 8 | col));
  const Mode& m = mode();
  // A hidden page only has its position stored; function 05h moves the hardware cursor when that
  // page is shown.
  if (m.kind != Mode::kText || page != this->page()) return;
  // The hardware cursor of the text screen.
  const uint16_t at = uint16_t(machine_.memory().Read16(kBiosData, 0x4E) / 2 + row * m.columns + col);
  Vga& vga = machine_.vga();
  // The position counts cells, not bytes, hence the halved page start. Page 1 at 0x1000, row 2,
  // column 5 gives 2048 + 165 = 2213 (0x08A5), sent as 08h and then A5h.
  vga.PortWrite(0x3D4, 0x0E);
  vga.PortWrite(0x3D5, uint8_t(at >> 8));
  vga.PortWrite(0x3D4, 0x0F);
  vga.PortWrite(0x3D5, uint8_t(at));
}

void BiosVideo::SetMode(uint8_t al) {
  const Mode* m = FindMode(al & 0x7F);
  if (!m) return;  // a mode this VGA does not have: nothing changes
  // Bit 7 of AL asks for display memory to be kept. It is passed on separately and not stored with
  // the mode number, so FindMode still matches later.
  machine_.vga().SetMode(m->number, (al & 0x80) != 0);
  WriteModeData(machine_.memory(), *m);
  // Must follow WriteModeData, because SetCursor reads the mode, page and page start from the data
  // area.
  SetCursor(0, 0, 0);
}

void BiosVideo::Service(Regs& r) {
  Memory& mem = machine_.memory();
  // Refers to the mode before the call; function 00h may change the mode, but nothing uses m after
  // that.
  const Mode& m = mode();
  switch (r.ah()) {
    case 0x00: SetMode(r.al()); break;
    case 0x01: mem.Write16(kBiosData, 0x60, r.cx); break;
    case 0x02: SetCursor(r.bh(), r.dh(), r.dl()); break;
    case 0x03: {
      int row = 0, col = 0;
      CursorOf(r.bh(), &row, &col);
      r.dx = uint16_t(row << 8 | col);
      r.cx = mem.Read16(kBiosData, 0x60);
      break;
    }
    case 0x05:
      if (m.kind == Mode::kText && r.al() < 8) {
        // Page number and start must both be stored before SetCursor below: it moves the hardware
        // cursor only for the active page and adds the start. Page 3 of mode 03h starts at byte
        // 0x3000, which the VGA receives as 0x1800.
        mem.Write8(kBiosData, 0x62, r.al());
        const uint16_t start = uint16_t(r.al() * m.page_size);
        mem.Write16(kBiosData, 0x4E, start);
        machine_.vga().PortWrite(0x3D4, 0x0C);
        machine_.vga().PortWrite(0x3D5, uint8_t(start / 2 >> 8));
        machine_.vga().PortWrite(0x3D4, 0x0D);
        machine_.vga().PortWrite(0x3D5, uint8_t(start / 2));
        int row = 0, col = 0;
        CursorOf(r.al(), &row, &col);
        SetCursor(r.al(), row, col);
      }
      break;
    case 0x06:
    case 0x07:
      Scroll(r.ah() == 0x06, r.al(), r.bh(), r.ch(), r.cl(), r.dh(), r.dl());
      break;
    case 0x08: r.ax = ReadCharacter(r.bh()); break;
    case 0x09:
    // The last argument tells the two apart: only 09h also writes the attribute in BL.
    case 0x0A: WriteRepeated(r.al(), r.bl(), r.cx, r.ah() == 0x09); break;
    case 0x0C: PutPixel(r.cx, r.dx, r.al()); break;
    case 0x0D: r.set_al(GetPixel(r.cx, r.dx)); break;
    case 0x0E: Teletype(r.al(), r.bl()); break;
    case 0x0F:
      r.set_al(mem.Read8(kBiosData, 0x49));
      r.set_ah(uint8_t(mem.Read16(kBiosData, 0x4A)));
      r.set_bh(page());
      break;
    case 0x10: machine_.vga().PaletteService(r); break;
    case 0x11:
      if (r.al() == 0x30) FontInfo(r);
      break;
    case 0x12:
      // Programs recognise an EGA or better by BL no longer holding 10h on return.
      if (r.bl() == 0x10) {
        r.bx = 0x0003;
        r.cx = 0x0009;
      }
      break;
    case 0x13: WriteString(r); break;
    case 0x1A:
      if (r.al() == 0x00) {
        // The function number echoed in AL tells the caller that this call is supported.
        r.set_al(0x1A);
        r.bx = 0x0008;
      }
      break;
    default: break;  // functions of other adapters: nothing to do
  }
}

void BiosVideo::FontInfo(Regs& r) {
  const Memory& mem = machine_.memory();
  FarPtr table{};
  switch (r.bh()) {
    case 0x00: table = mem.ReadVector(0x1F); break;
    case 0x01: table = mem.ReadVector(0x43); break;
    case 0x03: table = kFont8x8LowRom; break;
    case 0x04: table = kFont8x8HighRom; break;
    case 0x06: table = kFont8x16Rom; break;
    default: return;  // no 8x14 or 9-dot fonts on this adapter
  }
  r.es = table.seg;
  r.bp = table.off;
  // CX and DL describe the current mode, not the table asked for: in mode 13h, request 06h returns
  // the 8x16 font with CX = 8.
  r.cx = mem.Read16(kBiosData, 0x85);
  r.set_dl(mem.Read8(kBiosData, 0x84));
}

FarPtr BiosVideo::GlyphTable() const { return machine_.memory().ReadVector(0x43); }

void BiosVideo::PutPixel(int x, int y, uint8_t colour) {
  const Mode& m = mode();
  // Points off the screen are dropped; otherwise x = 320 in mode 13h would land at the start of
  // the next line.
  if (m.kind == Mode::kText || x < 0 || y < 0 || x >= m.width || y >= m.height) return;
  if (m.kind == Mode::kLinear) {
    machine_.memory().Write8(kVideoSegment, uint16_t(y * m.bytes_per_line + x), colour);
    return;
  }
  // The 16-colour modes: one bit in each plane; AL bit 7 XORs the colour in.
  VgaState& vga = machine_.state().vga;
  // Eight pixels share a byte, the leftmost in the top bit. In mode 12h, x = 10, y = 1 is byte 81,
  // mask 0x20.
  const uint16_t at = uint16_t(y * m.bytes_per_line + x / 8);
  const uint8_t bit = uint8_t(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) {
    const bool on = (colour >> p) & 1;
    uint8_t& b = vga.planes[p][at];
    if (colour & 0x80) {
      // Planes whose colour bit is 0 stay untouched, so drawing the same pixel twice restores it.
      if (on) b ^= bit;
    } else {
      b = on ? uint8_t(b | bit) : uint8_t(b & ~bit);
    }
  }
  // The planes were changed directly, not through Memory, so the VGA has to be told.
  machine_.vga().NoteChange();
}

uint8_t BiosVideo::GetPixel(int x, int y) const {
  const Mode& m = mode();
  // Text modes and points off the screen read as 0, which a caller cannot tell from a pixel of
  // colour 0.
  if (m.kind == Mode::kText || x < 0 || y < 0 || x >= m.width || y >= m.height) return 0;
  if (m.kind == Mode::kLinear) {
    return machine_.memory().Read8(kVideoSegment, uint16_t(y * m.bytes_per_line + x));
  }
  const VgaState& vga = machine_.state().vga;
  const uint16_t at = uint16_t(y * m.bytes_per_line + x / 8);
  const int shift = 7 - (x & 7);
  uint8_t colour = 0;
  // Plane p supplies bit p, the reverse of PutPixel: a pixel set in planes 0 and 2 only reads as
  // 5.
  for (int p = 0; p < 4; ++p) colour |= uint8_t(((vga.planes[p][at] >> shift) & 1) << p);
  return colour;
}

}  // namespace pc
