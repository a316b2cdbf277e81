// Picture decoding speed: our decoder core against giflib's DGifSlurp and stb_image's GIF
// loader on the same files, in one run. The sets: the game's own pictures, dithered photos,
// plasma and noise at 1024x768 and 1536x2048, 1-bit and 4-bit line art. The three decoders
// take turns within every round (the order turning round by round), so a busy machine slows
// all of them alike; each figure is the median of the rounds with their lowest and highest,
// and each ratio is taken round by round before its median. Before any timing our pixels are
// checked against giflib's, picture by picture.
//
//   decode_bench [--quick] [--rounds N] [--game-dir DIR]
#include <gif_lib.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "image/buffer_output.h"
#include "tests/support/image_gif.h"

namespace {

// Both buffers hold the same picture and differ in the first three bytes alone, so the decoders
// face the same data. pixels stays 0 for game files until Check fills it in.
struct File {
  std::vector<uint8_t> gif;  // "GIF" signature, for giflib and stb_image
  std::vector<uint8_t> kav;  // the same bytes with "KAV", for ours
  size_t pixels = 0;
};

// pixels and pixels_a_code are 0 until Check has run; the table in main prints the second.
struct Set {
  std::string name;
  std::vector<File> files;
  size_t pixels = 0;
  double pixels_a_code = 0;
};

using Palette = std::vector<std::array<uint8_t, 3>>;

// Smooth value noise of several octaves, 0..1, the largest feature `scale` pixels wide.
class ValueNoise {
 public:
  // The grid is filled from the seed alone, so equal seeds give equal noise. Values run from 0 to
  // 1 inclusive.
  explicit ValueNoise(uint32_t seed) {
    std::mt19937 rng(seed);
    for (float& v : grid_) v = float(rng() % 65536) / 65535.0f;
  }
  // Each octave halves both weight and feature size. Dividing by the summed weights keeps the
  // result in 0..1: three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, or
  // this divides 0 by 0.
  float operator()(float x, float y, float scale, int octaves) const {
    float sum = 0, amp = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
      sum += amp * Smooth(x / scale, y / scale, o);
      total += amp;
      amp *= 0.5f;
      scale *= 0.5f;
    }
    return sum / total;
  }

 private:
  static constexpr int kSide = 256;
  // The mask wraps coordinates round the grid, which works because kSide is a power of two: x =
  // 250 in octave 1 gives 321 & 255 = 65. The shift per octave keeps the octaves from stacking the
  // same grid values on each other.
  float At(int x, int y, int o) const {
    return grid_[size_t((x + 71 * o) & (kSide - 1)) * kSide + size_t((y + 37 * o) & (kSide - 1))];
  }
  float Smooth(float x, float y, int o) const {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    // Easing the fraction makes the slope zero at grid points, so cell borders leave no creases:
    // 0.25 becomes 0.0625 * 2.5 = 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = At(ix, iy, o) + (At(ix + 1, iy, o) - At(ix, iy, o)) * fx;
    const float b = At(ix, iy + 1, o) + (At(ix + 1, iy + 1, o) - At(ix, iy + 1, o)) * fx;
    return a + (b - a) * fy;
  }
  std::vector<float> grid_ = std::vector<float>(kSide * kSide);
};

