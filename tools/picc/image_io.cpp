// SVG rendering and PNG files (through png/) for the picture compiler.
#include "tools/picc/image_io.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>
#include <utility>

#include "png/png_io.h"

namespace picc {

// Moves pictures between files and memory. RenderSvg and ReadPng both fill an RgbImage of the
// requested size, row by row from the top, which Quantize can map to palette indices;
// WriteIndexedPng stores such indices with their colour table, and ReadIndexedPng loads a palette
// PNG back. The calls share no state, and failures come back as a Result carrying the message.
Result<RgbImage> RenderSvg(const std::string& path, int width, int height) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!handle) {
    // The text is copied before g_error_free, which releases the message it comes from.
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
  // The context and handle are released ahead of the check, so both outcomes free them; the
  // surface stays until its pixels are copied.
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    std::string message = path + ": " + (error ? error->message : "cannot render SVG");
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return Result<RgbImage>::Fail(message);
  }

  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  RgbImage image{width, height, std::vector<Rgb>(static_cast<size_t>(width * height))};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by stride in bytes, since cairo may pad them beyond width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      // For example 0x00FF8000 becomes {255, 128, 0}; the casts drop the higher bits.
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
  std::vector<uint8_t> rgb;
  // An empty string means success here.
  if (std::string why = png::ReadPngOverBlack(path, width, height, rgb); !why.empty()) {
    return Result<RgbImage>::Fail(why);
  }
  RgbImage image{width, height, std::vector<Rgb>(static_cast<size_t>(width * height))};
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
  }
  return image;
}

Result<bool> WriteIndexedPng(const std::string& path, int width, int height,
                             const std::vector<uint8_t>& pixels, const Palette& palette) {
  // All 256 entries are written, used or not, so indices keep their master palette numbers.
  std::array<std::array<uint8_t, 3>, 256> table;
  for (size_t i = 0; i < 256; ++i) {
    table[i] = {palette.colours[i].r, palette.colours[i].g, palette.colours[i].b};
  }
  if (std::string why = png::WritePngPalette256(path, width, height, pixels, table); !why.empty()) {
    return Result<bool>::Fail(why);
  }
  return true;
}

Result<IndexedImage> ReadIndexedPng(const std::string& path) {
  png::PngPicture picture;
  if (std::string why = png::ReadPalettePng(path, picture); !why.empty()) {
    return Result<IndexedImage>::Fail(why);
  }
  // Only the pixels are moved out; the palette is converted afterwards.
  IndexedImage image{picture.width, picture.height, std::move(picture.pixels), {}};
  for (const auto& c : picture.palette) image.palette.push_back({c[0], c[1], c[2]});
  return image;
}

}  // namespace picc
