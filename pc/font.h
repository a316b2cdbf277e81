#pragma once
// The machine's fonts, code page 437, of our own drawing: the 8x8 font of the graphics modes'
// text grid (the BIOS keeps codes 0..127 at F000:FA6E and codes 128..255 behind INT 1Fh), and
// the 8x16 font of text mode and the 640x480 mode.
//
// A glyph is one byte a row, top row first, bit 7 the leftmost column. The letters, digits
// and signs keep their rightmost column (bit 0) clear, so a renderer that drops it loses
// nothing; the line and block characters use all eight columns so that they join.
#include <cstdint>

namespace pc {

// 256 glyphs of 8 rows: code c at c * 8.
const uint8_t* Font8x8();
// 256 glyphs of 16 rows: code c at c * 16.
const uint8_t* Font8x16();

}  // namespace pc
