// PNG files through the PNG module (libpng).
#include <cstdio>

#include "host/frame.h"
#include "png/png_io.h"

namespace host {

std::string WritePng(std::FILE* f, const std::string& path, const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) {
    std::fclose(f);
    return "the screen shows nothing to save";
  }
  return png::WritePngRgb(f, path, image.width, image.height, image.rgb.data());
}

}  // namespace host
