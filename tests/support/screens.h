// Screens as a player sees them, for the scenario tests: a shot or a picture of the game as
// 320x200 RGB pixels, three bytes a pixel, row after row; what the picture call and the text
// renderer would draw over such a screen; and how two screens differ.
//
// A picture or shot that is missing, or no 320x200 screen, is an empty std::optional from
// LoadPicture and LoadShot, and nowhere else: an Rgb always holds a whole screen.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "image/buffer_output.h"
#include "pc/font.h"
#include "png/png_io.h"

namespace scenario {

namespace fs = std::filesystem;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

// A whole screen, black until something is drawn into it.
struct Rgb {
  std::vector<uint8_t> px = std::vector<uint8_t>(size_t(kScreenWidth) * kScreenHeight * 3, 0);

  const uint8_t* At(int x, int y) const { return &px[(size_t(y) * kScreenWidth + size_t(x)) * 3]; }
  uint8_t* At(int x, int y) { return &px[(size_t(y) * kScreenWidth + size_t(x)) * 3]; }
  bool Is(int x, int y, const std::array<uint8_t, 3>& colour) const {
    return std::memcmp(At(x, y), colour.data(), 3) == 0;
  }
};

// A rectangle in pixels, corners included.
struct Area {
  int x1, y1, x2, y2;
};
inline constexpr Area kWholeScreen{0, 0, 319, 199};
// The room window, which every part program's rooms draw their pictures into after the first.
inline constexpr Area kRoomWindow{7, 6, 312, 158};

// Pixels of `area` in which two screens differ.
inline int Differences(const Rgb& a, const Rgb& b, const Area& area) {
  int n = 0;
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) n += std::memcmp(a.At(x, y), b.At(x, y), 3) != 0;
  }
  return n;
}

// A picture of the game: its indices and colour table as decoded, and the screen it makes,
// through its own colour table, which the picture loads into the DAC with 6 bits a component
// and a shot widens to 8 again.
struct Picture {
  image::ImageBuffer image;
  Rgb rgb;

  // Palette index `index` as the screen shows it.
  std::array<uint8_t, 3> Colour(int index) const {
    std::array<uint8_t, 3> c{};
    for (size_t k = 0; k < 3; ++k) {
      const auto v = uint8_t((image.palette[size_t(index) * 3 + k] >> 2) & 63);
      c[k] = uint8_t(v << 2 | v >> 4);
    }
    return c;
  }
};

// The file name of picture NNN, "DatenNNN.kav", and its place in a game directory.
inline std::string PictureName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Daten%03d.kav", number);
  return name;
}
inline fs::path PictureFile(const fs::path& game, int number) {
  return game / "DATEN00" / PictureName(number);
}

// A picture file decoded; nothing when it cannot be read or is no 320x200 picture.
inline std::optional<Picture> LoadPicture(const fs::path& file) {
  std::vector<uint8_t> bytes;
  if (!image::ReadWholeFile(file.string(), bytes)) return std::nullopt;
  std::vector<uint8_t> work(image::kWorkUsedBytes);
  Picture p;
  if (image::DecodeToBuffer(bytes, work, p.image) != 0) return std::nullopt;
  if (p.image.width != kScreenWidth || p.image.height != kScreenHeight) return std::nullopt;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto colour = p.Colour(p.image.pixels[size_t(y) * kScreenWidth + size_t(x)]);
      std::memcpy(p.rgb.At(x, y), colour.data(), 3);
    }
  }
  return p;
}

// A shot; nothing when it is missing or no 320x200 RGB picture.
inline std::optional<Rgb> LoadShot(const fs::path& file) {
  png::PngPicture png;
  if (!png::ReadPng(file.string(), png).empty()) return std::nullopt;
  if (png.indexed || png.width != kScreenWidth || png.height != kScreenHeight) return std::nullopt;
  Rgb rgb;
  rgb.px = png.pixels;
  return rgb;
}

// `picture` drawn over `screen` as the picture call draws it: screen column = picture column
// + dx, screen row = picture row + dy, only inside the window and the screen.
[[nodiscard]] inline Rgb DrawInto(Rgb screen, const Picture& picture, const Area& window,
                                  int dx = 0, int dy = 0) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int sx = x + dx, sy = y + dy;
      if (sx < window.x1 || sx > window.x2 || sy < window.y1 || sy > window.y2) continue;
      if (sx < 0 || sx >= kScreenWidth || sy < 0 || sy >= kScreenHeight) continue;
      std::memcpy(screen.At(sx, sy), picture.rgb.At(x, y), 3);
    }
  }
  return screen;
}

// The pixels the text renderer sets for `text` at (x, y), advancing dx: the font's row byte
// times 128 drawn from column x, so the glyph stands one column right of x and loses its
// rightmost column.
inline std::vector<std::pair<int, int>> GlyphPixels(const std::string& text, int x, int y,
                                                    int dx) {
  std::vector<std::pair<int, int>> pixels;
  const uint8_t* font = pc::Font8x8();
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = font + size_t(uint8_t(text[i])) * 8;
    for (int row = 0; row < 8; ++row) {
      for (int bit = 7; bit >= 1; --bit) {
        if (glyph[row] & (1 << bit)) pixels.emplace_back(x + int(i) * dx + 8 - bit, y + row);
      }
    }
  }
  return pixels;
}

// Whether every pixel of `text` drawn at (x, y) has colour c on the screen.
inline bool DrawnIn(const Rgb& screen, const std::string& text, int x, int y, int dx,
                    const std::array<uint8_t, 3>& c) {
  const auto pixels = GlyphPixels(text, x, y, dx);
  if (pixels.empty()) return false;
  for (const auto& [px, py] : pixels) {
    if (!screen.Is(px, py, c)) return false;
  }
  return true;
}

// Whether the shots, in order, run through `expected` one state after the other, each state
// seen at least once and none skipped. Returns an empty string, or what went wrong.
inline std::string FollowsStates(const std::vector<Rgb>& shots, const std::vector<Rgb>& expected,
                                 const Area& area) {
  if (shots.empty() || expected.empty()) return "nothing to compare";
  size_t at = 0;
  if (const int off = Differences(shots[0], expected[0], area); off != 0) {
    return "the first shot is not state 0 (" + std::to_string(off) + " pixels differ)";
  }
  for (size_t i = 1; i < shots.size(); ++i) {
    if (Differences(shots[i], expected[at], area) == 0) continue;
    if (at + 1 < expected.size() && Differences(shots[i], expected[at + 1], area) == 0) {
      ++at;
      continue;
    }
    return "shot " + std::to_string(i) + " is neither state " + std::to_string(at) +
           " nor the next one (" + std::to_string(Differences(shots[i], expected[at], area)) +
           " pixels from the first)";
  }
  if (at + 1 != expected.size()) {
    return "the shots end at state " + std::to_string(at) + " of " +
           std::to_string(expected.size());
  }
  return {};
}

}  // namespace scenario
