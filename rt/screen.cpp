// The runtime's screen: modes, text on the grid through the video BIOS, pixels, lines,
// boxes and circles.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pc/line.h"
#include "rt/runtime.h"

namespace rt {

namespace {
constexpr uint16_t kVideoSegment = 0xA000;
}

int Runtime::Width() const { return mode_ == 13 ? 40 : 80; }
int Runtime::Height() const { return mode_ == 12 ? 30 : 25; }

void Runtime::Screen(int mode) {
  pc::Regs r;
  r.ax = mode == 13 ? 0x0013 : mode == 12 ? 0x0012 : 0x0003;
  machine_.Int(0x10, r);
  mode_ = mode == 13 || mode == 12 ? mode : 0;
  Locate(1, 1);
}

void Runtime::Cls() {
  if (mode_ == 13) {
    machine_.memory().Fill(kVideoSegment, 0, 0, 320 * 200);
  } else {
    pc::Regs r;
    r.ax = 0x0600;  // scroll the whole screen: clears it
    r.bx = mode_ == 0 ? 0x0700 : 0x0000;
    r.cx = 0;
    r.dx = uint16_t(((Height() - 1) << 8) | (Width() - 1));
    machine_.Int(0x10, r);
  }
  Locate(1, 1);
}

void Runtime::Locate(int row, int column) {
  row = std::clamp(row, 1, Height());
  column = std::clamp(column, 1, Width());
  pc::Regs r;
  r.ax = 0x0200;
  r.bx = 0;
  r.dx = uint16_t(((row - 1) << 8) | (column - 1));
  machine_.Int(0x10, r);
}

void Runtime::ScrollUp() {
  pc::Regs r;
  r.ax = 0x0601;
  r.bx = mode_ == 0 ? 0x0700 : 0x0000;
  r.cx = 0;
  r.dx = uint16_t(((Height() - 1) << 8) | (Width() - 1));
  machine_.Int(0x10, r);
}

void Runtime::NewLine() {
  pc::Regs r;
  r.ax = 0x0300;
  machine_.Int(0x10, r);
  int row = (r.dx >> 8) + 1;
  if (row >= Height()) {
    ScrollUp();
    row = Height() - 1;
  }
  pc::Regs s;
  s.ax = 0x0200;
  s.dx = uint16_t(row << 8);
  machine_.Int(0x10, s);
}

void Runtime::PutChar(uint8_t c) {
  pc::Regs cur;
  cur.ax = 0x0300;
  machine_.Int(0x10, cur);
  int row = cur.dx >> 8;
  int col = cur.dx & 0xFF;
  pc::Regs r;
  r.ax = uint16_t(0x0900 | c);
  // Graphics modes take the colour in BL; text mode an attribute on black.
  r.bx = uint16_t(mode_ == 0 ? (colour_ & 0x0F) : colour_);
  r.cx = 1;
  machine_.Int(0x10, r);
  if (++col >= Width()) {
    col = 0;
    if (++row >= Height()) {
      ScrollUp();
      row = Height() - 1;
    }
  }
  pc::Regs s;
  s.ax = 0x0200;
  s.dx = uint16_t((row << 8) | col);
  machine_.Int(0x10, s);
}

void Runtime::Print(const std::string& text, bool line_end) {
  for (unsigned char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      NewLine();
      continue;
    }
    PutChar(c);
  }
  if (line_end) NewLine();
}

void Runtime::PSet(int x, int y, int colour) {
  if (mode_ == 13) {
    if (x < 0 || x >= 320 || y < 0 || y >= 200) return;
    machine_.memory().Write8(kVideoSegment, uint16_t(y * 320 + x), uint8_t(colour));
  } else if (mode_ == 12) {
    if (x < 0 || x >= 640 || y < 0 || y >= 480) return;
    pc::Regs r;
    r.ax = uint16_t(0x0C00 | (colour & 0x0F));
    r.bx = 0;
    r.cx = uint16_t(x);
    r.dx = uint16_t(y);
    machine_.Int(0x10, r);
  }
}

void Runtime::Line(int x1, int y1, int x2, int y2, int colour) {
  pc::ForEachLinePoint(x1, y1, x2, y2, [&](int x, int y) { PSet(x, y, colour); });
}

void Runtime::Box(int x1, int y1, int x2, int y2, int colour, bool filled) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!filled) {
    Line(x1, y1, x2, y1, colour);
    Line(x1, y2, x2, y2, colour);
    Line(x1, y1, x1, y2, colour);
    Line(x2, y1, x2, y2, colour);
    return;
  }
  if (mode_ == 13) {
    const int left = std::max(x1, 0), right = std::min(x2, 319);
    if (left > right) return;
    for (int y = std::max(y1, 0); y <= std::min(y2, 199); ++y) {
      machine_.memory().Fill(kVideoSegment, uint16_t(y * 320 + left), uint8_t(colour),
                             size_t(right - left + 1));
    }
    return;
  }
  for (int y = y1; y <= y2; ++y) Line(x1, y, x2, y, colour);
}

void Runtime::Circle(int cx, int cy, int r, int colour) {
  // The language draws circles round on a 4:3 display: in 320x200 the vertical radius is
  // 5/6 of the horizontal one (in 640x480 the pixels are square).
  const double aspect = mode_ == 13 ? 5.0 / 6.0 : 1.0;
  if (r <= 0) {
    PSet(cx, cy, colour);
    return;
  }
  const double rx = r;
  const double ry = r * aspect;
  auto plot4 = [&](int x, int y) {
    PSet(cx + x, cy + y, colour);
    PSet(cx - x, cy + y, colour);
    PSet(cx + x, cy - y, colour);
    PSet(cx - x, cy - y, colour);
  };
  // One point for every column and one for every row of a quarter, so the outline is closed
  // whatever the radii: the flat parts come from the columns, the steep parts from the rows.
  for (int x = 0; x <= r; ++x) {
    const double t = 1.0 - (x * x) / (rx * rx);
    plot4(x, int(std::lround(ry * std::sqrt(t > 0 ? t : 0))));
  }
  const int rows = int(std::lround(ry));
  for (int y = 0; y <= rows; ++y) {
    const double t = 1.0 - (y * y) / (ry * ry);
    plot4(int(std::lround(rx * std::sqrt(t > 0 ? t : 0))), y);
  }
}

}  // namespace rt
