#pragma once
// The page's presses, kept down long enough for a program to see them as a hand's click.
//
// A tap on a touch screen is a press and a release at the same moment, and a mouse click can
// be nearly as short. The programs poll the mouse, some twice in one pass of their loop (a
// room that rearms the mouse below its picture), and act only on the poll they expect: a
// press that one poll saw and the next no longer had was lost. So a press stays down until
// kSeenPolls status polls have reported it (the later one is the poll the program acts on,
// also in a pass that throws the first answer away) and kMinHoldMs have passed, as a
// finger's click lasts; a release that comes earlier waits for that, then takes effect.
//
// What the page does meanwhile waits its turn, in order: a second tap while the first is
// still kept is not merged into it (the program would see one long press, or both buttons
// at once for a right tap after a left one). The machine lets go first, a poll sees the
// buttons up, then the next press comes, and is kept in its turn.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace host {

class PressHold {
 public:
  static constexpr double kMinHoldMs = 100;
  static constexpr uint32_t kSeenPolls = 2;
  // The page's changes that wait at most; a flood beyond them (taps faster than a program
  // can poll) keeps the last.
  static constexpr size_t kMaxWaiting = 16;

  // The page holds `held` now (`polls`: the machine's status polls so far); returns the
  // buttons the machine has from here on.
  uint16_t Set(uint16_t held, double now_ms, uint32_t polls);
  // A tap of `buttons`: pressed and released at once.
  uint16_t Tap(uint16_t buttons, double now_ms, uint32_t polls);
  // At a poll point: the machine's new buttons once the next change that waited is due.
  std::optional<uint16_t> Due(double now_ms, uint32_t polls);
  // Whether a change waits (the host then wakes a sleeping program for it, and the program
  // does not wait for input yet: the host still has some for it).
  bool Waiting() const { return count_ > 0; }

 private:
  // Whether the program has seen the buttons as they are shown now.
  bool Served(double now_ms, uint32_t polls) const;
  void Show(uint16_t buttons, double now_ms, uint32_t polls);

  uint16_t wanted_ = 0;  // what the page holds
  uint16_t shown_ = 0;   // what the machine has
  bool press_ = false;   // shown_ came with a press (else with a release only)
  double since_ms_ = 0;  // when shown_ was shown
  uint32_t since_polls_ = UINT32_MAX;  // none: the machine's first buttons are served
  uint16_t waiting_[kMaxWaiting] = {};  // the next buttons to show, oldest first
  size_t count_ = 0;
};

}  // namespace host
