#pragma once
// The picture the host shows: the VGA's snapshot in RGB, the pointer over it, PNG files,
// and a fingerprint of the screen for telling a still screen from a moving one.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/vga.h"

namespace pc {
class Machine;
}

namespace host {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top down
};

// The snapshot's colours through its palette (the DAC's 6 bits scaled to 8).
RgbImage ToRgb(const pc::Snapshot& shot);

// Where the pointer's hot spot is on the snapshot, in its pixels: mouse x 0..639 spreads
// over the width, y over the rows of the mouse's range.
struct PointerSpot {
  int x = 0;
  int y = 0;
};
PointerSpot PointerPixel(const pc::Snapshot& shot, int mouse_x, int mouse_y, int mouse_rows);

// The arrow, white with a black edge, its tip at (x, y), clipped at the edges, into 32-bit
// ARGB pixels (a window's texture, the page's canvas).
// The ARGB colours may be given in another 32-bit pixel format.
void DrawPointerArgb(uint32_t* pixels, int stride_px, int width, int height, int x, int y,
                     uint32_t white = 0xFFFFFFFFu, uint32_t black = 0xFF000000u);
constexpr int kPointerWidth = 10;
constexpr int kPointerHeight = 16;

// Writes an RGB PNG. Returns an empty string, or what went wrong.
std::string WritePng(const std::string& path, const RgbImage& image);
// The same into a file already open for writing (`name` for the messages); closes it.
std::string WritePng(std::FILE* f, const std::string& name, const RgbImage& image);

// The screen as the player sees it, as one number: the pixels and the palette.
uint64_t ScreenHash(const pc::Snapshot& shot);

// Tells whether the screen changed since the last call, by the VGA's change count alone: it
// moves only when a write changed what the screen shows (a program that redraws the same
// label on every pass leaves it standing), so no copy of the screen is needed.
class ScreenWatch {
 public:
  bool Changed(pc::Machine& machine);

 private:
  bool primed_ = false;
  uint32_t change_count_ = 0;
};

}  // namespace host
