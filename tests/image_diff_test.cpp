// Our decoder against giflib's, on pictures that encoders no one here wrote produced: giflib
// itself, ImageMagick's convert, PIL and ffmpeg; random and real pictures, interlaced and not,
// 1 to 8 bits a pixel, with the signature changed to "KAV". Pixel for pixel, in full-picture
// windows and in clipped windows with offsets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "image/buffer_output.h"
#include "image/decoder_core.h"
#include "png/png_io.h"
#include "tests/support/image_gif.h"

namespace {

namespace fs = std::filesystem;
using image_test::AsKav;
using image_test::GifDecode;
using image_test::GifPicture;

// The part of the name before the first '-' is the encoder, which the whole-picture test collects
// to check that all four took part. The bytes keep their GIF signature, because giflib decodes
// them as they are and our decoder gets them through AsKav.
struct Sample {
  std::string name;
  std::vector<uint8_t> gif;
};

// Without the fixed path the bare name is returned, and the shell that Run starts looks it up in
// PATH.
const char* Tool(const char* debian_path, const char* name) {
  return fs::exists(debian_path) ? debian_path : name;
}

// True only for exit status 0. A tool that is not installed also gives false, since the shell
// itself then exits with an error. The tool's own messages are discarded.
bool Run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::vector<uint8_t> bytes;
  image::ReadWholeFile(path.string(), bytes);
  return bytes;
}

// Test pictures of three kinds: noise (the table fills and clears), smooth (long strings,
// codes equal to the next free code), stripes (runs that cross rows).
std::vector<uint8_t> Pattern(int kind, int w, int h, int bits, uint32_t seed) {
  // Pixels lie row by row without padding, and each value is below 1 << bits, so it has an entry
  // in a Palette of the same depth. The seed matters for kind 0 only.
  std::vector<uint8_t> p(size_t(w) * size_t(h));
  std::mt19937 rng(seed);
  const int n = 1 << bits;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int v;
      if (kind == 0) v = int(rng() % uint32_t(n));
      else if (kind == 1) v = (x / 3 + y / 5 + (x * y) / 97) % n;
      else v = ((x + 2 * y) / 7) % n;
      p[size_t(y) * size_t(w) + size_t(x)] = uint8_t(v);
    }
  }
  return p;
}

std::vector<std::array<uint8_t, 3>> Palette(int bits, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::array<uint8_t, 3>> pal(size_t(1) << bits);
  // The values in a braced list are evaluated left to right, so a seed gives the same red, green
  // and blue everywhere.
  for (auto& c : pal) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  return pal;
}

