// The picture decoder's core on files built byte by byte: the format's edge cases, the LZW
// table, row order, clipping, early stop, buffered reading and truncation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "image/decoder_core.h"
#include "tests/support/image_kav_builder.h"

namespace {

using image_test::BuildKav;
using image_test::KavRecipe;

// Serves the first `cut` bytes of a file. Behind what it reports it also writes the true
// continuation of the file, so a decoder that reads past the supplied data finds plausible
// bytes there and the fault shows as a wrong result rather than hiding.
class CutSource final : public image::ByteSource {
 public:
  CutSource(const std::vector<uint8_t>& file, size_t cut, std::vector<uint8_t>& work)
      : file_(file), cut_(std::min(cut, file.size())), work_(work) {}
  image::ReadResult Read(uint16_t offset, uint16_t count) override {
    reads.push_back({offset, count});
    const size_t n = std::min<size_t>(count, cut_ - at_);
    const size_t shadow = std::min<size_t>(count, file_.size() - at_);
    std::memcpy(work_.data() + offset, file_.data() + at_, shadow);
    at_ += n;
    return {uint16_t(n), image::kImageOk};
  }
  std::vector<std::pair<uint16_t, uint16_t>> reads;

 private:
  const std::vector<uint8_t>& file_;
  size_t cut_;
  std::vector<uint8_t>& work_;
  size_t at_ = 0;
};

constexpr uint8_t kUntouched = 0xEE;
constexpr int kScreenW = 64;
constexpr int kScreenH = 48;

// Keeps every call the core makes, and a small screen the rows land on.
class Recorder final : public image::ImageOutput {
 public:
  Recorder() : screen(kScreenW * kScreenH, kUntouched) {}
  void ColourCount(int16_t count) override {
    calls.push_back('C');
    colour_count = count;
  }
  void ColourTable(const uint8_t* rgb, int entries) override {
    calls.push_back('T');
    table.assign(rgb, rgb + 3 * entries);
  }
  int16_t LoadPalette(uint8_t*, int entries) override {
    calls.push_back('P');
    loaded = entries;
    return image::kImageOk;
  }
  void Row(int screen_row, int column, const uint8_t* pixels, int count) override {
    if (calls.empty() || calls.back() != 'R') calls.push_back('R');
    row_order.push_back(screen_row);
    ASSERT_GE(column, 0);
    ASSERT_LE(column + count, kScreenW);
    ASSERT_LT(screen_row, kScreenH);
    std::memcpy(&screen[size_t(screen_row * kScreenW + column)], pixels, size_t(count));
  }
  uint8_t At(int x, int y) const { return screen[size_t(y * kScreenW + x)]; }

