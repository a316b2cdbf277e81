// FOLGA7's scenario tests: the real program file run headless from the build's game directory
// (its writes in a scratch write directory) with a prepared "Daten.tmp" and a script from tests/scripts/folga7/, its `text`
// screens and shots read back, and the pictures it should have drawn decoded beside them.
// Shared by the folga7_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hub_scenario.h"
#include "image/buffer_output.h"
#include "image/decoder_core.h"
#include "tests/support/scenario.h"

namespace folga7_test {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::Row;
using hub_test::Slot;

// Slots as (slot, value) pairs, and the 188-byte record with them set.
using hub_test::Record;
using hub_test::Slots;

// --- Screens as RGB, 320x200, the way the shots store them ---

struct Rgb {
  int width = 320;
  int height = 200;
  std::vector<uint8_t> px = std::vector<uint8_t>(320 * 200 * 3, 0);

  const uint8_t* At(int x, int y) const { return &px[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
  uint8_t* At(int x, int y) { return &px[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
  bool Same(int x, int y, const Rgb& o) const { return std::memcmp(At(x, y), o.At(x, y), 3) == 0; }
};

// A rectangle in pixels, corners included.
struct Area {
  int x1, y1, x2, y2;
};
inline constexpr Area kScene{0, 0, 319, 160};

// Pixels of `area` in which a and b differ.
inline int Differences(const Rgb& a, const Rgb& b, const Area& area) {
  if (a.width != 320 || b.width != 320 || a.height != 200 || b.height != 200) return -1;
  return scenario::CountDifferences(a.px, b.px, area.x1, area.y1, area.x2, area.y2);
}

// A picture file of the game as the screen shows it: its pixels through its own colour table,
// which the picture loads into the DAC with 6 bits a component.
struct Picture {
  image::ImageBuffer image;
  Rgb rgb;
};

inline std::optional<Picture> LoadPicture(const fs::path& file) {
  Picture p;
  if (!scenario::DecodePicture(file, p.image, p.rgb.px)) return std::nullopt;
  return p;
}

// Draws `picture` over `screen` as the picture call does: screen column = picture column +
// dx, screen row = picture row + dy, only inside the window.
inline void DrawInto(Rgb& screen, const Picture& picture, const Area& window, int dx = 0,
                     int dy = 0) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int sx = x + dx, sy = y + dy;
      if (sx < window.x1 || sx > window.x2 || sy < window.y1 || sy > window.y2) continue;
      if (sx < 0 || sx >= 320 || sy < 0 || sy >= 200) continue;
      std::memcpy(screen.At(sx, sy), picture.rgb.At(x, y), 3);
    }
  }
}

inline std::optional<Rgb> LoadShot(const fs::path& file) {
  Rgb rgb;
  if (!scenario::ReadShot(file, rgb.px)) return std::nullopt;
  return rgb;
}

// Whether the shots, in order, run through `expected` one state after the other, each state
// seen at least once and none skipped. Returns an empty string, or what went wrong.
inline std::string FollowsStates(const std::vector<Rgb>& shots, const std::vector<Rgb>& expected,
                                 const Area& area) {
  if (shots.empty() || expected.empty()) return "nothing to compare";
  size_t at = 0;
  if (Differences(shots[0], expected[0], area) != 0) {
    return "the first shot is not state 0 (" +
           std::to_string(Differences(shots[0], expected[0], area)) + " pixels differ)";
  }
  for (size_t i = 1; i < shots.size(); ++i) {
    if (Differences(shots[i], expected[at], area) == 0) continue;
    if (at + 1 < expected.size() && Differences(shots[i], expected[at + 1], area) == 0) {
      ++at;
      continue;
    }
    return "shot " + std::to_string(i) + " is neither state " + std::to_string(at) +
           " nor the next one (" + std::to_string(Differences(shots[i], expected[at], area)) +
           " pixels from the first)";
  }
  if (at + 1 != expected.size()) {
    return "the shots end at state " + std::to_string(at) + " of " +
           std::to_string(expected.size());
  }
  return {};
}

// --- Rows of the text grid ---

using scenario::Cells;
using scenario::Columns;
using scenario::MessageLines;
using scenario::ShowsMessage;
using scenario::VerbOf;

// The label line's label: row 22, columns 10 to 30 (every label is printed over them),
// without trailing blanks.
inline std::string LabelOf(const std::vector<std::string>& screen) {
  return scenario::Trimmed(Columns(Row(screen, 22), 10, 21));
}

// --- Scripts ---

// A script of tests/scripts/folga7/. A line "@shots PREFIX COUNT SECONDS" stands for COUNT
// shots PREFIX000, PREFIX001, ... taken SECONDS apart, the first at once.
inline std::string Script(const std::string& name) {
  const fs::path file =
      fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga7" / (name + ".txt");
  EXPECT_TRUE(std::ifstream(file).good()) << "no script " << name;
  return scenario::ScriptWithShots(file);
}

// The build's game directory and a scratch write directory per test (the hub's fixture), and FOLGA7 run in it alone.
class Folga7Scenario : public hub_test::HubScenario {
 protected:
  // Runs DATEN00/FOLGA7.exe headless with `script` (text), "Daten.tmp" as the test put it.
  HubRun RunFolga7(const std::string& script) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {(game_ / "DATEN00" / "FOLGA7.exe").string(), "--headless",
                                     "--script", script_file.string(), "--shot-dir",
                                     shots_.string()};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    return scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
  }

  // Starts FOLGA7 with a hand-off file holding `slots`.
  HubRun Play(const Slots& slots, const std::string& script) {
    Put("Daten.tmp", Record(slots));
    return RunFolga7(script);
  }

  // A picture of the game directory, DATEN00/DatenNNN.kav.
  Picture Pic(int number) {
    const fs::path file = scenario::PictureFile(game_, number);
    std::optional<Picture> p = LoadPicture(file);
    EXPECT_TRUE(p.has_value()) << file.filename().string() << " cannot be decoded";
    return p.value_or(Picture{});
  }

  Rgb ShotRgb(const std::string& name) {
    std::optional<Rgb> rgb = LoadShot(shots_ / (name + ".png"));
    EXPECT_TRUE(rgb.has_value()) << "no shot " << name;
    return rgb.value_or(Rgb{});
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

}  // namespace folga7_test
