#pragma once
// The FM chip (an OPL2, Yamaha YM3812) behind the card's ports. Two emulators can play it,
// chosen when the machine is switched on (MachineOptions::opl): the fast one by default
// (fm_fast_core.h), or Nuked OPL3 in its OPL2 mode, exact to the chip's cycle and dearer.
//
// Registers (one bank of 256):
//   01h       bit 5: waveform select enable; while clear every operator plays a sine
//   02h, 03h  timer 1 and timer 2 counts; 04h timer control (the card keeps the timers)
//   08h       bit 6: note select (keyboard split), bit 7: speech mode (not on this card)
//   20h..35h  tremolo, vibrato, sustaining, key scaling of rate, frequency multiplier
//   40h..55h  key scaling of level, output level
//   60h..75h  attack, decay;  80h..95h sustain level, release
//   A0h..A8h  f-number low bits;  B0h..B8h key on, block, f-number high bits
//   BDh       tremolo depth, vibrato depth, rhythm mode, the five drum keys
//   C0h..C8h  feedback, connection
//   E0h..F5h  waveform (0..3)
//
// The emulators' state lives in the machine's shared state, so a child program plays on the
// same chip as its parent. Every write and every render holds the machine lock: the program
// writes from its thread, the window's audio thread renders.
//
// Both emulators ignore register 01h's waveform enable (they are OPL3s at heart), so the chip
// keeps the waveforms the program wrote and shows the emulator waveform 0 while the enable is
// clear.
#include <cstddef>
#include <cstdint>
#include <functional>

extern "C" {
#include <adplug/nukedopl.h>
}

#include "pc/fm_fast_core.h"
#include "pc/options.h"

namespace pc {

class Machine;

struct FmChipState {
  OplCore core = OplCore::kFast;
  opl3_chip chip;      // the exact core
  FastCoreState fast;  // the fast core
  uint8_t regs[256] = {};  // what the program (or the driver) wrote last
  uint32_t rate_hz = 0;    // the rate the emulator renders at
  uint64_t writes = 0;     // register writes since power-on
};

class FmChip {
 public:
  static constexpr uint32_t kDefaultRate = 44100;

  FmChip(Machine& machine, FmChipState& state) : machine_(machine), state_(state) {}
  // A fresh machine resets the chip at the default rate.
  void Install(bool fresh);

  // A register write, as the card's data port or the FM driver makes it.
  void Write(uint8_t reg, uint8_t value);
  uint8_t Register(uint8_t reg) const { return state_.regs[reg]; }
  // Back to the power-on state: all registers 0.
  void Reset();
  // Renders at another output rate; the registers keep their values.
  void SetRate(uint32_t rate_hz);
  uint32_t rate_hz() const { return state_.rate_hz; }
  // The emulator starts over from the registers as they stand: a host that plays the chip
  // elsewhere (pc::SoundFeed) starts its own emulator there at the same moment.
  void Restart();
  OplCore core() const { return state_.core; }
  // Renders `frames` mono samples into `out` (overwriting it). The caller holds the lock.
  void Render(int16_t* out, size_t frames);

  // Sees every register write of this program's view, in order (for tests and tools).
  using WriteTap = std::function<void(uint8_t reg, uint8_t value)>;
  void SetWriteTap(WriteTap tap) { tap_ = std::move(tap); }

 private:
  static bool IsWaveformRegister(uint8_t reg) { return reg >= 0xE0 && reg <= 0xF5; }
  bool WaveformsEnabled() const { return state_.regs[0x01] & 0x20; }
  void Emit(uint8_t reg, uint8_t value);
  // The registers again, key-on last, so that notes that sound go on sounding with their
  // operators set.
  void Replay();
  // The emulator back to its power-on state at the chip's rate.
  void ResetCore();

  Machine& machine_;
  FmChipState& state_;
  WriteTap tap_;
};

}  // namespace pc
