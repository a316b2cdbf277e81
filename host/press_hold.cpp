// A press kept down until a poll has seen it and a finger's click has lasted.
#include "host/press_hold.h"

namespace host {

uint16_t PressHold::Set(uint16_t held, double now_ms, uint32_t polls) {
  const uint16_t pressed = uint16_t(held & ~wanted_);  // pressed by the hand just now
  if (pressed) {
    // A new press (also one that comes while an earlier one is still kept) starts the hold.
    pressed_ms_ = now_ms;
    pressed_polls_ = polls;
    shown_ = uint16_t(shown_ | pressed);
  }
  wanted_ = held;
  if (shown_ != wanted_ && HoldOver(now_ms, polls)) shown_ = wanted_;
  return shown_;
}

uint16_t PressHold::Tap(uint16_t buttons, double now_ms, uint32_t polls) {
  Set(uint16_t(wanted_ | buttons), now_ms, polls);
  return Set(uint16_t(wanted_ & ~buttons), now_ms, polls);
}

std::optional<uint16_t> PressHold::Due(double now_ms, uint32_t polls) {
  if (shown_ == wanted_ || !HoldOver(now_ms, polls)) return std::nullopt;
  shown_ = wanted_;
  return shown_;
}

}  // namespace host
