// MODUL00: the prologue's pages, "--  VORGESCHICHTE  --", ten of them on a black screen.
#pragma once

#include <cstdint>

namespace engine {
struct Context;
}

namespace hub {

inline constexpr int16_t kLastProloguePage = 9;

// Draws page `page` (0..9) over the current screen: the heading, the rows 3..21 cleared, the
// page's lines, "MAUSTASTE DRUECKEN" at the foot. A page number outside 0..9 draws the
// heading, the cleared rows and the foot line alone.
void PrologueScreen(engine::Context& ctx, const int16_t& page);

}  // namespace hub
