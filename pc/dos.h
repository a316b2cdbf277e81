#pragma once
// DOS (INT 21h): files by handle on the host file system, memory blocks, vectors, date and time, program execution.
#include <cstdint>

namespace pc {

class Machine;

struct DosState {
  uint32_t reserved = 0;
};

class Dos {
 public:
  Dos(Machine& machine, DosState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] DosState& state_;
};

}  // namespace pc
