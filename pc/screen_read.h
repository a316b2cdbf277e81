#pragma once
// Reading the screen back as a player reads it: the text grid, and a text drawn anywhere.
// Both work on the pixels (the VGA's snapshot) against the machine's own font, so they see
// what the programs drew, not what they meant to draw; text mode reads the characters of
// the B800h buffer.
//
// Text grid: 40x25 cells of 8x8 in mode 13h, 80x30 of 8x16 in mode 12h, 80x25 in text mode.
// The BIOS draws a cell opaque: the glyph in one colour, the rest in palette index 0. A cell
// all in the background reads as a space; a cell of one colour over the background reads as
// the glyph it matches; anything else (a picture) reads as '?'.
//
// Finding a text: drawn in one colour at any pixel position, either as the text grid draws
// it (opaque cells, advance 8) or as the programs' transparent text renderer draws it (each
// glyph one column right of its cell, without its rightmost column, advance 8 or 7, only the
// glyph's pixels set). A place counts when every glyph pixel has the colour and no other
// pixel of a glyph's drawn area has it. Where both readings fit the same pixels (a renderer
// text on black one column left of a grid cell), the grid cell wins.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/vga.h"

namespace pc {

class Machine;

struct Font {
  int height = 8;                                   // rows a glyph: 8 or 16
  std::array<std::array<uint8_t, 16>, 256> rows{};  // top row first, bit 7 leftmost
  std::array<bool, 256> present{};                  // codes the machine has a glyph for
};

// The 8x8 font as the machine has it: codes 0..127 at F000:FA6E, 128..255 behind INT 1Fh.
Font MachineFont8x8(Machine& machine);
// The 8x16 font of the VGA BIOS (INT 10h AX=1130h, BH=06h), if the BIOS has one.
std::optional<Font> MachineFont8x16(Machine& machine);

// The screen's text grid, one UTF-8 string a row, without trailing spaces.
std::vector<std::string> ReadTextGrid(Machine& machine);
std::vector<std::string> ReadTextGrid(const Snapshot& shot, const Font& font, uint8_t background);

struct TextPlace {
  int x = 0;  // the top left pixel of the first character's cell
  int y = 0;
  bool operator==(const TextPlace&) const = default;
};
// Where `text` (UTF-8) is drawn on the screen, if anywhere.
std::optional<TextPlace> FindText(Machine& machine, std::string_view text);
std::optional<TextPlace> FindText(const Snapshot& shot, const Font& font,
                                  const std::vector<uint8_t>& codes, uint8_t background);

// Code page 437, the machine's character set.
std::string Cp437ToUtf8(uint8_t code);
// The codes of a UTF-8 text; nothing when a character has no code.
std::optional<std::vector<uint8_t>> Utf8ToCp437(std::string_view text);

}  // namespace pc
