// Where the picture sits in the window and how the window maps back to mouse units.
#include <gtest/gtest.h>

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

}  // namespace
