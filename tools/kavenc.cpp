// kavenc: writes a picture file of the game from a PNG.
//
//   kavenc [--palette PAL.png|PAL.txt] [--interlace] IN.png OUT.kav
//
// Without --palette, IN.png must be a palette PNG; its indices and colours are kept. With
// --palette, every pixel of IN.png (of any kind) becomes the nearest colour of the given
// palette (ties to the lower index). PAL.png gives its palette (a palette PNG) or its pixels
// in row order (any other PNG); PAL.txt has one entry a line, "index R G B" or "R G B",
// 8-bit components, "#" starts a comment.
//
// The stream is GIF's, written by giflib: a clear code first, a global colour table of a
// power of two entries, one image; the first three bytes are "KAV".
#include <gif_lib.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "png/png_io.h"

namespace {

using Palette = std::vector<std::array<uint8_t, 3>>;

int Usage() {
  std::fprintf(stderr, "usage: kavenc [--palette PAL.png|PAL.txt] [--interlace] IN.png OUT.kav\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "kavenc: %s\n", message.c_str());
  return 1;
}

bool EndsWith(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

std::string LoadTextPalette(const std::string& path, Palette& palette) {
  std::ifstream in(path);
  if (!in) return path + ": " + std::strerror(errno);
  std::map<int, std::array<uint8_t, 3>> by_index;
  std::string line;
  int line_no = 0;
  int next = 0;
  while (std::getline(in, line)) {
    ++line_no;
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::vector<long> v;
    long x;
    while (fields >> x) v.push_back(x);
    if (!fields.eof()) return path + ":" + std::to_string(line_no) + ": not a number";
    if (v.empty()) continue;
    if (v.size() == 3) v.insert(v.begin(), next);
    if (v.size() != 4) return path + ":" + std::to_string(line_no) + ": want [index] R G B";
    for (long c : v)
      if (c < 0 || c > 255) return path + ":" + std::to_string(line_no) + ": out of 0..255";
    if (by_index.count(int(v[0])))
      return path + ":" + std::to_string(line_no) + ": index " + std::to_string(v[0]) + " twice";
    by_index[int(v[0])] = {uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3])};
    next = int(v[0]) + 1;
  }
  if (by_index.empty()) return path + ": no colours";
  palette.assign(size_t(by_index.rbegin()->first + 1), {0, 0, 0});
  for (const auto& [i, c] : by_index) palette[size_t(i)] = c;
  return {};
}

std::string LoadPalette(const std::string& path, Palette& palette) {
  if (!EndsWith(path, ".png")) return LoadTextPalette(path, palette);
  png::PngPicture pic;
  if (std::string e = png::ReadPng(path, pic); !e.empty()) return e;
  if (pic.indexed) {
    palette = pic.palette;
    return {};
  }
  size_t n = size_t(pic.width) * size_t(pic.height);
  if (n == 0 || n > 256) return path + ": a palette picture has 1 to 256 pixels";
  palette.clear();
  for (size_t i = 0; i < n; ++i)
    palette.push_back({pic.pixels[3 * i], pic.pixels[3 * i + 1], pic.pixels[3 * i + 2]});
  return {};
}

// Every pixel to the nearest palette colour, by squared distance in RGB.
std::vector<uint8_t> MapToPalette(const png::PngPicture& pic, const Palette& palette) {
  std::vector<uint8_t> out(size_t(pic.width) * size_t(pic.height));
  std::unordered_map<uint32_t, uint8_t> cache;
  for (size_t i = 0; i < out.size(); ++i) {
    std::array<uint8_t, 3> c;
    if (pic.indexed) {
      uint8_t k = pic.pixels[i];
      c = k < pic.palette.size() ? pic.palette[k] : std::array<uint8_t, 3>{0, 0, 0};
    } else {
      c = {pic.pixels[3 * i], pic.pixels[3 * i + 1], pic.pixels[3 * i + 2]};
    }
    uint32_t key = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    auto hit = cache.find(key);
    if (hit == cache.end()) {
      long best = -1;
      uint8_t best_index = 0;
      for (size_t k = 0; k < palette.size(); ++k) {
        long d = 0;
        for (int j = 0; j < 3; ++j) {
          long e = long(c[size_t(j)]) - long(palette[k][size_t(j)]);
          d += e * e;
        }
        if (best < 0 || d < best) {
          best = d;
          best_index = uint8_t(k);
        }
      }
      hit = cache.emplace(key, best_index).first;
    }
    out[i] = hit->second;
  }
  return out;
}

// The bytes giflib hands out, with the signature turned into "KAV" on the way.
struct Sink {
  std::vector<uint8_t> bytes;
};

int Write(GifFileType* gif, const GifByteType* data, int length) {
  auto* sink = static_cast<Sink*>(gif->UserData);
  for (int i = 0; i < length; ++i) {
    uint8_t b = data[i];
    if (sink->bytes.size() < 3) b = uint8_t("KAV"[sink->bytes.size()]);
    sink->bytes.push_back(b);
  }
  return length;
}

std::string Encode(int width, int height, const std::vector<uint8_t>& pixels,
                   const Palette& palette, bool interlace, std::vector<uint8_t>& out) {
  int bits = 1;
  while ((1u << bits) < palette.size()) ++bits;
  std::vector<GifColorType> colours(size_t(1) << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i)
    colours[i] = GifColorType{palette[i][0], palette[i][1], palette[i][2]};

  Sink sink;
  int err = 0;
  GifFileType* gif = EGifOpen(&sink, Write, &err);
  if (!gif) return std::string("giflib: ") + GifErrorString(err);
  ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
  bool ok = map && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, interlace, nullptr) == GIF_OK;
  // Interlaced rows go out in the order of the four passes.
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; ok && pass < (interlace ? 4 : 1); ++pass) {
    int start = interlace ? kStart[pass] : 0;
    int step = interlace ? kStep[pass] : 1;
    for (int y = start; ok && y < height; y += step) {
      auto* row = const_cast<GifPixelType*>(pixels.data() + size_t(y) * size_t(width));
      ok = EGifPutLine(gif, row, width) == GIF_OK;
    }
  }
  std::string why = ok ? "" : std::string("giflib: ") + GifErrorString(gif->Error);
  GifFreeMapObject(map);
  if (EGifCloseFile(gif, &err) != GIF_OK && why.empty())
    why = std::string("giflib: ") + GifErrorString(err);
  out = std::move(sink.bytes);
  return why;
}

}  // namespace

