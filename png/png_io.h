// PNG files for the picture tools, the tests and the host's screenshots: read a palette or
// colour PNG, write an RGB or palette PNG.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace png {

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

// What the picture compiler takes and gives: any PNG of exactly width x height as RGB, its
// transparency composited over black; a 256-colour palette PNG; an 8-bit palette PNG read
// back as indices and its colour table (other PNG types fail).
std::string ReadPngOverBlack(const std::string& path, int width, int height,
                             std::vector<uint8_t>& rgb);
std::string WritePngPalette256(const std::string& path, int width, int height,
                               const std::vector<uint8_t>& pixels,
                               const std::array<std::array<uint8_t, 3>, 256>& palette);
std::string ReadPalettePng(const std::string& path, PngPicture& picture);

// An RGB picture (3 bytes a pixel, rows top down) row by row into a file already open for
// writing, as the host's screenshots are; `name` is for the messages. Closes the file.
std::string WritePngRgb(std::FILE* f, const std::string& name, int width, int height,
                        const uint8_t* rgb);

}  // namespace png
