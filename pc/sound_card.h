#pragma once
// Sound card at 220h: DSP reset and commands, the FM chip's ports at base+8/+9 and 388h/389h.
#include <cstdint>

namespace pc {

class Machine;

struct SoundCardState {
  uint32_t reserved = 0;
};

class SoundCard {
 public:
  SoundCard(Machine& machine, SoundCardState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] SoundCardState& state_;
};

}  // namespace pc
