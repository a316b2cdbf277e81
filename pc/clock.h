#pragma once
// The machine's one clock. In a window it follows real time (a monotonic clock that every
// process of the machine shares); headless it is virtual: each poll of the mouse or the
// clock steps it by a fixed quantum, so busy-waits end at once and runs repeat exactly.
// The BIOS tick (about 18.2 Hz), the time of day and the date derive from it.
#include <cstdint>

namespace pc {

class Machine;

struct ClockState {
  uint32_t virtual_time = 0;     // 1 when headless
  uint64_t now_ns = 0;           // virtual time, headless
  int64_t real_base_ns = 0;      // CLOCK_MONOTONIC at power-on, window
  int64_t day_offset_ns = 0;     // time of day at power-on
};

class Clock {
 public:
  Clock(Machine& machine, ClockState& state) : machine_(machine), state_(state) {}
  void Install(bool fresh);

  // Nanoseconds since the machine was switched on.
  uint64_t NowNs() const;
  // Steps virtual time (headless only; no effect in real time).
  void Advance(uint64_t ns);
  // An empty delay loop of the program: headless, each pass costs kSpinPassNs of virtual time.
  void Spin(uint32_t passes) { Advance(uint64_t(passes) * kSpinPassNs); }
  static constexpr uint64_t kSpinPassNs = 100;

 private:
  [[maybe_unused]] Machine& machine_;
  ClockState& state_;
};

}  // namespace pc
