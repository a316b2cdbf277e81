// FOLGA5's scenario tests: the real program file run headless from the build's game directory
// (its writes in a scratch write directory), with a prepared "Daten.tmp" and an input script (from tests/scripts/folga5/, or
// built from a table of cases); its `text` screens, `find` answers and shots read back, and
// the pictures it should have drawn decoded beside them. Shared by the folga5_*_test.cpp
// files.
#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hub_scenario.h"
#include "image/buffer_output.h"
#include "image/kav_layout.h"
#include "pc/font.h"
#include "tests/support/scenario.h"

namespace folga5_test {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::Record;
using hub_test::Row;
using hub_test::Slot;

// --- Where the player clicks (mouse units) ---

struct Spot {
  int x, y;
};
constexpr Spot kNehme{50, 186}, kSchaue{150, 186}, kBenutze{270, 186}, kPlan{380, 186},
    kInv{470, 186};
constexpr Spot kVerbs[4] = {{0, 0}, kNehme, kSchaue, kBenutze};
constexpr Spot kNorth{577, 173}, kSouth{577, 185};
// The entrance room's hotspots.
constexpr Spot kKnocker{161, 120}, kLetterbox{105, 121}, kNote{197, 120}, kFlag{356, 70};
// Inside the shut privy door: over the bowl, over the cistern, over the open door's leaf.
constexpr Spot kBowl{363, 129}, kCistern{363, 110}, kLeaf{383, 118};
// The device room's hotspots; the device's spot lies above its keypad's keys.
constexpr Spot kDevice{270, 35}, kHint{532, 105};
// The dialogue menu's three lines.
constexpr Spot kLine[4] = {{0, 0}, {100, 15}, {100, 25}, {100, 35}};
// Away from every hotspot, above the label limits.
constexpr Spot kAside{600, 120};

// An input script, one player action after another.
class Script : public scenario::Commands<Script, Spot> {
 public:
  Script() : Commands("") {}
  // A verb on a hotspot, the screen read while the box is up, the box closed.
  Script& Answer(int verb, Spot at) {
    return Click(kVerbs[verb]).Click(at).Text().Click(at, "right");
  }
  const std::string& text() const { return text_; }
};

// A script of tests/scripts/folga5/. A line "@shots PREFIX COUNT SECONDS" stands for COUNT
// shots PREFIX000, PREFIX001, ... taken SECONDS apart, the first at once.
inline std::string ScriptFile(const std::string& name) {
  const fs::path file =
      fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga5" / (name + ".txt");
  EXPECT_TRUE(std::ifstream(file).good()) << "no script " << name;
  return scenario::ScriptWithShots(file);
}

// --- Screens as RGB, 320x200, as the shots store them ---

struct Rgb {
  std::vector<uint8_t> px = std::vector<uint8_t>(320 * 200 * 3, 0);
  bool valid = false;

  const uint8_t* At(int x, int y) const { return &px[(size_t(y) * 320 + size_t(x)) * 3]; }
  uint8_t* At(int x, int y) { return &px[(size_t(y) * 320 + size_t(x)) * 3]; }
  bool Is(int x, int y, const std::array<uint8_t, 3>& c) const {
    return std::memcmp(At(x, y), c.data(), 3) == 0;
  }
};

// A rectangle in pixels, corners included.
struct Area {
  int x1, y1, x2, y2;
};
inline constexpr Area kWholeScreen{0, 0, 319, 199};
inline constexpr Area kRoomArea{7, 6, 312, 158};
// The pictures' part of the screen, above the label line and the verb bar.
inline constexpr Area kScene{0, 0, 319, 165};
// Where the apparition's rings and ghost show: the picture's window (0,0)-(150,165).
inline constexpr Area kGhostArea{0, 0, 150, 165};

// Pixels of `area` in which a and b differ (-1 when one of them is no screen).
inline int Differences(const Rgb& a, const Rgb& b, const Area& area) {
  if (!a.valid || !b.valid) return -1;
  return scenario::CountDifferences(a.px, b.px, area.x1, area.y1, area.x2, area.y2);
}

// A picture of the game as the screen shows it: its indices, and its colours through its own
// table, which the picture loads into the DAC with 6 bits a component.
struct Picture {
  image::ImageBuffer image;
  Rgb rgb;
  std::array<uint8_t, 3> Colour(int index) const {
    std::array<uint8_t, 3> c{};
    for (int k = 0; k < 3; ++k) {
      const uint8_t v = uint8_t((image.palette[size_t(index) * 3 + size_t(k)] >> 2) & 63);
      c[size_t(k)] = uint8_t(v << 2 | v >> 4);
    }
    return c;
  }
};

inline std::optional<Picture> LoadPicture(const fs::path& file) {
  Picture p;
  if (!scenario::DecodePicture(file, p.image, p.rgb.px)) return std::nullopt;
  p.rgb.valid = true;
  return p;
}

// `picture` drawn over `screen` inside the window, as the picture call draws it.
inline Rgb DrawInto(Rgb screen, const Picture& picture, const Area& window) {
  for (int y = std::max(window.y1, 0); y <= std::min(window.y2, 199); ++y) {
    for (int x = std::max(window.x1, 0); x <= std::min(window.x2, 319); ++x) {
      std::memcpy(screen.At(x, y), picture.rgb.At(x, y), 3);
    }
  }
  return screen;
}

// The pixels the text renderer sets for `text` at (x, y), advancing dx: the font's row byte
// times 128 drawn from column x, so the glyph stands one column right of x and loses its
// rightmost column.
inline std::vector<std::pair<int, int>> GlyphPixels(const std::string& text, int x, int y,
                                                    int dx) {
  std::vector<std::pair<int, int>> pixels;
  const uint8_t* font = pc::Font8x8();
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = font + size_t(uint8_t(text[i])) * 8;
    for (int row = 0; row < 8; ++row) {
      for (int bit = 7; bit >= 1; --bit) {
        if (glyph[row] & (1 << bit)) pixels.emplace_back(x + int(i) * dx + 8 - bit, y + row);
      }
    }
  }
  return pixels;
}

