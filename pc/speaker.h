#pragma once
// PC speaker: tones of a frequency and a length, and the bell.
#include <cstdint>

namespace pc {

class Machine;

struct SpeakerState {
  uint32_t reserved = 0;
};

class Speaker {
 public:
  Speaker(Machine& machine, SpeakerState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] SpeakerState& state_;
};

}  // namespace pc
