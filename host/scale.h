#pragma once
// The window's sharp look drawn in software, straight into the window's pixels: the screen
// scaled by the nearest pixel to the whole multiple at or just above the picture's size, then
// smoothly (two neighbours blended, each weighed by its distance) to the picture's rectangle.
//
// Both steps are one pass here. Of the whole multiple's rows most lie inside one screen row,
// so that the smooth step makes a copy of that row; only where a row boundary falls between
// the two rows it blends does it mix two screen rows. Columns likewise. A 320x200 screen in
// the 960x720 picture of the default window takes a fraction of a millisecond.
#include <cstdint>
#include <vector>

#include "host/view.h"

namespace host {

// Where two screens of w x h pixels differ: the rows and the columns between the first and
// the last differing pixel; empty when they are the same.
Rect ChangedArea(const uint32_t* now, const uint32_t* before, int w, int h);

class SharpScale {
 public:
  // The screen of frame_w x frame_h pixels into a picture of picture_w x picture_h.
  void Layout(int frame_w, int frame_h, int picture_w, int picture_h);
  int frame_w() const { return frame_w_; }
  int frame_h() const { return frame_h_; }
  int out_w() const { return int(cols_.size()); }
  int out_h() const { return int(rows_.size()); }

  // The picture's pixels that the screen's pixels in `changed` (screen coordinates) reach,
  // in picture coordinates: those to draw again when only they changed.
  Rect Reach(const Rect& changed) const;

  // Draws the picture's pixels in `area` (picture coordinates, inside the picture) from the
  // screen `frame` (frame_w pixels a row, each 32 bits of four 8-bit channels in any order)
  // into `out`, whose row y starts at out + y * out_stride_px (the picture's top left).
  void Draw(const uint32_t* frame, const Rect& area, uint32_t* out, int out_stride_px);

 private:
  // One pixel of the picture along one axis: the screen pixel it shows, and the weight
  // (0..256) of the next one blended into it.
  struct Tap {
    uint16_t at = 0;
    uint16_t weight = 0;
  };
  static std::vector<Tap> Taps(int src, int out);
  // The screen row `y` scaled along the columns in [x0, x1) of the picture, into a line
  // kept for it.
  const uint32_t* Line(const uint32_t* frame, int y, int x0, int x1);

  int frame_w_ = 0;
  int frame_h_ = 0;
  std::vector<Tap> cols_;
  std::vector<Tap> rows_;
  bool cols_blend_ = false;  // some picture columns blend two screen columns
  // Two lines: the two screen rows a picture row blends are next to each other.
  std::vector<uint32_t> lines_[2];
  int line_row_[2] = {-1, -1};
};

}  // namespace host
