#pragma once
// Where the picture sits in the window, and how a window position maps back to the mouse.
//
// The screen is shown at 4:3: the 320x200 modes as 320x240 (each line 1.2 lines high), the
// 640x480 mode as it is, text mode likewise; without the aspect correction as 320x200. The
// window holds the largest whole multiple of that size that fits, centred (a window smaller
// than one multiple shows it shrunk to fit).
namespace host {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

// The display size of one multiple for a frame of frame_w x frame_h pixels.
void BaseSize(int frame_w, int frame_h, bool aspect, int* w, int* h);
// The picture's rectangle in an output of out_w x out_h pixels.
Rect PictureRect(int out_w, int out_h, int frame_w, int frame_h, bool aspect);
// A position in the output (pixels, may lie outside the picture) in mouse units of the
// range [lo, hi]: the picture's width or height split into hi - lo + 1 equal parts, and
// positions beyond the picture held at its edge.
int MouseUnit(int pos, int rect_pos, int rect_len, int lo, int hi);

// A position of the system pointer in window coordinates (of a win_w x win_h window whose
// output has out_w x out_h pixels: they differ on high-density displays) in mouse units of
// the range: a pointer beyond the picture, or outside the window altogether, is held at the
// picture's nearest edge, so that leaving the window in any direction leaves the game's
// pointer at the edge it left by.
struct MousePoint {
  int x = 0;
  int y = 0;
  bool operator==(const MousePoint&) const = default;
};
struct MouseRange {
  int x_min = 0, x_max = 639, y_min = 0, y_max = 199;
};
MousePoint MouseAt(int window_x, int window_y, int win_w, int win_h, int out_w, int out_h,
                   const Rect& picture, const MouseRange& range);

}  // namespace host
