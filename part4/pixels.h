// The hotspots' rectangles as the pictures give them: in pixels, corners included. The mouse's
// x runs at two units a pixel and InRect's bounds are strict, so the rectangle for pixels
// x1..x2, y1..y2 lies half a pixel outside them all round.
#pragma once

#include "engine/verb_bar.h"

namespace part4 {

constexpr engine::MouseRect Px(int x1, int y1, int x2, int y2) {
  return {2 * x1 - 1, 2 * x2 + 2, y1 - 1, y2 + 1};
}

}  // namespace part4
