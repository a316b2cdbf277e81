// The master palette and the picture compiler: the entries the programs draw in read well,
// art never lands on them, and the hub's pictures leave the programs' overlays readable.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "tools/picc/image_io.h"
#include "tools/picc/palette.h"
#include "tools/picc/quantize.h"

namespace {

namespace fs = std::filesystem;
using picc::Rgb;

// Taken from the source tree, so the tests check the palette as edited. The command-line tests
// further down pass the same path to the tool.
const std::string kPalettePath = std::string(ORVANE_SOURCE_DIR) + "/assets/palette/palette.txt";

// The palette is parsed on the first call and kept for the life of the process, so references into
// it stay valid. If loading fails, the failure is recorded against whichever test called first,
// and later callers get the same default-constructed palette without a second report.
const picc::Palette& Master() {
  static const picc::Palette palette = [] {
    picc::Result<picc::Palette> p = picc::LoadPalette(kPalettePath);
    if (!p.ok()) {
      ADD_FAILURE() << p.error();
      return picc::Palette{};
    }
    return p.value();
  }();
  return palette;
}

// What the screen shows: the DAC keeps the top six bits of each component.
double Channel(uint8_t v) {
  // The shift leaves 0 to 63, so dividing by 63 maps 255 to exactly 1.0. Inputs that differ only
  // in their low two bits give the same result, as they do on the screen.
  double c = (v >> 2) / 63.0;
  // This is the sRGB decoding curve, with its straight segment near black. The luminance weights
  // are only meaningful on linear light.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and full white gives 1. The thresholds in the tests
// below are on that scale.
double Luminance(const Rgb& c) {
  return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
// This is the WCAG contrast ratio. The swap puts the lighter colour on top, so argument order does
// not matter and the result runs from 1 for equal luminance to 21 for white on black (1.05 /
// 0.05). The 4.5 used below is the WCAG minimum for normal text.
double Contrast(const Rgb& a, const Rgb& b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}
const Rgb& Entry(int i) { return Master().colours[static_cast<size_t>(i)]; }

// ---------------------------------------------------------------------------------------
// The reserved entries: guards against a palette edit that makes the programs' texts
// unreadable or lets art and text share a colour.

TEST(MasterPalette, IndexZeroIsBlackAndNoArtEntryIsBlack) {
  EXPECT_EQ(Entry(0), (Rgb{0, 0, 0}));
  const picc::IndexSet art = picc::ArtIndices();
  bool has_near_black = false;
  for (int i = 0; i < 256; ++i) {
    if (!art[static_cast<size_t>(i)]) continue;
    EXPECT_NE(Entry(i), (Rgb{0, 0, 0})) << "art entry " << i << " is index 0's black";
    // For a grey, 0.01 admits six-bit levels up to 6 of 63 (about 0.009); level 7 already gives
    // about 0.012.
    if (Luminance(Entry(i)) < 0.01) has_near_black = true;
  }
  EXPECT_TRUE(has_near_black) << "art needs a near-black of its own";
}

// PrintTo is the hook googletest looks up to describe a parameter; without it a failing case would
// be shown as raw bytes. As a friend defined inside the struct it leaves the type an aggregate, so
// the brace lists below still work.
struct TextColour {
  int index;
  double min_contrast_on_black;
  friend void PrintTo(const TextColour& c, std::ostream* os) { *os << "index " << c.index; }
};

class ReservedTextColour : public testing::TestWithParam<TextColour> {};

// With entry 0 black, the ratio is (L + 0.05) / 0.05. A minimum of 4.5 therefore asks for a
// luminance of at least 0.175, and 2.5 for at least 0.075.
TEST_P(ReservedTextColour, ReadsOnBlackCells) {
  const TextColour t = GetParam();
  EXPECT_GE(Contrast(Entry(t.index), Entry(0)), t.min_contrast_on_black)
      << "colour " << t.index << " on black";
}

// Entry 215 gets the lower bound because it is also held below a third of entry 22's luminance by
// ClosedExitIsDimmerThanOpenExit. Together the two rules need 22 to be above 0.225. The lambda
// turns each index into a test name such as Index14, so an index may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Palette, ReservedTextColour,
    testing::Values(TextColour{14, 4.5}, TextColour{15, 4.5}, TextColour{19, 4.5},
                    TextColour{22, 4.5}, TextColour{29, 4.5}, TextColour{42, 4.5},
                    TextColour{44, 4.5}, TextColour{54, 4.5}, TextColour{55, 4.5},
                    TextColour{140, 4.5}, TextColour{149, 4.5}, TextColour{155, 4.5},
                    TextColour{200, 4.5}, TextColour{227, 4.5}, TextColour{236, 4.5},
                    TextColour{215, 2.5}),
    [](const testing::TestParamInfo<TextColour>& info) {
      return "Index" + std::to_string(info.param.index);
    });

// Entries 14 and 149 must each also reach 4.5 on black, so the darker of them has a luminance of
// at least 0.175. A ratio of 4.0 between them then already needs 0.85 or more from the lighter
// one, which leaves little room when either is edited.
TEST(MasterPalette, TextReadsOnTheBoxesTheProgramsFill) {
  struct Pair {
    int text, box;
    double min;
  } pairs[] = {
      {55, 6, 4.5},    // inventory item name on its box
      {155, 130, 4.5}, // quit dialog questions
      {54, 120, 4.5},  // keypad letter
      {14, 149, 4.0},  // year digits on the year box
  };
  for (const Pair& p : pairs) {
    EXPECT_GE(Contrast(Entry(p.text), Entry(p.box)), p.min) << p.text << " on " << p.box;
  }
}

TEST(MasterPalette, ClosedExitIsDimmerThanOpenExit) {
  EXPECT_LT(Luminance(Entry(215)), Luminance(Entry(22)) / 3);
  // The selected verb must stand out from the others on the bar.
  EXPECT_GE(Contrast(Entry(236), Entry(227)), 1.5);
}

// The ramp runs from 56 to 101. The loop starts at 57 because each entry is compared with the one
// before it, and two equal neighbours fail as well as a falling pair. The two end checks reject a
// ramp that rises steadily but covers too little of the range from dark to bright.
TEST(MasterPalette, RingBurstIsOneRisingRamp) {
  for (int i = 57; i <= 101; ++i) {
    EXPECT_GT(Luminance(Entry(i)), Luminance(Entry(i - 1))) << "ring entry " << i;
  }
  EXPECT_LT(Luminance(Entry(56)), 0.02);
  EXPECT_GT(Luminance(Entry(101)), 0.8);
}

TEST(MasterPalette, EntriesAreExactDacValuesAndDistinctOnScreen) {
  std::set<int> seen;
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = Entry(i);
    // For example, 134 has the six-bit value 33; 33 << 2 is 132, and the top two bits (2) bring it
    // back to 134. A component of 129 would fail, since the same steps give 130.
    for (uint8_t v : {c.r, c.g, c.b}) {
      // An 8-bit component written from a 6-bit value repeats its top two bits at the bottom,
      // so the PNGs show exactly what the DAC will.
      EXPECT_EQ(v, ((v >> 2) << 2) | (v >> 6)) << "entry " << i;
    }
    // Packs the three six-bit components into 18 bits, so two entries collide exactly when the DAC
    // would show them alike. insert() returns false in second when the key is already there.
    int key = ((c.r >> 2) << 12) | ((c.g >> 2) << 6) | (c.b >> 2);
    EXPECT_TRUE(seen.insert(key).second) << "entry " << i << " repeats an earlier colour";
  }
}

// The art ramps cover what the scenes paint: a typical colour of each kind of surface has
// an art entry close by, so it maps without heavy grain.
TEST(MasterPalette, ArtCoversTheScenesColours) {
  struct Sample {
    const char* what;
    Rgb colour;
  } samples[] = {
      {"day sky", {110, 160, 220}},   {"night sky", {16, 20, 52}},  {"sunset", {240, 140, 100}},
      {"leaves", {60, 110, 40}},      {"dark forest", {16, 40, 20}}, {"stone", {128, 128, 136}},
      {"wood", {120, 74, 40}},        {"water", {30, 100, 120}},     {"skin", {220, 160, 120}},
      {"steel", {150, 165, 185}},     {"gold", {210, 170, 60}},      {"blood red", {170, 30, 24}},
      {"parchment", {225, 200, 150}}, {"violet", {110, 70, 140}},    {"fire", {250, 140, 20}},
  };
  const picc::IndexSet art = picc::ArtIndices();
  for (const Sample& s : samples) {
    // Starts above any possible distance, so an empty art set would fail every sample rather than
    // pass unnoticed.
    double best = 1e9;
    for (int i = 0; i < 256; ++i) {
      if (!art[static_cast<size_t>(i)]) continue;
      const Rgb& c = Entry(i);
      // Straight-line distance in 8-bit RGB. The uint8_t operands are promoted to int before the
      // subtraction, so negative differences do not wrap.
      double d = std::sqrt(std::pow(c.r - s.colour.r, 2) + std::pow(c.g - s.colour.g, 2) +
                           std::pow(c.b - s.colour.b, 2));
      best = std::min(best, d);
    }
    // Being 13 off in all three components gives about 22.5 and passes; 14 off gives about 24.2
    // and fails.
    EXPECT_LE(best, 24.0) << s.what;
  }
}

// ---------------------------------------------------------------------------------------
// Reading palette files and allow lists: a broken source must be refused with a reason.

TEST(PaletteFile, RefusesBrokenFiles) {
  // A valid file with a trailing comment on each line. It is asserted to parse first, so that each
  // refusal below can be put down to the one thing its case changes. The entries all share one
  // colour, which shows that the parser leaves distinctness to the MasterPalette tests.
  std::string good;
  for (int i = 0; i < 256; ++i) good += std::to_string(i) + " 1 2 3  # x\n";
  ASSERT_TRUE(picc::ParsePalette(good).ok());

  // The cases are cut from the good text. rfind("255 ") is the start of the last line, so the
  // substr before it drops entry 255. The cases that add good.substr(good.find('\n') + 1) replace
  // just the line of entry 0 and keep the other 255.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"one entry short", good.substr(0, good.rfind("255 "))},
      {"entry too many", good + "256 1 2 3\n"},
      {"out of order", "1 0 0 0\n" + good.substr(good.find('\n') + 1)},
      {"component above 255", "0 0 0 256\n" + good.substr(good.find('\n') + 1)},
      {"missing component", "0 0 0\n" + good.substr(good.find('\n') + 1)},
      {"words instead of numbers", "0 red green blue\n" + good.substr(good.find('\n') + 1)},
      {"extra number", "0 1 2 3 4\n" + good.substr(good.find('\n') + 1)},
  };
  for (const Case& c : cases) {
    picc::Result<picc::Palette> p = picc::ParsePalette(c.text);
    EXPECT_FALSE(p.ok()) << c.what;
    // The message is read only once the result is known to be a failure; it must then say
    // something.
    if (!p.ok()) {
      EXPECT_FALSE(p.error().empty()) << c.what;
    }
  }
  EXPECT_FALSE(picc::LoadPalette("/nonexistent/palette.txt").ok());
}

