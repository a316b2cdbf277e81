// Presses kept down until the program has seen them and a finger's click has lasted; the
// page's later changes after them, in order.
#include "host/press_hold.h"

#include <algorithm>

namespace host {

bool PressHold::Served(double now_ms, uint32_t polls) const {
  if (!press_) return polls != since_polls_;  // a release: a poll has seen the buttons up
  return polls - since_polls_ >= kSeenPolls && now_ms - since_ms_ >= kMinHoldMs;
}

void PressHold::Show(uint16_t buttons, double now_ms, uint32_t polls) {
  press_ = (buttons & ~shown_) != 0;
  shown_ = buttons;
  since_ms_ = now_ms;
  since_polls_ = polls;
}

uint16_t PressHold::Set(uint16_t held, double now_ms, uint32_t polls) {
  wanted_ = held;
  const uint16_t last = count_ ? waiting_[count_ - 1] : shown_;
  if (held == last) return shown_;
  // A press on top of what is shown goes down at once, unless a change waits before it or
  // the program has not yet seen a release (it would miss the buttons up between two clicks).
  if (count_ == 0 && (held & shown_) == shown_ && (press_ || Served(now_ms, polls))) {
    Show(held, now_ms, polls);
    return shown_;
  }
  if (count_ == kMaxWaiting) {
    waiting_[count_ - 1] = held;
  } else {
    waiting_[count_++] = held;
  }
  if (auto shown = Due(now_ms, polls)) return *shown;
  return shown_;
}

uint16_t PressHold::Tap(uint16_t buttons, double now_ms, uint32_t polls) {
  Set(uint16_t(wanted_ | buttons), now_ms, polls);
  return Set(uint16_t(wanted_ & ~buttons), now_ms, polls);
}

std::optional<uint16_t> PressHold::Due(double now_ms, uint32_t polls) {
  if (count_ == 0 || !Served(now_ms, polls)) return std::nullopt;
  const uint16_t next = waiting_[0];
  std::copy(waiting_ + 1, waiting_ + count_, waiting_);
  --count_;
  Show(next, now_ms, polls);
  return shown_;
}

}  // namespace host
