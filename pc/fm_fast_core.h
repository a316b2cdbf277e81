#pragma once
// The fast FM core: libadplug's DOSBox-derived OPL emulator (a table-driven one, some twenty
// times cheaper than the cycle-exact Nuked core), kept in the machine's shared mapping like
// the exact one. Only FmChip uses it.
//
// The emulator keeps, beside its state, tables of its own in each process (the waveforms,
// the rate's frequency factors), and its operators point into the waveform table of the
// process that last set them. A child program maps its libraries elsewhere, so whichever
// process touches the chip first makes its own tables ready for the chip's rate and moves
// those pointers into them (`Adopt`). The caller holds the machine lock.
#include <cstddef>
#include <cstdint>

namespace pc {

struct FastCoreState {
  alignas(16) unsigned char chip[8448] = {};
  int16_t* tables = nullptr;        // the waveform table the operators point into
  uint32_t rate_hz = 0;
};

namespace fast_core {

// Power-on state at `rate_hz`.
void Reset(FastCoreState& state, uint32_t rate_hz);
void Write(FastCoreState& state, uint8_t reg, uint8_t value);
// `frames` mono samples into `out`.
void Render(FastCoreState& state, int16_t* out, size_t frames);

}  // namespace fast_core

}  // namespace pc