TEST(PaletteFile, AllowListsFromOptionsAndComments) {
  // Spaces around numbers are accepted, and an empty list is a valid request for nothing. A number
  // out of range or with trailing letters refuses the whole list.
  struct Case {
    const char* text;
    bool ok;
    std::set<int> indices;
  } lists[] = {
      {"0,227", true, {0, 227}}, {" 0 , 15 ,200 ", true, {0, 15, 200}}, {"", true, {}},
      {"256", false, {}},        {"-1", false, {}},                     {"12a", false, {}},
  };
  for (const Case& c : lists) {
    picc::Result<picc::IndexSet> r = picc::ParseIndexList(c.text);
    ASSERT_EQ(r.ok(), c.ok) << c.text;
    if (!r.ok()) continue;
    // Checks all 256 positions, so an index set by mistake fails as well as one left out.
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(r.value()[static_cast<size_t>(i)], c.indices.count(i) == 1) << c.text << " " << i;
    }
  }

  // Directives from several comments are merged (0, then 130 and 227, making three), the space
  // after the opening dashes is optional, and comments without the picc: prefix are ignored.
  picc::Result<picc::IndexSet> svg = picc::AllowFromSvgComments(
      "<svg><!-- a plain comment --><!--picc: allow 0--><g/><!-- picc: allow 130, 227 --></svg>");
  ASSERT_TRUE(svg.ok());
  EXPECT_EQ(svg.value().count(), 3u);
  EXPECT_TRUE(svg.value()[0] && svg.value()[130] && svg.value()[227]);
  // Once a comment carries the prefix, a misspelt directive is an error and is not treated as a
  // plain comment, so a typo cannot quietly drop a permission.
  EXPECT_FALSE(picc::AllowFromSvgComments("<!-- picc: alow 0 -->").ok());
  EXPECT_FALSE(picc::AllowFromSvgComments("<!-- picc: allow 300 -->").ok());
}

