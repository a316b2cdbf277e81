#pragma once
// Glyph art: the fonts are drawn in their source files, eight glyphs side by side, one
// quoted line per glyph row, '#' for a set pixel and '.' for a clear one; spaces separate the
// glyphs. The art is read into bit patterns when the program is compiled, and art of the
// wrong size or with a stray character does not compile.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc::font_art {

// Draws glyphs from `art` into `font` (256 glyphs of Height rows) for the given codes, in
// order; the art holds them in groups of eight.
template <size_t Height, size_t N>
constexpr void Draw(std::array<uint8_t, 256 * Height>& font, std::string_view art,
                    const std::array<uint8_t, N>& codes) {
  static_assert(N % 8 == 0, "glyph art comes in groups of eight");
  size_t pixel = 0;
  for (char c : art) {
    if (c == ' ' || c == '\n') continue;
    if (c != '#' && c != '.') throw "glyph art holds only '#' and '.'";
    const size_t group = pixel / (Height * 64);
    const size_t in_group = pixel % (Height * 64);
    const size_t row = in_group / 64;
    const size_t glyph = group * 8 + in_group % 64 / 8;
    const size_t column = in_group % 8;
    if (glyph >= N) throw "glyph art holds more glyphs than codes";
    if (c == '#') font[size_t(codes[glyph]) * Height + row] |= uint8_t(0x80 >> column);
    ++pixel;
  }
  if (pixel != N * Height * 8) throw "glyph art holds fewer glyphs than codes";
}

template <size_t N>
constexpr std::array<uint8_t, N> Run(uint8_t first) {
  std::array<uint8_t, N> codes{};
  for (size_t i = 0; i < N; ++i) codes[i] = uint8_t(first + i);
  return codes;
}

}  // namespace pc::font_art
