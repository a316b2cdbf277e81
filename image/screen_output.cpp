// The decoder's screen outputs. Ports used:
//   3C4h index 2 / 3C5h  sequencer map mask: which planes a write reaches
//   3CEh index 8 / 3CFh  graphics controller bit mask: which bits of a byte come from the
//                        write, the others from the latches (loaded by a read)
// Video memory offsets are 16-bit and wrap inside segment A000h.
#include "image/screen_output.h"

#include <algorithm>

namespace image {

namespace {

constexpr uint16_t kVideoSeg = 0xA000;
constexpr uint16_t kSeqIndex = 0x3C4;
constexpr uint16_t kSeqData = 0x3C5;
constexpr uint16_t kGcIndex = 0x3CE;
constexpr uint16_t kGcData = 0x3CF;
constexpr uint8_t kMapMask = 2;
constexpr uint8_t kBitMask = 8;

}  // namespace

void ScreenOutput::ColourCount(int16_t count) {
  machine_.memory().Write16(data_seg_, args_.ColorCount, uint16_t(count));
}

void ScreenOutput::ColourTable(const uint8_t* rgb, int entries) {
  if (args_.PalSeg != 0) machine_.memory().Write(args_.PalSeg, args_.PalOfs, rgb, size_t(entries) * 3);
}

int16_t ScreenOutput::LoadPalette(uint8_t* rgb, int entries) {
  if (args_.AdapterType == 1) {
    // The DAC takes 6 bits a component; the table is shifted where it lies, in the work area.
    for (int i = 0; i < 3 * entries; ++i) rgb[i] >>= 2;
    pc::Regs r;
    r.ax = 0x1012;
    r.bx = 0;
    r.cx = uint16_t(entries);
    r.es = args_.WorkSeg;
    r.dx = work::kColourTable;
    machine_.Int(0x10, r);
    return kImageOk;
  }
  // EGA palette register: red 04h/20h, green 02h/10h, blue 01h/08h from bits 7/6.
  for (int i = 0; i < entries; ++i) {
    const uint8_t* c = rgb + 3 * i;
    uint8_t v = 0;
    if (c[0] & 0x80) v |= 0x04;
    if (c[0] & 0x40) v |= 0x20;
    if (c[1] & 0x80) v |= 0x02;
    if (c[1] & 0x40) v |= 0x10;
    if (c[2] & 0x80) v |= 0x01;
    if (c[2] & 0x40) v |= 0x08;
    pc::Regs r;
    r.ax = 0x1000;
    r.bx = uint16_t(v << 8 | i);
    machine_.Int(0x10, r);
  }
  return kImageOk;
}

uint16_t ScreenOutput::RowAddress(int screen_row, int byte_column) const {
  return uint16_t(uint32_t(screen_row) * args_.BytesPerRow + args_.PageOffset +
                  uint32_t(byte_column));
}

void ScreenOutput::Row(int screen_row, int column, const uint8_t* pixels, int count) {
  switch (args_.ScrType) {
    case 0: Planar16(screen_row, column, pixels, count); break;
    case 1: Linear(screen_row, column, pixels, count); break;
    default: Unchained(screen_row, column, pixels, count); break;
  }
}

void ScreenOutput::Linear(int screen_row, int column, const uint8_t* pixels, int count) {
  machine_.memory().Write(kVideoSeg, RowAddress(screen_row, column), pixels, size_t(count));
}

// Each plane takes every fourth pixel of the span, starting with the plane of the first
// column; after plane 3 the destination moves one byte on.
void ScreenOutput::Unchained(int screen_row, int column, const uint8_t* pixels, int count) {
  uint8_t share[kRowBufferBytes / 4 + 1];
  machine_.Out(kSeqIndex, kMapMask);
  for (int i = 0; i < 4 && i < count; ++i) {
    const int plane = (column + i) & 3;
    const int byte_column = column / 4 + ((column & 3) + i >= 4 ? 1 : 0);
    int n = 0;
    for (int p = i; p < count; p += 4) share[n++] = pixels[p];
    machine_.Out(kSeqData, uint8_t(1 << plane));
    machine_.memory().Write(kVideoSeg, RowAddress(screen_row, byte_column), share, size_t(n));
  }
}

// A part of one byte, read-modify-write: the bit mask keeps the other pixels of the byte,
// which come back from the latches.
void ScreenOutput::PlanarEdge(uint16_t address, int column, const uint8_t* pixels, int count) {
  uint8_t planes[4] = {};
  uint8_t mask = 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t bit = uint8_t(0x80 >> ((column + i) & 7));
    mask |= bit;
    for (int p = 0; p < 4; ++p)
      if ((pixels[i] >> p) & 1) planes[p] |= bit;
  }
  pc::Memory& mem = machine_.memory();
  machine_.Out(kGcData, mask);
  (void)mem.Read8(kVideoSeg, address);
  for (int p = 0; p < 4; ++p) {
    machine_.Out(kSeqData, uint8_t(1 << p));
    mem.Write8(kVideoSeg, address, planes[p]);
  }
  machine_.Out(kGcData, 0xFF);
}

void ScreenOutput::Planar16(int screen_row, int column, const uint8_t* pixels, int count) {
  pc::Memory& mem = machine_.memory();
  machine_.Out(kSeqIndex, kMapMask);
  machine_.Out(kGcIndex, kBitMask);
  const int end = column + count;  // one past the last column
  // Leading part up to the next multiple of 8 columns (or the whole span within one byte).
  if (column % 8 != 0 || count < 8) {
    const int lead = std::min(count, 8 - column % 8);
    PlanarEdge(RowAddress(screen_row, column / 8), column, pixels, lead);
    column += lead;
    pixels += lead;
  }
  // Whole bytes through the planar row buffer, at most 80 bytes (640 pixels) at a time.
  uint8_t* buffer = mem.raw() + pc::Linear(args_.WorkSeg, work::kPlanarRows);
  while (end - column >= 8) {
    const int bytes = std::min((end - column) / 8, int(kPlanarRowBytes));
    for (int b = 0; b < bytes; ++b) {
      uint8_t planes[4] = {};
      for (int x = 0; x < 8; ++x) {
        const uint8_t v = pixels[b * 8 + x];
        const uint8_t bit = uint8_t(0x80 >> x);
        for (int p = 0; p < 4; ++p)
          if ((v >> p) & 1) planes[p] |= bit;
      }
      for (int p = 0; p < 4; ++p) buffer[p * kPlanarRowBytes + b] = planes[p];
    }
    const uint16_t address = RowAddress(screen_row, column / 8);
    machine_.Out(kGcData, 0xFF);
    for (int p = 0; p < 4; ++p) {
      machine_.Out(kSeqData, uint8_t(1 << p));
      mem.Write(kVideoSeg, address, buffer + p * kPlanarRowBytes, size_t(bytes));
    }
    column += bytes * 8;
    pixels += bytes * 8;
  }
  if (column < end) PlanarEdge(RowAddress(screen_row, column / 8), column, pixels, end - column);
  machine_.Out(kSeqData, 0x0F);
}

}  // namespace image
