// Error diffusion onto the palette. Distances are weighted by the "redmean" rule, which keeps
// skin and foliage from drifting into the greys; errors are clamped so that a colour far
// outside the palette does not smear across a whole row.
#include "tools/picc/quantize.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace picc {
namespace {

constexpr float kErrorLimit = 96.0f;

struct Colour {
  float r = 0, g = 0, b = 0;
};

uint32_t Key(const Rgb& c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

float Distance(const Colour& a, const Rgb& b) {
  float mean_r = (a.r + b.r) * 0.5f;
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return (2.0f + mean_r / 256.0f) * dr * dr + 4.0f * dg * dg +
         (2.0f + (255.0f - mean_r) / 256.0f) * db * db;
}

}  // namespace

std::vector<uint8_t> Quantize(const RgbImage& image, const Palette& palette,
                              const IndexSet& dither, const IndexSet& exact) {
  const int w = image.width;
  const int h = image.height;
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0);

  std::unordered_map<uint32_t, uint8_t> exact_index;
  std::vector<int> candidates;
  for (int i = 255; i >= 0; --i) {  // lower index wins when two entries share a colour
    auto idx = static_cast<size_t>(i);
    if (dither[idx] || exact[idx]) exact_index[Key(palette.colours[idx])] = static_cast<uint8_t>(i);
  }
  for (int i = 0; i < 256; ++i) {
    if (dither[static_cast<size_t>(i)]) candidates.push_back(i);
  }
  if (candidates.empty()) return out;

  // Errors for this row and the next, with one spare column on either side.
  std::vector<Colour> err_here(static_cast<size_t>(w) + 2), err_next(static_cast<size_t>(w) + 2);
  for (int y = 0; y < h; ++y) {
    std::fill(err_next.begin(), err_next.end(), Colour{});
    const bool left_to_right = (y % 2) == 0;
    const int step = left_to_right ? 1 : -1;
    for (int n = 0; n < w; ++n) {
      const int x = left_to_right ? n : w - 1 - n;
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      const Rgb& src = image.pixels[at];
      if (auto hit = exact_index.find(Key(src)); hit != exact_index.end()) {
        out[at] = hit->second;
        continue;
      }
      Colour& e = err_here[static_cast<size_t>(x + 1)];
      Colour want{std::clamp(src.r + e.r, 0.0f, 255.0f), std::clamp(src.g + e.g, 0.0f, 255.0f),
                  std::clamp(src.b + e.b, 0.0f, 255.0f)};
      int best = candidates.front();
      float best_d = std::numeric_limits<float>::max();
      for (int i : candidates) {
        float d = Distance(want, palette.colours[static_cast<size_t>(i)]);
        if (d < best_d) {
          best_d = d;
          best = i;
        }
      }
      out[at] = static_cast<uint8_t>(best);
      const Rgb& got = palette.colours[static_cast<size_t>(best)];
      Colour q{std::clamp(want.r - got.r, -kErrorLimit, kErrorLimit),
               std::clamp(want.g - got.g, -kErrorLimit, kErrorLimit),
               std::clamp(want.b - got.b, -kErrorLimit, kErrorLimit)};
      auto spread = [&](std::vector<Colour>& row, int col, float weight) {
        Colour& c = row[static_cast<size_t>(col + 1)];
        c.r += q.r * weight;
        c.g += q.g * weight;
        c.b += q.b * weight;
      };
      // The forward neighbour is the next pixel in this row's direction of travel.
      if (x + step >= 0 && x + step < w) spread(err_here, x + step, 7.0f / 16.0f);
      spread(err_next, x - step, 3.0f / 16.0f);
      spread(err_next, x, 5.0f / 16.0f);
      spread(err_next, x + step, 1.0f / 16.0f);
    }
    std::swap(err_here, err_next);
  }
  return out;
}

}  // namespace picc
