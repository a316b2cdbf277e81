// The pointer in the window mapped to the mouse: held at the picture's edges wherever the
// system pointer goes, also far outside the window and on high-density displays.
#include <gtest/gtest.h>

#include <climits>

#include "host/view.h"

namespace {

struct PointCase {
  int wx, wy;
  host::MousePoint want;
};

// Guards the edge: a pointer that left the window on any side (even by a screen's width,
// even at the ends of int) leaves the game's pointer on the side it left by, at the height
// or column it left at; inside, the position maps as before.
TEST(PointerClamp, LeavingTheWindowHoldsTheEdge) {
  const host::Rect picture{0, 0, 960, 720};
  const PointCase cases[] = {
      {480, 360, {320, 100}},       {-1, 360, {0, 100}},     {-3000, 360, {0, 100}},
      {960, 360, {639, 100}},       {5000, 360, {639, 100}}, {480, -1, {320, 0}},
      {480, 721, {320, 199}},       {-50, -50, {0, 0}},      {2000, 2000, {639, 199}},
      {-50, 2000, {0, 199}},        {2000, -50, {639, 0}},   {INT_MIN, INT_MAX, {0, 199}},
      {INT_MAX, INT_MIN, {639, 0}},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(host::MouseAt(c.wx, c.wy, 960, 720, 960, 720, picture, {}), c.want)
        << c.wx << "," << c.wy;
  }
}

// Guards the borders of a window larger than the picture and a display with two output
// pixels a window pixel: the border and the outside hold the edge alike; the far corner of
// the window is the last unit.
TEST(PointerClamp, BordersAndDensity) {
  const host::Rect boxed{20, 40, 960, 720};  // 1000x800 window
  const PointCase in_box[] = {
      {10, 10, {0, 0}}, {-10, 400, {0, 100}}, {999, 799, {639, 199}}, {1200, 400, {639, 100}}};
  for (const PointCase& c : in_box) {
    EXPECT_EQ(host::MouseAt(c.wx, c.wy, 1000, 800, 1000, 800, boxed, {}), c.want)
        << c.wx << "," << c.wy;
  }
  const host::Rect dense{0, 0, 1920, 1440};  // a 960x720 window drawn at 1920x1440
  const PointCase in_dense[] = {
      {480, 360, {320, 100}}, {959, 719, {639, 199}}, {-400, 100, {0, 27}}, {1400, 100, {639, 27}}};
  for (const PointCase& c : in_dense) {
    EXPECT_EQ(host::MouseAt(c.wx, c.wy, 960, 720, 1920, 1440, dense, {}), c.want)
        << c.wx << "," << c.wy;
  }
}

// Guards the range: mode 12h's 480 rows and a range a program narrowed (functions 07h and
// 08h) are the edges the pointer is held at.
TEST(PointerClamp, TheModesRange) {
  const host::Rect picture{0, 0, 960, 720};
  EXPECT_EQ(host::MouseAt(480, 5000, 960, 720, 960, 720, picture, {0, 639, 0, 479}),
            (host::MousePoint{320, 479}));
  EXPECT_EQ(host::MouseAt(-5, -5, 960, 720, 960, 720, picture, {100, 539, 20, 179}),
            (host::MousePoint{100, 20}));
  EXPECT_EQ(host::MouseAt(5000, 5000, 960, 720, 960, 720, picture, {100, 539, 20, 179}),
            (host::MousePoint{539, 179}));
  EXPECT_EQ(host::MouseAt(10, 10, 0, 0, 960, 720, picture, {100, 539, 20, 179}),
            (host::MousePoint{100, 20}))
      << "a window without size";
}

}  // namespace
