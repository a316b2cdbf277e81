// The language's timer trapping (`ON TIMER`): a handler that runs every n seconds while
// trapping is on, between two statements of the program, wherever it is. FOLGA5 arms it in
// its entrance room for the apparition and switches it off around the knocker's scene.
//
// It hooks the timer interrupt (INT 8, IRQ0, the BIOS rate of about 18.2 a second) and counts
// the ticks down while trapping is on. The machine calls the hook at its poll points (every
// call of the mouse driver, the clock, DOS, the video BIOS), which are the points between
// statements; the handler therefore runs inside waits, message boxes and other screens too.
//
// Semantics:
// - Install sets the interval and starts the countdown at the full interval.
// - On (from off) starts the countdown anew at the full interval; Off stops it. A count that
//   reaches 0 starts again at once at the full interval and runs the handler in the same
//   interrupt, so there is never an event that falls due and waits: Off loses nothing else.
// - The hook stays in the vector table from Install until the object goes; the destructor
//   puts the previous vector back, so the hub finds its machine as it left it.
#pragma once

#include <cstdint>
#include <functional>

#include "pc/regs.h"

namespace pc {
class Machine;
}

namespace rt {

class TimerTrap {
 public:
  // The BIOS's timer rate: the PIT's 1193182 Hz divided by 65536.
  static constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

  TimerTrap(pc::Machine& machine, std::function<void()> handler)
      : machine_(machine), handler_(std::move(handler)) {}
  ~TimerTrap();
  TimerTrap(const TimerTrap&) = delete;
  TimerTrap& operator=(const TimerTrap&) = delete;

  // Hooks the timer interrupt on the first call; the countdown starts at `seconds`.
  void Install(double seconds);
  void On();
  void Off();

  bool on() const { return on_; }
  bool installed() const { return installed_; }

 private:
  void Tick();

  pc::Machine& machine_;
  std::function<void()> handler_;
  bool installed_ = false;
  bool on_ = false;
  uint32_t interval_ = 0;   // ticks
  uint32_t remaining_ = 0;  // ticks
  pc::FarPtr hook_{};
  pc::FarPtr previous_{};
};

}  // namespace rt
