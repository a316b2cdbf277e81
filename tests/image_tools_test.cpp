// The picture tools as the build uses them: kavenc then kav2png gives back the source picture
// pixel for pixel; --palette maps any RGB picture to the nearest colours; damaged input gets
// a clear message and a non-zero exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "image/buffer_output.h"
#include "png/png_io.h"

namespace {

namespace fs = std::filesystem;

// The trailing slash matters, as the tests append a tool's bare name to this.
const std::string kTools = std::string(ORVANE_BINARY_DIR) + "/tools/";

// `status` is what pclose returns, not the plain exit code: 0 means a normal exit with 0, and -1
// means that the shell could not be started.
struct Ran {
  int status;
  std::string output;
};

// Runs the command through the shell with stderr merged into stdout, so a tool's message is found
// whichever stream it uses. Nothing is quoted here, so paths in the command must be free of blanks
// and shell characters.
Ran Shell(const std::string& command) {
  Ran r{0, ""};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) r.output += buf;
  r.status = p ? pclose(p) : -1;
  return r;
}

// Each test works in a directory named after its process id, so test processes running side by
// side do not overwrite each other's files. It is emptied first, in case an earlier process with
// the same id left one behind.
class ImageTools : public testing::Test {
 protected:
  ImageTools() : dir_(fs::path(ORVANE_BINARY_DIR) / ("image_tools_test-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ImageTools() override { fs::remove_all(dir_); }
  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// The same seed gives the same palette on every run. Colours may repeat, so a pixel's index cannot
// be told from its colour.
std::vector<std::array<uint8_t, 3>> RandomPalette(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::array<uint8_t, 3>> pal(n);
  for (auto& c : pal) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  return pal;
}

// Guards the round trip the game's pictures take: palette PNG -> kavenc -> kav2png is the
// picture itself, in every size the tools promise, interlaced or not.
TEST_F(ImageTools, EncodeThenShowIsTheSourcePicture) {
  // The small cases are edge cases: 7x5 interlaced stores its rows in the order 0, 4, 2, 1, 3,
  // 33x1 has a single row, and 200 colours do not fill a power of two.
  struct Case {
    int w, h;
    size_t colours;
    bool interlace;
  } cases[] = {{320, 200, 256, false}, {320, 200, 256, true}, {1024, 768, 256, false},
               {7, 5, 2, true},        {33, 1, 16, false},    {1536, 3, 200, false}};
  uint32_t seed = 1;
  for (const Case& c : cases) {
    std::mt19937 rng(++seed);
    const auto pal = RandomPalette(c.colours, seed);
    std::vector<uint8_t> px(size_t(c.w) * size_t(c.h));
    // Mixes short runs with noise: pixels 9 to 13 all get 9 / 7 = 1, while 14 to 17 are random.
    // The remainder keeps every index inside the palette.
    for (size_t i = 0; i < px.size(); ++i)
      px[i] = uint8_t((i % 9 < 5 ? i / 7 : rng()) % c.colours);
    ASSERT_EQ(png::WritePngIndexed(At("src.png"), c.w, c.h, px, pal), "");
    const std::string flags = c.interlace ? " --interlace " : " ";
    ASSERT_EQ(Shell(kTools + "kavenc" + flags + At("src.png") + " " + At("pic.kav")).status, 0);
    std::ifstream kav(At("pic.kav"), std::ios::binary);
    char sig[3] = {};
    kav.read(sig, 3);
    EXPECT_EQ(std::string(sig, 3), "KAV");
    ASSERT_EQ(Shell(kTools + "kav2png " + At("pic.kav") + " " + At("out.png")).status, 0);
    png::PngPicture out;
    ASSERT_EQ(png::ReadPng(At("out.png"), out), "");
    // The output is RGB, so pixel i is compared as three bytes from 3 * i with the colour its
    // index stood for.
    ASSERT_FALSE(out.indexed);
    ASSERT_EQ(out.width, c.w);
    ASSERT_EQ(out.height, c.h);
    for (size_t i = 0; i < px.size(); ++i)
      for (size_t k = 0; k < 3; ++k)
        ASSERT_EQ(out.pixels[3 * i + k], pal[px[i]][k]) << c.w << "x" << c.h << " pixel " << i;
    // The pixels come out the same with or without interlacing, so only this report shows that the
    // flag reached the file.
    const Ran info = Shell(kTools + "kavinfo " + At("pic.kav"));
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.output.find(c.interlace ? "interlaced" : "rows in order"), std::string::npos);
  }
}

// Guards --palette: every pixel of an RGB picture becomes the palette's nearest colour, with
// the palette given as the game's text file or as a picture of its colours.
TEST_F(ImageTools, PaletteMapsToTheNearestColour) {
  const std::vector<std::array<uint8_t, 3>> pal = {
      {0, 0, 0}, {255, 255, 255}, {200, 30, 30}, {30, 200, 30}, {30, 30, 200}};
  {
    // The block closes the stream, so the text is on disk before kavenc reads it.
    std::ofstream txt(At("pal.txt"));
    txt << "# index R G B, then a note\n";
    for (size_t i = 0; i < pal.size(); ++i)
      txt << i << " " << int(pal[i][0]) << " " << int(pal[i][1]) << " " << int(pal[i][2])
          << "  # colour " << i << "\n";
  }
  // One pixel for each colour, in palette order, because the expected indices below rely on that
  // order.
  std::vector<uint8_t> pal_pixels;
  for (const auto& c : pal) pal_pixels.insert(pal_pixels.end(), c.begin(), c.end());
  ASSERT_EQ(png::WritePngRgb(At("pal.png"), int(pal.size()), 1, pal_pixels), "");

  const int w = 16, h = 16;
  std::vector<uint8_t> rgb(size_t(w * h) * 3);
  std::vector<uint8_t> want(size_t(w * h));
  std::mt19937 rng(5);
  // Each channel moves by at most 20, a squared distance of at most 1200. The two closest palette
  // colours, black and (200, 30, 30), are 41800 apart, so the colour picked stays the nearest one.
  for (size_t i = 0; i < want.size(); ++i) {
    want[i] = uint8_t(rng() % pal.size());
    for (size_t k = 0; k < 3; ++k)
      rgb[3 * i + k] = uint8_t(std::clamp(int(pal[want[i]][k]) + int(rng() % 41) - 20, 0, 255));
  }
  ASSERT_EQ(png::WritePngRgb(At("rgb.png"), w, h, rgb), "");
  for (const char* palette : {"pal.txt", "pal.png"}) {
    ASSERT_EQ(Shell(kTools + "kavenc --palette " + At(palette) + " " + At("rgb.png") + " " +
                  At("mapped.kav")).status,
              0)
        << palette;
    // Decoded in the test itself, since the indices are compared here and kav2png's RGB output
    // would not show them.
    std::vector<uint8_t> file, work(image::kWorkUsedBytes);
    ASSERT_TRUE(image::ReadWholeFile(At("mapped.kav"), file));
    image::ImageBuffer picture;
    ASSERT_EQ(image::DecodeToBuffer(file, work, picture), 0);
    EXPECT_EQ(picture.pixels, want) << palette;
    EXPECT_EQ(picture.colour_count, 8);  // 5 colours in a table of a power of two
    // Red of entry 2, at byte 6 of the triples: the palette keeps its order and its 8-bit values.
    EXPECT_EQ(picture.palette[3 * 2], 200);
  }
}

// Guards the tools' answers to bad input: a message that names the trouble, a non-zero exit,
// no crash.
TEST_F(ImageTools, BadInputIsReported) {
  // An RGB picture has no palette of its own, so without the option kavenc has to refuse it and
  // name what is needed.
  ASSERT_EQ(png::WritePngRgb(At("rgb.png"), 2, 2, std::vector<uint8_t>(12, 9)), "");
  Ran r = Shell(kTools + "kavenc " + At("rgb.png") + " " + At("x.kav"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("--palette"), std::string::npos) << r.output;
  r = Shell(kTools + "kavenc " + At("missing.png") + " " + At("x.kav"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("missing.png"), std::string::npos) << r.output;

  ASSERT_EQ(png::WritePngIndexed(At("src.png"), 40, 30, std::vector<uint8_t>(1200, 3),
                                   RandomPalette(4, 9)),
            "");
  ASSERT_EQ(Shell(kTools + "kavenc " + At("src.png") + " " + At("ok.kav")).status, 0);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(image::ReadWholeFile(At("ok.kav"), bytes));
  struct Damage {
    const char* name;
    size_t keep;  // bytes kept from the start
    const char* text;
  } damages[] = {{"cut.kav", bytes.size() / 2, "End of file before GIF terminator."},
                 {"sig.kav", 0, "Not a GIF file."},
                 {"empty.kav", 0, "End of file before GIF terminator."}};
  for (const Damage& d : damages) {
    std::vector<uint8_t> file(bytes.begin(), bytes.begin() + long(d.keep));
    // This case ignores `keep`: it takes the whole file and changes only the first byte, so that
    // the signature alone is wrong.
    if (std::string(d.name) == "sig.kav") {
      file = bytes;
      file[0] = 'G';
    }
    // The temporary stream is closed at the end of this statement, before kav2png opens the file.
    std::ofstream(At(d.name), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    r = Shell(kTools + "kav2png " + At(d.name) + " " + At("out.png"));
    EXPECT_NE(r.status, 0) << d.name;
    EXPECT_NE(r.output.find(d.text), std::string::npos) << d.name << ": " << r.output;
  }
  r = Shell(kTools + "kav2png " + At("nothing.kav") + " " + At("out.png"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("cannot read"), std::string::npos) << r.output;
}

}  // namespace
