// FOLGA7's scenario tests: the real program file run headless from a scratch copy of the game
// directory with a prepared "Daten.tmp" and a script from tests/scripts/folga7/, its `text`
// screens and shots read back, and the pictures it should have drawn decoded beside them.
// Shared by the folga7_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "image/png_io.h"

namespace folga7_test {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::Row;
using hub_test::Slot;

// Slots as (slot, value) pairs. A vector, not an initializer list: the test tables keep
// them beyond the expression that made them.
using Slots = std::vector<std::pair<int, float>>;

// A 188-byte record with the given slots set.
inline std::string Record(const Slots& slots) {
  float values[47] = {};
  for (const auto& [slot, value] : slots) values[slot - 1] = value;
  std::string bytes(188, '\0');
  std::memcpy(bytes.data(), values, 188);
  return bytes;
}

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
  int n = 0;
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) n += !a.Same(x, y, b);
  }
  return n;
}

// A picture file of the game as the screen shows it: its pixels through its own colour table,
// which the picture loads into the DAC with 6 bits a component.
struct Picture {
  image::ImageBuffer image;
  Rgb rgb;
};

inline uint8_t Dac6To8(uint8_t v) { return uint8_t((v & 63) << 2 | (v & 63) >> 4); }

inline std::optional<Picture> LoadPicture(const fs::path& file) {
  std::vector<uint8_t> bytes;
  if (!image::ReadWholeFile(file.string(), bytes)) return std::nullopt;
  std::vector<uint8_t> work(image::kWorkUsedBytes);
  Picture p;
  if (image::DecodeToBuffer(bytes, work, p.image) != 0) return std::nullopt;
  if (p.image.width != 320 || p.image.height != 200) return std::nullopt;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint8_t index = p.image.pixels[size_t(y) * 320 + size_t(x)];
      for (int c = 0; c < 3; ++c) p.rgb.At(x, y)[c] = Dac6To8(p.image.palette[index * 3 + c] >> 2);
    }
  }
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
  image::PngPicture png;
  if (!image::ReadPng(file.string(), png).empty()) return std::nullopt;
  if (png.indexed || png.width != 320 || png.height != 200) return std::nullopt;
  Rgb rgb;
  rgb.px = png.pixels;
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

// The characters of a row that `text` printed (UTF-8), one string a cell, from column 1.
inline std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (size_t i = 0; i < row.size();) {
    size_t n = 1;
    const auto c = uint8_t(row[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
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

// Whether a screen printed by `text` shows message NNN in its box: rows 5 to 17, columns 6
// to 35.
inline bool ShowsMessage(const std::vector<std::string>& screen, int number) {
  const std::vector<std::string> lines = MessageLines(number);
  for (int k = 0; k < 13; ++k) {
    if (Columns(Row(screen, 5 + k), 6, 30) != lines[size_t(k)]) return false;
  }
  return true;
}

// The label line's label: row 22, columns 10 to 30 (every label is printed over them),
// without trailing blanks.
inline std::string LabelOf(const std::vector<std::string>& screen) {
  std::string label = Columns(Row(screen, 22), 10, 21);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

// The verb's name on row 22, columns 2 to 8, without trailing blanks.
inline std::string VerbOf(const std::vector<std::string>& screen) {
  std::string verb = Columns(Row(screen, 22), 2, 7);
  while (!verb.empty() && verb.back() == ' ') verb.pop_back();
  return verb;
}

// --- Scripts ---

// A script of tests/scripts/folga7/. A line "@shots PREFIX COUNT SECONDS" stands for COUNT
// shots PREFIX000, PREFIX001, ... taken SECONDS apart, the first at once.
inline std::string Script(const std::string& name) {
  std::ifstream in(fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga7" / (name + ".txt"));
  EXPECT_TRUE(in.good()) << "no script " << name;
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word, prefix;
    int count = 0;
    std::string seconds;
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

// A scratch game directory per test (the hub's fixture), and FOLGA7 run in it alone.
class Folga7Scenario : public hub_test::HubScenario {
 protected:
  // Runs DATEN00/FOLGA7.exe headless with `script` (text), "Daten.tmp" as the test put it.
  HubRun RunFolga7(const std::string& script) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    const fs::path out_file = root_ / "out.txt";
    const fs::path err_file = root_ / "err.txt";
    const std::string program = (game_ / "DATEN00" / "FOLGA7.exe").string();
    const pid_t pid = fork();
    if (pid == 0) {
      std::freopen(out_file.c_str(), "w", stdout);
      std::freopen(err_file.c_str(), "w", stderr);
      if (chdir(root_.c_str()) != 0) _exit(126);
      alarm(120);
      execl(program.c_str(), program.c_str(), "--headless", "--script", script_file.c_str(),
            "--shot-dir", shots_.c_str(), static_cast<char*>(nullptr));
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

  // Starts FOLGA7 with a hand-off file holding `slots`.
  HubRun Play(const Slots& slots, const std::string& script) {
    Put("Daten.tmp", Record(slots));
    return RunFolga7(script);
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
    std::optional<Rgb> rgb = LoadShot(shots_ / (name + ".png"));
    EXPECT_TRUE(rgb.has_value()) << "no shot " << name;
    return rgb.value_or(Rgb{});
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

}  // namespace folga7_test
