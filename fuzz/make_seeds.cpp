// Writes the fuzzer's seeds: the picture format's edge cases and real pictures of 1 to 8 bits,
// each behind 12 bytes of call settings.
//
//   fuzz_seeds DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/image_gif.h"
#include "tests/support/image_kav_builder.h"

namespace {

// Takes the settings by value because it grows them into the whole file. Filling up to exactly 12
// bytes keeps the picture at byte 12, where the fuzz target looks for it: {1} becomes a 1 and
// eleven zeros, which is screen type 1.
void Save(const std::string& dir, const std::string& name, std::vector<uint8_t> knobs,
          const std::vector<uint8_t>& file) {
  knobs.resize(12, 0);
  knobs.insert(knobs.end(), file.begin(), file.end());
  std::ofstream(dir + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(knobs.data()), std::streamsize(knobs.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::filesystem::create_directories(dir);
  using image_test::BuildKav;
  using image_test::KavRecipe;

  KavRecipe kwkwk;
  kwkwk.width = 2;
  kwkwk.height = 3;
  // 4 clears the table and 5 ends the data, so the first free code is 6. Codes 6 and 7 are each
  // used just before they are defined: 1, then 1 1, then 1 1 1, the six pixels of a 2 by 3
  // picture.
  kwkwk.codes = {4, 1, 6, 7, 5};
  Save(dir, "kwkwk", {1}, BuildKav(kwkwk).bytes);
  kwkwk.interlaced = true;
  kwkwk.top = 3;
  Save(dir, "kwkwk-interlaced", {1}, BuildKav(kwkwk).bytes);
  kwkwk.extensions = {{0xF9, {4}}, {0xFF, {11, 3}}, {0x01, {255, 255}}};
  Save(dir, "extensions", {1}, BuildKav(kwkwk).bytes);

  KavRecipe full;
  full.width = 100;
  full.height = 42;
  full.codes = {4};
  // The first code after a clear adds no entry, so 4091 codes add 4090: 6 to 4095, exactly a full
  // table.
  for (int i = 0; i < 4091; ++i) full.codes.push_back(i % 4);
  full.codes.insert(full.codes.end(), {4095, 6, 4, 3, 6, 5});
  Save(dir, "full-table", {1}, BuildKav(full).bytes);

  KavRecipe no_table = kwkwk;
  no_table.global_table = false;
  no_table.k = 7;
  Save(dir, "no-table", {1}, BuildKav(no_table).bytes);
  Save(dir, "no-table-16", {0}, BuildKav(no_table).bytes);
  KavRecipe edge = kwkwk;
  // With the width of 2 the right edge lands on 1536.
  edge.left = 1534;
  Save(dir, "left-1536", {1}, BuildKav(edge).bytes);
  Save(dir, "header-only", {1}, image_test::KavHeader(1, true, {0x3B}));

  for (int bits = 1; bits <= 8; ++bits) {
    const int w = 23 + bits * 9, h = 17 + bits;
    std::vector<uint8_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((i * 7 + i / 13) % (1u << bits));
    std::vector<std::array<uint8_t, 3>> pal(size_t(1) << bits);
    for (size_t i = 0; i < pal.size(); ++i) pal[i] = {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i)};
    for (bool laced : {false, true}) {
      const auto file = image_test::AsKav(image_test::GifEncode(w, h, px, pal, bits, laced));
      // Up to 4 bits go to the planar 16-colour screen; above that, odd depths take type 2 and
      // even ones type 1.
      const uint8_t scr = bits <= 4 ? 0 : uint8_t(1 + bits % 2);
      Save(dir, "bits" + std::to_string(bits) + (laced ? "-i" : ""),
           {scr, uint8_t(scr == 0 ? 0 : 1), 5, 3, 2, 7, 9, 0, 4, 0}, file);
    }
  }
  return 0;
}
