#pragma once
// The straight line of the graphics primitives: every point from (x1, y1) to (x2, y2), both
// ends included, in Bresenham's order. The runtime's LINE and the machine's test card draw
// with it, each through its own pixel call.
#include <cstdlib>

namespace pc {

template <typename Plot>
void ForEachLinePoint(int x1, int y1, int x2, int y2, Plot&& plot) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x1, y1);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

}  // namespace pc