// ---------------------------------------------------------------------------------------
// Dithering: guards against reserved entries leaking into art, flat art getting grain, and
// a dither that shifts colours.

picc::RgbImage Filled(int w, int h, Rgb c) {
  return picc::RgbImage{w, h, std::vector<Rgb>(static_cast<size_t>(w * h), c)};
}

TEST(Quantize, ExactArtColoursStayFlat) {
  const picc::IndexSet art = picc::ArtIndices();
  for (int i = 0; i < 256; ++i) {
    if (!art[static_cast<size_t>(i)]) continue;
    // A field of one art colour with a gradient strip above it: the strip's error must not
    // leak into the field.
    picc::RgbImage image = Filled(16, 8, Entry(i));
    // Overwrites the first row only. The red component runs from 0 to 240 in steps of 16, so it
    // stays within uint8_t.
    for (int x = 0; x < 16; ++x) image.pixels[static_cast<size_t>(x)] = {uint8_t(x * 16), 77, 200};
    std::vector<uint8_t> out = picc::Quantize(image, Master(), art, {});
    // Index 16 is the first pixel of the second row. From there on the picture is one exact
    // palette colour and must come out as that entry throughout.
    for (size_t p = 16; p < out.size(); ++p) ASSERT_EQ(out[p], i) << "art entry " << i;
  }
}

