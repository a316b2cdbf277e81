// PNG files through libpng.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/frame.h"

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
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return "cannot encode " + path;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, &image.rgb[size_t(y) * size_t(image.width) * 3]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) return "cannot finish " + path + ": " + std::strerror(errno);
  return {};
}

}  // namespace host
