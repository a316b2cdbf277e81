// The FM chip: register file, waveform enable, rendering through the chosen emulator.
#include "pc/fm_chip.h"

#include "pc/machine.h"

namespace pc {

// Keeps the registers as the program wrote them and passes them on to the chosen emulator and,
// when there is one, to the mixer's sound feed. Writes reach both through Emit, which masks
// waveforms; ResetCore clears the emulator, and Replay fills it again from the stored registers.
// ResetCore, Emit and Replay take no lock themselves, so their callers must hold it.
void FmChip::Install(bool fresh) {
  if (!fresh) return;
  state_.rate_hz = kDefaultRate;
  state_.core = machine_.options().opl;
  Reset();
}

void FmChip::Reset() {
  Locked lock(machine_);
  for (uint8_t& r : state_.regs) r = 0;
  if (!state_.rate_hz) state_.rate_hz = kDefaultRate;
  ResetCore();
}

void FmChip::ResetCore() {
  if (SoundFeed* feed = machine_.mixer().feed()) feed->ChipReset(state_.core, state_.rate_hz);
  if (state_.core == OplCore::kExact) {
    OPL3_Reset(&state_.chip, state_.rate_hz);
  } else {
    fast_core::Reset(state_.fast, state_.rate_hz);
  }
}

void FmChip::SetRate(uint32_t rate_hz) {
  if (rate_hz == 0) return;
  Locked lock(machine_);
  // Starting over for an unchanged rate would cut off sounding notes for nothing.
  if (rate_hz == state_.rate_hz) return;
  state_.rate_hz = rate_hz;
  // The emulator starts over; give it the registers again.
  ResetCore();
  Replay();
}

void FmChip::Write(uint8_t reg, uint8_t value) {
  Locked lock(machine_);
  const bool was_enabled = WaveformsEnabled();
  state_.regs[reg] = value;
  ++state_.writes;
  if (tap_) tap_(reg, value);
  Emit(reg, value);
  if (reg == 0x01 && WaveformsEnabled() != was_enabled) {
    // Register E0h set to 2 while the enable is clear reaches the emulator as 0; setting the
    // enable sends the stored 2, and clearing it sends 0 again.
    for (int wf = 0xE0; wf <= 0xF5; ++wf) Emit(uint8_t(wf), state_.regs[wf]);
  }
}

void FmChip::Emit(uint8_t reg, uint8_t value) {
  if (IsWaveformRegister(reg) && !WaveformsEnabled()) value = 0;
  if (SoundFeed* feed = machine_.mixer().feed()) feed->ChipWrite(reg, value);
  if (state_.core == OplCore::kExact) {
    OPL3_WriteReg(&state_.chip, reg, value);
  } else {
    fast_core::Write(state_.fast, reg, value);
  }
}

void FmChip::Restart() {
  Locked lock(machine_);
  ResetCore();
  Replay();
}

void FmChip::Replay() {
  for (int reg = 0x01; reg < 0x100; ++reg) {
    // Leaves out the whole B0h row, key-on bits and drum keys, for the loop below.
    if ((reg & 0xF0) == 0xB0) continue;
    Emit(uint8_t(reg), state_.regs[reg]);
  }
  for (int reg = 0xB0; reg <= 0xBD; ++reg) Emit(uint8_t(reg), state_.regs[reg]);
}

void FmChip::Render(int16_t* out, size_t frames) {
  if (state_.core == OplCore::kFast) {
    fast_core::Render(state_.fast, out, frames);
    return;
  }
  // The exact emulator renders stereo; an OPL2 sends the same signal to both sides.
  constexpr size_t kChunk = 256;
  int16_t stereo[kChunk * 2];
  while (frames > 0) {
    // 600 frames go in chunks of 256, 256 and 88.
    const size_t n = frames < kChunk ? frames : kChunk;
    OPL3_GenerateStream(&state_.chip, stereo, uint32_t(n));
    for (size_t i = 0; i < n; ++i) out[i] = stereo[2 * i];
    out += n;
    frames -= n;
  }
}

}  // namespace pc
