// picc: turns a picture source (SVG, or a 320x200 PNG) into an indexed PNG in the game's
// master palette, ready for the picture encoder.
//
//   picc --palette palette.txt [--allow 0,227] IN.svg|IN.png OUT.png
//
// Art is dithered from the palette's art entries only. Reserved entries, which the programs
// draw their texts and boxes in, appear only where the source paints their exact colour and
// asks for them, with --allow or an "<!-- picc: allow LIST -->" comment in the SVG.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/picc/image_io.h"
#include "tools/picc/palette.h"
#include "tools/picc/quantize.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: picc --palette PALETTE.txt [--allow LIST] IN.svg|IN.png OUT.png\n"
               "  LIST: reserved palette indices the source may paint exactly, e.g. 0,227\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "picc: %s\n", message.c_str());
  return 1;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char a = s[s.size() - tail.size() + i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != tail[i]) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string palette_path, in_path, out_path;
  picc::IndexSet allow;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--palette" && i + 1 < argc) {
      palette_path = argv[++i];
    } else if (arg == "--allow" && i + 1 < argc) {
      picc::Result<picc::IndexSet> list = picc::ParseIndexList(argv[++i]);
      if (!list.ok()) return Fail(list.error());
      allow |= list.value();
    } else if (arg.starts_with("--")) {
      return Usage();
    } else if (in_path.empty()) {
      in_path = arg;
    } else if (out_path.empty()) {
      out_path = arg;
    } else {
      return Usage();
    }
  }
  if (palette_path.empty() || in_path.empty() || out_path.empty()) return Usage();

  picc::Result<picc::Palette> palette = picc::LoadPalette(palette_path);
  if (!palette.ok()) return Fail(palette.error());

  picc::Result<picc::RgbImage> image = picc::Result<picc::RgbImage>::Fail("");
  if (EndsWith(in_path, ".svg")) {
    std::ifstream in(in_path, std::ios::binary);
    if (!in) return Fail(in_path + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    picc::Result<picc::IndexSet> asked = picc::AllowFromSvgComments(text.str());
    if (!asked.ok()) return Fail(in_path + ": " + asked.error());
    allow |= asked.value();
    image = picc::RenderSvg(in_path, picc::kWidth, picc::kHeight);
  } else if (EndsWith(in_path, ".png")) {
    image = picc::ReadPng(in_path, picc::kWidth, picc::kHeight);
  } else {
    return Fail(in_path + ": not an .svg or .png source");
  }
  if (!image.ok()) return Fail(image.error());

  const picc::IndexSet art = picc::ArtIndices();
  const picc::IndexSet exact = allow & picc::ReservedIndices();
  std::vector<uint8_t> indices = picc::Quantize(image.value(), palette.value(), art, exact);
  picc::Result<bool> written =
      picc::WriteIndexedPng(out_path, picc::kWidth, picc::kHeight, indices, palette.value());
  if (!written.ok()) return Fail(written.error());
  return 0;
}
