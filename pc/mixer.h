#pragma once
// The machine's audio: FM chip and speaker mixed.
#include <cstdint>

namespace pc {

class Machine;

struct MixerState {
  uint32_t reserved = 0;
};

class Mixer {
 public:
  Mixer(Machine& machine, MixerState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] MixerState& state_;
};

}  // namespace pc