// A photograph as a GIF encoder leaves it: a landscape (sky with clouds, a textured field, a
// house) with sensor grain, reduced to 8x8x4 levels of red, green and blue with
// Floyd-Steinberg dithering. Such pictures give about two pixels a code.
std::vector<uint8_t> Photo(int w, int h, uint32_t seed, Palette& pal) {
  pal.assign(256, {0, 0, 0});
  // The index r * 32 + g * 4 + b must match the packing at the end of the dithering loop. The last
  // one, 7 * 32 + 7 * 4 + 3 = 255, is white.
  for (int r = 0; r < 8; ++r)
    for (int g = 0; g < 8; ++g)
      for (int b = 0; b < 4; ++b)
        pal[size_t(r * 32 + g * 4 + b)] = {uint8_t(r * 255 / 7), uint8_t(g * 255 / 7),
                                           uint8_t(b * 85)};
  const ValueNoise noise(seed);
  std::mt19937 rng(seed);
  // The standard leaves this distribution's algorithm to the library, so the grain can differ
  // between standard libraries even with the same seed.
  std::normal_distribution<float> grain(0, 20);
  // The picture is drawn whole in floats first, because dithering pushes error into the row below,
  // which must already hold its colours.
  std::vector<float> rgb(size_t(w) * size_t(h) * 3);
  // Feature sizes are given for a width of 1024 and scale with it: 1.5 at 1536.
  const float s = float(w) / 1024;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float fx = float(x), fy = float(y);
      // The horizon depends on the column alone and lies between 0.45 and 0.57 of the height, so
      // neither division by a distance to it meets zero.
      const float horizon = h * (0.45f + 0.12f * noise(fx, 0, 300 * s, 3));
      float r, g, b;
      if (fy < horizon) {  // sky with clouds
        const float t = fy / horizon, cloud = noise(fx, fy * 2, 180 * s, 5);
        r = 90 + 80 * t;
        g = 140 + 60 * t;
        b = 230 - 20 * t;
        // Only noise above 0.55 makes cloud. The factor tops out at 0.45 * 2.2 = 0.99, so the
        // blend towards 250 never overshoots.
        const float c = std::max(0.0f, cloud - 0.55f) * 2.2f;
        r += (250 - r) * c;
        g += (250 - g) * c;
        b += (250 - b) * c;
      } else {  // a field of grass and earth
        const float t = noise(fx, fy, 90 * s, 6), d = (fy - horizon) / (h - horizon);
        r = 60 + 90 * t + 40 * d;
        g = 100 + 80 * t - 20 * d;
        b = 30 + 40 * t;
      }
      // The house is drawn over sky or field alike; its brightness falls from 1 at the left edge
      // to 0.5 at the right.
      const float hx = fx - w * 0.62f, hy = fy - h * 0.5f;  // a house, lit from the left
      if (hx > 0 && hx < w * 0.16f && hy > 0 && hy < h * 0.14f) {
        const float lit = 1 - hx / (w * 0.16f) * 0.5f;
        r = 200 * lit;
        g = 180 * lit;
        b = 150 * lit;
      }
      float* px = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
      // Grain may carry a value outside 0..255; it is clamped only when dithered.
      px[0] = r + grain(rng);
      px[1] = g + grain(rng);
      px[2] = b + grain(rng);
    }
  }
  std::vector<uint8_t> out(size_t(w) * size_t(h));
  const int levels[3] = {8, 8, 4};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float* px = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
      int q[3];
      for (int c = 0; c < 3; ++c) {
        // Clamping after the neighbours' error has arrived keeps q within its levels and stops
        // error from piling up in saturated areas.
        const float v = std::clamp(px[c], 0.0f, 255.0f);
        q[c] = int(std::lround(v * float(levels[c] - 1) / 255));
        // Red 100 is level round(2.75) = 3, which shows as 109.3, so the error is -9.3 and the
        // pixel to the right gets -4.1. The four shares add up to 16/16; those that would fall
        // outside the picture are dropped.
        const float err = v - float(q[c]) * 255 / float(levels[c] - 1);
        // px[3 + c] is the same channel one pixel on. Without the test, the last column would leak
        // into the next row, and the last pixel would write past the end.
        if (x + 1 < w) px[3 + c] += err * 7 / 16;
        if (y + 1 < h) {
          float* below = px + size_t(w) * 3;
          if (x > 0) below[c - 3] += err * 3 / 16;
          below[c] += err * 5 / 16;
          if (x + 1 < w) below[c + 3] += err * 1 / 16;
        }
      }
      out[size_t(y) * size_t(w) + size_t(x)] = uint8_t(q[0] * 32 + q[1] * 4 + q[2]);
    }
  }
  return out;
}

