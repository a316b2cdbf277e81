// The English edition's lettered pictures, as built: every source that has English words
// gets its English picture in the overlay (and nothing else goes there), the words really
// changed, and the English pictures keep what the programs rely on: the master palette, no
// reserved entry unasked, pressed buttons that differ only inside their windows, and the
// boxes the programs print on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/picc/image_io.h"
#include "tools/picc/palette.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(ORVANE_SOURCE_DIR) / "assets" / "pictures";
const fs::path kBuilt = fs::path(ORVANE_BINARY_DIR) / "assets" / "pictures";
const fs::path kOverlay = fs::path(ORVANE_GAME_DIR) / "lang" / "en" / "DATEN00";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The picture sources that carry English words, by name, with their group folder.
std::map<std::string, std::string> LetteredSources() {
  std::map<std::string, std::string> lettered;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    if (entry.path().extension() != ".svg") continue;
    if (ReadText(entry.path()).find("systemLanguage=\"en\"") == std::string::npos) continue;
    lettered[entry.path().stem().string()] = entry.path().parent_path().filename().string();
  }
  return lettered;
}

const picc::IndexedImage& Built(const std::string& edition, const std::string& group,
                                const std::string& name) {
  static std::map<std::string, picc::IndexedImage> cache;
  const fs::path path = (edition == "de" ? kBuilt : kBuilt / edition) / group / (name + ".png");
  auto it = cache.find(path.string());
  if (it != cache.end()) return it->second;
  picc::Result<picc::IndexedImage> image = picc::ReadIndexedPng(path.string());
  if (!image.ok()) {
    ADD_FAILURE() << image.error() << " (build the pictures target first)";
    return cache[path.string()] = picc::IndexedImage{};
  }
  return cache[path.string()] = image.value();
}

uint8_t At(const picc::IndexedImage& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y * image.width + x)];
}

struct Box {
  int left, top, right, bottom;  // inclusive, in pixels
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

TEST(EnglishPictures, TheOverlayHoldsTheLetteredPicturesAndNothingElse) {
  const std::map<std::string, std::string> lettered = LetteredSources();
  // The pictures whose words a player meets; a source that lost its English words would
  // silently show German in the English game.
  for (const char* name : {"Daten009", "Daten010", "Daten011", "Daten125", "Daten061",
                           "Daten062", "Daten063", "Daten065", "Daten066", "Daten150",
                           "Daten152", "danger"}) {
    EXPECT_TRUE(lettered.count(name)) << name << " has no English words";
  }
  std::set<std::string> expected;
  for (const auto& [name, group] : lettered) expected.insert(name);
  expected.insert("Daten151");  // the items' sheet embeds the panel with its heading
  std::set<std::string> present;
  ASSERT_TRUE(fs::is_directory(kOverlay)) << kOverlay;
  for (const auto& entry : fs::directory_iterator(kOverlay)) {
    EXPECT_EQ(entry.path().extension(), ".kav") << entry.path();
    EXPECT_GT(fs::file_size(entry.path()), 0u) << entry.path();
    present.insert(entry.path().stem().string());
  }
  EXPECT_EQ(present, expected);
}

TEST(EnglishPictures, CarryTheEnglishWordsAndOnlyTheReservedEntriesTheyAskFor) {
  picc::Result<picc::Palette> master =
      picc::LoadPalette((fs::path(ORVANE_SOURCE_DIR) / "assets/palette/palette.txt").string());
  ASSERT_TRUE(master.ok()) << master.error();
  const picc::IndexSet reserved = picc::ReservedIndices();
  for (const auto& [name, group] : LetteredSources()) {
    const picc::IndexedImage& english = Built("en", group, name);
    const picc::IndexedImage& german = Built("de", group, name);
    ASSERT_EQ(english.width, 320) << name;
    ASSERT_EQ(english.height, 200) << name;
    ASSERT_EQ(german.pixels.size(), english.pixels.size()) << name;
    ASSERT_EQ(english.palette.size(), 256u) << name;
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(english.palette[i], master.value().colours[i]) << name;

    // The words switched: the build rendered this one in English, not in the builder's or
    // the German language.
    size_t changed = 0;
    for (size_t i = 0; i < english.pixels.size(); ++i) changed += english.pixels[i] != german.pixels[i];
    EXPECT_GT(changed, 20u) << name << " looks the same in English and German";

    picc::Result<picc::IndexSet> allowed =
        picc::AllowFromSvgComments(ReadText(kSources / group / (name + ".svg")));
    ASSERT_TRUE(allowed.ok()) << name;
    for (uint8_t v : english.pixels) {
      if (reserved[v]) {
        ASSERT_TRUE(allowed.value()[v]) << name << " uses reserved " << int(v);
      }
    }
  }
}

TEST(EnglishPictures, PressedPicturesDifferOnlyInsideTheirButtons) {
  struct Pair {
    const char* group;
    const char* normal;
    const char* pressed;
    std::vector<Box> buttons;
  } pairs[] = {
      {"hub", "Daten062", "Daten061", {{35, 184, 148, 192}}},
      {"hub", "Daten063", "Daten152", {{12, 168, 110, 181}, {110, 168, 210, 181}, {210, 168, 306, 181}}},
      {"hub", "Daten065", "Daten066", {{68, 111, 134, 132}, {188, 111, 254, 132}}},
      {"folga3", "Daten010", "Daten011", {{280, 13, 291, 150}, {45, 118, 220, 130}, {45, 130, 220, 145}}},
  };
  for (const Pair& p : pairs) {
    const picc::IndexedImage& a = Built("en", p.group, p.normal);
    const picc::IndexedImage& b = Built("en", p.group, p.pressed);
    ASSERT_FALSE(a.pixels.empty());
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (At(a, x, y) == At(b, x, y)) continue;
        bool inside = false;
        for (const Box& box : p.buttons) inside = inside || box.Contains(x, y);
        ASSERT_TRUE(inside) << p.pressed << " differs from " << p.normal << " at " << x << "," << y;
      }
    }
  }
}

TEST(EnglishPictures, TheBoxesTheProgramsPrintOnStayFlat) {
  struct Area {
    const char* picture;
    Box box;
    int index;
  } flat[] = {
      {"Daten065", {42, 22, 280, 100}, 130},  // the quit dialog's question box
      {"Daten066", {42, 22, 280, 100}, 130},
      {"Daten150", {72, 123, 219, 133}, 6},   // the item name box
      {"Daten151", {72, 123, 219, 133}, 6},
  };
  for (const Area& a : flat) {
    const picc::IndexedImage& image = Built("en", "hub", a.picture);
    ASSERT_FALSE(image.pixels.empty());
    for (int y = a.box.top; y <= a.box.bottom; ++y) {
      for (int x = a.box.left; x <= a.box.right; ++x) {
        ASSERT_EQ(At(image, x, y), a.index) << a.picture << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
