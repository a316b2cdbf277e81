// Where the picture sits in the window.
#include "host/view.h"

#include <algorithm>

namespace host {

void BaseSize(int frame_w, int frame_h, bool aspect, int* w, int* h) {
  *w = 320;
  // 640x480 has square pixels already; every other mode is a 200-line (or 400-line) screen.
  *h = aspect || (frame_w == 640 && frame_h == 480) ? 240 : 200;
}

Rect PictureRect(int out_w, int out_h, int frame_w, int frame_h, bool aspect) {
  int bw = 0, bh = 0;
  BaseSize(frame_w, frame_h, aspect, &bw, &bh);
  Rect r;
  const int scale = std::min(out_w / bw, out_h / bh);
  if (scale >= 1) {
    r.w = bw * scale;
    r.h = bh * scale;
  } else if (out_w * bh <= out_h * bw) {
    r.w = std::max(1, out_w);
    r.h = std::max(1, out_w * bh / bw);
  } else {
    r.h = std::max(1, out_h);
    r.w = std::max(1, out_h * bw / bh);
  }
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

int MouseUnit(int pos, int rect_pos, int rect_len, int lo, int hi) {
  if (rect_len <= 0) return lo;
  const long long units = (long long)hi - lo + 1;
  long long offset = pos - rect_pos;
  if (offset < 0) return lo;
  if (offset >= rect_len) return hi;
  return int(lo + offset * units / rect_len);
}

MousePoint MouseAt(int window_x, int window_y, int win_w, int win_h, int out_w, int out_h,
                   const Rect& picture, const MouseRange& range) {
  if (win_w <= 0 || win_h <= 0) return {range.x_min, range.y_min};
  // Window coordinates to output pixels; far outside positions stay far outside.
  const long long ox = (long long)window_x * out_w / win_w;
  const long long oy = (long long)window_y * out_h / win_h;
  auto held = [](long long v) { return int(std::clamp<long long>(v, -1, 1 << 30)); };
  return {MouseUnit(held(ox), picture.x, picture.w, range.x_min, range.x_max),
          MouseUnit(held(oy), picture.y, picture.h, range.y_min, range.y_max)};
}

}  // namespace host
