// The timer trapping over INT 8.
#include "rt/timer_trap.h"

#include <algorithm>
#include <cmath>

#include "pc/machine.h"

namespace rt {

namespace {
constexpr uint8_t kTimerVector = 0x08;
constexpr uint16_t kPicCommand = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;
}  // namespace

TimerTrap::~TimerTrap() {
  if (!installed_) return;
  // No poll point here: the destructor also runs while the machine is switched off.
  if (machine_.memory().ReadVector(kTimerVector) == hook_) {
    machine_.memory().WriteVector(kTimerVector, previous_);
  }
  machine_.RemoveCallback(hook_);
}

void TimerTrap::Install(double seconds) {
  interval_ = uint32_t(std::max(1.0, std::round(seconds * kTicksPerSecond)));
  remaining_ = interval_;
  if (installed_) return;
  hook_ = machine_.AddCallback([this](pc::Regs&) {
    Tick();
    // The BIOS's own handler does nothing else that this machine needs; the interrupt
    // controller waits for its end-of-interrupt before it passes the next tick.
    machine_.Out(kPicCommand, kEndOfInterrupt);
  });
  previous_ = machine_.memory().ReadVector(kTimerVector);
  machine_.memory().WriteVector(kTimerVector, hook_);
  installed_ = true;
}

void TimerTrap::On() {
  if (on_) return;
  on_ = true;
  remaining_ = interval_;
}

void TimerTrap::Off() { on_ = false; }

void TimerTrap::Tick() {
  if (!on_ || interval_ == 0) return;
  if (--remaining_ > 0) return;
  remaining_ = interval_;
  if (handler_) handler_();
}

}  // namespace rt
