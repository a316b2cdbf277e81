// Builds picture files byte by byte for the decoder's tests: any header, extensions, image
// descriptor, and a code stream given code by code, packed the way the decoder reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image_test {

struct Extension {
  uint8_t label = 0xF9;
  std::vector<int> sub_block_sizes;  // each filled with bytes of its own
};

struct KavRecipe {
  std::string signature = "KAV";
  std::string version = "89a";
  uint16_t screen_width = 0;
  uint16_t screen_height = 0;
  bool global_table = true;
  int k = 1;                                 // 2^(k+1) entries
  std::vector<std::array<uint8_t, 3>> table;  // padded with a colour ramp to 2^(k+1)
  std::vector<Extension> extensions;
  uint16_t left = 0;
  uint16_t top = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  bool interlaced = false;
  bool local_table = false;
  int min_code_size = 2;
  std::vector<int> codes;  // clear and end codes included where wanted
  int sub_block_size = 255;
  bool terminator_and_trailer = true;
};

struct KavFile {
  std::vector<uint8_t> bytes;
  size_t end_code_byte = 0;  // index of the byte in which the last code ends
};

// Packs the codes with the widths the decoder uses: m + 1 bits, one more each time an entry
// has been added and the next free code reaches 2^width, at most 12; a clear resets.
KavFile BuildKav(const KavRecipe& recipe);

// A header-only picture file: header, colour table, then `tail` bytes.
std::vector<uint8_t> KavHeader(int k, bool global_table, const std::vector<uint8_t>& tail);

}  // namespace image_test
