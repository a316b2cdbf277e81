// The picture the host shows: RGB, the pointer, a fingerprint of the screen. PNG files are
// png_file_native.cpp (libpng) and png_file_web.cpp.
#include "host/frame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/machine.h"

namespace host {

namespace {

// 'X' the edge, 'o' the fill.
constexpr const char* kArrow[kPointerHeight] = {
    "X         ", "XX        ", "XoX       ", "XooX      ", "XoooX     ", "XooooX    ",
    "XoooooX   ", "XooooooX  ", "XoooooooX ", "XooooXXXXX", "XooXooX   ", "XoX XooX  ",
    "XX  XooX  ", "X    XooX ", "     XooX ", "      XX  ",
};

template <typename Put>
void ForArrow(int width, int height, int x, int y, Put put) {
  for (int j = 0; j < kPointerHeight; ++j) {
    const int py = y + j;
    if (py < 0 || py >= height) continue;
    for (int i = 0; i < kPointerWidth; ++i) {
      const int px = x + i;
      const char c = kArrow[j][i];
      if (px < 0 || px >= width || c == ' ') continue;
      put(px, py, c == 'o');
    }
  }
}

}  // namespace

RgbImage ToRgb(const pc::Snapshot& shot) {
  RgbImage image;
  image.width = shot.width;
  image.height = shot.height;
  image.rgb.resize(size_t(shot.width) * size_t(shot.height) * 3);
  for (size_t i = 0; i < shot.pixels.size(); ++i) {
    std::memcpy(&image.rgb[i * 3], &shot.rgb[size_t(shot.pixels[i]) * 3], 3);
  }
  return image;
}

PointerSpot PointerPixel(const pc::Snapshot& shot, int mouse_x, int mouse_y, int mouse_rows) {
  PointerSpot spot;
  spot.x = mouse_x * shot.width / 640;
  spot.y = mouse_rows > 0 ? mouse_y * shot.height / mouse_rows : mouse_y;
  return spot;
}

void DrawPointerArgb(uint32_t* pixels, int stride_px, int width, int height, int x, int y,
                     uint32_t white, uint32_t black) {
  ForArrow(width, height, x, y, [&](int px, int py, bool fill) {
    pixels[size_t(py) * size_t(stride_px) + size_t(px)] = fill ? white : black;
  });
}

uint64_t ScreenHash(const pc::Snapshot& shot) {
  // FNV-1a over 8-byte words: fast, and a changed pixel changes the number.
  uint64_t h = 0xCBF29CE484222325ull ^ uint64_t(shot.width) << 32 ^ uint64_t(shot.height);
  auto mix = [&h](const uint8_t* bytes, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, bytes + i, 8);
      h = (h ^ w) * 0x100000001B3ull;
    }
    for (; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  };
  mix(shot.pixels.data(), shot.pixels.size());
  mix(shot.rgb.data(), shot.rgb.size());
  return h;
}

bool ScreenWatch::Changed(pc::Machine& machine) {
  const uint32_t count = machine.vga().change_count();
  const bool changed = !primed_ || count != change_count_;
  primed_ = true;
  change_count_ = count;
  return changed;
}

// Both builds write a screenshot file the same way; only the encoder behind the open file
// differs (libpng natively, our own in the browser).
std::string WritePng(const std::string& path, const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) return "the screen shows nothing to save";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "cannot write " + path + ": " + std::strerror(errno);
  return WritePng(f, path, image);
}

}  // namespace host
