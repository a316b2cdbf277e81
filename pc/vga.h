#pragma once
// VGA: mode 13h (linear, in the memory array itself), the unchained 256-colour layout and
// the 16-colour planar modes (four planes behind the A000h window), the DAC.
#include <cstdint>

namespace pc {

class Machine;

struct VgaState {
  uint8_t mode = 0x03;
  uint8_t planes[4][65536] = {};
  uint8_t dac[256][3] = {};  // 6-bit components
  uint32_t change_count = 0;
};

class Vga {
 public:
  Vga(Machine& machine, VgaState& state) : machine_(machine), state_(state) {}
  void Install(bool fresh);

  // True when A000h accesses go through the sequencer and graphics controller.
  bool Planar() const { return false; }
  uint8_t ReadWindow(uint16_t off) { return state_.planes[0][off]; }
  void WriteWindow(uint16_t off, uint8_t v) { state_.planes[0][off] = v; }
  void NoteChange() { ++state_.change_count; }
  uint32_t change_count() const { return state_.change_count; }

 private:
  [[maybe_unused]] Machine& machine_;
  VgaState& state_;
};

}  // namespace pc
