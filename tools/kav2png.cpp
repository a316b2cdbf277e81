// kav2png: shows a picture file of the game as an RGB PNG of the picture's own size, decoded
// by the game's own decoder core with the whole picture as the window.
//
//   kav2png IN.kav OUT.png
#include <cstdio>
#include <string>
#include <vector>

#include "image/buffer_output.h"
#include "png/png_io.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kav2png IN.kav OUT.png\n");
    return 2;
  }
  std::vector<uint8_t> file;
  if (!image::ReadWholeFile(argv[1], file)) {
    std::fprintf(stderr, "kav2png: %s: cannot read\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> work(image::kWorkUsedBytes);
  image::ImageBuffer picture;
  int16_t e = image::DecodeToBuffer(file, work, picture);
  if (e != image::kImageOk) {
    std::fprintf(stderr, "kav2png: %s: %s (error %d)\n", argv[1], image::ImageErrorText(e), e);
    return 1;
  }
  if (picture.width == 0 || picture.height == 0) {
    std::fprintf(stderr, "kav2png: %s: the picture has no pixels\n", argv[1]);
    return 1;
  }
  if (picture.colour_count < 0)
    std::fprintf(stderr, "kav2png: %s: no colour table, shown in black\n", argv[1]);
  std::vector<uint8_t> rgb(picture.pixels.size() * 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    for (size_t j = 0; j < 3; ++j) rgb[3 * i + j] = picture.palette[3 * picture.pixels[i] + j];
  if (std::string why = png::WritePngRgb(argv[2], picture.width, picture.height, rgb);
      !why.empty()) {
    std::fprintf(stderr, "kav2png: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
