// Getting pictures in (SVG through librsvg and cairo, PNG through png/) and the indexed
// PNG out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/picc/palette.h"
#include "tools/picc/quantize.h"
#include "tools/picc/result.h"

namespace picc {

// Renders the SVG file to exactly width x height over opaque black: the document's viewBox
// is fitted to the whole picture.
Result<RgbImage> RenderSvg(const std::string& path, int width, int height);

// Any PNG of exactly width x height; transparency is composited over black.
Result<RgbImage> ReadPng(const std::string& path, int width, int height);

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::vector<Rgb> palette;
};

Result<bool> WriteIndexedPng(const std::string& path, int width, int height,
                             const std::vector<uint8_t>& pixels, const Palette& palette);

// Reads a palette PNG back as indices and its colour table (fails on other PNG types).
Result<IndexedImage> ReadIndexedPng(const std::string& path);

}  // namespace picc