// A plasma cloud: smooth fractal noise over a 256-colour ramp, no dithering.
std::vector<uint8_t> Plasma(int w, int h, uint32_t seed, Palette& pal) {
  pal.resize(256);
  // Blue wraps, running through its range three times: entry 100 gets 300 & 255 = 44.
  for (int i = 0; i < 256; ++i) pal[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
  const ValueNoise noise(seed);
  std::vector<uint8_t> out(size_t(w) * size_t(h));
  // Scaling by 767 runs the noise through the palette three times: 0.5 gives 383, which wraps to
  // index 127.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[size_t(y) * size_t(w) + size_t(x)] =
          uint8_t(int(noise(float(x), float(y), float(w) / 3, 7) * 767) & 0xFF);
  return out;
}

// Independent random indexes give LZW hardly any repeats to use, so this is the case with few
// pixels a code and the most codes to decode.
std::vector<uint8_t> Noise(int w, int h, uint32_t seed, Palette& pal) {
  std::mt19937 rng(seed);
  pal.resize(256);
  for (auto& c : pal) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  std::vector<uint8_t> out(size_t(w) * size_t(h));
  for (auto& v : out) v = uint8_t(rng());
  return out;
}

// Line art: outlines, lines and a few filled boxes on a white ground, in 2 or 16 colours.
std::vector<uint8_t> LineArt(int w, int h, int bits, uint32_t seed, Palette& pal) {
  std::mt19937 rng(seed);
  const int colours = 1 << bits;
  // Entry 0 is the white ground; the others keep every channel below 200, so shapes stand out from
  // it.
  pal.assign(size_t(colours), {255, 255, 255});
  for (int i = 1; i < colours; ++i)
    pal[size_t(i)] = {uint8_t(rng() % 200), uint8_t(rng() % 200), uint8_t(rng() % 200)};
  std::vector<uint8_t> out(size_t(w) * size_t(h), 0);
  auto plot = [&](int x, int y, int c) {
    // Shapes may start near an edge and run over it, so clipping here is what keeps the writes
    // inside the picture.
    if (x >= 0 && y >= 0 && x < w && y < h) out[size_t(y) * size_t(w) + size_t(x)] = uint8_t(c);
  };
  // With two colours the only ink is 1, and no random number is drawn for it; with sixteen it is 1
  // to 15.
  auto colour = [&] { return colours == 2 ? 1 : 1 + int(rng() % uint32_t(colours - 1)); };
  // 1024x768 gives 131 shapes: on average half lines, three eighths circles and one eighth boxes.
  const int shapes = w * h / 6000;
  for (int i = 0; i < shapes; ++i) {
    const int c = colour(), kind = int(rng() % 8);
    const int x0 = int(rng() % uint32_t(w)), y0 = int(rng() % uint32_t(h));
    if (kind < 4) {  // a line, one or two pixels thick
      const int x1 = x0 + int(rng() % 301) - 150, y1 = y0 + int(rng() % 301) - 150;
      // n is at least 1, so a line of zero length still divides safely. Steps are shorter than a
      // pixel on the longer axis, which leaves no gaps.
      const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1, thick = 1 + kind % 2;
      for (int k = 0; k < n; ++k)
        for (int t = 0; t < thick; ++t)
          plot(x0 + (x1 - x0) * k / n + t, y0 + (y1 - y0) * k / n, c);
    } else if (kind < 7) {  // a circle's outline
      const int r = 5 + int(rng() % 80);
      // 8 * r steps round the circle are about 0.79 pixels apart, close enough for an unbroken
      // outline.
      for (int a = 0; a < 8 * r; ++a) {
        const double t = a * 3.14159265 / (4 * r);
        plot(x0 + int(r * std::cos(t)), y0 + int(r * std::sin(t)), c);
      }
    } else {  // a filled box
      const int bw = 4 + int(rng() % 40), bh = 4 + int(rng() % 30);
      for (int y = y0; y < y0 + bh; ++y)
        for (int x = x0; x < x0 + bw; ++x) plot(x, y, c);
    }
  }
  return out;
}

// The KAV copy is made from the finished GIF, so the two cannot drift apart.
File Encode(int w, int h, const std::vector<uint8_t>& pixels, const Palette& pal, int bits) {
  File f;
  f.gif = image_test::GifEncode(w, h, pixels, pal, bits, false);
  f.kav = image_test::AsKav(f.gif);
  f.pixels = size_t(w) * size_t(h);
  return f;
}

// make fills the palette as well as the pixels, so it has to run before Encode. Its indexes must
// fit in the given number of bits.
Set Synthetic(const std::string& name, int w, int h, int bits,
              std::vector<uint8_t> (*make)(int, int, uint32_t, Palette&), uint32_t seed) {
  Palette pal;
  const std::vector<uint8_t> pixels = make(w, h, seed, pal);
  return Set{name + " " + std::to_string(w) + "x" + std::to_string(h),
             {Encode(w, h, pixels, pal, bits)}};
}

// LineArt takes the bit depth as an extra argument and so does not fit Synthetic's function
// pointer.
Set LineArtSet(int w, int h, int bits, uint32_t seed) {
  Palette pal;
  const std::vector<uint8_t> pixels = LineArt(w, h, bits, seed, pal);
  return Set{"lines " + std::to_string(bits) + "-bit " + std::to_string(w) + "x" +
                 std::to_string(h),
             {Encode(w, h, pixels, pal, bits)}};
}

// Every picture of the game directory's DATEN00.
Set GamePictures(const std::string& game_dir) {
  namespace fs = std::filesystem;
  Set set{"the game's pictures", {}};
  std::vector<fs::path> paths;
  // With an error code, a missing directory gives an empty loop instead of an exception, and main
  // then leaves the set out.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(game_dir) / "DATEN00", ec))
    if (entry.path().extension() == ".kav") paths.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the decoding order the same from run to run.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    File f;
    // Unreadable files and those too short for a GIF signature and version are skipped, which also
    // covers the three bytes overwritten below.
    if (!image::ReadWholeFile(path.string(), f.kav) || f.kav.size() < 6) continue;
    f.gif = f.kav;
    std::memcpy(f.gif.data(), "GIF", 3);
    set.files.push_back(std::move(f));
  }
  set.name += " (" + std::to_string(set.files.size()) + ")";
  return set;
}

