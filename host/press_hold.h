#pragma once
// The page's presses, kept down long enough for a program to see them as a hand's click.
//
// A tap on a touch screen is a press and a release at the same moment, and a mouse click can
// be nearly as short. The programs poll the mouse, some twice in one pass of their loop (a
// room that rearms the mouse below its picture), and act only on the poll they expect: a
// press that one poll saw and the next no longer had was lost. So a press stays down until
// a mouse poll has seen it and kMinHoldMs have passed, as a finger's click lasts; a release
// that comes earlier waits for that, then takes effect.
#include <cstdint>
#include <optional>

namespace host {

class PressHold {
 public:
  static constexpr double kMinHoldMs = 100;

  // The page holds `held` now; returns the buttons the machine has from here on.
  uint16_t Set(uint16_t held, double now_ms, uint32_t polls);
  // A tap of `buttons`: pressed and released at once.
  uint16_t Tap(uint16_t buttons, double now_ms, uint32_t polls);
  // At a poll point: the machine's new buttons once a release that waited is due.
  std::optional<uint16_t> Due(double now_ms, uint32_t polls);
  // Whether a release waits (the host then wakes a sleeping program for it).
  bool Waiting() const { return shown_ != wanted_; }

 private:
  bool HoldOver(double now_ms, uint32_t polls) const {
    return polls > pressed_polls_ && now_ms - pressed_ms_ >= kMinHoldMs;
  }

  uint16_t wanted_ = 0;  // what the page holds
  uint16_t shown_ = 0;   // what the machine has
  double pressed_ms_ = 0;
  uint32_t pressed_polls_ = 0;
};

}  // namespace host