// Failures are recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. A missing tool therefore fails the test, but the other encoders' samples are still made.
std::vector<Sample> MakeSamples() {
  std::vector<Sample> samples;
  // One folder per test process: ctest runs the tests of this file side by side.
  const fs::path dir = fs::path(ORVANE_BINARY_DIR) / ("image_diff-" + std::to_string(getpid()));
  // Process ids are reused, so a folder left by an earlier run that did not finish may carry this
  // name.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string convert = Tool("/usr/bin/convert", "convert");
  const std::string python = Tool("/usr/bin/python3", "python3");
  const std::string ffmpeg = Tool("/usr/bin/ffmpeg", "ffmpeg");

  // giflib, in this process.
  uint32_t seed = 7;
  for (int bits = 1; bits <= 8; ++bits) {
    for (int kind = 0; kind < 3; ++kind) {
      for (bool laced : {false, true}) {
        const int w = kind == 2 ? 320 : 37 + bits, h = kind == 2 ? 200 : 23;
        // Raised before use, so each picture has its own noise and colours, and they are the same
        // in every run.
        ++seed;
        samples.push_back({"giflib-" + std::to_string(bits) + "bit-k" + std::to_string(kind) +
                               (laced ? "-i" : ""),
                           image_test::GifEncode(w, h, Pattern(kind, w, h, bits, seed), Palette(bits, seed),
                                                 bits, laced)});
      }
    }
  }
  // Interlacing draws rows from 0, 4, 2 and 1 in steps of 8, 8, 4 and 2. Heights below 5 leave at
  // least one pass empty, and height 9 is the first where the opening pass has a second row, row
  // 8.
  for (int h = 1; h <= 9; ++h, ++seed)
    samples.push_back({"giflib-h" + std::to_string(h) + "-i",
                       image_test::GifEncode(5, h, Pattern(0, 5, h, 4, seed), Palette(4, seed), 4, true)});
  for (int kind : {0, 1}) {
    ++seed;
    samples.push_back({"giflib-1024x768-k" + std::to_string(kind),
                       image_test::GifEncode(1024, 768, Pattern(kind, 1024, 768, 8, seed),
                                             Palette(8, seed), 8, kind == 1)});
  }

  // Palette PNGs for the other encoders.
  std::vector<std::string> sources;
  for (int bits : {1, 2, 3, 4, 8}) {
    for (int kind = 0; kind < 3; ++kind) {
      const fs::path png = dir / ("src-" + std::to_string(bits) + "-" + std::to_string(kind) + ".png");
      const int w = 97, h = 61;
      ++seed;
      EXPECT_EQ(png::WritePngIndexed(png.string(), w, h, Pattern(kind, w, h, bits, seed),
                                       Palette(bits, seed)),
                "");
      sources.push_back(png.string());
    }
  }
  // Real pictures, ImageMagick's own.
  const char* real[] = {"rose:", "logo:", "wizard:", "granite:", "netscape:"};
  std::vector<std::string> real_png;
  for (const char* r : real) {
    // Drops the colon that marks a built-in picture: "rose:" becomes rose.png.
    const fs::path png = dir / (std::string(r, std::strlen(r) - 1) + ".png");
    EXPECT_TRUE(Run(convert + " " + r + " " + png.string())) << "convert " << r;
    real_png.push_back(png.string());
  }

  // ImageMagick.
  auto add_file = [&](const std::string& name, const fs::path& path) {
    std::vector<uint8_t> bytes = ReadFile(path);
    EXPECT_FALSE(bytes.empty()) << name << ": no file written";
    // A file that could not be read has been reported by now. Leaving it out keeps the comparisons
    // from failing on it again.
    if (!bytes.empty()) samples.push_back({name, bytes});
  };
  for (const std::string& src : sources) {
    for (bool laced : {false, true}) {
      const fs::path out = dir / (fs::path(src).stem().string() + (laced ? "-im-i.gif" : "-im.gif"));
      EXPECT_TRUE(Run(convert + " " + src + (laced ? " -interlace Line " : " ") + out.string()));
      add_file("imagemagick-" + out.stem().string(), out);
    }
  }
  for (const std::string& src : real_png) {
    // The number is an upper limit, so a picture may come out with fewer colours.
    for (int colours : {2, 16, 200}) {
      const bool laced = colours == 16;
      const fs::path out = dir / (fs::path(src).stem().string() + "-im" + std::to_string(colours) + ".gif");
      EXPECT_TRUE(Run(convert + " " + src + " -colors " + std::to_string(colours) +
                      (laced ? " -interlace Line " : " ") + out.string()));
      add_file("imagemagick-" + out.stem().string(), out);
    }
  }

  // PIL, one process for all.
  const fs::path jobs = dir / "pil-jobs.txt";
  std::vector<fs::path> pil_out;
  {
    // The stream lives in its own block so that it is flushed and closed before the script opens
    // the list. Each line holds source, target and 1 for interlaced or 0 for not.
    std::ofstream list(jobs);
    for (const std::string& src : sources) {
      for (bool laced : {false, true}) {
        const fs::path out = dir / (fs::path(src).stem().string() + (laced ? "-pil-i.gif" : "-pil.gif"));
        list << src << " " << out.string() << " " << (laced ? 1 : 0) << "\n";
        pil_out.push_back(out);
      }
    }
  }
  EXPECT_TRUE(Run(python + " " + ORVANE_SOURCE_DIR "/tests/support/image_pil_gifs.py " + jobs.string()))
      << "python3 with PIL (python3-pil)";
  for (const fs::path& out : pil_out) add_file("pil-" + out.stem().string(), out);

  // ffmpeg, with the pixel formats that get a global colour table.
  for (const std::string& src : real_png) {
    for (const char* format : {"rgb8", "bgr8", "gray", "rgb4_byte"}) {
      const fs::path out = dir / (fs::path(src).stem().string() + "-ff-" + format + ".gif");
      EXPECT_TRUE(Run(ffmpeg + " -v error -y -i " + src + " -frames:v 1 -pix_fmt " + format + " " +
                      out.string()));
      add_file("ffmpeg-" + out.stem().string(), out);
    }
  }
  // The samples are in memory by now, so the comparisons need no files.
  fs::remove_all(dir);
  return samples;
}

const std::vector<Sample>& Samples() {
  // Built on the first call and kept for the life of the process, so failures while making samples
  // count against the test that asks first.
  static const std::vector<Sample> samples = MakeSamples();
  return samples;
}

