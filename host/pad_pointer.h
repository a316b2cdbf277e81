#pragma once
// The pointer moved with a gamepad: the left stick (its deflection beyond a dead zone,
// squared, so that a small push moves finely) and the d-pad (as the stick pushed all the
// way). Held in one direction the pointer speeds up, from a quarter of the picture's width a
// second to a whole one within a second, and starts slow again when let go. It moves in mouse
// units (x 0..639 over the width, y over the 200 rows, which are wider apart), the same
// distance on the screen in either direction.
#include <cstdint>

namespace host {

class PadPointer {
 public:
  static constexpr int kDeadZone = 8000;  // of 32767

  // The stick's axes as SDL reports them (-32768..32767).
  void Stick(int16_t x, int16_t y);
  void StickX(int16_t x) { Stick(x, y_); }
  void StickY(int16_t y) { Stick(x_, y); }
  // The d-pad held: -1, 0, 1 in each direction.
  void Dpad(int dx, int dy);
  // Whether the pointer is being moved (the host then looks often).
  bool moving() const;
  // The movement since the last step in whole mouse units (the fractions are kept).
  struct Move {
    int dx = 0;
    int dy = 0;
  };
  Move Step(uint64_t now_ns);

 private:
  int16_t x_ = 0, y_ = 0;
  int pad_x_ = 0, pad_y_ = 0;
  uint64_t last_ns_ = 0;
  uint64_t since_ns_ = 0;  // moving since
  bool was_moving_ = false;
  double carry_x_ = 0, carry_y_ = 0;
};

}  // namespace host
