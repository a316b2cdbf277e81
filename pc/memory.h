#pragma once
// The 1 MiB of real-mode memory, addressed segment:offset. It lives in the machine's
// shared state, so a child program sees what its parent left there.
//
// A000:0000..AFFF:000F is the VGA window: in mode 13h it is plain memory (the linear
// frame buffer), in the planar layouts every access goes through the VGA's sequencer,
// graphics controller and latches. Any write into A0000h..BFFFFh counts as a change of
// the screen (the host presents only when the screen changed).
#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/regs.h"

namespace pc {

class Vga;

class Memory {
 public:
  Memory(uint8_t* bytes, Vga& vga) : bytes_(bytes), vga_(vga) {}

  uint8_t Read8(uint16_t seg, uint16_t off) const { return ReadLinear8(Linear(seg, off)); }
  uint16_t Read16(uint16_t seg, uint16_t off) const;
  uint32_t Read32(uint16_t seg, uint16_t off) const;
  void Write8(uint16_t seg, uint16_t off, uint8_t v) { WriteLinear8(Linear(seg, off), v); }
  void Write16(uint16_t seg, uint16_t off, uint16_t v);
  void Write32(uint16_t seg, uint16_t off, uint32_t v);

  uint8_t ReadLinear8(uint32_t linear) const;
  void WriteLinear8(uint32_t linear, uint8_t v);

  // Block moves. The offset wraps inside the segment, as a string instruction's would.
  void Read(uint16_t seg, uint16_t off, void* dst, size_t n) const;
  void Write(uint16_t seg, uint16_t off, const void* src, size_t n);
  void Fill(uint16_t seg, uint16_t off, uint8_t v, size_t n);

  // A zero-terminated string at seg:off (at most max_len characters).
  std::string ReadString(uint16_t seg, uint16_t off, size_t max_len = 256) const;

  FarPtr ReadVector(uint8_t n) const { return {Read16(0, n * 4 + 2), Read16(0, n * 4)}; }
  void WriteVector(uint8_t n, FarPtr p) {
    Write16(0, n * 4, p.off);
    Write16(0, n * 4 + 2, p.seg);
  }

  // Plain bytes without the VGA's routing: for devices that own a region (the BIOS ROM,
  // the text-mode buffer, the frame buffer of mode 13h).
  uint8_t* raw() { return bytes_; }
  const uint8_t* raw() const { return bytes_; }

 private:
  static bool InVideo(uint32_t linear) { return linear >= 0xA0000 && linear < 0xC0000; }
  void ReadSpan(uint32_t linear, uint8_t* dst, size_t n) const;
  void WriteSpan(uint32_t linear, const uint8_t* src, size_t n);

  uint8_t* bytes_;
  Vga& vga_;
};

}  // namespace pc