TEST(ImageDiff, SameAsGiflibWholePicture) {
  int count = 0, interlaced = 0;
  std::set<std::string> encoders;
  std::set<int> depths;
  for (const Sample& s : Samples()) {
    const GifPicture ref = GifDecode(s.gif);
    ASSERT_EQ(ref.error, "") << s.name;
    std::vector<uint8_t> work(image::kWorkUsedBytes);
    image::ImageBuffer ours;
    ASSERT_EQ(image::DecodeToBuffer(AsKav(s.gif), work, ours), 0) << s.name;
    ASSERT_EQ(ours.width, ref.width) << s.name;
    ASSERT_EQ(ours.height, ref.height) << s.name;
    ASSERT_EQ(ours.pixels, ref.pixels) << s.name;
    ASSERT_EQ(ours.colour_count, int(ref.palette.size() / 3)) << s.name;
    // Compares as many bytes as giflib's palette has, so ours may be longer but must not be
    // shorter.
    ASSERT_TRUE(std::equal(ref.palette.begin(), ref.palette.end(), ours.palette.begin())) << s.name;
    ++count;
    interlaced += ref.interlaced;
    encoders.insert(s.name.substr(0, s.name.find('-')));
    // Byte 10 follows the six signature bytes and the screen's width and height. Its low three
    // bits hold the colour table's depth less one: 3 means 4 bits, or 16 entries.
    depths.insert((s.gif[10] & 7) + 1);
  }
  std::cout << "[ differential ] " << count << " pictures (" << interlaced
            << " interlaced) from " << encoders.size() << " encoders, identical to giflib\n";
  RecordProperty("pictures", count);
  EXPECT_EQ(encoders.size(), 4u);
  EXPECT_EQ(depths.size(), 8u) << "1 to 8 bits a pixel";
  // With every tool working there are 154: 59 from giflib, 45 from ImageMagick, 30 from PIL and 20
  // from ffmpeg.
  EXPECT_GE(count, 100);
}

// The window cuts the picture and the offsets move it; every pixel of the screen is either
// giflib's pixel at the moved place or untouched.
TEST(ImageDiff, SameAsGiflibInClippedWindows) {
  constexpr uint8_t kUntouched = 0xA5;
  // Row does no clipping of its own. It relies on the decoder to keep rows inside the window, and
  // w and px must be set before decoding starts.
  struct Screen final : image::ImageOutput {
    int w = 0;
    std::vector<uint8_t> px;
    void ColourCount(int16_t) override {}
    void ColourTable(const uint8_t*, int) override {}
    int16_t LoadPalette(uint8_t*, int) override { return 0; }
    void Row(int y, int x, const uint8_t* p, int n) override {
      std::memcpy(&px[size_t(y) * size_t(w) + size_t(x)], p, size_t(n));
    }
  };
  // All samples draw from this one generator, so adding or losing a sample changes the windows of
  // those after it.
  std::mt19937 rng(2024);
  int windows = 0;
  for (const Sample& s : Samples()) {
    const GifPicture ref = GifDecode(s.gif);
    ASSERT_EQ(ref.error, "") << s.name;
    const std::vector<uint8_t> kav = AsKav(s.gif);
    for (int round = 0; round < 3; ++round) {
      // Both ends are included: pick(-10, 5) has 16 possible results.
      auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
      const int max_x = pick(0, ref.left + ref.width + 20), max_y = pick(0, ref.top + ref.height + 20);
      // The corners may lie off the screen and come in either order, so ClipWindow has to sort
      // them as well as cut them.
      const int x1 = pick(-10, max_x + 5), x2 = pick(-10, max_x + 5);
      const int y1 = pick(-10, max_y + 5), y2 = pick(-10, max_y + 5);
      const int xo = pick(-ref.width / 2, ref.width / 2), yo = pick(-ref.height / 2, ref.height / 2);
      auto window = image::ClipWindow(x1, y1, x2, y2, max_x, max_y);
      // The window missed the screen entirely, so there is nothing to draw. Such rounds are not
      // counted, which is why the final check asks for a minimum.
      if (!window) continue;
      Screen screen;
      screen.w = max_x + 1;
      screen.px.assign(size_t(max_x + 1) * size_t(max_y + 1), kUntouched);
      image::CoreSetup setup;
      setup.window = *window;
      setup.x_offset = xo;
      setup.y_offset = yo;
      std::vector<uint8_t> work(image::kWorkUsedBytes);
      image::MemorySource source(kav, work);
      ASSERT_EQ(image::DecodeStream(work, source, screen, setup), 0) << s.name;
      for (int y = 0; y <= max_y; ++y) {
        for (int x = 0; x <= max_x; ++x) {
          // Goes back from screen to picture: with offset 5 and left 2, screen column 12 must show
          // picture column 5.
          const int px = x - xo - ref.left, py = y - yo - ref.top;
          const bool shown = x >= window->x1 && x <= window->x2 && y >= window->y1 &&
                             y <= window->y2 && px >= 0 && px < ref.width && py >= 0 &&
                             py < ref.height;
          const uint8_t want = shown ? ref.pixels[size_t(py) * size_t(ref.width) + size_t(px)] : kUntouched;
          ASSERT_EQ(screen.px[size_t(y) * size_t(max_x + 1) + size_t(x)], want)
              << s.name << " at " << x << "," << y << " window " << window->x1 << ","
              << window->y1 << "-" << window->x2 << "," << window->y2 << " offsets " << xo << ","
              << yo;
        }
      }
      ++windows;
    }
  }
  EXPECT_GE(windows, 200);
}

}  // namespace
