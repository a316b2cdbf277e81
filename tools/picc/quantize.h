// Mapping a true-colour picture onto the master palette.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/picc/palette.h"

namespace picc {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row, top first
};

// Floyd-Steinberg error diffusion in serpentine order over the entries of `dither`. A pixel
// whose colour is exactly an entry of `dither` or `exact` takes that entry and neither
// receives nor passes on error, so flat areas painted in palette colours stay flat and the
// grain of a gradient stops at their edge.
std::vector<uint8_t> Quantize(const RgbImage& image, const Palette& palette,
                              const IndexSet& dither, const IndexSet& exact);

}  // namespace picc
