// The program's picture call: a picture file drawn clipped to a window (pixels, corners
// included), through the decoder with the program's own variant of the call (which offsets it
// passes on, whether a failed picture ends the program with a report).
#pragma once

#include <string>

namespace engine {

struct Context;

// A picture window in pixels, corners included.
struct Window {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

// How far the picture call moves a picture, in pixels (the animations' sheets); the
// program's rules say which of the two it passes on.
struct PictureShift {
  int x = 0;
  int y = 0;
};

// Draws `name` (a DOS path such as "DATEN00\Daten060.kav") into `window`. In the hub and
// FOLGA3 a picture that cannot be drawn leaves the screen as the decoder left it; FOLGA5 and
// FOLGA7 report it on a text screen and end.
void ShowPicture(Context& ctx, const std::string& name, const Window& window,
                 PictureShift shift = {});

}  // namespace engine