// Each reserved colour is quantized twice from the same image. Without permission the result may
// be any mix of entries that are not reserved; with its bit set in allow, every pixel must be that
// very entry.
TEST(Quantize, ReservedEntriesOnlyWhereAskedForExactly) {
  const picc::IndexSet art = picc::ArtIndices();
  const picc::IndexSet reserved = picc::ReservedIndices();
  for (int r = 0; r < 256; ++r) {
    if (!reserved[static_cast<size_t>(r)]) continue;
    picc::RgbImage image = Filled(8, 4, Entry(r));
    std::vector<uint8_t> plain = picc::Quantize(image, Master(), art, {});
    for (uint8_t v : plain) ASSERT_FALSE(reserved[v]) << "reserved " << r << " leaked as " << int(v);

    picc::IndexSet allow;
    allow.set(static_cast<size_t>(r));
    std::vector<uint8_t> asked = picc::Quantize(image, Master(), art, allow);
    for (uint8_t v : asked) ASSERT_EQ(v, r);
  }
  // Allowing an index does not let the dither use it for colours near it.
  picc::IndexSet allow_black;
  allow_black.set(0);
  // These components all become 0 in six bits, so on the screen the colour equals entry 0. It is
  // still a different 8-bit colour, and allow must only take effect for an exact match.
  picc::RgbImage near_black = Filled(32, 32, {2, 2, 3});
  for (uint8_t v : picc::Quantize(near_black, Master(), art, allow_black)) ASSERT_NE(v, 0);
}

