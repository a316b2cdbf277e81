// Picture decoding speed: our decoder core against giflib's DGifSlurp and stb_image's GIF
// loader, on the same pictures (320x200 and 1024x768, scenes and noise, giflib-encoded), in
// one run. Reports millions of output pixels a second (MB/s at one byte a pixel) and ratios.
//
//   decode_bench [--quick]
#include <gif_lib.h>
#include <stb_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "image/buffer_output.h"
#include "tests/support/image_gif.h"

namespace {

struct Picture {
  std::string name;
  int width;
  int height;
  std::vector<uint8_t> gif;
  std::vector<uint8_t> kav;
};

// A painted-looking scene: smooth shading, hard-edged shapes, a little dither.
std::vector<uint8_t> Scene(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> p(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double v = 60 + 40 * std::sin(x * 0.013 + y * 0.007) + 30 * std::cos(y * 0.021);
      if ((x / 40 + y / 30) % 5 == 0) v = 200 + (x % 7);
      const double cx = x - w * 0.6, cy = y - h * 0.4;
      if (cx * cx + cy * cy < (w * 0.1) * (w * 0.1)) v = 230;
      if (rng() % 6 == 0) v += 1;
      p[size_t(y) * size_t(w) + size_t(x)] = uint8_t(int(v) & 0xFF);
    }
  }
  return p;
}

std::vector<uint8_t> Noise(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> p(size_t(w) * size_t(h));
  for (auto& v : p) v = uint8_t(rng());
  return p;
}

Picture Make(const std::string& name, int w, int h, const std::vector<uint8_t>& pixels) {
  std::vector<std::array<uint8_t, 3>> pal(256);
  for (int i = 0; i < 256; ++i) pal[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
  Picture p{name, w, h, image_test::GifEncode(w, h, pixels, pal, 8, false), {}};
  p.kav = image_test::AsKav(p.gif);
  return p;
}

struct Reader {
  const std::vector<uint8_t>* file;
  size_t at;
};

int ReadMemory(GifFileType* gif, GifByteType* dst, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const size_t take = std::min(size_t(n), r->file->size() - r->at);
  std::memcpy(dst, r->file->data() + r->at, take);
  r->at += take;
  return int(take);
}

size_t DecodeOurs(const Picture& p) {
  static std::vector<uint8_t> work(image::kWorkUsedBytes);
  image::ImageBuffer out;
  if (image::DecodeToBuffer(p.kav, work, out) != 0) return 0;
  return out.pixels.size();
}

size_t DecodeGiflib(const Picture& p) {
  Reader r{&p.gif, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&r, ReadMemory, &err);
  if (!gif) return 0;
  size_t n = 0;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0)
    n = size_t(gif->SavedImages[0].ImageDesc.Width) * size_t(gif->SavedImages[0].ImageDesc.Height);
  DGifCloseFile(gif, &err);
  return n;
}

size_t DecodeStb(const Picture& p) {
  int w = 0, h = 0, comp = 0;
  unsigned char* px = stbi_load_from_memory(p.gif.data(), int(p.gif.size()), &w, &h, &comp, 0);
  if (!px) return 0;
  stbi_image_free(px);
  return size_t(w) * size_t(h);
}

// The best of nine timed rounds (the machine may be busy with other work), each at least `min_s` long: output pixels a second.
double Rate(const Picture& p, const std::function<size_t(const Picture&)>& decode, double min_s) {
  using Clock = std::chrono::steady_clock;
  double best = 0;
  for (int round = 0; round < 9; ++round) {
    size_t pixels = 0;
    int runs = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    do {
      const size_t n = decode(p);
      if (n == 0) return 0;
      pixels += n;
      ++runs;
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < min_s);
    best = std::max(best, double(pixels) / elapsed);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  const double min_s = quick ? 0.02 : 0.15;
  const std::vector<Picture> pictures = {
      Make("scene 320x200", 320, 200, Scene(320, 200, 1)),
      Make("noise 320x200", 320, 200, Noise(320, 200, 2)),
      Make("scene 1024x768", 1024, 768, Scene(1024, 768, 3)),
      Make("noise 1024x768", 1024, 768, Noise(1024, 768, 4)),
  };
  std::printf("%-16s %10s %10s %10s %9s %9s\n", "picture", "ours", "giflib", "stb_image",
              "vs giflib", "vs stb");
  std::printf("%-16s %10s %10s %10s\n", "", "MB/s", "MB/s", "MB/s");
  double worst_giflib = 1e9, worst_stb = 1e9;
  for (const Picture& p : pictures) {
    const double ours = Rate(p, DecodeOurs, min_s) / 1e6;
    const double gl = Rate(p, DecodeGiflib, min_s) / 1e6;
    const double stb = Rate(p, DecodeStb, min_s) / 1e6;
    std::printf("%-16s %10.1f %10.1f %10.1f %8.2fx %8.2fx\n", p.name.c_str(), ours, gl, stb,
                ours / gl, ours / stb);
    worst_giflib = std::min(worst_giflib, ours / gl);
    worst_stb = std::min(worst_stb, ours / stb);
  }
  std::printf("slowest ratio: %.2fx giflib (goal 1.5x), %.2fx stb_image (goal 1x)\n",
              worst_giflib, worst_stb);
  return 0;
}
