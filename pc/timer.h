#pragma once
// The programmable interval timer and the interrupt controller's timer line.
//
// PIT, input clock 1193182 Hz:
//   40h/41h/42h  counters 0..2: the count is written as the mode byte asked (low byte,
//                high byte, or low then high); a count of 0 means 65536. Reads give the
//                count as it runs down, or the latched count.
//   43h          mode byte: bits 7-6 counter, 5-4 access (00 latch the count, 01 low,
//                10 high, 11 low then high), 3-1 mode, 0 BCD (not supported: binary).
//   Counter 0 raises IRQ0 (INT 8) once per period; counter 2 drives the speaker.
//   61h          bit 0 gates counter 2, bit 1 lets its output reach the speaker; reads
//                also give bit 4 (toggles with every read, the refresh line that delay
//                loops watch) and bit 5 (counter 2's output).
// Interrupt controller, IRQ0 only:
//   21h          the mask: bit 0 set stops IRQ0
//   20h          a non-specific end of interrupt (20h) or a specific one for IRQ0 (60h)
//                ends the one in service; reads give the request register, or the
//                in-service register after OCW3 0Bh.
//
// IRQ0 comes from machine time: every period of counter 0 that has passed raises it once.
// It reaches the program's INT 8 handler while interrupts are enabled, IRQ0 is unmasked and
// no IRQ0 is still in service (the handler acknowledges with 20h to port 20h). A request
// that finds the line blocked waits, one at most, as in the controller's request register.
// The BIOS's own INT 8 shows nothing (its tick count comes from the clock), so a timer that
// nobody hooked costs nothing.
#include <cstdint>

namespace pc {

class Machine;

struct PitCounter {
  uint32_t reload = 65536;  // PIT clocks a period
  uint8_t mode = 3;
  uint8_t access = 3;      // 1 low, 2 high, 3 low then high
  uint8_t write_high = 0;  // the next byte of a low-then-high write is the high byte
  uint8_t read_high = 0;
  uint8_t latched = 0;
  uint8_t pending_low = 0;
  uint16_t latch = 0;
  uint64_t start_clock = 0;  // PIT clock at which the count was loaded
};

struct TimerState {
  PitCounter counter[3];
  uint64_t irq_periods = 0;  // periods of counter 0 accounted for since its load
  uint8_t pic_mask = 0xB8;   // as DOS leaves it: timer, keyboard, cascade and floppy open
  uint8_t in_service = 0;
  uint8_t request = 0;  // an IRQ0 that waits for the line
  uint8_t read_isr = 0;
  uint8_t port61 = 0;
  uint8_t refresh = 0;
  uint32_t delivered = 0;  // INT 8 calls made, for the curious
  // A window's timer while a program times its delay loop against it (see CountsSpins):
  // the PIT clock then moves by the loop's passes alone, and goes on from there.
  uint8_t spin_frozen = 0;
  int64_t spin_offset = 0;    // PIT clocks added to real time's
  uint64_t last_clock = 0;    // the PIT clock last read (it never runs back)
  uint64_t spin_frac = 0;     // of a PIT clock, in units of 1/1e9
};

class Timer {
 public:
  Timer(Machine& machine, TimerState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);
  // Calls the INT 8 handler for every timer period that has passed, while interrupts are
  // enabled and the timer is unmasked. Called from the machine's poll point.
  void DeliverDue();

  // The rate counter 0 runs at, and counter 2's tone.
  double Counter0Hz() const;
  double Counter2Hz() const;
  bool SpeakerGate() const { return (state_.port61 & 0x03) == 0x03; }
  uint64_t PitClock() const;
  const TimerState& state() const { return state_; }

  // A program that sets counter 0 to a rate of its own, takes IRQ0 into a handler of its own
  // and spins (the sound card's delay calibration does) is timing its delay loop. In a window
  // the machine gives such a loop the same count as headless, without the wait: each pass is
  // Clock::kSpinPassNs of the timer's time, and real time does not move the timer meanwhile.
  bool CountsSpins() const;
  void Spun(uint32_t passes);
  // An IRQ0 waits to be delivered.
  bool Due() const;
  // How many more passes of an empty loop until the pass at which the poll point calls the
  // program's INT 8 handler, for a loop whose passes alone move the timer: headless on the
  // virtual clock, in a window while the loop is counted (after Spun(0) has frozen the timer
  // where real time left it). At least 1; kNoIrq when no call will come, because the vector
  // leads to no handler of this program or the line is masked, still in service or shut by
  // the interrupt flag (a loop does not change any of those).
  static constexpr uint64_t kNoIrq = ~uint64_t(0);
  uint64_t PassesToIrq() const;
  // How long, in nanoseconds of the machine's time, until the poll point calls the program's
  // INT 8 handler again (counted from the PIT's last whole clock, so the call may come up to
  // one clock, 0.84 us, sooner): 0 when one waits, kNoIrq when none will come (as PassesToIrq).
  uint64_t NsToIrq() const;
  // Machine::Spin delivers the interrupt a counted loop came to (the timer stays where the
  // passes took it); any other poll lets real time move it again.
  void SetInSpin(bool in_spin) { in_spin_ = in_spin; }

 private:
  // The vector leads to a handler of this program and the line is open for it.
  bool HandlerCanRun() const;
  uint8_t ReadCounter(int n);
  void WriteCounter(int n, uint8_t value);
  void WriteMode(uint8_t value);
  void LoadCounter(int n, uint32_t count);
  uint16_t CurrentCount(int n) const;
  bool Counter2Output() const;
  void Port61Write(uint8_t value);
  uint8_t Port61Read();
  void TellSpeaker();

  uint64_t RealPitClock() const;

  Machine& machine_;
  TimerState& state_;
  bool in_spin_ = false;
};

}  // namespace pc