// Averages the palette colours of the 4096 output pixels and compares them with the input, per
// component on the 0 to 255 scale. Single pixels may be far from the target as long as their
// errors cancel out over the field.
TEST(Quantize, DitherKeepsTheAverageColour) {
  const picc::IndexSet art = picc::ArtIndices();
  const Rgb targets[] = {{100, 140, 90}, {200, 120, 150}, {40, 40, 60}, {180, 170, 30}};
  for (const Rgb& t : targets) {
    picc::RgbImage image = Filled(64, 64, t);
    std::vector<uint8_t> out = picc::Quantize(image, Master(), art, {});
    double sum[3] = {};
    for (uint8_t v : out) {
      sum[0] += Entry(v).r;
      sum[1] += Entry(v).g;
      sum[2] += Entry(v).b;
    }
    const double n = static_cast<double>(out.size());
    EXPECT_NEAR(sum[0] / n, t.r, 6.0);
    EXPECT_NEAR(sum[1] / n, t.g, 6.0);
    EXPECT_NEAR(sum[2] / n, t.b, 6.0);
  }
}

// ---------------------------------------------------------------------------------------
// The whole way from a source file to the indexed PNG the encoder takes.

class PictureFiles : public testing::Test {
 protected:
  // The process id and the test name make the directory unique, so tests running in parallel
  // processes do not overwrite or delete each other's files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("palette_test_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the path is handed back to the caller.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(PictureFiles, SvgBecomesIndexedPngWithTheWholePalette) {
  // The 32x20 viewBox is scaled by 10, so the black rectangle covers x 0 to 159 and y 0 to 99 of
  // the result, and the green fills the rest. The pixels probed below lie well inside one or the
  // other.
  const std::string svg = Write("t.svg",
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 20' width='32' height='20'>"
      "<rect width='32' height='20' fill='#51862c'/>"
      "<rect x='0' y='0' width='16' height='10' fill='#000000'/></svg>");
  picc::Result<picc::RgbImage> image = picc::RenderSvg(svg, picc::kWidth, picc::kHeight);
  ASSERT_TRUE(image.ok()) << image.error();
  ASSERT_EQ(image.value().pixels.size(), size_t(picc::kWidth * picc::kHeight));
  // The viewBox is stretched to the whole 320x200 picture.
  EXPECT_EQ(image.value().pixels[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(image.value().pixels[size_t(199 * 320 + 319)], (Rgb{0x51, 0x86, 0x2c}));

  // Entry 0 is not an art entry, so the black corner can only become index 0 because it is allowed
  // here.
  picc::IndexSet allow;
  allow.set(0);
  std::vector<uint8_t> indices =
      picc::Quantize(image.value(), Master(), picc::ArtIndices(), allow);
  const std::string png = (dir_ / "t.png").string();
  ASSERT_TRUE(picc::WriteIndexedPng(png, picc::kWidth, picc::kHeight, indices, Master()).ok());
  picc::Result<picc::IndexedImage> back = picc::ReadIndexedPng(png);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back.value().width, 320);
  EXPECT_EQ(back.value().height, 200);
  ASSERT_EQ(back.value().palette.size(), 256u);
  for (size_t i = 0; i < 256; ++i) EXPECT_EQ(back.value().palette[i], Master().colours[i]);
  // Compares the indices themselves, not just the colours, because programs address the palette by
  // number.
  EXPECT_EQ(back.value().pixels, indices);
  EXPECT_EQ(back.value().pixels[0], 0);
  EXPECT_EQ(back.value().pixels[size_t(150 * 320 + 300)], 110);  // foliage entry #51862c
}

TEST_F(PictureFiles, BadSourcesAreRefused) {
  EXPECT_FALSE(picc::RenderSvg((dir_ / "missing.svg").string(), 320, 200).ok());
  EXPECT_FALSE(picc::RenderSvg(Write("broken.svg", "<svg><rect"), 320, 200).ok());
  EXPECT_FALSE(picc::ReadPng(Write("text.png", "not a png"), 320, 200).ok());

  // A PNG of the wrong size is refused with its size in the message.
  picc::Palette grey = Master();
  // 160 pixels, matching the 16 by 10 passed to the writer.
  std::vector<uint8_t> small(16 * 10, 9);
  const std::string png = (dir_ / "small.png").string();
  ASSERT_TRUE(picc::WriteIndexedPng(png, 16, 10, small, grey).ok());
  picc::Result<picc::RgbImage> r = picc::ReadPng(png, 320, 200);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("16x10"), std::string::npos) << r.error();
  // The same file is accepted at its real size, which shows that the refusal above was about the
  // dimensions and not the contents.
  EXPECT_TRUE(picc::ReadPng(png, 16, 10).ok());
}

