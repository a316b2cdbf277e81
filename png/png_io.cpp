// PNG reading and writing through libpng: files by name through its simplified interface,
// an open file row by row. A palette PNG keeps its indices: it is read as a colour-mapped
// image with the file's own palette.
#include "png/png_io.h"

#include <png.h>

#include <cerrno>
#include <cstring>

namespace png {

namespace {

std::string PngFailure(const png_image& img, const std::string& path) {
  return path + ": " + (img.message[0] ? img.message : "unreadable PNG");
}

}  // namespace

std::string ReadPng(const std::string& path, PngPicture& picture) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return PngFailure(img, path);
  picture.width = int(img.width);
  picture.height = int(img.height);
  picture.indexed = (img.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  if (picture.indexed) {
    img.format = PNG_FORMAT_RGBA_COLORMAP;
    std::vector<uint8_t> colormap(256 * 4);
    picture.pixels.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, picture.pixels.data(), 0, colormap.data())) {
      std::string why = PngFailure(img, path);
      png_image_free(&img);
      return why;
    }
    picture.palette.resize(img.colormap_entries);
    for (size_t i = 0; i < picture.palette.size(); ++i)
      picture.palette[i] = {colormap[4 * i], colormap[4 * i + 1], colormap[4 * i + 2]};
    return {};
  }
  img.format = PNG_FORMAT_RGB;
  picture.pixels.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, picture.pixels.data(), 0, nullptr)) {
    std::string why = PngFailure(img, path);
    png_image_free(&img);
    return why;
  }
  return {};
}

std::string WritePngRgb(const std::string& path, int width, int height,
                        const std::vector<uint8_t>& rgb) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(width);
  img.height = png_uint_32(height);
  img.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), 0, nullptr))
    return PngFailure(img, path);
  return {};
}

std::string WritePngIndexed(const std::string& path, int width, int height,
                            const std::vector<uint8_t>& indices,
                            const std::vector<std::array<uint8_t, 3>>& palette) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(width);
  img.height = png_uint_32(height);
  img.format = PNG_FORMAT_RGB_COLORMAP;
  img.colormap_entries = png_uint_32(palette.size());
  std::vector<uint8_t> colormap;
  for (const auto& c : palette) colormap.insert(colormap.end(), c.begin(), c.end());
  if (!png_image_write_to_file(&img, path.c_str(), 0, indices.data(), 0, colormap.data()))
    return PngFailure(img, path);
  return {};
}

std::string WritePngRgb(std::FILE* f, const std::string& name, int width, int height,
                        const uint8_t* rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return "cannot encode " + name;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, &rgb[size_t(y) * size_t(width) * 3]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) return "cannot finish " + name + ": " + std::strerror(errno);
  return {};
}

}  // namespace png
