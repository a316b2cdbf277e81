// Real-mode memory with the VGA window routed through the VGA.
#include "pc/memory.h"

#include <algorithm>
#include <cstring>

#include "pc/vga.h"

namespace pc {

// Scalar accesses are built from single bytes that pass through ReadLinear8 and WriteLinear8,
// which mask the address to the memory size and hand A0000h..AFFFFh to the VGA while it is planar.
// Read and Write cut a block into chunks that stay within the segment and within memory, and
// ReadSpan and WriteSpan copy a chunk whole unless the planar window needs it byte by byte. Writes
// to the video range tell the VGA of a change only when something differs.
uint8_t Memory::ReadLinear8(uint32_t linear) const {
  linear &= kMemorySize - 1;
  if (linear >= 0xA0000 && linear < 0xB0000 && vga_.Planar()) {
    return vga_.ReadWindow(uint16_t(linear - 0xA0000));
  }
  return bytes_[linear];
}

void Memory::WriteLinear8(uint32_t linear, uint8_t v) {
  linear &= kMemorySize - 1;
  if (InVideo(linear)) {
    // Only a write that changes what is there counts: a program that draws the same label
    // on every pass leaves the screen as it was.
    if (linear < 0xB0000 && vga_.Planar()) {
      if (vga_.WriteWindow(uint16_t(linear - 0xA0000), v)) vga_.NoteChange();
    } else if (bytes_[linear] != v) {
      bytes_[linear] = v;
      vga_.NoteChange();
    }
    return;
  }
  bytes_[linear] = v;
}

// The offset wraps: at FFFFh the high byte comes from offset 0 of the same segment.
uint16_t Memory::Read16(uint16_t seg, uint16_t off) const {
  return uint16_t(Read8(seg, off) | (Read8(seg, uint16_t(off + 1)) << 8));
}

uint32_t Memory::Read32(uint16_t seg, uint16_t off) const {
  return uint32_t(Read16(seg, off)) | (uint32_t(Read16(seg, uint16_t(off + 2))) << 16);
}

void Memory::Write16(uint16_t seg, uint16_t off, uint16_t v) {
  Write8(seg, off, uint8_t(v));
  Write8(seg, uint16_t(off + 1), uint8_t(v >> 8));
}

void Memory::Write32(uint16_t seg, uint16_t off, uint32_t v) {
  Write16(seg, off, uint16_t(v));
  Write16(seg, uint16_t(off + 2), uint16_t(v >> 16));
}

void Memory::ReadSpan(uint32_t linear, uint8_t* dst, size_t n) const {
  // linear..linear+n lies below 1 MiB here.
  const uint32_t end = linear + uint32_t(n);
  // The end is exclusive, so a span that stops exactly at A0000h stays a plain copy.
  const bool touches_window = linear < 0xB0000 && end > 0xA0000;
  if (touches_window && vga_.Planar()) {
    for (size_t i = 0; i < n; ++i) dst[i] = ReadLinear8(linear + uint32_t(i));
    return;
  }
  std::memcpy(dst, bytes_ + linear, n);
}

void Memory::WriteSpan(uint32_t linear, const uint8_t* src, size_t n) {
  const uint32_t end = linear + uint32_t(n);
  // Wider than the test in ReadSpan, because writes to B0000h..BFFFFh must also be noted as screen
  // changes.
  const bool touches_video = linear < 0xC0000 && end > 0xA0000;
  if (!touches_video) {
    std::memcpy(bytes_ + linear, src, n);
    return;
  }
  if (vga_.Planar() && linear < 0xB0000) {
    for (size_t i = 0; i < n; ++i) WriteLinear8(linear + uint32_t(i), src[i]);
    return;
  }
  // One differing byte anywhere in the chunk counts as a single change for all of it.
  if (std::memcmp(bytes_ + linear, src, n) == 0) return;
  std::memcpy(bytes_ + linear, src, n);
  vga_.NoteChange();
}

void Memory::Read(uint16_t seg, uint16_t off, void* dst, size_t n) const {
  auto* out = static_cast<uint8_t*>(dst);
  while (n > 0) {
    const uint32_t linear = Linear(seg, off);
    // With off FFF0h and n 20h the first chunk is 10h bytes, then off wraps to 0 for the rest.
    size_t chunk = std::min<size_t>(n, 0x10000 - off);
    chunk = std::min<size_t>(chunk, kMemorySize - linear);
    ReadSpan(linear, out, chunk);
    out += chunk;
    n -= chunk;
    off = uint16_t(off + chunk);
  }
}

void Memory::Write(uint16_t seg, uint16_t off, const void* src, size_t n) {
  const auto* in = static_cast<const uint8_t*>(src);
  while (n > 0) {
    const uint32_t linear = Linear(seg, off);
    // Same split as in Read, so WriteSpan gets one contiguous range.
    size_t chunk = std::min<size_t>(n, 0x10000 - off);
    chunk = std::min<size_t>(chunk, kMemorySize - linear);
    WriteSpan(linear, in, chunk);
    in += chunk;
    n -= chunk;
    off = uint16_t(off + chunk);
  }
}

void Memory::Fill(uint16_t seg, uint16_t off, uint8_t v, size_t n) {
  uint8_t block[256];
  std::memset(block, v, sizeof block);
  while (n > 0) {
    const size_t chunk = std::min(n, sizeof block);
    // Going through Write keeps the wrap and the change check; 600 bytes go as 256, 256 and 88.
    Write(seg, off, block, chunk);
    off = uint16_t(off + chunk);
    n -= chunk;
  }
}

std::string Memory::ReadString(uint16_t seg, uint16_t off, size_t max_len) const {
  std::string s;
  // Without a zero byte the string ends after max_len characters.
  for (size_t i = 0; i < max_len; ++i) {
    const uint8_t c = Read8(seg, uint16_t(off + i));
    if (c == 0) break;
    s.push_back(char(c));
  }
  return s;
}

}  // namespace pc