TEST_F(PictureFiles, ProgramExitsNonZeroOnBadInput) {
  // This local string has the same name as the namespace. picc::ReadIndexedPng below still
  // compiles, because a name looked up before :: considers only namespaces and types.
  const std::string picc = std::string(ORVANE_BINARY_DIR) + "/tools/picc";
  ASSERT_TRUE(fs::exists(picc)) << "build the picc target first";
  const std::string quiet = " 2>/dev/null";
  const std::string out = (dir_ / "out.png").string();
  // Each entry is the rest of a command line. The Write calls run while the array is being built,
  // so the source files exist before the loop starts the tool.
  const std::string cases[] = {
      "",                                                            // no arguments
      " --palette " + kPalettePath + " " + (dir_ / "none.svg").string() + " " + out,
      " --palette /nonexistent.txt " + Write("ok.svg", "<svg/>") + " " + out,
      " --palette " + kPalettePath + " --allow 999 " + Write("ok2.svg", "<svg/>") + " " + out,
      " --palette " + kPalettePath + " " + Write("bad.svg", "<svg><!-- picc: allow x --></svg>") + " " + out,
      " --palette " + kPalettePath + " " + Write("pic.gif", "GIF89a") + " " + out,
  };
  for (const std::string& args : cases) {
    // A non-zero result would also come from a tool that could not run at all. The exists check
    // above and the successful run below rule that out as the reason for these failures.
    int rc = std::system((picc + args + quiet).c_str());
    EXPECT_NE(rc, 0) << args;
  }
  // An SVG without any shapes is valid input, so the tool must exit with 0 and leave a readable
  // indexed PNG.
  const std::string good = " --palette " + kPalettePath + " " +
      Write("good.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 320 200'/>") + " " + out;
  EXPECT_EQ(std::system((picc + good + quiet).c_str()), 0);
  EXPECT_TRUE(picc::ReadIndexedPng(out).ok());
}

// ---------------------------------------------------------------------------------------
// The hub's pictures as built: guards against art that hides the programs' texts, buttons
// whose pressed picture does not fit the normal one, and items outside their pockets.

namespace hub {

// Both edges belong to the box, so its width is right - left + 1: {35, 184, 148, 192} is 114 by 9
// pixels.
struct Box {
  int left, top, right, bottom;  // inclusive, in pixels
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Reads each built picture once and shares it between tests. References into a std::map survive
// later insertions, so a caller can hold two pictures at the same time.
const picc::IndexedImage& Built(const std::string& name) {
  static std::map<std::string, picc::IndexedImage> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  const std::string path =
      std::string(ORVANE_BINARY_DIR) + "/assets/pictures/hub/" + name + ".png";
  picc::Result<picc::IndexedImage> image = picc::ReadIndexedPng(path);
  if (!image.ok()) {
    ADD_FAILURE() << image.error() << " (build the pictures target first)";
    // The empty image is cached too, so a failed read is reported once. Callers must therefore
    // check the pixels or the size before using At().
    return cache[name] = picc::IndexedImage{};
  }
  return cache[name] = image.value();
}

// Pixels are stored row by row. There is no range check, so callers must keep x and y inside the
// picture.
uint8_t At(const picc::IndexedImage& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y * image.width + x)];
}

