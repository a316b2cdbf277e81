// FOLGA5's scenario tests: the real program file run headless from a scratch copy of the game
// directory, with a prepared "Daten.tmp" and an input script (from tests/scripts/folga5/, or
// built from a table of cases); its `text` screens, `find` answers and shots read back, and
// the pictures it should have drawn decoded beside them. Shared by the folga5_*_test.cpp
// files.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "image/png_io.h"
#include "pc/font.h"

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
class Script {
 public:
  Script& Raw(const std::string& lines) {
    text_ += lines;
    return *this;
  }
  Script& Click(Spot at, const char* button = "left") {
    text_ += "click " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + button +
             "\nidle\n";
    return *this;
  }
  Script& Move(Spot at) {
    text_ += "move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nidle\n";
    return *this;
  }
  Script& Text() { return Raw("text\n"); }
  Script& Shot(const std::string& name) { return Raw("shot " + name + "\n"); }
  Script& Find(const std::string& what) { return Raw("find " + what + "\n"); }
  Script& Wait(double seconds) {
    std::ostringstream s;
    s << "wait " << seconds << "\n";
    return Raw(s.str());
  }
  // A verb on a hotspot, the screen read while the box is up, the box closed.
  Script& Answer(int verb, Spot at) {
    return Click(kVerbs[verb]).Click(at).Text().Click(at, "right");
  }
  std::string Quit() const { return text_ + "quit\n"; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A script of tests/scripts/folga5/. A line "@shots PREFIX COUNT SECONDS" stands for COUNT
// shots PREFIX000, PREFIX001, ... taken SECONDS apart, the first at once.
inline std::string ScriptFile(const std::string& name) {
  std::ifstream in(fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga5" / (name + ".txt"));
  EXPECT_TRUE(in.good()) << "no script " << name;
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word, prefix, seconds;
    int count = 0;
    if (words >> word && word == "@shots" && words >> prefix >> count >> seconds) {
      for (int i = 0; i < count; ++i) {
        char shot[64];
        std::snprintf(shot, sizeof shot, "%s%03d", prefix.c_str(), i);
        if (i > 0) out += "wait " + seconds + "\n";
        out += std::string("shot ") + shot + "\n";
      }
    } else {
      out += line + "\n";
    }
  }
  return out;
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
  int n = 0;
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) n += std::memcmp(a.At(x, y), b.At(x, y), 3) != 0;
  }
  return n;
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
  std::vector<uint8_t> bytes;
  if (!image::ReadWholeFile(file.string(), bytes)) return std::nullopt;
  std::vector<uint8_t> work(image::kWorkUsedBytes);
  Picture p;
  if (image::DecodeToBuffer(bytes, work, p.image) != 0) return std::nullopt;
  if (p.image.width != 320 || p.image.height != 200) return std::nullopt;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const auto c = p.Colour(p.image.pixels[size_t(y) * 320 + size_t(x)]);
      std::memcpy(p.rgb.At(x, y), c.data(), 3);
    }
  }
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
  image::PngPicture png;
  Rgb rgb;
  if (!image::ReadPng(file.string(), png).empty()) return rgb;
  if (png.indexed || png.width != 320 || png.height != 200) return rgb;
  rgb.px = png.pixels;
  rgb.valid = true;
  return rgb;
}

// --- Rows of the text grid ---

// The characters of a row that `text` printed (UTF-8), one string a cell, from column 1.
inline std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (size_t i = 0; i < row.size();) {
    const auto c = uint8_t(row[i]);
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    cells.push_back(row.substr(i, n));
    i += n;
  }
  return cells;
}

// Columns `first` to `first + count - 1` of a row (from 1), blanks beyond its end.
inline std::string Columns(const std::string& row, int first, int count) {
  const std::vector<std::string> cells = Cells(row);
  std::string out;
  for (int c = first; c < first + count; ++c) {
    out += size_t(c - 1) < cells.size() ? cells[size_t(c - 1)] : " ";
  }
  return out;
}

inline std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The 13 lines of message NNN as its source holds them, padded to 30 characters.
inline std::vector<std::string> MessageLines(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.txt", number);
  std::ifstream in(fs::path(ORVANE_SOURCE_DIR) / "assets" / "messages" / name);
  std::vector<std::string> lines;
  for (std::string l; lines.size() < 13 && std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const size_t chars = Cells(l).size();
    if (chars < 30) l.append(30 - chars, ' ');
    lines.push_back(l);
  }
  while (lines.size() < 13) lines.emplace_back(30, ' ');
  return lines;
}

// Whether a screen printed by `text` shows message NNN in its box (rows 5 to 17, columns 6
// to 35).
inline bool ShowsMessage(const std::vector<std::string>& screen, int number) {
  const std::vector<std::string> lines = MessageLines(number);
  for (int k = 0; k < 13; ++k) {
    if (Columns(Row(screen, 5 + k), 6, 30) != lines[size_t(k)]) return false;
  }
  return true;
}

// The hover label on row 22 from column 10, and the verb's name at columns 2 to 8.
inline std::string LabelOf(const std::vector<std::string>& screen) {
  return Trimmed(Columns(Row(screen, 22), 10, 23));
}
inline std::string VerbOf(const std::vector<std::string>& screen) {
  return Trimmed(Columns(Row(screen, 22), 2, 7));
}

inline std::string Dump(const std::vector<std::string>& screen) {
  std::string s;
  for (const std::string& row : screen) s += row + "\n";
  return s;
}

// --- The fixture ---

class Folga5Scenario : public hub_test::HubScenario {
 protected:
  // Runs DATEN00/FOLGA5.exe headless with `script` (text), "Daten.tmp" as the test put it.
  HubRun RunFolga5(const std::string& script, const std::vector<std::string>& extra = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    const fs::path out_file = root_ / "out.txt";
    const fs::path err_file = root_ / "err.txt";
    const std::string program = (game_ / "DATEN00" / "FOLGA5.exe").string();
    std::vector<std::string> args = {program, "--headless", "--script", script_file.string(),
                                     "--shot-dir", shots_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = fork();
    if (pid == 0) {
      std::freopen(out_file.c_str(), "w", stdout);
      std::freopen(err_file.c_str(), "w", stderr);
      if (chdir(root_.c_str()) != 0) _exit(126);
      // A run that goes wrong ends after two minutes at the latest.
      alarm(120);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    HubRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = Slurp(out_file);
    run.err = Slurp(err_file);
    std::istringstream lines(run.out);
    for (std::string l; std::getline(lines, l);) run.lines.push_back(l);
    return run;
  }

  // Starts FOLGA5 with a hand-off file holding `slots` (music off unless the test sets 43).
  HubRun Play(std::initializer_list<std::pair<int, float>> slots, const std::string& script) {
    Put("Daten.tmp", Record(slots));
    return RunFolga5(script);
  }

  // A picture of the game directory, DATEN00/DatenNNN.kav.
  Picture Pic(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Daten%03d.kav", number);
    std::optional<Picture> p = LoadPicture(game_ / "DATEN00" / name);
    EXPECT_TRUE(p.has_value()) << name << " cannot be decoded";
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
    for (int i = 0; i < count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "%s%03d", prefix.c_str(), i);
      shots.push_back(ShotRgb(name));
    }
    return shots;
  }
};

}  // namespace folga5_test
