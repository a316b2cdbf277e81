#pragma once
// The register block through which programs call interrupts, and far addresses.
// The order of the words is the one the DOS services' register block uses:
// AX BX CX DX BP SI DI FLAGS DS ES.
#include <cstdint>

namespace pc {

constexpr uint16_t kCarryFlag = 0x0001;
constexpr uint16_t kZeroFlag = 0x0040;
constexpr uint16_t kInterruptFlag = 0x0200;

struct Regs {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
  uint16_t bp = 0;
  uint16_t si = 0;
  uint16_t di = 0;
  uint16_t flags = 0;
  uint16_t ds = 0;
  uint16_t es = 0;

  uint8_t al() const { return ax & 0xFF; }
  uint8_t ah() const { return ax >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t cl() const { return cx & 0xFF; }
  uint8_t ch() const { return cx >> 8; }
  uint8_t dl() const { return dx & 0xFF; }
  uint8_t dh() const { return dx >> 8; }
  void set_al(uint8_t v) { ax = (ax & 0xFF00) | v; }
  void set_ah(uint8_t v) { ax = (ax & 0x00FF) | (uint16_t(v) << 8); }
  void set_bl(uint8_t v) { bx = (bx & 0xFF00) | v; }
  void set_bh(uint8_t v) { bx = (bx & 0x00FF) | (uint16_t(v) << 8); }
  void set_cl(uint8_t v) { cx = (cx & 0xFF00) | v; }
  void set_ch(uint8_t v) { cx = (cx & 0x00FF) | (uint16_t(v) << 8); }
  void set_dl(uint8_t v) { dx = (dx & 0xFF00) | v; }
  void set_dh(uint8_t v) { dx = (dx & 0x00FF) | (uint16_t(v) << 8); }
  bool carry() const { return flags & kCarryFlag; }
  void set_carry(bool on) { flags = on ? (flags | kCarryFlag) : (flags & ~kCarryFlag); }
};

// Real-mode addresses wrap at 1 MiB, as on a PC with the A20 line off.
constexpr uint32_t kMemorySize = 1u << 20;
constexpr uint32_t Linear(uint16_t seg, uint16_t off) {
  return ((uint32_t(seg) << 4) + off) & (kMemorySize - 1);
}

struct FarPtr {
  uint16_t seg = 0;
  uint16_t off = 0;
  uint32_t linear() const { return Linear(seg, off); }
  bool operator==(const FarPtr&) const = default;
};

}  // namespace pc
