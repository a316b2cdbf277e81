// window_icon: renders the game's icon (an SVG) to a small square of RGBA pixels and writes
// them as a C++ source, which the window module compiles in and hands to the window system.
//
//   window_icon SIZE IN.svg OUT.cpp
//
// The pixels are straight (not premultiplied) RGBA bytes, row by row, as SDL's RGBA32
// surface holds them; the corners the icon leaves free stay transparent.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "window_icon: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: window_icon SIZE IN.svg OUT.cpp\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 256) return Fail("SIZE must be 16..256");
  const std::string in = argv[2];
  const std::string out = argv[3];

  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(in.c_str(), &error);
  if (!handle) {
    const std::string why = error ? error->message : "cannot read the SVG";
    if (error) g_error_free(error);
    return Fail(in + ": " + why);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, double(size), double(size)};
  const gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    const std::string why = error ? error->message : "cannot render the SVG";
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return Fail(in + ": " + why);
  }
  cairo_surface_flush(surface);

  // Cairo keeps 0xAARRGGBB words with the colour multiplied by alpha.
  std::vector<uint8_t> rgba;
  rgba.reserve(size_t(size) * size_t(size) * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < size; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      auto straight = [a](uint32_t c) { return uint8_t(a == 0 ? 0 : (c * 255 + a / 2) / a); };
      rgba.push_back(straight(p >> 16 & 0xFF));
      rgba.push_back(straight(p >> 8 & 0xFF));
      rgba.push_back(straight(p & 0xFF));
      rgba.push_back(uint8_t(a));
    }
  }
  cairo_surface_destroy(surface);

  std::ofstream file(out, std::ios::trunc);
  file << "// Made by tools/window_icon from " << in.substr(in.rfind('/') + 1)
       << " at the build: do not edit.\n"
          "#include \"host/window_identity.h\"\n\n"
          "namespace host {\n\n"
          "const int kWindowIconSize = "
       << size << ";\nconst uint8_t kWindowIcon[" << rgba.size() << "] = {";
  for (size_t i = 0; i < rgba.size(); ++i) {
    file << (i % 16 == 0 ? "\n   " : "") << ' ' << unsigned(rgba[i]) << ',';
  }
  file << "\n};\n\n}  // namespace host\n";
  file.close();
  if (!file) return Fail("cannot write " + out);
  return 0;
}