// Each name here needs both an SVG in the source tree and a PNG of the same name in the build
// tree.
const char* const kHubPictures[] = {"Daten060", "Daten061", "Daten062", "Daten063", "Daten064",
                                    "Daten065", "Daten066", "Daten122", "Daten150", "Daten151",
                                    "Daten152", "danger"};

TEST(HubPictures, CarryTheMasterPaletteAndOnlyTheReservedEntriesTheyAskFor) {
  const picc::IndexSet reserved = picc::ReservedIndices();
  for (const char* name : kHubPictures) {
    const picc::IndexedImage& image = Built(name);
    ASSERT_EQ(image.width, 320) << name;
    ASSERT_EQ(image.height, 200) << name;
    ASSERT_EQ(image.palette.size(), 256u) << name;
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(image.palette[i], Master().colours[i]) << name;

    // The permissions are read from the SVG source while the pixels come from the built PNG. A
    // reserved entry let in by the tool's --allow option alone would therefore fail here.
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/assets/pictures/hub/" + name + ".svg");
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    picc::Result<picc::IndexSet> allowed = picc::AllowFromSvgComments(svg);
    ASSERT_TRUE(allowed.ok()) << name;
    for (uint8_t v : image.pixels) {
      if (reserved[v]) {
        ASSERT_TRUE(allowed.value()[v]) << name << " uses reserved " << int(v);
      }
    }
  }
}

// Two failures are looked for: a changed pixel outside all buttons, which stops the test at once,
// and a button that changes too little to look pressed, which is counted over the whole picture.
TEST(HubPictures, PressedPicturesDifferOnlyInsideTheirButtons) {
  struct Pair {
    const char* normal;
    const char* pressed;
    std::vector<Box> buttons;
  } pairs[] = {
      {"Daten062", "Daten061", {{35, 184, 148, 192}}},
      {"Daten063", "Daten152", {{12, 168, 110, 181}, {110, 168, 210, 181}, {210, 168, 306, 181}}},
      {"Daten065", "Daten066", {{68, 111, 134, 132}, {188, 111, 254, 132}}},
  };
  for (const Pair& p : pairs) {
    const picc::IndexedImage& a = Built(p.normal);
    const picc::IndexedImage& b = Built(p.pressed);
    ASSERT_FALSE(a.pixels.empty());
    ASSERT_FALSE(b.pixels.empty());
    std::vector<int> changed(p.buttons.size(), 0);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (At(a, x, y) == At(b, x, y)) continue;
        bool inside = false;
        // The loop does not stop at the first hit. The buttons of Daten063 share the columns 110
        // and 210, and a changed pixel there counts for both neighbours.
        for (size_t k = 0; k < p.buttons.size(); ++k) {
          if (p.buttons[k].Contains(x, y)) {
            inside = true;
            ++changed[k];
          }
        }
        ASSERT_TRUE(inside) << p.pressed << " differs from " << p.normal << " at " << x << "," << y;
      }
    }
    for (size_t k = 0; k < p.buttons.size(); ++k) {
      const Box& box = p.buttons[k];
      // For the 114 by 9 button the area is 1026, and a quarter of it rounds down to 256, so at
      // least 257 pixels must change.
      const int area = (box.right - box.left + 1) * (box.bottom - box.top + 1);
      EXPECT_GT(changed[k], area / 4) << p.pressed << " button " << k << " hardly changes";
    }
  }
}

