// The game's master palette as the picture compiler reads it, and which of its entries the
// programs keep for themselves.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/picc/result.h"

namespace picc {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using IndexSet = std::bitset<256>;

struct Palette {
  std::array<Rgb, 256> colours{};
  std::array<std::string, 256> notes{};
};

// The programs draw text, boxes and the ring burst in these indices; art never lands on them
// by dithering.
IndexSet ReservedIndices();

// The entries pictures are dithered from: everything that is not reserved.
IndexSet ArtIndices();

// palette.txt: 256 lines "index R G B  # note" in index order, 8-bit components; blank lines
// and lines starting with '#' are ignored.
Result<Palette> ParsePalette(std::string_view text);
Result<Palette> LoadPalette(const std::string& path);

// "0,227" or "0 227" -> {0, 227}. Fails on anything that is not an index 0..255.
Result<IndexSet> ParseIndexList(std::string_view text);

// Every "<!-- picc: allow LIST -->" in an SVG source, joined.
Result<IndexSet> AllowFromSvgComments(std::string_view svg);

}  // namespace picc
