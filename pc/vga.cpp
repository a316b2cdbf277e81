// VGA: the window at A000h in its two layouts, the sequencer, graphics controller, attribute
// controller, CRTC start and offset, the DAC, and the screen as a snapshot.
#include "pc/vga.h"

#include <cstring>

#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint32_t kWindow = 0xA0000;
constexpr uint32_t kTextBuffer = 0xB8000;
constexpr uint32_t kFontLow = 0xFFA6E;  // F000:FA6E, codes 0..127

// The colours of the 16-colour and text modes: palette register value rgbRGB (bit 0 blue,
// 1 green, 2 red at two thirds, bits 3..5 the same at one third) selects DAC entry value.
void LoadEgaColours(VgaState& s) {
  // Register 14h has bits 2 and 4 set, so red is 42, green 21 and blue 0: brown. Both bits of a
  // colour together give 63, the DAC's maximum.
  for (int v = 0; v < 64; ++v) {
    auto level = [v](int hi, int lo) {
      return uint8_t(((v >> hi) & 1) * 42 + ((v >> lo) & 1) * 21);
    };
    s.dac[v][0] = level(2, 5);
    s.dac[v][1] = level(1, 4);
    s.dac[v][2] = level(0, 3);
  }
}

// Colour 6 is 14h, not 06h, which turns dark yellow (42, 42, 0) into brown. Colours 8 to 15 set
// bits 3 to 5, adding 21 to each component.
constexpr uint8_t kEgaPaletteRegisters[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                              0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// Mode 13h starts with the 16 colours of the text screen, a grey ramp and a colour cube.
void LoadDefault256(VgaState& s) {
  // The 64 EGA colours are only scratch here: the 16 wanted ones lie scattered among them, up to
  // entry 3Fh, so they go through a copy before the table is wiped and refilled.
  std::memset(s.dac, 0, sizeof s.dac);
  LoadEgaColours(s);
  uint8_t first16[16][3];
  for (int i = 0; i < 16; ++i) std::memcpy(first16[i], s.dac[kEgaPaletteRegisters[i]], 3);
  std::memset(s.dac, 0, sizeof s.dac);
  std::memcpy(s.dac, first16, sizeof first16);
  for (int i = 0; i < 16; ++i) s.dac[16 + i][0] = s.dac[16 + i][1] = s.dac[16 + i][2] =
      uint8_t(i * 63 / 15);
  // The index counts as 36 * red + 6 * green + blue, each 0 to 5. For i = 47 that is 1, 1, 5,
  // giving 12, 12, 63 in entry 79. The cube ends at entry 247, and the last eight stay black.
  for (int i = 0; i < 216; ++i) {
    s.dac[32 + i][0] = uint8_t(i / 36 * 63 / 5);
    s.dac[32 + i][1] = uint8_t(i / 6 % 6 * 63 / 5);
    s.dac[32 + i][2] = uint8_t(i % 6 * 63 / 5);
  }
}

struct ModeInfo {
  uint8_t mode;
  int width;
  int height;
  uint8_t row_words;  // CRTC 13h
};
constexpr ModeInfo kPlanarModes[] = {
    {0x0D, 320, 200, 0x14}, {0x0E, 640, 200, 0x28}, {0x10, 640, 350, 0x28},
    {0x12, 640, 480, 0x28}};

// Null for mode 13h and the text modes; callers use that as the test for a 16-colour mode.
const ModeInfo* FindPlanar(uint8_t mode) {
  for (const ModeInfo& m : kPlanarModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

// Repeating the top two bits at the bottom makes the range reach both ends: 63 becomes 255, 42
// becomes 170, 0 stays 0.
uint8_t Expand6(uint8_t v) { return uint8_t((v & 63) << 2 | (v & 63) >> 4); }

}  // namespace

// The ports are mapped on every call, but only a fresh machine has its mode set, since that would
// wipe the registers and the screen.
void Vga::Install(bool fresh) {
  machine_.MapPorts(
      0x3C0, 0x20, [this](uint16_t port) { return PortRead(port); },
      [this](uint16_t port, uint8_t v) { PortWrite(port, v); });
  if (fresh) SetMode(0x03);
}

bool Vga::Graphics() const { return state_.mode == 0x13 || FindPlanar(state_.mode) != nullptr; }

bool Vga::Planar() const { return Graphics() && !Chain4(); }

uint16_t Vga::StartAddress() const { return uint16_t(state_.crtc[0x0C] << 8 | state_.crtc[0x0D]); }

// The register counts words: 28h gives 80 bytes, which is 640 pixels at eight to a byte.
int Vga::RowBytes() const { return state_.crtc[0x13] * 2; }

// Every read fills all four latches, whichever plane it returns. WriteWindow takes its latch bytes
// from here, so a program's read before a write matters even when it drops the value.
uint8_t Vga::ReadWindow(uint16_t off) {
  for (int p = 0; p < 4; ++p) state_.latch[p] = state_.planes[p][off];
  if ((state_.gc[5] & 0x08) == 0) return state_.latch[state_.gc[4] & 3];
  // Colour compare: a bit is set where every plane that counts matches the compare colour.
  uint8_t result = 0xFF;
  // With compare colour 5 and all planes counting, a result bit is 1 where planes 0 and 2 hold 1
  // and planes 1 and 3 hold 0. If no plane counts, the result stays FFh.
  for (int p = 0; p < 4; ++p) {
    if (!((state_.gc[7] >> p) & 1)) continue;
    uint8_t want = ((state_.gc[2] >> p) & 1) ? 0xFF : 0x00;
    result &= uint8_t(~(state_.latch[p] ^ want));
  }
  return result;
}

// The result tells the caller whether the write altered the planes; no change is noted here.
bool Vga::WriteWindow(uint16_t off, uint8_t v) {
  const uint32_t before = PlanesAt(off);
  const uint8_t write_mode = state_.gc[5] & 3;
  const uint8_t rotate = state_.gc[3] & 7;
  const uint8_t function = (state_.gc[3] >> 3) & 3;
  // The & 7 keeps the left shift at 0 when rotate is 0, so the byte comes out unchanged. 81h
  // rotated by 1 gives C0h.
  const uint8_t rotated = uint8_t((v >> rotate) | (v << ((8 - rotate) & 7)));
  uint8_t mask = state_.gc[8];
  for (int p = 0; p < 4; ++p) {
    if (!((state_.seq[2] >> p) & 1)) continue;
    const uint8_t latch = state_.latch[p];
    const uint8_t set_reset = ((state_.gc[0] >> p) & 1) ? 0xFF : 0x00;
    uint8_t b;
    uint8_t bits = mask;
    switch (write_mode) {
      case 0: b = ((state_.gc[1] >> p) & 1) ? set_reset : rotated; break;
      // Write mode 1 copies the latches as they are, past the function and the bit mask; that
      // moves four planes with one read and one write.
      case 1: state_.planes[p][off] = latch; continue;
      case 2: b = ((v >> p) & 1) ? 0xFF : 0x00; break;
      // In write mode 3 the program's byte narrows the bit mask, and the colour comes from
      // set/reset in each enabled plane, whatever gc[1] says.
      default: b = set_reset; bits = uint8_t(mask & rotated); break;
    }
    if (write_mode != 3) {
      switch (function) {
        case 1: b &= latch; break;
        case 2: b |= latch; break;
        case 3: b ^= latch; break;
        default: break;
      }
    }
    // Bits outside the mask come from the latch, not from the byte now at off, so a partial write
    // keeps its neighbours only if the same offset was read just before. With bits 80h, b FFh and
    // latch 0Fh the result is 8Fh.
    state_.planes[p][off] = uint8_t((b & bits) | (latch & ~bits));
  }
  return PlanesAt(off) != before;
}

// Chain-4 on or off in mode 13h: the bytes stay where the hardware keeps them, byte a of the
// window in plane a mod 4 at offset a with its low two bits clear.
void Vga::SetChain4(bool on) {
  // Without this return, setting the same state again would copy the idle layout's old bytes over
  // the live ones.
  if (on == Chain4()) return;
  uint8_t* window = machine_.memory().raw() + kWindow;
  // Only mode 13h has pixels to carry over; window byte 5 belongs to plane 1 at offset 4. Going to
  // planes, offsets that are not a multiple of 4 keep what they held.
  if (state_.mode == 0x13) {
    if (on) {
      for (uint32_t a = 0; a < 0x10000; ++a) window[a] = state_.planes[a & 3][a & 0xFFFC];
    } else {
      for (uint32_t a = 0; a < 0x10000; ++a) state_.planes[a & 3][a & 0xFFFC] = window[a];
    }
  }
  state_.seq[4] = on ? uint8_t(state_.seq[4] | 0x08) : uint8_t(state_.seq[4] & ~0x08);
  NoteChange();
}

void Vga::SetMode(uint8_t mode, bool keep_memory) {
  VgaState& s = state_;
  s.mode = mode;
  const ModeInfo* planar = FindPlanar(mode);
  std::memset(s.gc, 0, sizeof s.gc);
  // All planes and bits are enabled and the write mode is 0, so a plain write stores its byte in
  // all four planes until the program changes these registers.
  s.gc[7] = 0x0F;
  s.gc[8] = 0xFF;
  s.seq[2] = 0x0F;
  std::memset(s.crtc, 0, sizeof s.crtc);
  std::memset(s.attr, 0, sizeof s.attr);
  std::memset(s.latch, 0, sizeof s.latch);
  s.attr_flip = 0;
  if (mode == 0x13) {
    s.seq[4] = 0x0E;
    s.gc[5] = 0x40;
    s.crtc[0x13] = 0x28;
    for (int i = 0; i < 16; ++i) s.attr[i] = uint8_t(i);
    s.attr[0x10] = 0x41;
    LoadDefault256(s);
  } else {
    s.seq[4] = planar ? 0x06 : 0x02;
    s.crtc[0x13] = planar ? planar->row_words : 0x28;
    std::memcpy(s.attr, kEgaPaletteRegisters, 16);
    s.attr[0x10] = planar ? 0x01 : 0x0C;
    // LoadEgaColours fills only 64 entries; this clears what a 256-colour mode left in the rest.
    std::memset(s.dac, 0, sizeof s.dac);
    LoadEgaColours(s);
  }
  s.attr[0x12] = 0x0F;
  s.dac_write_index = s.dac_read_index = 0;
  s.dac_write_part = s.dac_read_part = 0;
  if (!keep_memory) {
    uint8_t* raw = machine_.memory().raw();
    std::memset(s.planes, 0, sizeof s.planes);
    std::memset(raw + kWindow, 0, 0x10000);
    // Each text cell is a character and its attribute: a space in light grey on black, over the
    // whole 32 KB.
    for (uint32_t i = 0; i < 0x8000; i += 2) {
      raw[kTextBuffer + i] = ' ';
      raw[kTextBuffer + i + 1] = 0x07;
    }
  }
  NoteChange();
}

// Values are cut to six bits before the comparison, so reloading an unchanged palette does not
// count as a change of the screen.
void Vga::SetDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* entry = state_.dac[index];
  if (entry[0] == (r & 63) && entry[1] == (g & 63) && entry[2] == (b & 63)) return;
  entry[0] = r & 63;
  entry[1] = g & 63;
  entry[2] = b & 63;
  NoteChange();
}

void Vga::SetPaletteRegister(uint8_t index, uint8_t value) {
  if (state_.attr[index & 0x0F] == (value & 0x3F)) return;
  state_.attr[index & 0x0F] = value & 0x3F;
  NoteChange();
}

// Dispatches on AL. Tables at ES:DX are 16 palette registers and then the border colour, 17 bytes
// in all. The border register is stored without NoteChange because Snap does not draw it.
void Vga::PaletteService(Regs& r) {
  Memory& mem = machine_.memory();
  switch (r.al()) {
    case 0x00: SetPaletteRegister(r.bl(), r.bh()); break;
    case 0x01: state_.attr[0x11] = r.bh(); break;
    case 0x02:
      for (int i = 0; i < 16; ++i) SetPaletteRegister(uint8_t(i), mem.Read8(r.es, uint16_t(r.dx + i)));
      state_.attr[0x11] = mem.Read8(r.es, uint16_t(r.dx + 16));
      break;
    case 0x07: r.set_bh(state_.attr[r.bl() & 0x1F]); break;
    case 0x08: r.set_bh(state_.attr[0x11]); break;
    case 0x09:
      for (int i = 0; i < 16; ++i) mem.Write8(r.es, uint16_t(r.dx + i), state_.attr[i]);
      mem.Write8(r.es, uint16_t(r.dx + 16), state_.attr[0x11]);
      break;
    case 0x10: SetDac(uint8_t(r.bx), r.dh(), r.ch(), r.cl()); break;
    case 0x12:
      // The DAC index wraps at 256: BX = 250 with CX = 10 sets entries 250 to 255, then 0 to 3.
      // The 16-bit offset likewise wraps within the segment.
      for (uint32_t i = 0; i < r.cx; ++i) {
        const uint16_t at = uint16_t(r.dx + 3 * i);
        SetDac(uint8_t(r.bx + i), mem.Read8(r.es, at), mem.Read8(r.es, uint16_t(at + 1)),
               mem.Read8(r.es, uint16_t(at + 2)));
      }
      break;
    case 0x15: {
      const uint8_t* c = state_.dac[uint8_t(r.bx)];
      r.set_dh(c[0]);
      r.set_ch(c[1]);
      r.set_cl(c[2]);
      break;
    }
    case 0x17:
      for (uint32_t i = 0; i < r.cx; ++i)
        mem.Write(r.es, uint16_t(r.dx + 3 * i), state_.dac[uint8_t(r.bx + i)], 3);
      break;
    default: break;  // blink, colour paging, grey summing: nothing to do here
  }
}

uint8_t Vga::PortRead(uint16_t port) {
  VgaState& s = state_;
  switch (port) {
    case 0x3C0: return s.attr_index;
    case 0x3C1: return (s.attr_index & 0x1F) < 21 ? s.attr[s.attr_index & 0x1F] : 0xFF;
    case 0x3C4: return s.seq_index;
    case 0x3C5: return s.seq[s.seq_index & 7];
    case 0x3C6: return s.pel_mask;
    case 0x3C7: return s.dac_reading;
    case 0x3C8: return s.dac_write_index;
    case 0x3C9: {
      const uint8_t v = s.dac[s.dac_read_index][s.dac_read_part];
      if (++s.dac_read_part == 3) {
        s.dac_read_part = 0;
        ++s.dac_read_index;
      }
      return v;
    }
    case 0x3CC: return s.misc;
    case 0x3CE: return s.gc_index;
    case 0x3CF: return s.gc_index < 9 ? s.gc[s.gc_index] : 0xFF;
    case 0x3D4: return s.crtc_index;
    case 0x3D5: return s.crtc_index < 25 ? s.crtc[s.crtc_index] : 0xFF;
    // Reading the status makes the next write to 3C0h an index. Bits 0 and 3 flip at each read, so
    // a loop waiting for retrace to begin or end finishes within a few reads, without any real
    // beam timing.
    case 0x3DA:
      s.attr_flip = 0;
      s.retrace ^= 0x09;
      return s.retrace;
    default: return 0xFF;
  }
}

void Vga::PortWrite(uint16_t port, uint8_t v) {
  VgaState& s = state_;
  switch (port) {
    case 0x3C0:
      // Port 3C0h takes index and data in turn. The turn passes even when the index names no
      // register, which keeps the program's pairs in step.
      if (s.attr_flip == 0) {
        s.attr_index = v & 0x3F;
      } else if ((s.attr_index & 0x1F) < 21) {
        const uint8_t value = (s.attr_index & 0x1F) < 16 ? uint8_t(v & 0x3F) : v;
        if (s.attr[s.attr_index & 0x1F] != value) {
          s.attr[s.attr_index & 0x1F] = value;
          NoteChange();
        }
      }
      s.attr_flip ^= 1;
      break;
    case 0x3C2: s.misc = v; break;
    case 0x3C4: s.seq_index = v; break;
    case 0x3C5:
      // SetChain4 must run before the register is stored: it compares with the old bit to decide
      // whether to move the pixels. The store after it brings in the other bits.
      if ((s.seq_index & 7) == 4) {
        SetChain4((v & 0x08) != 0);
        s.seq[4] = v;
      } else {
        s.seq[s.seq_index & 7] = v;
      }
      break;
    case 0x3C6: s.pel_mask = v; break;
    case 0x3C7:
      s.dac_read_index = v;
      s.dac_read_part = 0;
      s.dac_reading = 3;
      break;
    case 0x3C8:
      s.dac_write_index = v;
      s.dac_write_part = 0;
      s.dac_reading = 0;
      break;
    // The DAC entry changes only when the third byte arrives, so a half-written colour never
    // shows. The index then moves on, letting a program stream a whole palette.
    case 0x3C9:
      s.pending[s.dac_write_part] = v & 63;
      if (++s.dac_write_part == 3) {
        s.dac_write_part = 0;
        SetDac(s.dac_write_index++, s.pending[0], s.pending[1], s.pending[2]);
      }
      break;
    case 0x3CE: s.gc_index = v; break;
    case 0x3CF:
      if (s.gc_index < 9) s.gc[s.gc_index] = v;
      break;
    case 0x3D4: s.crtc_index = v; break;
    case 0x3D5:
      if (s.crtc_index < 25 && s.crtc[s.crtc_index] != v) {
        s.crtc[s.crtc_index] = v;
        NoteChange();
      }
      break;
    default: break;
  }
}

// Pixels hold DAC indices, with the colours beside them in rgb. Planes and memory are read
// directly rather than through ReadWindow, so taking a snapshot leaves the program's latches
// alone.
Snapshot Vga::Snap() const {
  const VgaState& s = state_;
  const uint8_t* raw = machine_.memory().raw();
  Snapshot shot;
  shot.mode = s.mode;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) shot.rgb[size_t(3 * i + c)] = Expand6(s.dac[i][c]);

  if (s.mode == 0x13) {
    shot.width = 320;
    shot.height = 200;
    shot.pixels.resize(320 * 200);
    if (Chain4()) {
      std::memcpy(shot.pixels.data(), raw + kWindow, shot.pixels.size());
    } else {
      const int row_bytes = RowBytes();
      // Four neighbouring pixels share an offset, one in each plane: with 80 bytes a row, x = 5, y
      // = 1 is plane 1 at start + 81. The 16-bit offset wraps at the end of a plane.
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
          shot.pixels[size_t(y * 320 + x)] =
              s.planes[x & 3][uint16_t(StartAddress() + y * row_bytes + x / 4)];
    }
    return shot;
  }
  if (const ModeInfo* m = FindPlanar(s.mode)) {
    shot.width = m->width;
    shot.height = m->height;
    shot.pixels.resize(size_t(m->width) * size_t(m->height));
    const int row_bytes = RowBytes();
    for (int y = 0; y < m->height; ++y) {
      for (int x = 0; x < m->width; ++x) {
        // Eight pixels share a byte, the leftmost in bit 7: x = 10 is bit 5 of the row's second
        // byte. Each plane gives one bit of the colour, which the palette register turns into a
        // DAC index.
        const uint16_t at = uint16_t(StartAddress() + y * row_bytes + x / 8);
        const int bit = 7 - (x & 7);
        int colour = 0;
        for (int p = 0; p < 4; ++p) colour |= ((s.planes[p][at] >> bit) & 1) << p;
        shot.pixels[size_t(y) * size_t(m->width) + size_t(x)] = s.attr[colour] & 0x3F;
      }
    }
    return shot;
  }
  // Text: 80 x 25 cells of the 8x8 font, foreground and background through the palette
  // registers.
  shot.width = 640;
  shot.height = 200;
  shot.pixels.resize(640 * 200);
  // Codes 128 to 255 take their glyphs from wherever interrupt vector 1Fh points, looked up at
  // every snapshot so that a program's own font shows.
  const uint32_t high_font =
      Linear(uint16_t(raw[0x1F * 4 + 2] | raw[0x1F * 4 + 3] << 8),
             uint16_t(raw[0x1F * 4] | raw[0x1F * 4 + 1] << 8));
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      const uint32_t cell = kTextBuffer + uint32_t(row * 80 + col) * 2;
      const uint8_t code = raw[cell];
      const uint8_t attr = raw[cell + 1];
      const uint8_t fg = s.attr[attr & 0x0F] & 0x3F;
      // Only three bits choose the background; attribute bit 7 is ignored. 1Fh gives colour 15 on
      // colour 1.
      const uint8_t bg = s.attr[(attr >> 4) & 0x07] & 0x3F;
      const uint32_t glyph = code < 128 ? kFontLow + code * 8u : high_font + (code - 128u) * 8u;
      for (int y = 0; y < 8; ++y) {
        // The vector can point anywhere, so the mask keeps the glyph address inside memory.
        const uint8_t bits = raw[(glyph + uint32_t(y)) & (kMemorySize - 1)];
        uint8_t* out = &shot.pixels[size_t(row * 8 + y) * 640 + size_t(col) * 8];
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  return shot;
}

}  // namespace pc