int main(int argc, char** argv) {
  std::string palette_path;
  bool interlace = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--palette" && i + 1 < argc) {
      palette_path = argv[++i];
    } else if (a == "--interlace") {
      interlace = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return Usage();

  png::PngPicture pic;
  if (std::string e = png::ReadPng(files[0], pic); !e.empty()) return Fail(e);
  if (pic.width > 1536) return Fail(files[0] + ": wider than 1536 pixels");
  if (pic.height > 65535) return Fail(files[0] + ": higher than 65535 rows");

  Palette palette;
  std::vector<uint8_t> indices;
  if (!palette_path.empty()) {
    if (std::string e = LoadPalette(palette_path, palette); !e.empty()) return Fail(e);
    if (palette.size() > 256) return Fail(palette_path + ": more than 256 colours");
    indices = MapToPalette(pic, palette);
  } else if (pic.indexed) {
    palette = pic.palette;
    indices = pic.pixels;
  } else {
    return Fail(files[0] + ": not a palette PNG; give --palette");
  }
  if (palette.empty()) palette.push_back({0, 0, 0});

  std::vector<uint8_t> bytes;
  if (std::string e = Encode(pic.width, pic.height, indices, palette, interlace, bytes);
      !e.empty())
    return Fail(files[1] + ": " + e);
  std::ofstream out(files[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) return Fail(files[1] + ": " + std::strerror(errno));
  return 0;
}
