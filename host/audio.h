#pragma once
// The machine's sound for the host's audio stream.
#include <cstdint>

namespace pc {
class Machine;
}

namespace host {

// Fills `out` with `frames` mono samples at `rate_hz` of everything the machine plays: the
// FM chip and the speaker, through the machine's mixer (which takes the machine's lock).
void MixAudio(pc::Machine& machine, int16_t* out, int frames, int rate_hz);

}  // namespace host