  std::string calls;
  int16_t colour_count = 0;
  std::vector<uint8_t> table;
  int loaded = 0;
  std::vector<int> row_order;
  std::vector<uint8_t> screen;
};

struct Outcome {
  int16_t result = 0;
  Recorder out;
  image::CodeStats stats;
  image::KavHeader header;
  std::vector<std::pair<uint16_t, uint16_t>> reads;
};

image::CoreSetup FullScreen(int limit = 256) {
  image::CoreSetup s;
  s.colour_limit = limit;
  s.window = {0, 0, kScreenW - 1, kScreenH - 1};
  return s;
}

Outcome Decode(const std::vector<uint8_t>& file, const image::CoreSetup& setup,
               size_t cut = SIZE_MAX) {
  Outcome o;
  std::vector<uint8_t> work(image::kWorkUsedBytes, 0);
  CutSource source(file, cut, work);
  o.result = image::DecodeStream(work, source, o.out, setup, &o.header, &o.stats);
  o.reads = source.reads;
  return o;
}

// A picture of w x h whose pixel values are given, coded as roots only (m = 8).
KavRecipe RootPicture(int w, int h, const std::vector<int>& pixels) {
  KavRecipe s;
  s.k = 7;
  s.min_code_size = 8;
  s.width = uint16_t(w);
  s.height = uint16_t(h);
  s.codes.push_back(256);
  for (int p : pixels) s.codes.push_back(p);
  s.codes.push_back(257);
  return s;
}

std::vector<int> Ramp(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[size_t(i)] = i % 200;
  return v;
}

// A plain LZW encoder, for pictures whose strings have every length: a clear first and
// whenever the table is full, the end code last.
std::vector<int> LzwCodes(const std::vector<uint8_t>& pixels, int min_code_size) {
  const int clear = 1 << min_code_size;
  std::map<std::pair<int, int>, int> table;
  std::vector<int> codes = {clear};
  int next = clear + 2;
  int string = -1;
  for (uint8_t p : pixels) {
    if (string < 0) {
      string = p;
      continue;
    }
    const auto it = table.find({string, p});
    if (it != table.end()) {
      string = it->second;
      continue;
    }
    codes.push_back(string);
    table[{string, p}] = next++;
    if (next == image::kMaxCodes) {
      codes.push_back(clear);
      table.clear();
      next = clear + 2;
    }
    string = p;
  }
  if (string >= 0) codes.push_back(string);
  codes.push_back(clear + 1);
  return codes;
}

// Pixels of `colours` values in runs of 1 to `run` (so the strings have many lengths).
std::vector<uint8_t> Runs(size_t n, int colours, int run, uint32_t seed) {
  std::vector<uint8_t> v;
  while (v.size() < n) {
    seed = seed * 1103515245 + 12345;
    const uint8_t value = uint8_t((seed >> 16) % uint32_t(colours));
    v.insert(v.end(), std::min(n - v.size(), size_t(1 + (seed >> 8) % uint32_t(run))), value);
  }
  return v;
}

// --- Header and blocks: each case guards one rule of what the decoder accepts ---

struct FormatCase {
  const char* name;
  std::vector<uint8_t> file;
  int limit;
  int16_t result;
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<FormatCase> FormatCases() {
  using image_test::KavHeader;
  std::vector<FormatCase> cases;
  cases.push_back({"HeaderAndTrailerOnly", KavHeader(1, true, {0x3B}), 256, -5});
  cases.push_back({"NulWhereABlockBelongs", KavHeader(1, true, {0x00}), 256, -5});
  KavRecipe gif = RootPicture(2, 1, {1, 2});
  gif.signature = "GIF";
  cases.push_back({"GifSignature", BuildKav(gif).bytes, 256, -3});
  gif.signature = "KAv";
  cases.push_back({"SignatureIsCaseExact", BuildKav(gif).bytes, 256, -3});
  KavRecipe no_table = RootPicture(2, 1, {1, 2});
  no_table.global_table = false;
  cases.push_back({"K7WithoutTableIn256Colours", BuildKav(no_table).bytes, 256, 0});
  cases.push_back({"K7WithoutTableIn16Colours", BuildKav(no_table).bytes, 16, -4});
  KavRecipe sixteen = RootPicture(2, 1, {1, 2});
  sixteen.k = 3;
  cases.push_back({"SixteenEntriesIn16Colours", BuildKav(sixteen).bytes, 16, 0});
  sixteen.k = 4;
  cases.push_back({"ThirtyTwoEntriesIn16Colours", BuildKav(sixteen).bytes, 16, -4});
  KavRecipe local = RootPicture(2, 1, {1, 2});
  local.local_table = true;
  cases.push_back({"LocalColourTable", BuildKav(local).bytes, 256, -5});
  KavRecipe edge = RootPicture(2, 1, {1, 2});
  edge.left = 1534;
  cases.push_back({"LeftPlusWidth1536", BuildKav(edge).bytes, 256, 0});
  edge.left = 1535;
  cases.push_back({"LeftPlusWidth1537", BuildKav(edge).bytes, 256, -5});
  KavRecipe wide = RootPicture(2, 1, {1, 2});
  wide.min_code_size = 12;
  wide.codes = {};
  cases.push_back({"CodeSizeOf13Bits", BuildKav(wide).bytes, 256, -2});
  KavRecipe empty = RootPicture(2, 1, {});
  empty.codes = {};
  cases.push_back({"NoCodeDataAtAll", BuildKav(empty).bytes, 256, -1});
  KavRecipe no_end = RootPicture(2, 1, {1});
  no_end.codes.pop_back();  // data ends (terminator) before the end code
  cases.push_back({"TerminatorBeforeEndCode", BuildKav(no_end).bytes, 256, -1});
  return cases;
}

class Format : public testing::TestWithParam<FormatCase> {};

TEST_P(Format, ResultCode) {
  const FormatCase& c = GetParam();
  Outcome o = Decode(c.file, FullScreen(c.limit));
  EXPECT_EQ(o.result, c.result);
}

INSTANTIATE_TEST_SUITE_P(ImageCore, Format, testing::ValuesIn(FormatCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the colour count and the order palette -> pixels: the count is stored first, the
// table copied as read, the palette loaded after the descriptor and before any row.
TEST(ImageCore, PaletteComesBeforeThePixels) {
  KavRecipe s = RootPicture(3, 2, {1, 2, 3, 4, 5, 6});
  s.table = {{255, 128, 3}, {4, 5, 6}};
  Outcome o = Decode(BuildKav(s).bytes, FullScreen());
  ASSERT_EQ(o.result, 0);
  EXPECT_EQ(o.out.calls, "CTPR");
  EXPECT_EQ(o.out.colour_count, 256);
  EXPECT_EQ(o.out.loaded, 256);
  EXPECT_EQ(o.out.table[0], 255);
  EXPECT_EQ(o.out.table[1], 128);
  EXPECT_EQ(o.out.table[5], 6);

  image::CoreSetup keep = FullScreen();
  keep.keep_palette = true;
  Outcome kept = Decode(BuildKav(s).bytes, keep);
  EXPECT_EQ(kept.out.calls, "CTR");

  s.global_table = false;
  Outcome none = Decode(BuildKav(s).bytes, FullScreen());
  EXPECT_EQ(none.out.calls, "CR");
  EXPECT_EQ(none.out.colour_count, -256);
}

// Guards the extension skipper: any label, any number of sub-blocks (none, one, many, the
// longest), bytes inside that look like separators or trailers.
TEST(ImageCore, ExtensionsOfAnyShapeAreSkipped) {
  const std::vector<image_test::Extension> shapes[] = {
      {{0xF9, {4}}},
      {{0x00, {}}},
      {{0xFF, {11, 3}}, {0xFE, {255, 255, 1}}},
      {{0x2C, {1}}, {0x3B, {2}}, {0x21, {255}}},
      {{0x01, std::vector<int>(40, 255)}},  // longer than a file buffer
  };
  for (const auto& extensions : shapes) {
    KavRecipe s = RootPicture(4, 2, {9, 8, 7, 6, 5, 4, 3, 2});
    s.extensions = extensions;
    Outcome o = Decode(BuildKav(s).bytes, FullScreen());
    ASSERT_EQ(o.result, 0) << extensions.size() << " extensions";
    EXPECT_EQ(o.header.extensions, extensions.size());
    EXPECT_EQ(o.out.At(0, 0), 9);
    EXPECT_EQ(o.out.At(3, 1), 2);
  }
}

// --- The LZW table ---

// Guards the self-referencing code (equal to the next free code) and strings that run past
// the end of a row into the next: "1", "11", "111" on rows two pixels wide.
TEST(ImageCore, CodeEqualToNextFreeCode) {
  KavRecipe s;
  s.min_code_size = 2;
  s.width = 2;
  s.height = 3;
  s.codes = {4, 1, 6, 7, 5};
  Outcome o = Decode(BuildKav(s).bytes, FullScreen());
  ASSERT_EQ(o.result, 0);
  EXPECT_EQ(o.stats.self_references, 2u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(o.out.At(x, y), 1) << x << "," << y;
  EXPECT_EQ(o.out.At(0, 3), kUntouched);

  s.codes = {4, 1, 7, 5};  // one above the next free code
  EXPECT_EQ(Decode(BuildKav(s).bytes, FullScreen()).result, -2);
  s.codes = {4, 6, 5};  // a clear followed by a code that is no root
  EXPECT_EQ(Decode(BuildKav(s).bytes, FullScreen()).result, -2);
}

// Guards the clear code: the root after it adds no entry, and the entries before it are gone.
TEST(ImageCore, ClearThenRootAddsNoEntry) {
  KavRecipe s;
  s.min_code_size = 2;
  s.width = 5;
  s.height = 1;
  s.codes = {4, 0, 1, 4, 2, 6, 5};  // 6 is "01" before the clear, "22" after it
  Outcome o = Decode(BuildKav(s).bytes, FullScreen());
  ASSERT_EQ(o.result, 0);
  const uint8_t want[] = {0, 1, 2, 2, 2};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(o.out.At(x, 0), want[x]) << x;
  EXPECT_EQ(o.stats.clears, 2u);
}

// Guards the stream that does not begin with a clear: its first code builds an entry on
// code 0, as the decoder's cleared state has it.
TEST(ImageCore, FirstCodeWithoutClearBuildsOnCodeZero) {
  KavRecipe s;
  s.min_code_size = 2;
  s.width = 4;
  s.height = 1;
  s.codes = {1, 2, 6, 5};  // 6 = "0" + "1", 7 = "1" + "2"
  Outcome o = Decode(BuildKav(s).bytes, FullScreen());
  ASSERT_EQ(o.result, 0);
  const uint8_t want[] = {1, 2, 0, 1};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(o.out.At(x, 0), want[x]) << x;
}

// Guards the full table: after entry 4095 no entry is added, codes stay 12 bits wide and
// still reach the whole table, until a clear brings back 3-bit codes.
TEST(ImageCore, FullTableGoesOnWithTwelveBitCodes) {
  auto root = [](int i) { return (i * 7 + i / 5) % 4; };
  std::vector<int> codes = {4};
  std::vector<uint8_t> want;
  for (int i = 0; i < 4091; ++i) {  // 4090 entries: 6 .. 4095
    codes.push_back(root(i));
    want.push_back(uint8_t(root(i)));
  }
  // Entry c holds the roots number c - 6 and c - 5.
  for (int c : {4095, 4095, 6, 2000}) {
    codes.push_back(c);
    want.push_back(uint8_t(root(c - 6)));
    want.push_back(uint8_t(root(c - 5)));
  }
  codes.push_back(3);
  want.push_back(3);
  codes.insert(codes.end(), {4, 3, 6});
  want.insert(want.end(), {3, 3, 3});
  while (want.size() % 8 != 0) {
    codes.push_back(1);
    want.push_back(1);
  }
  codes.push_back(5);

  KavRecipe s;
  s.min_code_size = 2;
  s.width = 8;
  s.height = uint16_t(want.size() / 8);
  s.codes = codes;
  std::vector<uint8_t> file = BuildKav(s).bytes;

  std::vector<uint8_t> work(image::kWorkUsedBytes, 0);
  CutSource source(file, SIZE_MAX, work);
  struct Collect final : image::ImageOutput {
    std::vector<uint8_t> pixels;
    void ColourCount(int16_t) override {}
    void ColourTable(const uint8_t*, int) override {}
    int16_t LoadPalette(uint8_t*, int) override { return 0; }
    void Row(int, int, const uint8_t* p, int n) override { pixels.insert(pixels.end(), p, p + n); }
  } out;
  image::CoreSetup setup;
  setup.window = {0, 0, 7, 10000};
  image::CodeStats stats;
  ASSERT_EQ(image::DecodeStream(work, source, out, setup, nullptr, &stats), 0);
  EXPECT_EQ(out.pixels, want);
  EXPECT_EQ(stats.max_width, 12);
  EXPECT_EQ(stats.codes_at_full, 5u);
  EXPECT_TRUE(stats.end_code);
}

// Guards the code reader at sub-block edges: codes of 3 to 12 bits that straddle one or two
// edges (sub-blocks of 1 to 5 bytes) read the same as in whole sub-blocks.
TEST(ImageCore, CodesAcrossSubBlockEdges) {
  for (int min_code_size : {2, 8}) {
    const std::vector<uint8_t> pixels = Runs(64 * 40, 1 << min_code_size, 3, 5);
    KavRecipe s;
    s.k = min_code_size - 1;
    s.min_code_size = min_code_size;
    s.width = 64;
    s.height = 40;
    s.codes = LzwCodes(pixels, min_code_size);
    for (int size : {255, 1, 2, 3, 5}) {
      s.sub_block_size = size;
      Outcome o = Decode(BuildKav(s).bytes, FullScreen());
      ASSERT_EQ(o.result, 0) << "sub-blocks of " << size;
      EXPECT_EQ(std::vector<uint8_t>(o.out.screen.begin(), o.out.screen.begin() + 64 * 40), pixels)
          << "sub-blocks of " << size;
      EXPECT_EQ(o.stats.codes, s.codes.size()) << "sub-blocks of " << size;
    }
  }
}

// --- Rows ---

// Guards the whole-word stores of short strings: a picture whose rows end at the row
// buffer's last byte (left + width = 1536), in widths below and above a word, comes out
// exactly, and so does one whose strings run on across many narrow rows.
TEST(ImageCore, StringsAtTheRowBuffersEnd) {
  for (int w : {1, 2, 3, 4, 5, 7, 64}) {
    const std::vector<uint8_t> pixels = Runs(size_t(w) * 40, 3, 4, uint32_t(w));
    KavRecipe s;
    s.k = 1;
    s.min_code_size = 2;
    s.left = uint16_t(image::kRowBufferBytes - w);
    s.width = uint16_t(w);
    s.height = 40;
    s.codes = LzwCodes(pixels, 2);
    image::CoreSetup setup = FullScreen();
    setup.x_offset = -s.left;
    Outcome o = Decode(BuildKav(s).bytes, setup);
    ASSERT_EQ(o.result, 0) << "width " << w;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(o.out.At(x, y), pixels[size_t(y * w + x)])
            << "width " << w << ", " << x << "," << y;
  }
}

// Guards the interlace passes: counted from the image's own top row, empty passes skipped.
TEST(ImageCore, InterlacedRowsFromTheImagesTopRow) {
  const std::vector<std::vector<int>> order = {
      {0}, {0, 1}, {0, 2, 1}, {0, 2, 1, 3}, {0, 4, 2, 1, 3}, {0, 4, 2, 1, 3, 5},
      {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}};
  for (int top : {0, 5}) {
    for (const auto& rows : order) {
      const int h = int(rows.size());
      KavRecipe s = RootPicture(1, h, Ramp(h));
      s.top = uint16_t(top);
      s.interlaced = true;
      Outcome o = Decode(BuildKav(s).bytes, FullScreen());
      ASSERT_EQ(o.result, 0) << h;
      std::vector<int> want;
      for (int r : rows) want.push_back(top + r);
      EXPECT_EQ(o.out.row_order, want) << "height " << h << ", top " << top;
      for (int i = 0; i < h; ++i) EXPECT_EQ(o.out.At(0, top + rows[size_t(i)]), i);
    }
  }
}

// Guards the row counter: pixels beyond the image's last row are not drawn, and pictures
// without width or height draw nothing.
TEST(ImageCore, NothingOutsideTheImage) {
  KavRecipe s = RootPicture(2, 2, Ramp(7));
  Outcome o = Decode(BuildKav(s).bytes, FullScreen());
  ASSERT_EQ(o.result, 0);
  EXPECT_EQ(o.out.row_order, (std::vector<int>{0, 1}));
  for (auto [w, h] : {std::pair{0, 3}, std::pair{3, 0}}) {
    KavRecipe e = RootPicture(w, h, Ramp(5));
    e.left = 1536 - uint16_t(w);
    Outcome z = Decode(BuildKav(e).bytes, FullScreen());
    EXPECT_EQ(z.result, 0);
    EXPECT_TRUE(z.out.row_order.empty());
  }
}

// Guards clipping and offsets: a 10x6 picture at (3, 2) in the file, every pixel of the
// screen checked against where the picture should land.
struct ClipCase {
  int x1, y1, x2, y2, max_x, max_y, x_off, y_off;
};

TEST(ImageCore, WindowClipsAndOffsetsMove) {
  const ClipCase cases[] = {
      {0, 0, 63, 47, 63, 47, 0, 0},     {5, 3, 9, 6, 63, 47, 0, 0},
      {9, 6, 5, 3, 63, 47, 0, 0},       {0, 0, 63, 47, 63, 47, -5, -3},
      {0, 0, 63, 47, 63, 47, 20, 30},   {-10, -10, 7, 4, 63, 47, 0, 0},
      {4, 4, 100, 100, 30, 20, 25, 16}, {12, 0, 12, 47, 63, 47, 0, 0},
      {0, 5, 63, 5, 63, 47, 0, 0},      {0, 0, 63, 47, 63, 47, -20, 0}};
  std::vector<int> pixels;
  for (int i = 0; i < 60; ++i) pixels.push_back(i + 1);
  KavRecipe s = RootPicture(10, 6, pixels);
  s.left = 3;
  s.top = 2;
  const std::vector<uint8_t> file = BuildKav(s).bytes;
  for (const ClipCase& c : cases) {
    image::CoreSetup setup;
    auto window = image::ClipWindow(c.x1, c.y1, c.x2, c.y2, c.max_x, c.max_y);
    ASSERT_TRUE(window);
    setup.window = *window;
    setup.x_offset = c.x_off;
    setup.y_offset = c.y_off;
    Outcome o = Decode(file, setup);
    ASSERT_EQ(o.result, 0);
    const int wx1 = std::max(std::min(c.x1, c.x2), 0), wx2 = std::min(std::max(c.x1, c.x2), c.max_x);
    const int wy1 = std::max(std::min(c.y1, c.y2), 0), wy2 = std::min(std::max(c.y1, c.y2), c.max_y);
    for (int y = 0; y < kScreenH; ++y) {
      for (int x = 0; x < kScreenW; ++x) {
        const int px = x - c.x_off - 3, py = y - c.y_off - 2;
        const bool shown = x >= wx1 && x <= wx2 && y >= wy1 && y <= wy2 && px >= 0 && px < 10 &&
                           py >= 0 && py < 6;
        const uint8_t want = shown ? uint8_t(py * 10 + px + 1) : kUntouched;
        ASSERT_EQ(o.out.At(x, y), want) << "case " << (&c - cases) << " at " << x << "," << y;
      }
    }
  }
}

TEST(ImageCore, WindowWhollyOffTheScreen) {
  EXPECT_FALSE(image::ClipWindow(-5, 0, -1, 10, 319, 199));
  EXPECT_FALSE(image::ClipWindow(320, 0, 400, 10, 319, 199));
  EXPECT_FALSE(image::ClipWindow(0, -9, 10, -1, 319, 199));
  EXPECT_FALSE(image::ClipWindow(0, 200, 10, 200, 319, 199));
  EXPECT_TRUE(image::ClipWindow(-5, -5, 0, 0, 319, 199));
}

// Guards the early stop: a picture in row order ends once the window's bottom row is passed,
// so what lies after (even a cut-off file) is never read; interlaced pictures always go on to
// the end code.
TEST(ImageCore, StopsBelowTheWindowUnlessInterlaced) {
  KavRecipe s = RootPicture(4, 8, Ramp(32));
  const image_test::KavFile built = BuildKav(s);
  image::CoreSetup setup = FullScreen();
  setup.window = {0, 0, 63, 10};
  setup.y_offset = 7;  // rows 7..14 on the screen, the window ends at 10
  const size_t cut = built.bytes.size() - 12;  // the last rows' codes are missing
  Outcome o = Decode(built.bytes, setup, cut);
  EXPECT_EQ(o.result, 0);
  EXPECT_FALSE(o.stats.end_code);
  EXPECT_EQ(o.stats.rows, 4u);
  EXPECT_EQ(o.out.row_order, (std::vector<int>{7, 8, 9, 10}));

  s.interlaced = true;
  const image_test::KavFile laced = BuildKav(s);
  EXPECT_EQ(Decode(laced.bytes, setup, laced.bytes.size() - 12).result, -1);
  Outcome whole = Decode(laced.bytes, setup);
  EXPECT_EQ(whole.result, 0);
  EXPECT_TRUE(whole.stats.end_code);
}

// Guards "the decoder reads only data that the file supplied": a file cut at any byte before
// its end code has been read is -1; cut after it (terminator, trailer) it decodes.
TEST(ImageCore, TruncationAtEveryByte) {
  for (bool interlaced : {false, true}) {
    KavRecipe s;
    s.min_code_size = 2;
    s.width = 2;
    s.height = 3;
    s.interlaced = interlaced;
    s.codes = {4, 1, 6, 7, 5};
    s.extensions = {{0xFE, {3, 2}}};
    const image_test::KavFile built = BuildKav(s);
    image::CoreSetup setup = FullScreen();
    for (size_t cut = 0; cut <= built.bytes.size(); ++cut) {
      Outcome o = Decode(built.bytes, setup, cut);
      EXPECT_EQ(o.result, cut > built.end_code_byte ? 0 : -1) << "cut at " << cut;
    }
  }
}

// Guards the buffered reading: 8192-byte reads for the header and blocks, and refills only
// when fewer than 768 bytes are left, topping the buffer up to 8192.
TEST(ImageCore, ReadsAreWholeBuffersAndRefillsBelow768) {
  std::vector<int> pixels;
  uint32_t seed = 1;
  for (int i = 0; i < 600 * 60; ++i) {
    seed = seed * 1103515245 + 12345;
    pixels.push_back(int(seed >> 24) % 256);
  }
  KavRecipe s = RootPicture(600, 60, pixels);  // 9-bit codes, the table refills often
  s.codes.clear();
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (i % 200 == 0) s.codes.push_back(256);
    s.codes.push_back(pixels[i]);
  }
  s.codes.push_back(257);
  s.extensions = {{0xFF, std::vector<int>(35, 255)}};  // the header reader refills once
  s.sub_block_size = 254;
  Outcome o = Decode(BuildKav(s).bytes, FullScreen());
  ASSERT_EQ(o.result, 0);
  ASSERT_GE(o.reads.size(), 5u);
  EXPECT_EQ(o.reads[0], (std::pair<uint16_t, uint16_t>{image::work::kFileBuffer, 8192}));
  EXPECT_EQ(o.reads[1], (std::pair<uint16_t, uint16_t>{image::work::kFileBuffer, 8192}));
  for (size_t i = 2; i < o.reads.size(); ++i) {
    const int rest = o.reads[i].first - image::work::kFileBuffer;
    EXPECT_LT(rest, 768) << "read " << i;
    EXPECT_EQ(rest + o.reads[i].second, 8192) << "read " << i;
  }
  for (int x = 0; x < 40; ++x) EXPECT_EQ(o.out.At(x, 0), pixels[size_t(x)]);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(o.out.At(x, 47), pixels[size_t(47 * 600 + x)]);
}

}  // namespace
