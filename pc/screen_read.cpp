// Reading the screen back: the text grid and a text drawn anywhere, against the machine's font.
#include "pc/screen_read.h"

#include <unordered_map>

#include "pc/cp437.h"
#include "pc/machine.h"

namespace pc {

namespace {

// Turns pixels or text memory back into characters, and finds where a given text stands. Text
// modes are read straight from the character buffer. Graphics modes take a snapshot, fetch the
// machine's font and compare shapes: ReadTextGrid looks each cell up in an index of glyph shapes,
// while FindText tests the wanted glyphs at candidate positions. Both work in code page 437
// internally and take or give UTF-8 at the edges. The pixel tests check no bounds themselves and
// rely on the limits of FindText's loops.
struct GlyphKey {
  uint64_t a = 0;
  uint64_t b = 0;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  // For 8-row glyphs b is 0, so the hash rests on a alone. Collisions do no harm, as the map still
  // compares whole keys.
  size_t operator()(const GlyphKey& k) const { return size_t(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

// Packs one byte a row, the top row lowest: row 2 goes to bits 16..23 of a, row 9 to bits 8..15 of
// b. The height must not exceed 16.
GlyphKey KeyOf(const uint8_t* rows, int height) {
  GlyphKey k;
  for (int j = 0; j < height; ++j) {
    (j < 8 ? k.a : k.b) |= uint64_t(rows[j]) << (8 * (j & 7));
  }
  return k;
}

// Glyph shapes to codes; where several codes share a shape (the blanks), the printable
// ASCII one wins, then the rest of the upper half, then the symbols of 1..31.
std::unordered_map<GlyphKey, uint8_t, GlyphKeyHash> ShapeIndex(const Font& font) {
  std::unordered_map<GlyphKey, uint8_t, GlyphKeyHash> index;
  // emplace leaves an existing entry alone, so the first code added for a shape keeps it. The
  // order of the calls below is therefore the order of preference.
  auto add = [&](int c) {
    if (font.present[size_t(c)])
      index.emplace(KeyOf(font.rows[size_t(c)].data(), font.height), uint8_t(c));
  };
  for (int c = 32; c < 127; ++c) add(c);
  for (int c = 128; c < 255; ++c) add(c);
  for (int c = 1; c < 32; ++c) add(c);
  add(127);
  return index;
}

bool TextMode(uint8_t mode) { return (mode & 0x7F) <= 0x03 || (mode & 0x7F) == 0x07; }

uint8_t Background(Machine& machine, const Snapshot& shot) {
  // 16-colour modes show colour 0 through palette register 0.
  if (shot.mode == 0x13) return 0;
  return uint8_t(machine.vga().palette_register(0) & 0x3F);
}

bool IsBlank(const Font& font, uint8_t code) {
  for (int j = 0; j < font.height; ++j) {
    if (font.rows[code][size_t(j)]) return false;
  }
  return true;
}

// The grid's way: opaque cells at x + 8i, glyph columns 0..7.
bool GridAt(const Snapshot& s, const Font& font, const std::vector<uint8_t>& codes, int x, int y,
            uint8_t bg) {
  // The first set pixel fixes the text's colour, and all later ones must match it. It stays -1 if
  // no glyph has a set pixel, and the place is then refused.
  int colour = -1;
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto& rows = font.rows[codes[i]];
    const int cx = x + 8 * int(i);
    for (int j = 0; j < font.height; ++j) {
      const uint8_t* line = &s.pixels[size_t(y + j) * size_t(s.width) + size_t(cx)];
      for (int k = 0; k < 8; ++k) {
        const uint8_t p = line[k];
        if (rows[size_t(j)] & (0x80 >> k)) {
          if (colour < 0) {
            if (p == bg) return false;
            colour = p;
          } else if (p != colour) {
            return false;
          }
        } else if (p != bg) {
          return false;
        }
      }
    }
  }
  return colour >= 0;
}

// The renderer's way: glyph bits 7..1 at columns x_i+1..x_i+7, x_i = x + advance*i, in one
// colour that nothing else of a glyph's area has.
bool RendererAt(const Snapshot& s, const Font& font, const std::vector<uint8_t>& codes, int x,
                int y, int advance, int colour) {
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto& rows = font.rows[codes[i]];
    // The renderer draws nothing for a blank, so whatever lies under a space is accepted.
    if (IsBlank(font, codes[i])) continue;
    // With x 10 and advance 7, the second glyph is tested in columns 18..24.
    const int cx = x + advance * int(i) + 1;
    for (int j = 0; j < font.height; ++j) {
      const uint8_t* line = &s.pixels[size_t(y + j) * size_t(s.width) + size_t(cx)];
      const uint8_t bits = rows[size_t(j)];
      for (int k = 0; k < 7; ++k) {
        const bool set = bits & (0x80 >> k);
        // Fails both when a glyph pixel lacks the colour and when a pixel between them has it.
        // Other colours in the gaps are allowed, because the text is transparent.
        if (set != (line[k] == colour)) return false;
      }
    }
  }
  return true;
}

// The colour the renderer would have drawn the text in at (x, y): the pixel under the
// first glyph's first set bit.
int RendererColour(const Snapshot& s, const Font& font, const std::vector<uint8_t>& codes, int x,
                   int y, int advance) {
  // Leading spaces have no set bit, so the search moves on to the first glyph that has one. The
  // result is -1 when there is none in the seven columns the renderer draws.
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto& rows = font.rows[codes[i]];
    for (int j = 0; j < font.height; ++j) {
      for (int k = 0; k < 7; ++k) {
        if (rows[size_t(j)] & (0x80 >> k)) {
          return s.At(x + advance * int(i) + 1 + k, y + j);
        }
      }
    }
  }
  return -1;
}

}  // namespace

std::string Cp437ToUtf8(uint8_t code) {
  std::string out;
  // The blanks of codes 0 and 255 read as spaces.
  AppendUtf8(out, code == 0 || code == 0xFF ? U' ' : kCp437[code]);
  return out;
}

std::optional<std::vector<uint8_t>> Utf8ToCp437(std::string_view text) {
  static const std::unordered_map<char32_t, uint8_t> reverse = [] {
    std::unordered_map<char32_t, uint8_t> m;
    // Counting down lets the lowest code win where two codes map to the same character. Code 0 is
    // left out.
    for (int c = 255; c >= 1; --c) m[kCp437[c]] = uint8_t(c);
    m[U' '] = 0x20;
    m[U'\u03B2'] = 0xE1;  // beta and sharp s share a glyph
    return m;
  }();
  std::vector<uint8_t> codes;
  for (size_t i = 0; i < text.size();) {
    // NextUtf8 moves i on, which is why the loop header has no step.
    const std::optional<char32_t> c = NextUtf8(text, i);
    // One bad or unknown character rejects the whole text, so callers never search for a part of
    // it.
    if (!c) return std::nullopt;
    auto it = reverse.find(*c);
    if (it == reverse.end()) return std::nullopt;
    codes.push_back(it->second);
  }
  return codes;
}

Font MachineFont8x8(Machine& machine) {
  Font font;
  font.height = 8;
  const Memory& mem = machine.memory();
  for (int c = 0; c < 128; ++c) {
    for (int j = 0; j < 8; ++j) {
      // Eight bytes a glyph: code 65 starts at FA6Eh + 208h = FC76h.
      font.rows[size_t(c)][size_t(j)] = mem.Read8(kRomSegment, uint16_t(0xFA6E + 8 * c + j));
    }
    font.present[size_t(c)] = true;
  }
  const FarPtr high = mem.ReadVector(0x1F);
  // A null vector means there is no upper half. Those codes stay absent, with empty rows that
  // count as blank.
  if (high.seg != 0 || high.off != 0) {
    for (int c = 128; c < 256; ++c) {
      for (int j = 0; j < 8; ++j) {
        font.rows[size_t(c)][size_t(j)] =
            mem.ReadLinear8(Linear(high.seg, uint16_t(high.off + 8 * (c - 128) + j)));
      }
      font.present[size_t(c)] = true;
    }
  }
  return font;
}

std::optional<Font> MachineFont8x16(Machine& machine) {
  Regs r;
  r.ax = 0x1130;
  r.bx = 0x0600;
  machine.CallVector(0x10, r);
  // The registers start at zero, so ES:BP is still 0:0 if the BIOS did not answer the call.
  if (r.es == 0 && r.bp == 0) return std::nullopt;
  Font font;
  font.height = 16;
  for (int c = 0; c < 256; ++c) {
    for (int j = 0; j < 16; ++j) {
      font.rows[size_t(c)][size_t(j)] =
          machine.memory().ReadLinear8(Linear(r.es, uint16_t(r.bp + 16 * c + j)));
    }
    font.present[size_t(c)] = true;
  }
  return font;
}

std::vector<std::string> ReadTextGrid(const Snapshot& shot, const Font& font, uint8_t background) {
  std::vector<std::string> lines;
  if (shot.width <= 0 || shot.height <= 0) return lines;
  const auto index = ShapeIndex(font);
  const int columns = shot.width / 8;
  // Pixel lines that do not fill a whole cell are left out: 350 lines with an 8-row font give 43
  // rows, and the last 6 lines go unread.
  const int rows = shot.height / font.height;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int col = 0; col < columns; ++col) {
      int colour = -1;
      bool mixed = false;
      uint8_t cell[16] = {};
      // A second foreground colour settles the cell as a picture, so both loops stop there.
      for (int j = 0; j < font.height && !mixed; ++j) {
        for (int k = 0; k < 8; ++k) {
          const uint8_t p = shot.At(col * 8 + k, row * font.height + j);
          if (p == background) continue;
          if (colour < 0) colour = p;
          if (p != colour) {
            mixed = true;
            break;
          }
          // Builds the cell in the font's own layout, bit 7 leftmost, so that KeyOf gives the same
          // key as for the glyph.
          cell[j] |= uint8_t(0x80 >> k);
        }
      }
      if (mixed) {
        line += '?';
      } else if (colour < 0) {
        line += ' ';
      } else {
        auto it = index.find(KeyOf(cell, font.height));
        line += it == index.end() ? std::string("?") : Cp437ToUtf8(it->second);
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Empty rows are kept as empty strings, so an index into the result is the row on the screen.
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> ReadTextGrid(Machine& machine) {
  const uint8_t mode = machine.vga().mode();
  if (TextMode(mode)) {
    std::vector<std::string> lines;
    const uint16_t seg = (mode & 0x7F) == 0x07 ? 0xB000 : 0xB800;
    const int columns = (mode & 0x7F) <= 0x01 ? 40 : 80;
    for (int row = 0; row < 25; ++row) {
      std::string line;
      for (int col = 0; col < columns; ++col) {
        // Each cell is a character byte followed by an attribute byte. Row 1, column 2 of an
        // 80-column screen is at (80 + 2) * 2 = 164.
        line += Cp437ToUtf8(machine.memory().Read8(seg, uint16_t((row * columns + col) * 2)));
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(std::move(line));
    }
    return lines;
  }
  const Snapshot shot = machine.vga().Snap();
  // Tall screens are read with the 8x16 font. Without one, the 8x8 font below serves instead.
  if (shot.height >= 480) {
    if (auto font = MachineFont8x16(machine))
      return ReadTextGrid(shot, *font, Background(machine, shot));
  }
  return ReadTextGrid(shot, MachineFont8x8(machine), Background(machine, shot));
}

std::optional<TextPlace> FindText(const Snapshot& s, const Font& font,
                                  const std::vector<uint8_t>& codes, uint8_t background) {
  // Blanks alone have no pixel to look for, so such a text, or an empty one, is refused. Past this
  // check n is at least 1.
  bool any = false;
  for (uint8_t c : codes) any = any || !IsBlank(font, c);
  if (!any || s.width <= 0) return std::nullopt;
  const int n = int(codes.size());
  const int h = font.height;
  // The grid's own cells first.
  for (int y = 0; y + h <= s.height; y += h) {
    for (int x = 0; x + 8 * n <= s.width; x += 8) {
      if (GridAt(s, font, codes, x, y, background)) return TextPlace{x, y};
    }
  }
  for (int y = 0; y + h <= s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      // Both advances are tried at a position before moving on, 8 first. A single glyph fits
      // either way.
      for (int advance : {8, 7}) {
        // Keeps the last glyph's cell inside the line: three glyphs at advance 7 on a 320-wide
        // screen can start no further right than 298.
        if (x + advance * (n - 1) + 8 > s.width) continue;
        const int colour = RendererColour(s, font, codes, x, y, advance);
        if (colour >= 0 && RendererAt(s, font, codes, x, y, advance, colour)) {
          return TextPlace{x, y};
        }
      }
    }
  }
  // Last come opaque cells that start off the grid, with x and y moving by single pixels.
  for (int y = 0; y + h <= s.height; ++y) {
    for (int x = 0; x + 8 * n <= s.width; ++x) {
      if (GridAt(s, font, codes, x, y, background)) return TextPlace{x, y};
    }
  }
  return std::nullopt;
}

std::optional<TextPlace> FindText(Machine& machine, std::string_view text) {
  const auto codes = Utf8ToCp437(text);
  if (!codes || codes->empty()) return std::nullopt;
  const uint8_t mode = machine.vga().mode();
  if (TextMode(mode)) {
    const uint16_t seg = (mode & 0x7F) == 0x07 ? 0xB000 : 0xB800;
    const int columns = (mode & 0x7F) <= 0x01 ? 40 : 80;
    const int n = int(codes->size());
    for (int row = 0; row < 25; ++row) {
      // A match must fit in one row; text that runs on into the next row is not found.
      for (int col = 0; col + n <= columns; ++col) {
        bool match = true;
        for (int i = 0; i < n && match; ++i) {
          const uint8_t c = machine.memory().Read8(seg, uint16_t((row * columns + col + i) * 2));
          const uint8_t want = (*codes)[size_t(i)];
          // Codes 0 and FFh look like spaces on the screen, so they satisfy a wanted space, as
          // they do in Cp437ToUtf8.
          match = c == want || ((c == 0 || c == 0xFF) && want == 0x20);
        }
        // Text cells are reported as if they were 8x8 pixels: column 10, row 2 gives (80, 16).
        if (match) return TextPlace{col * 8, row * 8};
      }
    }
    return std::nullopt;
  }
  const Snapshot shot = machine.vga().Snap();
  if (shot.height >= 480) {
    if (auto font = MachineFont8x16(machine)) {
      return FindText(shot, *font, *codes, Background(machine, shot));
    }
  }
  return FindText(shot, MachineFont8x8(machine), *codes, Background(machine, shot));
}

}  // namespace pc
