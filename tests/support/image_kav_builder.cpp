// Picture files built byte by byte for the decoder's tests.
#include "tests/support/image_kav_builder.h"

#include <algorithm>
#include <array>

namespace image_test {

namespace {

// Turns a recipe into the bytes of a picture file, in file order: header and colour table,
// extensions, image descriptor, then the code stream cut into sub-blocks. The codes are first
// packed into a separate buffer, with their width following the decoder's table as it would grow.
// Only then are the size bytes put between them, which is why the position of the last code is
// translated from buffer to file.
void Word(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void Header(std::vector<uint8_t>& out, const KavRecipe& recipe) {
  for (char c : recipe.signature) out.push_back(uint8_t(c));
  for (char c : recipe.version) out.push_back(uint8_t(c));
  Word(out, recipe.screen_width);
  Word(out, recipe.screen_height);
  out.push_back(uint8_t((recipe.global_table ? 0x80 : 0) | (recipe.k & 7)));
  out.push_back(0);
  out.push_back(0);
  if (!recipe.global_table) return;
  const int entries = 2 << (recipe.k & 7);
  // Entries the recipe leaves out get a ramp whose components wrap at 256: entry 40 becomes 40,
  // 215, 24.
  for (int i = 0; i < entries; ++i) {
    std::array<uint8_t, 3> c = i < int(recipe.table.size())
                                   ? recipe.table[size_t(i)]
                                   : std::array<uint8_t, 3>{uint8_t(i), uint8_t(255 - i),
                                                            uint8_t(i * 7)};
    out.insert(out.end(), c.begin(), c.end());
  }
}

}  // namespace

KavFile BuildKav(const KavRecipe& recipe) {
  KavFile file;
  std::vector<uint8_t>& out = file.bytes;
  Header(out, recipe);
  for (const Extension& e : recipe.extensions) {
    out.push_back(0x21);
    out.push_back(e.label);
    for (int n : e.sub_block_sizes) {
      out.push_back(uint8_t(n));
      // A decoder that searches for 2Ch instead of skipping by block size would stop inside this
      // filler.
      for (int i = 0; i < n; ++i) out.push_back(uint8_t(0x2C + i));  // looks like separators
    }
    out.push_back(0);
  }
  out.push_back(0x2C);
  Word(out, recipe.left);
  Word(out, recipe.top);
  Word(out, recipe.width);
  Word(out, recipe.height);
  out.push_back(uint8_t((recipe.local_table ? 0x80 : 0) | (recipe.interlaced ? 0x40 : 0)));
  out.push_back(uint8_t(recipe.min_code_size));

  // The code stream, least significant bit first.
  std::vector<uint8_t> data;
  const int clear = 1 << recipe.min_code_size;
  int width = recipe.min_code_size + 1;
  int avail = clear + 2;
  // The first code after a clear adds no table entry. With min_code_size 2, a clear and the next
  // three codes take 3 bits each; the third of those brings avail to 8, so the following code
  // takes 4.
  bool after_clear = false;
  uint32_t acc = 0;
  int nbits = 0;
  size_t end_byte = 0;
  for (int code : recipe.codes) {
    acc |= uint32_t(code) << nbits;
    nbits += width;
    while (nbits >= 8) {
      data.push_back(uint8_t(acc));
      acc >>= 8;
      nbits -= 8;
    }
    // Leftover bits mean the code ends in the byte still being filled, whose index will be
    // data.size(); otherwise it ended in the byte just pushed.
    end_byte = nbits > 0 ? data.size() : data.size() - 1;
    if (code == clear) {
      width = recipe.min_code_size + 1;
      avail = clear + 2;
      after_clear = true;
      continue;
    }
    if (code == clear + 1) continue;
    if (!after_clear && avail < 4096) {
      ++avail;
      if (avail >= (1 << width) && width < 12) ++width;
    }
    after_clear = false;
  }
  if (nbits > 0) data.push_back(uint8_t(acc));

  // Sub-blocks: the size bytes lie between the data bytes.
  size_t taken = 0;
  // Needs a sub_block_size from 1 to 255: zero would never advance, and the size must fit its
  // byte.
  while (taken < data.size()) {
    size_t n = std::min(data.size() - taken, size_t(recipe.sub_block_size));
    out.push_back(uint8_t(n));
    // The size byte is already in out and the data is not, so out.size() is the file index of data
    // byte `taken`.
    if (end_byte >= taken && end_byte < taken + n)
      file.end_code_byte = out.size() + (end_byte - taken);
    out.insert(out.end(), data.begin() + long(taken), data.begin() + long(taken + n));
    taken += n;
  }
  if (recipe.terminator_and_trailer) {
    out.push_back(0);
    out.push_back(0x3B);
  }
  return file;
}

std::vector<uint8_t> KavHeader(int k, bool global_table, const std::vector<uint8_t>& tail) {
  KavRecipe recipe;
  recipe.k = k;
  recipe.global_table = global_table;
  std::vector<uint8_t> out;
  Header(out, recipe);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

}  // namespace image_test
