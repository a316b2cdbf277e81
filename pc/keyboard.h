#pragma once
// Keyboard buffer: a key press only ends pauses.
#include <cstdint>

namespace pc {

class Machine;

struct KeyboardState {
  uint32_t reserved = 0;
};

class Keyboard {
 public:
  Keyboard(Machine& machine, KeyboardState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] KeyboardState& state_;
};

}  // namespace pc
