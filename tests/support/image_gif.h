// giflib on both sides, for the picture tests and the benchmark: an independent encoder and
// the reference decoder that our decoder is held against.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image_test {

struct GifPicture {
  int left = 0, top = 0;       // the image's place on the logical screen
  int width = 0, height = 0;
  bool interlaced = false;
  std::vector<uint8_t> pixels;   // width x height, the image's own rows top to bottom
  std::vector<uint8_t> palette;  // the global colour table, 3 bytes an entry
  std::string error;             // empty when giflib read it
};

// Decodes the first image with DGifSlurp (the signature may be "GIF" or "KAV").
GifPicture GifDecode(const std::vector<uint8_t>& file);

// Encodes with EGifPutLine; rows are handed over in pass order when interlaced.
std::vector<uint8_t> GifEncode(int width, int height, const std::vector<uint8_t>& pixels,
                               const std::vector<std::array<uint8_t, 3>>& palette, int bits,
                               bool interlaced);

// The same bytes with "KAV" in place of the signature.
std::vector<uint8_t> AsKav(std::vector<uint8_t> file);

}  // namespace image_test
