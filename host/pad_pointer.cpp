// The pointer moved with a gamepad.
#include "host/pad_pointer.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Picture widths a second at full deflection: at the start, and once held for kRampS.
constexpr double kSlowWidths = 0.25;
constexpr double kFastWidths = 1.0;
constexpr double kRampS = 0.8;
// Mouse units of one picture width across, and of the same distance down (the picture is 3
// high for 4 wide; its 200 rows hold the height).
constexpr double kUnitsAcross = 640.0;
constexpr double kUnitsDown = 200.0 * 4.0 / 3.0;
// A step after a long pause (the program was busy) moves no more than this.
constexpr double kMostStepS = 0.1;

double Deflection(int16_t v) {
  const int a = std::abs(int(v));
  if (a <= PadPointer::kDeadZone) return 0;
  const double d = double(a - PadPointer::kDeadZone) / double(32767 - PadPointer::kDeadZone);
  return std::copysign(std::min(1.0, d) * std::min(1.0, d), double(v));
}

}  // namespace

void PadPointer::Stick(int16_t x, int16_t y) {
  x_ = x;
  y_ = y;
}

void PadPointer::Dpad(int dx, int dy) {
  pad_x_ = std::clamp(dx, -1, 1);
  pad_y_ = std::clamp(dy, -1, 1);
}

bool PadPointer::moving() const {
  return pad_x_ != 0 || pad_y_ != 0 || Deflection(x_) != 0 || Deflection(y_) != 0;
}

PadPointer::Move PadPointer::Step(uint64_t now_ns) {
  Move move;
  const bool now_moving = moving();
  if (!now_moving) {
    was_moving_ = false;
    carry_x_ = carry_y_ = 0;
    last_ns_ = now_ns;
    return move;
  }
  if (!was_moving_) {
    // The first step of a push moves one unit at once, so that a tap of the d-pad moves
    // the pointer by one.
    was_moving_ = true;
    since_ns_ = now_ns;
    last_ns_ = now_ns;
    move.dx = pad_x_ != 0 ? pad_x_ : 0;
    move.dy = pad_y_ != 0 ? pad_y_ : 0;
    return move;
  }
  const double dt = std::min(kMostStepS, double(now_ns - last_ns_) / 1e9);
  last_ns_ = now_ns;
  const double held = double(now_ns - since_ns_) / 1e9;
  const double speed = kSlowWidths + (kFastWidths - kSlowWidths) * std::min(1.0, held / kRampS);
  const double fx = pad_x_ != 0 ? pad_x_ : Deflection(x_);
  const double fy = pad_y_ != 0 ? pad_y_ : Deflection(y_);
  carry_x_ += fx * speed * kUnitsAcross * dt;
  carry_y_ += fy * speed * kUnitsDown * dt;
  move.dx = int(carry_x_);
  move.dy = int(carry_y_);
  carry_x_ -= move.dx;
  carry_y_ -= move.dy;
  return move;
}

}  // namespace host
