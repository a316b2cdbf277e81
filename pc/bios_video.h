#pragma once
// Video BIOS (INT 10h): modes, cursor, text output on the grid of the graphics modes, scrolling.
#include <cstdint>

namespace pc {

class Machine;

struct BiosVideoState {
  uint32_t reserved = 0;
};

class BiosVideo {
 public:
  BiosVideo(Machine& machine, BiosVideoState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] BiosVideoState& state_;
};

}  // namespace pc
