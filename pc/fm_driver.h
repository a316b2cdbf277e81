#pragma once
// The resident FM music driver: a driver loaded before the game that plays a Creative Music
// File from memory, on its own clock, into the FM chip.
//
// It sits in a resident segment of conventional memory (kSegment, kParagraphs long) with
// the signature "FMDRV" and a 0 byte at offset 103h, hooked at INT 80h unless the host
// moves it (or leaves it out). Called with BX = function:
//   0  version: AX = 010Ah (1.10)
//   1  DX:AX = address of the status byte the driver keeps up to date; returns the
//      address it used before in DX:AX (at first its own byte, kSegment:kOwnStatus)
//   2  CX = number of instruments, DX:AX = the instrument block (16 bytes each); program
//      changes take their instruments from there while the music plays
//   3  AX = divisor of the system clock; taken and kept, the machine's clock is its own
//   4  AX = divisor of the driver's clock: it ticks 1193182 / AX times a second (0: 65536)
//   5  AX = transposition of everything played, in semitones (signed)
//   6  DX:AX = the music block: plays it from the start (with the chip's waveform select
//      on, so that the instruments' waveforms sound); AX = 0
//   7  stops the music (every voice off); AX = 0, or 1 when nothing was playing
//   8  resets: stops, silences the chip, forgets the transposition, clock back to 96 Hz
//   9  pauses (voices off), 10 resumes
// Other functions answer AX = FFFFh.
//
// The status byte reads FFh while a piece plays and 0 once it was stopped; a marker of the
// piece (controller 66h) writes its value there. At the end of the piece the driver starts
// again from its beginning.
//
// MIDI channel n plays on the chip's voice n: 0..8 in melody mode, 0..5 in rhythm mode,
// where channels 11..15 are the bass drum (voice 6), snare and hi-hat (voice 7), tom and
// cymbal (voice 8). A voice plays one note at a time; a new note replaces the one sounding.
// The single-operator drums take the modulator half of their instrument.
//
// The state lives in the machine's shared state: a child program's calls go to the same
// driver, and the window's audio thread (or, headless, the mixer's catch-up) ticks it. All of
// it runs under the machine lock.
#include <cstdint>

#include "pc/cmf.h"
#include "pc/regs.h"

namespace pc {

class Machine;

struct FmVoice {
  uint8_t note = 0;         // the note as the music gave it
  uint8_t sounding = 0;
  uint8_t program = 0;
  uint8_t velocity = 0;
  uint8_t block_fnum_hi = 0;  // register B0h+n without the key bit
  uint8_t level[2] = {};    // the instrument's 40h values, modulator and carrier
  uint8_t connection = 0;
};

struct FmDriverState {
  uint8_t installed = 0;
  uint8_t vector = 0;
  FarPtr status{};          // where the status byte goes
  FarPtr instruments{};
  uint16_t instrument_count = 0;
  FarPtr music{};
  cmf::Cursor cursor{};
  uint32_t wait_ticks = 0;  // ticks until the next event
  uint32_t ticks_this_round = 0;  // since the piece started or began again
  uint8_t playing = 0;
  uint8_t paused = 0;
  uint16_t divisor = 0;     // of the driver's clock, PIT clocks a tick
  uint16_t system_divisor = 0;
  uint32_t clocks_to_tick = 0;  // PIT clocks until the next tick
  uint8_t rhythm = 0;
  uint8_t bd = 0;           // register BDh as the driver wrote it
  int16_t transpose = 0;    // semitones, function 5
  int16_t bend = 0;         // 1/128 semitones, controllers 68h and 69h
  FmVoice voice[9];
  uint8_t drum_program[5] = {};
  uint8_t drum_velocity[5] = {};
  uint64_t ticks = 0;       // since power-on, for the curious
  uint32_t rounds = 0;      // times the piece began again
};

class FmDriver {
 public:
  static constexpr uint16_t kSegment = 0x0700;  // below the DOS memory arena at 0800h
  static constexpr uint16_t kParagraphs = 0x0020;
  static constexpr uint16_t kSignatureOffset = 0x0103;
  static constexpr uint16_t kOwnStatus = 0x010A;
  static constexpr uint16_t kEntry = 0x0110;
  static constexpr uint16_t kDefaultDivisor = 12428;  // 96 ticks a second

  FmDriver(Machine& machine, FmDriverState& state) : machine_(machine), state_(state) {}
  // Hooks the driver's vector (when the host wants a driver) and registers its entry with
  // this program's view; a fresh machine also writes the resident segment.
  void Install(bool fresh);

  // The interrupt entry: function BX with its registers.
  void Call(Regs& r);

  // Moves the driver's clock on by `clocks` PIT clocks, ticking as often as that takes.
  // The caller holds the machine lock.
  void Advance(uint64_t clocks);
  // PIT clocks until the next tick (while a piece plays).
  uint32_t ClocksToTick() const { return state_.clocks_to_tick; }
  bool playing() const { return state_.playing && !state_.paused; }
  uint8_t vector() const { return state_.vector; }
  const FmDriverState& state() const { return state_; }

  // One tick of the driver's clock: the events that are due.
  void Tick();

 private:
  void Start(FarPtr music);
  void Stop();
  void Reset();
  void SetStatus(uint8_t value);
  int MusicByte(uint32_t pos) const;
  void Execute(const cmf::Event& e);
  void BeginAgain();

  void NoteOn(uint8_t channel, uint8_t note, uint8_t velocity);
  void NoteOff(uint8_t channel, uint8_t note);
  void Program(uint8_t channel, uint8_t program);
  void Controller(uint8_t channel, uint8_t controller, uint8_t value);
  void AllVoicesOff();
  bool ReadInstrument(uint8_t program, cmf::Instrument& out) const;
  void SetOperator(uint8_t op, const cmf::Instrument& ins, int half, uint8_t level);
  // The block and f-number of a note (with the transposition and bend), as B0h..A0h want.
  uint16_t Frequency(int note) const;
  uint8_t Scaled(uint8_t level, uint8_t velocity) const;
  void SetRhythm(bool on);
  void Write(uint8_t reg, uint8_t value);

  Machine& machine_;
  FmDriverState& state_;
};

}  // namespace pc
