#pragma once
// Mouse driver (INT 33h), resident as a DOS mouse driver is. AX selects the function:
//   00h reset: AX FFFFh (installed), BX 2 buttons; hides the pointer (counter -1), centres
//       it, sets the range of the video mode and clears the press and release counts
//   01h show: the counter goes up by one, but not above 0
//   02h hide: the counter goes down by one
//   03h status: BX buttons (bit 0 left, bit 1 right), CX x, DX y
//   04h set the position from CX, DX (kept inside the range)
//   05h press information for button BX (0 left, 1 right): AX the buttons now, BX the
//       presses since the last call (then cleared), CX, DX where the last press was
//   06h the same for releases
//   07h horizontal range CX..DX, 08h vertical range CX..DX
// The pointer shows only while the counter is 0: two hides need two shows.
//
// Positions are in the driver's units: x 0..639 in every standard mode (twice the pixel
// column in the 320-wide modes), y 0..199 (0..479 in mode 12h, 0..349 in 10h). The range
// follows the video mode, as the driver sets it when the mode changes.
//
// The host writes what the mouse does (window events, the script) as the mouse's interrupt
// would: position, buttons, press and release counts. Programs see it only when they poll.
// A press that is over before the program polls again is not lost: the next status poll
// reports the button down once.
#include <cstdint>

#include "pc/regs.h"

namespace pc {

class Machine;

struct MouseDriverState {
  int16_t x = 320;
  int16_t y = 100;
  uint16_t buttons = 0;       // as the hardware has them now
  uint16_t unseen_press = 0;  // pressed since the last status poll
  uint16_t latched = 0;       // pressed and released again before a status poll saw it
  int16_t counter = -1;       // show/hide: visible at 0
  int16_t x_min = 0, x_max = 639, y_min = 0, y_max = 199;
  uint8_t range_mode = 0xFF;  // the video mode the range was set for
  uint16_t press_count[2] = {};
  uint16_t release_count[2] = {};
  int16_t press_x[2] = {}, press_y[2] = {};
  int16_t release_x[2] = {}, release_y[2] = {};
  // What the last status poll reported, to tell a poll that found nothing new.
  int16_t polled_x = -1, polled_y = -1;
  uint16_t polled_buttons = 0;
  uint32_t polled_events = 0;
  uint32_t polls = 0;          // status polls since power-on
  uint32_t events = 0;         // changes written by the host
  uint32_t program_moves = 0;  // positions set by programs (function 04h)
};

class Mouse {
 public:
  static constexpr uint16_t kLeft = 1;
  static constexpr uint16_t kRight = 2;

  Mouse(Machine& machine, MouseDriverState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

  // --- What the host uses (with the machine locked or not: these lock) ---
  void HostMove(int x, int y);
  void HostButtons(uint16_t mask);
  struct Range {
    int x_min, x_max, y_min, y_max;
  };
  // The range of the current video mode, for mapping a window onto it.
  Range CurrentRange();
  bool Visible() const { return state_.counter >= 0; }
  int x() const { return state_.x; }
  int y() const { return state_.y; }
  uint16_t buttons() const { return state_.buttons; }
  uint32_t polls() const { return state_.polls; }
  uint32_t events() const { return state_.events; }
  uint32_t program_moves() const { return state_.program_moves; }

 private:
  void Service(Regs& r);
  void Status(Regs& r);
  void FollowMode();
  void SetModeRange(uint8_t mode);
  void Clamp();

  Machine& machine_;
  MouseDriverState& state_;
};

}  // namespace pc