// Borrows the file's bytes, which must outlive the decoder; at never passes their end.
struct Reader {
  const std::vector<uint8_t>* file;
  size_t at;
};

// At the end of the data this returns fewer bytes than asked for, which giflib takes as a read
// error.
int ReadMemory(GifFileType* gif, GifByteType* dst, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const size_t take = std::min(size_t(n), r->file->size() - r->at);
  std::memcpy(dst, r->file->data() + r->at, take);
  r->at += take;
  return int(take);
}

// Allocated once and shared by Check and DecodeOurs, so its allocation stays out of the timings.
// Decodes must therefore not run in parallel.
std::vector<uint8_t> work_area(image::kWorkUsedBytes);

size_t DecodeOurs(const File& f) {
  image::ImageBuffer out;
  if (image::DecodeToBuffer(f.kav, work_area, out) != 0) return 0;
  return out.pixels.size();
}

size_t DecodeGiflib(const File& f) {
  Reader r{&f.gif, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&r, ReadMemory, &err);
  if (!gif) return 0;
  size_t n = 0;
  // Slurp reads every image in the file, but only the first one's pixels are counted. The file is
  // closed on failure too, which frees what was read.
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0)
    n = size_t(gif->SavedImages[0].ImageDesc.Width) * size_t(gif->SavedImages[0].ImageDesc.Height);
  DGifCloseFile(gif, &err);
  return n;
}

size_t DecodeStb(const File& f) {
  int w = 0, h = 0, comp = 0;
  // The final 0 keeps stb_image's own channel count, which for GIF is four: its time includes
  // turning indexes into RGBA. Pixels are counted, not bytes, so the rates stay comparable.
  unsigned char* px = stbi_load_from_memory(f.gif.data(), int(f.gif.size()), &w, &h, &comp, 0);
  if (!px) return 0;
  stbi_image_free(px);
  return size_t(w) * size_t(h);
}

// Our pixels against giflib's for every file, the pixel count, and the pixels a code.
bool Check(Set& set) {
  uint64_t codes = 0;
  for (File& f : set.files) {
    image::ImageBuffer ours;
    image::CodeStats stats;
    const int16_t err = image::DecodeToBuffer(f.kav, work_area, ours, &stats);
    const image_test::GifPicture ref = image_test::GifDecode(f.gif);
    // stb_image's pixels are not compared, only that it decodes the file.
    if (err != 0 || !ref.error.empty() || ours.pixels != ref.pixels || DecodeStb(f) == 0) {
      std::fprintf(stderr, "decode_bench: %s: ours (%d) and giflib (%s) differ\n",
                   set.name.c_str(), err, ref.error.c_str());
      return false;
    }
    f.pixels = ours.pixels.size();
    set.pixels += f.pixels;
    codes += stats.codes;
  }
  set.pixels_a_code = codes ? double(set.pixels) / double(codes) : 0;
  // A set without pixels counts as a failure.
  return set.pixels > 0;
}

// Decodes the whole set again and again for at least `min_s`: output pixels a second.
double Rate(const Set& set, size_t (*decode)(const File&), double min_s) {
  using Clock = std::chrono::steady_clock;
  size_t pixels = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  do {
    // The clock is read only between passes over the whole set, so there is at least one pass and
    // the time may exceed min_s. The division uses the real time.
    for (const File& f : set.files) pixels += decode(f);
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < min_s);
  return double(pixels) / elapsed;
}

struct Spread {
  double median, low, high;
};

