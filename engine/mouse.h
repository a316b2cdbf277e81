// The mouse through the resident driver (INT 33h) and the hit test every screen uses.
//
// Driver functions the game calls: 1 show the pointer, 2 hide it, 3 position and buttons
// (BX buttons, bit 0 left, bit 1 right; CX x 0..639 in the 320-wide mode, twice the pixel
// column; DX y 0..199), 5 button press information (BX = 0, the left button; it clears the
// driver's press count, the game reads nothing back). Show and hide nest: the pointer is
// visible only when every hide has been answered by a show.
#pragma once

#include <cstdint>

namespace engine {

struct Context;

// The driver's answer to the last status poll. The game compares the buttons for equality:
// 0 none (hover), 1 left alone (act), 2 right alone (dismiss); 3 (both) matches nothing.
struct MouseState {
  int16_t buttons = 0;
  int16_t x = 0;
  int16_t y = 0;
};

inline constexpr int16_t kNoButton = 0;
inline constexpr int16_t kLeftButton = 1;
inline constexpr int16_t kRightButton = 2;

// Shows the pointer, then reads buttons and position into ctx.mouse. The first step of every
// pass of every input loop.
void MouseShowPoll(Context& ctx);
// Hides the pointer; before every drawing.
void MouseHide(Context& ctx);
// MouseShowPoll, then 0.3 s on the clock (until the timer is above the target).
void MousePollPause(Context& ctx);
// Polls until the right button alone is down, then hides the pointer. A right button still
// held from an earlier wait (the last poll saw it) counts only once it has been let go.
void MouseWaitRight(Context& ctx);
// Clears the driver's count of left presses, shows the pointer and polls.
void MouseRearm(Context& ctx);

// The strict hit test: left < x < right and top < y < bottom, in mouse units.
constexpr bool InRect(const MouseState& mouse, int left, int right, int top, int bottom) {
  return left < mouse.x && mouse.x < right && top < mouse.y && mouse.y < bottom;
}

}  // namespace engine