// Whether every pixel of `text` drawn at (x, y) has colour c on the screen.
inline bool DrawnIn(const Rgb& screen, const std::string& text, int x, int y, int dx,
                    const std::array<uint8_t, 3>& c) {
  const auto pixels = GlyphPixels(text, x, y, dx);
  if (pixels.empty()) return false;
  for (const auto& [px, py] : pixels) {
    if (!screen.Is(px, py, c)) return false;
  }
  return true;
}

inline Rgb LoadShot(const fs::path& file) {
  Rgb rgb;
  rgb.valid = scenario::ReadShot(file, rgb.px);
  return rgb;
}

// --- Rows of the text grid ---

using scenario::Cells;
using scenario::Columns;
using scenario::Dump;
using scenario::MessageLines;
using scenario::ShowsMessage;
using scenario::Trimmed;
using scenario::VerbOf;

// The hover label on row 22 from column 10; the verb's name (columns 2 to 8) is VerbOf.
inline std::string LabelOf(const std::vector<std::string>& screen) {
  return Trimmed(Columns(Row(screen, 22), 10, 23));
}

// --- The fixture ---

class Folga5Scenario : public hub_test::HubScenario {
 protected:
  // Runs DATEN00/FOLGA5.exe headless with `script` (text), "Daten.tmp" as the test put it.
  HubRun RunFolga5(const std::string& script, const std::vector<std::string>& extra = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {(game_ / "DATEN00" / "FOLGA5.exe").string(), "--headless",
                                     "--script", script_file.string(), "--shot-dir",
                                     shots_.string()};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    args.insert(args.end(), extra.begin(), extra.end());
    return scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
  }

  // Starts FOLGA5 with a hand-off file holding `slots` (music off unless the test sets 43).
  HubRun Play(std::initializer_list<std::pair<int, float>> slots, const std::string& script) {
    Put("Daten.tmp", Record(slots));
    return RunFolga5(script);
  }

  // A picture of the game directory, DATEN00/DatenNNN.kav.
  Picture Pic(int number) {
    const fs::path file = scenario::PictureFile(game_, number);
    std::optional<Picture> p = LoadPicture(file);
    EXPECT_TRUE(p.has_value()) << file.filename().string() << " cannot be decoded";
    return p.value_or(Picture{});
  }

  Rgb ShotRgb(const std::string& name) {
    Rgb rgb = LoadShot(shots_ / (name + ".png"));
    EXPECT_TRUE(rgb.valid) << "no shot " << name;
    return rgb;
  }

  // The series PREFIX000.. that an "@shots" line took.
  std::vector<Rgb> Series(const std::string& prefix, int count) {
    std::vector<Rgb> shots;
    for (const std::string& name : scenario::SeriesNames(prefix, count)) {
      shots.push_back(ShotRgb(name));
    }
    return shots;
  }
};

}  // namespace folga5_test
