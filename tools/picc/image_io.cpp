// SVG rendering and PNG files for the picture compiler.
#include "tools/picc/image_io.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cstdio>
#include <memory>

namespace picc {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors through a longjmp; the handler keeps the message for the caller.
struct PngErrors {
  std::string message;
};

void PngError(png_structp png, png_const_charp msg) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  if (errors) errors->message = msg;
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

}  // namespace

Result<RgbImage> RenderSvg(const std::string& path, int width, int height) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!handle) {
    std::string message = path + ": " + (error ? error->message : "cannot read SVG");
    if (error) g_error_free(error);
    return Result<RgbImage>::Fail(message);
  }
  rsvg_handle_set_dpi(handle, 96.0);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    std::string message = path + ": " + (error ? error->message : "cannot render SVG");
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return Result<RgbImage>::Fail(message);
  }

  cairo_surface_flush(surface);
  RgbImage image{width, height, std::vector<Rgb>(static_cast<size_t>(width * height))};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];  // 0x00RRGGBB in native order
      image.pixels[static_cast<size_t>(y * width + x)] = {static_cast<uint8_t>(p >> 16),
                                                          static_cast<uint8_t>(p >> 8),
                                                          static_cast<uint8_t>(p)};
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

Result<RgbImage> ReadPng(const std::string& path, int width, int height) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return Result<RgbImage>::Fail(path + ": cannot open");
  unsigned char signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    return Result<RgbImage>::Fail(path + ": not a PNG file");
  }
  PngErrors errors;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Result<RgbImage>::Fail(path + ": out of memory");
  }
  RgbImage image;
  std::vector<uint8_t> rgba;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Result<RgbImage>::Fail(path + ": " + errors.message);
  }
  png_init_io(png, file.get());
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  if (w != width || h != height) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Result<RgbImage>::Fail(path + ": is " + std::to_string(w) + "x" + std::to_string(h) +
                                  ", must be " + std::to_string(width) + "x" +
                                  std::to_string(height));
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = &rgba[static_cast<size_t>(y * w * 4)];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  image = {w, h, std::vector<Rgb>(static_cast<size_t>(w * h))};
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    auto over_black = [&](uint8_t c) { return static_cast<uint8_t>((c * p[3] + 127) / 255); };
    image.pixels[i] = {over_black(p[0]), over_black(p[1]), over_black(p[2])};
  }
  return image;
}

Result<bool> WriteIndexedPng(const std::string& path, int width, int height,
                             const std::vector<uint8_t>& pixels, const Palette& palette) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) return Result<bool>::Fail(path + ": cannot create");
  PngErrors errors;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return Result<bool>::Fail(path + ": out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Result<bool>::Fail(path + ": " + errors.message);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color table[256];
  for (size_t i = 0; i < 256; ++i) {
    table[i] = {palette.colours[i].r, palette.colours[i].g, palette.colours[i].b};
  }
  png_set_PLTE(png, info, table, 256);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, &pixels[static_cast<size_t>(y * width)]);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) return Result<bool>::Fail(path + ": write failed");
  return true;
}

Result<IndexedImage> ReadIndexedPng(const std::string& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return Result<IndexedImage>::Fail(path + ": cannot open");
  PngErrors errors;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Result<IndexedImage>::Fail(path + ": out of memory");
  }
  IndexedImage image;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Result<IndexedImage>::Fail(path + ": " + errors.message);
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Result<IndexedImage>::Fail(path + ": not an 8-bit palette PNG");
  }
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp table = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &table, &count);
  for (int i = 0; i < count; ++i) image.palette.push_back({table[i].red, table[i].green, table[i].blue});
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows[static_cast<size_t>(y)] = &image.pixels[static_cast<size_t>(y * image.width)];
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace picc
