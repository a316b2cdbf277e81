// Where the picture sits in the window and how the window maps back to mouse units; the
// pointer held at the picture's edges wherever the system pointer goes, also far outside the
// window and on high-density displays.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "host/view.h"

namespace {

struct LayoutCase {
  int out_w, out_h, frame_w, frame_h;
  bool aspect;
  host::Rect want;
};

// Guards the 4:3 picture at whole multiples, centred, and the fit of a window too small
// for one multiple.
TEST(View, PictureRectangles) {
  const LayoutCase cases[] = {
      {960, 720, 320, 200, true, {0, 0, 960, 720}},        // the default 3x window
      {1000, 800, 320, 200, true, {20, 40, 960, 720}},     // left over: centred
      {1920, 1080, 320, 200, true, {320, 60, 1280, 960}},  // fullscreen: 4x
      {960, 720, 640, 480, true, {0, 0, 960, 720}},        // mode 12h fills the same
      {960, 600, 320, 200, false, {0, 0, 960, 600}},       // square pixels
      {960, 720, 640, 200, false, {0, 60, 960, 600}},      // text mode without correction
      {300, 200, 320, 200, true, {17, 0, 266, 200}},       // smaller than one multiple
      {320, 100, 320, 200, true, {93, 0, 133, 100}},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(host::PictureRect(c.out_w, c.out_h, c.frame_w, c.frame_h, c.aspect), c.want)
        << c.out_w << "x" << c.out_h << " frame " << c.frame_w << "x" << c.frame_h;
  }
}

// Guards the mapping: across the picture every mouse unit is reached, in order, each by an
// equal share of output pixels; outside the picture the edge units hold.
TEST(View, MouseUnitsSplitThePictureEvenly) {
  for (int len : {640, 960, 1280, 1000, 333}) {
    std::vector<int> hits(640, 0);
    int last = -1;
    for (int p = 0; p < len; ++p) {
      const int u = host::MouseUnit(50 + p, 50, len, 0, 639);
      ASSERT_GE(u, last) << "length " << len;
      last = u;
      ++hits[size_t(u)];
    }
    for (int u = 0; u < 640; ++u) {
      if (len >= 640) {
        ASSERT_GE(hits[size_t(u)], len / 640) << "unit " << u << " length " << len;
        ASSERT_LE(hits[size_t(u)], len / 640 + 1) << "unit " << u << " length " << len;
      }
    }
    EXPECT_EQ(host::MouseUnit(50, 50, len, 0, 639), 0);
    if (len >= 640) {
      EXPECT_EQ(host::MouseUnit(50 + len - 1, 50, len, 0, 639), 639);
    }
    EXPECT_EQ(host::MouseUnit(10, 50, len, 0, 639), 0) << "left of the picture";
    EXPECT_EQ(host::MouseUnit(5000, 50, len, 0, 639), 639) << "right of it";
  }
  // Rows: 200 units over 720 pixels; pixel row 299 of a 3x, 4:3 picture is unit 83.
  EXPECT_EQ(host::MouseUnit(299, 0, 720, 0, 199), 83);
  EXPECT_EQ(host::MouseUnit(719, 0, 720, 0, 479), 479);
}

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
