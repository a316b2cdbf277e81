// Every picture the build makes: the game's decoder gives back, pixel for pixel and entry for
// entry, the picture its source was rendered to on the master palette. So what the player sees
// is what the artist drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "image/buffer_output.h"
#include "png/png_io.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRendered = fs::path(ORVANE_BINARY_DIR) / "assets" / "pictures";

// The rendered sources lie beside the build's picture rules, one folder per group; another
// edition's lettered pictures in a folder of their language (en/<group>).
std::vector<fs::path> RenderedSources() {
  std::vector<fs::path> out;
  const fs::path& root = kRendered;
  if (!fs::exists(root)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && e.path().extension() == ".png") out.push_back(e.path());
  }
  return out;
}

TEST(GamePictures, EveryPictureDecodesToItsRenderedSource) {
  const auto sources = RenderedSources();
  ASSERT_FALSE(sources.empty()) << "no rendered pictures in the build";
  std::vector<uint8_t> work(image::kWorkUsedBytes);
  for (const fs::path& png_path : sources) {
    // German pictures go to DATEN00, an edition's to its overlay lang/<language>/DATEN00.
    const fs::path relative = fs::relative(png_path, kRendered);
    const bool edition = std::distance(relative.begin(), relative.end()) == 3;
    const fs::path data = edition ? fs::path(ORVANE_GAME_DIR) / "lang" / *relative.begin() / "DATEN00"
                                  : fs::path(ORVANE_GAME_DIR) / "DATEN00";
    const fs::path kav = data / (png_path.stem().string() + ".kav");
    SCOPED_TRACE(kav.string());
    ASSERT_TRUE(fs::exists(kav));
    png::PngPicture png;
    ASSERT_EQ(png::ReadPng(png_path.string(), png), "");
    ASSERT_TRUE(png.indexed);
    std::vector<uint8_t> file;
    ASSERT_TRUE(image::ReadWholeFile(kav.string(), file));
    ASSERT_EQ(std::string(file.begin(), file.begin() + 3), "KAV");
    image::ImageBuffer decoded;
    ASSERT_EQ(image::DecodeToBuffer(file, work, decoded), 0);
    ASSERT_EQ(decoded.width, png.width);
    ASSERT_EQ(decoded.height, png.height);
    EXPECT_EQ(decoded.pixels, png.pixels);
    ASSERT_EQ(decoded.colour_count, 256);
    for (size_t i = 0; i < png.palette.size(); ++i) {
      for (int c = 0; c < 3; ++c) ASSERT_EQ(decoded.palette[i * 3 + c], png.palette[i][c]) << i;
    }
  }
}

}  // namespace