TEST(HubPictures, AreasTheProgramsPrintOnAreAsTheyExpect) {
  struct Area {
    const char* picture;
    Box box;
    int index;  // every pixel is this entry
  } flat[] = {
      {"Daten060", {0, 160, 319, 199}, 0},   // map bar
      {"Daten064", {0, 160, 319, 199}, 0},   // map bar printed over the arrival
      {"Daten065", {42, 22, 280, 100}, 130}, // question box, cleared in 130
      {"Daten066", {42, 22, 280, 100}, 130},
      {"Daten122", {40, 32, 279, 135}, 0},   // text band of the message box
      {"Daten150", {72, 123, 219, 133}, 6},  // item name box
      {"Daten151", {72, 123, 219, 133}, 6},
  };
  for (const Area& a : flat) {
    const picc::IndexedImage& image = Built(a.picture);
    // A picture that could not be read has no pixels, and At() would read past the end of the
    // vector.
    ASSERT_FALSE(image.pixels.empty());
    for (int y = a.box.top; y <= a.box.bottom; ++y) {
      for (int x = a.box.left; x <= a.box.right; ++x) {
        ASSERT_EQ(At(image, x, y), a.index) << a.picture << " at " << x << "," << y;
      }
    }
  }
  // The menu's sound messages are white glyphs without a background: every pixel under
  // them must be dark enough for colour 15.
  const picc::IndexedImage& menu = Built("Daten063");
  ASSERT_FALSE(menu.pixels.empty());
  // The boxes are sized in 8-pixel character cells starting at x 25: 32 cells end at x 280 and 26
  // cells at x 232. Both are 8 rows high.
  for (const Box& line : {Box{25, 58, 25 + 32 * 8 - 1, 65}, Box{25, 76, 25 + 26 * 8 - 1, 83}}) {
    for (int y = line.top; y <= line.bottom; ++y) {
      for (int x = line.left; x <= line.right; ++x) {
        ASSERT_GE(Contrast(Entry(15), Entry(At(menu, x, y))), 4.5) << x << "," << y;
      }
    }
  }
}

TEST(HubPictures, EveryItemSitsInItsPocket) {
  // Each pair holds the first and last pixel of a window, both inclusive. Six columns by three
  // rows give 18 pockets, with gaps between them that belong to the panel.
  const int columns[][2] = {{74, 100}, {105, 130}, {135, 160}, {165, 190}, {195, 220}, {230, 250}};
  const int rows[][2] = {{46, 66}, {71, 90}, {95, 113}};
  const picc::IndexedImage& panel = Built("Daten150");
  const picc::IndexedImage& items = Built("Daten151");
  ASSERT_FALSE(panel.pixels.empty());
  ASSERT_FALSE(items.pixels.empty());
  for (int c = 0; c < 6; ++c) {
    for (int r = 0; r < 3; ++r) {
      // A pixel counts as drawn when the item sheet differs from the empty panel at the same
      // place, so item pixels that happen to match the panel are not counted.
      int drawn = 0, area = 0;
      for (int y = rows[r][0]; y <= rows[r][1]; ++y) {
        for (int x = columns[c][0]; x <= columns[c][1]; ++x) {
          ++area;
          if (At(panel, x, y) != At(items, x, y)) ++drawn;
        }
      }
      // The first pocket is 27 by 21, or 567 pixels; a sixth rounds down to 94, so at least 95
      // must differ.
      EXPECT_GT(drawn, area / 6) << "pocket " << c + 1 << "," << r + 1 << " looks empty";
    }
  }
  // Outside the pockets the sheet is the panel, so an item drawn over the edge of its window
  // would be cut off on the screen.
  int outside = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool in_window = false;
      for (auto& col : columns) {
        for (auto& row : rows) {
          if (x >= col[0] && x <= col[1] && y >= row[0] && y <= row[1]) in_window = true;
        }
      }
      if (!in_window && At(panel, x, y) != At(items, x, y)) ++outside;
    }
  }
  // The count covers the whole picture, not one pocket: up to 39 stray pixels in total are
  // tolerated.
  EXPECT_LT(outside, 40) << "item pixels outside the pocket windows";
}

}  // namespace hub

}  // namespace
