// PNG files through the PNG module (libpng).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/frame.h"
#include "png/png_io.h"

namespace host {

std::string WritePng(const std::string& path, const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) return "the screen shows nothing to save";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "cannot write " + path + ": " + std::strerror(errno);
  return WritePng(f, path, image);
}

std::string WritePng(std::FILE* f, const std::string& path, const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) {
    std::fclose(f);
    return "the screen shows nothing to save";
  }
  return png::WritePngRgb(f, path, image.width, image.height, image.rgb.data());
}

}  // namespace host
