#pragma once
// The sound card at 220h: its DSP, and the FM chip's index, data and status ports.
//
// Ports (base 220h):
//   base+6    DSP reset: 1 then 0 resets it, after which it offers AAh
//   base+8    FM register index (write), FM status (read); also at 388h
//   base+9    FM register data (write); also at 389h
//   base+0Ah  DSP read data
//   base+0Ch  DSP command and data (write); bit 7 clear: ready for a byte (read)
//   base+0Eh  bit 7 set: the DSP has a byte to read (read)
//
// DSP commands: E0h takes one byte and answers its inverse (the card test), E1h answers
// the version (2.01). Other commands are taken and do nothing.
//
// FM status: bit 7 a timer flag is up, bit 6 timer 1 ran out, bit 5 timer 2 ran out; the
// low bits read 6 as on an OPL2. The timers count machine time: timer 1 in steps of 80 us
// for (256 - register 2) steps, timer 2 in steps of 320 us for (256 - register 3).
// Register 4: bit 7 clears the flags (and nothing else happens), bit 6 and 5 mask timer 1
// and 2 (a masked timer raises no flag), bit 0 and 1 start (1) or stop (0) them. A timer
// that runs out reloads and goes on.
//
// Each access to the card takes a microsecond and a half of the card's own time, as an ISA
// access would, so a program that reads the status in a loop sees the timers run out even
// where the clock does not move between two reads.
//
// The models the host can choose: the full card; the FM chip alone; nothing; a port that
// latches what base+6 got and shows it at base+0Ah, with or without the FM chip. Every FM
// register write goes to the FM chip.
#include <cstdint>

namespace pc {

class Machine;

struct FmTimer {
  uint8_t running = 0;
  uint64_t next_ns = 0;  // when it runs out next
};

struct SoundCardState {
  uint8_t index = 0;          // the FM register the next data byte goes to
  uint8_t timer_count[2] = {};
  uint8_t timer_control = 0;  // register 4 as written (without the flag reset)
  uint8_t fm_flags = 0;       // status bits 6 and 5
  FmTimer timer[2];
  uint64_t card_ns = 0;       // the card's own time, never behind the machine's clock

  uint8_t dsp_in_reset = 0;
  uint8_t dsp_out[4] = {};    // bytes the DSP offers, oldest first
  uint8_t dsp_out_count = 0;
  uint8_t dsp_last = 0xFF;    // what the data port reads when nothing is waiting
  uint8_t dsp_command = 0;    // a command that waits for its argument
  uint8_t latch = 0;          // the latching port's byte
};

class SoundCard {
 public:
  static constexpr uint16_t kBase = 0x220;
  static constexpr uint16_t kAdlibBase = 0x388;
  static constexpr uint64_t kAccessNs = 1500;
  static constexpr uint64_t kTimer1StepNs = 80'000;
  static constexpr uint64_t kTimer2StepNs = 320'000;

  SoundCard(Machine& machine, SoundCardState& state) : machine_(machine), state_(state) {}
  // Maps the ports of the card model the host chose; a fresh machine also puts the card
  // into its power-on state.
  void Install(bool fresh);

  // The FM status port.
  uint8_t FmStatus();
  void FmIndex(uint8_t reg) { Access(); state_.index = reg; }
  void FmData(uint8_t value);

 private:
  uint64_t Access();
  void UpdateTimers(uint64_t now_ns);
  void StartTimer(int n, uint64_t now_ns);
  void WriteTimerControl(uint8_t value, uint64_t now_ns);

  void DspReset(uint8_t value);
  uint8_t DspRead();
  void DspWrite(uint8_t value);
  void DspOffer(uint8_t value);

  Machine& machine_;
  SoundCardState& state_;
};

}  // namespace pc
