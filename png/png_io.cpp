// PNG reading and writing through libpng: files by name through its simplified interface,
// an open file row by row. A palette PNG keeps its indices: it is read as a colour-mapped
// image with the file's own palette.
#include "png/png_io.h"

#include <png.h>

#include <cerrno>
#include <memory>
#include <cstring>

namespace png {

namespace {

std::string PngFailure(const png_image& img, const std::string& path) {
  return path + ": " + (img.message[0] ? img.message : "unreadable PNG");
}

// The row-by-row readers and the 256-colour writer report libpng's errors through a longjmp;
// the handler keeps the message for the caller.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Lives on the caller's stack and is handed to libpng as its error pointer, so the text outlasts
// the png struct that raised the error.
struct PngErrors {
  std::string message;
};

// libpng requires that an error handler not return. The jump lands at the setjmp of the function
// that is using `png`, which then yields 1 and runs its cleanup branch.
void PngError(png_structp png, png_const_charp msg) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  if (errors) errors->message = msg;
  png_longjmp(png, 1);
}

// An empty handler drops warnings; with a null one libpng would print them to stderr.
void PngWarning(png_structp, png_const_charp) {}

std::string Fail(const std::string& why) { return why; }

}  // namespace

// Two steps of the simplified interface: the begin call fills in size and format from the header,
// then the chosen output format decides how the finish call lays out the pixels. Indexed files of
// fewer than 8 bits are accepted too and come out as one byte an index.
std::string ReadPng(const std::string& path, PngPicture& picture) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return PngFailure(img, path);
  picture.width = int(img.width);
  picture.height = int(img.height);
  picture.indexed = (img.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  if (picture.indexed) {
    // The format has to be set before PNG_IMAGE_SIZE, which is computed from it: one byte a pixel
    // here, three for PNG_FORMAT_RGB. Asking for alpha in the colour map spares libpng from
    // needing a background colour for transparent entries; the alpha byte is dropped when the
    // palette is copied.
    img.format = PNG_FORMAT_RGBA_COLORMAP;
    // Room for the largest PNG palette, 256 entries of 4 bytes, whatever the file holds.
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
  // The stride 0 means rows without padding. With a null background, transparent pixels are
  // composed onto what the buffer holds, so a picture whose pixels were empty on entry gets them
  // over black, as resize fills with zeros.
  if (!png_image_finish_read(&img, nullptr, picture.pixels.data(), 0, nullptr)) {
    std::string why = PngFailure(img, path);
    png_image_free(&img);
    return why;
  }
  return {};
}

// Expects rows packed top down, width * height * 3 bytes.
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

// One byte an index in memory, but libpng stores palettes of 16 entries or fewer at 4 bits or
// less, and ReadPalettePng refuses such files; ReadPng takes them.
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

// Takes over `f`: it is closed on failure as well as on success, so the caller must not touch it
// afterwards.
std::string WritePngRgb(std::FILE* f, const std::string& name, int width, int height,
                        const uint8_t* rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // setjmp is reached only when both structs exist. It gives 0 at first; a later libpng error
  // returns here with a nonzero value, so one branch cleans up after failed creation and failed
  // encoding alike.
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
  // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
  if (std::fclose(f) != 0) return "cannot finish " + name + ": " + std::strerror(errno);
  return {};
}


// Brings any colour type and depth to 8-bit RGBA, then multiplies the colours by alpha. `rgb` is
// left untouched on failure, since it is resized after decoding has ended.
std::string ReadPngOverBlack(const std::string& path, int width, int height,
                             std::vector<uint8_t>& rgb) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return Fail(path + ": cannot open");
  unsigned char signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    return Fail(path + ": not a PNG file");
  }
  PngErrors errors;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failed creations, because `info` stays null when `png` is null.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Fail(path + ": out of memory");
  }
  std::vector<uint8_t> rgba;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(path + ": " + errors.message);
  }
  png_init_io(png, file.get());
  // The signature check has already consumed 8 bytes of the file; without this call libpng would
  // look for the signature again and fail.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  if (w != width || h != height) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(path + ": is " + std::to_string(w) + "x" + std::to_string(h) +
                                  ", must be " + std::to_string(width) + "x" +
                                  std::to_string(height));
  }
  // Palette entries become RGB, small grey depths become 8 bits and a tRNS chunk becomes alpha.
  // The following calls reduce 16-bit samples, widen grey to three channels and give opaque pixels
  // an alpha of 255, so each pixel takes the 4 bytes that `rgba` is sized for.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transformations, as it fixes the row layout that they produce.
  png_read_update_info(png, info);
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = &rgba[static_cast<size_t>(y * w * 4)];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  for (size_t i = 0; i < rgb.size() / 3; ++i) {
    const uint8_t* p = &rgba[i * 4];
    // Adding 127 rounds to the nearest value: 201 at alpha 129 gives (25929 + 127) / 255 = 102,
    // where plain division would give 101. Alpha 255 keeps the colour and alpha 0 gives 0.
    auto over_black = [&](uint8_t c) { return static_cast<uint8_t>((c * p[3] + 127) / 255); };
    rgb[i * 3] = over_black(p[0]);
    rgb[i * 3 + 1] = over_black(p[1]);
    rgb[i * 3 + 2] = over_black(p[2]);
  }
  return {};
}

// Writes 8-bit indices with all 256 entries even when few are used, so ReadPalettePng can read the
// file back.
std::string WritePngPalette256(const std::string& path, int width, int height,
                              const std::vector<uint8_t>& pixels,
                              const std::array<std::array<uint8_t, 3>, 256>& palette) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) return Fail(path + ": cannot create");
  PngErrors errors;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return Fail(path + ": out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Fail(path + ": " + errors.message);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color table[256];
  for (size_t i = 0; i < 256; ++i) {
    table[i] = {palette[i][0], palette[i][1], palette[i][2]};
  }
  // The palette has to be set before png_write_info, which writes the chunks that precede the
  // pixels.
  png_set_PLTE(png, info, table, 256);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, &pixels[static_cast<size_t>(y * width)]);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // FileCloser ignores the result of fclose, so flushing here is what lets a late write error be
  // reported.
  if (std::fflush(file.get()) != 0) return Fail(path + ": write failed");
  return {};
}

std::string ReadPalettePng(const std::string& path, PngPicture& image) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return Fail(path + ": cannot open");
  PngErrors errors;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Fail(path + ": out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(path + ": " + errors.message);
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // At exactly 8 bits a stored byte is an index, so no unpacking is requested. A palette file of 4
  // bits fails here.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(path + ": not an 8-bit palette PNG");
  }
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.indexed = true;
  png_colorp table = nullptr;
  int count = 0;
  // `table` points into memory owned by libpng, so the entries are copied before the read struct
  // is destroyed. `count` may be below 256.
  png_get_PLTE(png, info, &table, &count);
  for (int i = 0; i < count; ++i) image.palette.push_back({table[i].red, table[i].green, table[i].blue});
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  // png_read_image takes one pointer per row and, for an interlaced file, goes over the same rows
  // in several passes.
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows[static_cast<size_t>(y)] = &image.pixels[static_cast<size_t>(y * image.width)];
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return {};
}

}  // namespace png
