// The FM chip of the page's audio worklet (web/sound_worklet.js): the machine's own
// emulators, built on their own into orvane-sound.wasm, with nothing around them (no file
// system, no clock, no sleeping). The worklet gives them what the module's machine would
// have given its emulator (pc::SoundFeed): resets, register writes as the emulator takes
// them, and the stretches to render, in the same order, so the samples are the same.
#include <cstddef>
#include <cstdint>

extern "C" {
#include <adplug/nukedopl.h>
}

#include "pc/fm_fast_core.h"

namespace {

// The longest stretch the worklet asks for at once (the mixer cuts at 1024 frames).
constexpr size_t kMaxFrames = 4096;

bool g_exact = false;
pc::FastCoreState g_fast;
opl3_chip g_chip;
int16_t g_out[kMaxFrames];
int16_t g_stereo[kMaxFrames * 2];

}  // namespace

extern "C" {

// Where the samples of the last render lie in the module's memory.
int16_t* orvane_sound_buffer() { return g_out; }

// The emulator at power-on: core 0 the fast one, 1 the exact one (pc::OplCore's values).
void orvane_sound_reset(int core, uint32_t rate_hz) {
  g_exact = core == 1;
  if (g_exact) {
    OPL3_Reset(&g_chip, rate_hz);
  } else {
    pc::fast_core::Reset(g_fast, rate_hz);
  }
}

void orvane_sound_write(int reg, int value) {
  if (g_exact) {
    OPL3_WriteReg(&g_chip, uint16_t(reg & 0xFF), uint8_t(value));
  } else {
    pc::fast_core::Write(g_fast, uint8_t(reg), uint8_t(value));
  }
}

// `frames` (at most kMaxFrames) mono samples into the buffer; returns how many.
int orvane_sound_render(int frames) {
  const size_t n = frames < 0 ? 0 : size_t(frames) > kMaxFrames ? kMaxFrames : size_t(frames);
  if (!g_exact) {
    pc::fast_core::Render(g_fast, g_out, n);
    return int(n);
  }
  // The exact emulator renders stereo; an OPL2 sends the same signal to both sides
  // (pc::FmChip::Render does the same).
  OPL3_GenerateStream(&g_chip, g_stereo, uint32_t(n));
  for (size_t i = 0; i < n; ++i) g_out[i] = g_stereo[2 * i];
  return int(n);
}

}  // extern "C"
