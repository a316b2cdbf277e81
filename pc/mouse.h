#pragma once
// Mouse driver (INT 33h) with its show/hide counter; x 0..639 in 320-wide modes.
#include <cstdint>

namespace pc {

class Machine;

struct MouseDriverState {
  uint32_t reserved = 0;
};

class Mouse {
 public:
  Mouse(Machine& machine, MouseDriverState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] MouseDriverState& state_;
};

}  // namespace pc
