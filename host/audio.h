#pragma once
// The machine's sound for the host's audio stream.
#include <cstdint>

namespace pc {
class Machine;
}

namespace host {

// The audio device's buffer: 1024 frames, 23 ms at 44.1 kHz. The device's thread wakes once a
// buffer, and on a loaded machine each wake costs about as much as rendering a few hundred
// samples: at 512 frames the wakes alone cost a waiting game 0.6% of a core, at 1024 half.
// A click or a typed letter's tick reaches the speakers one or two buffers after the program
// played it, 23 to 46 ms: still with the picture for a point-and-click game.
inline constexpr int kAudioBufferFrames = 1024;

// Fills `out` with `frames` mono samples at `rate_hz` of everything the machine plays: the
// FM chip and the speaker, through the machine's mixer (which takes the machine's lock).
void MixAudio(pc::Machine& machine, int16_t* out, int frames, int rate_hz);

}  // namespace host
