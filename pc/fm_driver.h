#pragma once
// The resident FM music driver, hooked at INT 80h, playing a Creative Music File from memory.
#include <cstdint>

namespace pc {

class Machine;

struct FmDriverState {
  uint32_t reserved = 0;
};

class FmDriver {
 public:
  FmDriver(Machine& machine, FmDriverState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] FmDriverState& state_;
};

}  // namespace pc
