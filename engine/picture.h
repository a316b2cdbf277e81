// The program's picture call: a picture file drawn clipped to a window (pixels, corners
// included), through the decoder with the program's own variant of the call (which offsets it
// passes on, whether a failed picture ends the program with a report).
#pragma once

#include <string>

namespace engine {

struct Context;

// Draws `name` (a DOS path such as "DATEN00\Daten060.kav") into (left, top)-(right, bottom).
// In the hub and FOLGA3 a picture that cannot be drawn leaves the screen as the decoder left
// it; FOLGA5 and FOLGA7 report it on a text screen and end.
void ShowPicture(Context& ctx, const std::string& name, float left, float top, float right,
                 float bottom, float x_offset = 0, float y_offset = 0);

}  // namespace engine
