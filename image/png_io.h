// PNG files for the picture tools: read a palette or colour PNG, write an RGB or palette PNG.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

struct PngPicture {
  int width = 0;
  int height = 0;
  bool indexed = false;          // pixels hold palette indices, else 3 bytes RGB each
  std::vector<uint8_t> pixels;
  std::vector<std::array<uint8_t, 3>> palette;  // only when indexed
};

// Returns an empty string on success, else what went wrong.
std::string ReadPng(const std::string& path, PngPicture& picture);
std::string WritePngRgb(const std::string& path, int width, int height,
                        const std::vector<uint8_t>& rgb);
std::string WritePngIndexed(const std::string& path, int width, int height,
                            const std::vector<uint8_t>& indices,
                            const std::vector<std::array<uint8_t, 3>>& palette);

}  // namespace image
