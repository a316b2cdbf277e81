// The bitmap text renderer: a string drawn anywhere on the 320x200 256-colour screen from the
// BIOS 8x8 font in ROM, transparent (only the glyph's set pixels are drawn), with an optional
// filled box behind each character, a drop shadow and a typewriter mode.
//
// The font: codes 0..127 at FFA6:000E, 8 bytes a code, top row first, bit 7 the leftmost
// column. Each row is drawn as the 16-bit pattern byte x 128, so the cell's first column
// stays clear and the font byte's bit 0 (its rightmost column) is never drawn: the glyph
// stands one pixel right of the cell's edge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct Context;

inline constexpr uint16_t kFontSegment = 0xFFA6;
inline constexpr uint16_t kFontOffset = 0x000E;

// The programs' text modes, as their shared text settings hold them.
enum class TextMode : int16_t {
  kAtOnce = 0,
  kTypewriter = 1,        // 0.01 s before each character; in FOLGA3 with two clicks
  kSilentTypewriter = 2,  // 0.01 s before each character, never a sound
};

// How a text is drawn. Name the fields that differ from the defaults:
//   engine::TextRenderer(ctx, text, x, y, {.colour = 55, .mode = mode});
struct TextStyle {
  int16_t colour = 15;
  // The step from one character to the next, in pixels.
  int16_t dx = 8;
  int16_t dy = 0;
  // A filled box behind each character in this palette index.
  std::optional<uint8_t> box{};
  // A shadow in palette index 0, 2 pixels right and down.
  bool shadow = false;
  TextMode mode = TextMode::kAtOnce;
};

// Draws `text` from (x, y). x and y come back advanced: by n x dx without a box, (n - 1) x dx
// with one (the last box covers its cell alone).
void TextRenderer(Context& ctx, const std::string& text, int16_t& x, int16_t& y,
                  const TextStyle& style);

}  // namespace engine
