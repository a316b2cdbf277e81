#pragma once
// The FM chip (OPL2) behind the card's ports, emulated.
#include <cstdint>

namespace pc {

class Machine;

struct FmChipState {
  uint32_t reserved = 0;
};

class FmChip {
 public:
  FmChip(Machine& machine, FmChipState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] FmChipState& state_;
};

}  // namespace pc
