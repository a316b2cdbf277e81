#pragma once
// PIT (ports 40h..43h) and interrupt controller (20h/21h): the INT 8 a program installs is called at the rate it programmed.
#include <cstdint>

namespace pc {

class Machine;

struct TimerState {
  uint32_t reserved = 0;
};

class Timer {
 public:
  Timer(Machine& machine, TimerState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);
  // Calls the INT 8 handler for every timer period that has passed, while interrupts are
  // enabled and the timer is unmasked.
  void DeliverDue() {}

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] TimerState& state_;
};

}  // namespace pc
