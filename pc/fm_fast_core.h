#pragma once
// The fast FM core: libadplug's DOSBox-derived OPL emulator (a table-driven one, some twenty
// times cheaper than the cycle-exact Nuked core), kept in the machine's shared mapping like
// the exact one. Only FmChip uses it.
//
// Everything a chip keeps is in its state (its registers' effect, the factors of its rate,
// its noise sequence): two chips in one process play as two processes would. Beside it the
// emulator has constant tables of its own in each process (the waveforms, vibrato and
// tremolo), and the operators point into the waveform table of the process that last set
// them. A child program maps its libraries elsewhere, so whichever process touches the chip
// first moves those pointers into its own table (`Adopt`). The caller holds the machine lock.
#include <cstddef>
#include <cstdint>

namespace pc {

struct FastCoreState {
  alignas(16) unsigned char chip[8704] = {};
  int16_t* tables = nullptr;        // the waveform table the operators point into
};

namespace fast_core {

// Power-on state at `rate_hz`.
void Reset(FastCoreState& state, uint32_t rate_hz);
void Write(FastCoreState& state, uint8_t reg, uint8_t value);
// `frames` mono samples into `out`.
void Render(FastCoreState& state, int16_t* out, size_t frames);

}  // namespace fast_core

}  // namespace pc