// Takes a copy, so sorting leaves the caller's rounds in order. v must not be empty; main ensures
// at least one round.
Spread Summary(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {median, v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  int rounds = 0;
#ifdef ORVANE_GAME_DIR
  std::string game_dir = ORVANE_GAME_DIR;
#else
  std::string game_dir;
#endif
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--game-dir") == 0 && i + 1 < argc) game_dir = argv[++i];
    else {
      std::fprintf(stderr, "usage: decode_bench [--quick] [--rounds N] [--game-dir DIR]\n");
      return 2;
    }
  }
  // 0 means not given, and atoi also yields 0 for text that is no number, so both get the default.
  if (rounds <= 0) rounds = quick ? 3 : 11;
  const double min_s = quick ? 0.005 : 0.03;

  std::vector<Set> sets;
  if (!game_dir.empty()) {
    Set game = GamePictures(game_dir);
    // An empty set has to be dropped here, since Check would reject it and end the run.
    if (game.files.empty())
      std::printf("no pictures in %s/DATEN00: the game's set is left out\n", game_dir.c_str());
    else
      sets.push_back(std::move(game));
  }
  // Adding the width to the seed gives each size a picture of its own: photo uses 1035 and 1547.
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1536, 2048}}) {
    sets.push_back(Synthetic("photo", w, h, 8, Photo, 11u + uint32_t(w)));
    sets.push_back(Synthetic("plasma", w, h, 8, Plasma, 12u + uint32_t(w)));
    sets.push_back(Synthetic("noise", w, h, 8, Noise, 13u + uint32_t(w)));
  }
  sets.push_back(LineArtSet(1024, 768, 1, 14));
  sets.push_back(LineArtSet(1024, 768, 4, 15));
  for (Set& set : sets)
    if (!Check(set)) return 1;

  using Decode = size_t (*)(const File&);
  // The order matters: the ratios and the table below take 0 as ours, 1 as giflib and 2 as
  // stb_image.
  const Decode decoders[3] = {DecodeOurs, DecodeGiflib, DecodeStb};
  // rate[set][decoder][round]
  std::vector<std::array<std::vector<double>, 3>> rate(sets.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t s = 0; s < sets.size(); ++s) {
      for (int k = 0; k < 3; ++k) {
        // Round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2, 0, 1, so no decoder
        // always goes first.
        const int d = (k + round) % 3;
        rate[s][size_t(d)].push_back(Rate(sets[s], decoders[d], min_s) / 1e6);
      }
    }
  }

  std::printf("%d rounds, ours, giflib and stb_image in turn; MB/s of output pixels (one byte "
              "a pixel), medians [lowest - highest]\n", rounds);
  std::printf("%-24s %6s %19s %19s %19s %19s %19s\n", "set", "px/code", "ours", "giflib",
              "stb_image", "ours/giflib", "ours/stb_image");
  double worst_giflib = 1e9, worst_stb = 1e9;
  for (size_t s = 0; s < sets.size(); ++s) {
    std::vector<double> vs_giflib, vs_stb;
    for (int r = 0; r < rounds; ++r) {
      // Every decoder adds one figure a round, so index r pairs figures taken close together in
      // time.
      vs_giflib.push_back(rate[s][0][size_t(r)] / rate[s][1][size_t(r)]);
      vs_stb.push_back(rate[s][0][size_t(r)] / rate[s][2][size_t(r)]);
    }
    const Spread ours = Summary(rate[s][0]), gl = Summary(rate[s][1]), stb = Summary(rate[s][2]);
    const Spread rg = Summary(vs_giflib), rs = Summary(vs_stb);
    std::printf("%-24s %6.2f %7.1f [%4.0f-%4.0f] %7.1f [%4.0f-%4.0f] %7.1f [%4.0f-%4.0f]"
                " %6.2fx [%4.2f-%4.2f] %6.2fx [%4.2f-%4.2f]\n",
                sets[s].name.c_str(), sets[s].pixels_a_code, ours.median, ours.low, ours.high,
                gl.median, gl.low, gl.high, stb.median, stb.low, stb.high, rg.median, rg.low,
                rg.high, rs.median, rs.low, rs.high);
    worst_giflib = std::min(worst_giflib, rg.median);
    worst_stb = std::min(worst_stb, rs.median);
  }
  // The goals are only printed; missing them does not change the exit code.
  std::printf("slowest median ratio: %.2fx giflib (goal 2x), %.2fx stb_image (goal above 1x)\n",
              worst_giflib, worst_stb);
  return 0;
}
