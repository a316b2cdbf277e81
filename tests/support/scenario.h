// What every scenario harness shares: a real program run headless as a child with its output
// caught in files, the `text` screens and `find` answers read back from that output, the
// rows and columns of those screens, the game's messages as their sources hold them, scripts
// with "@shots" lines, and pictures and shots as 320x200 RGB pixels. The harnesses of the
// hub, the part programs, the whole plays and the robustness runs build on it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/slots.h"
#include "image/buffer_output.h"
#include "png/png_io.h"
#include "tests/support/child.h"

// The game state's slots by their names, in every scenario: slot::kBucket, slot::kMusicAvailable.
namespace slot = engine::slot;

namespace scenario {

namespace fs = std::filesystem;

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One run of a program: what it printed, its exit status.
struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;
  std::vector<std::string> lines;

  // The screens printed by `text`, in order: each its rows, from row 1.
  std::vector<std::vector<std::string>> Screens() const {
    std::vector<std::vector<std::string>> screens;
    std::vector<std::string> rows;
    for (const std::string& l : lines) {
      if (IsAnswer(l)) continue;
      if (l == "--") {
        screens.push_back(rows);
        rows.clear();
      } else {
        rows.push_back(l);
      }
    }
    return screens;
  }
  std::vector<std::string> Screen(size_t n) const {
    const auto screens = Screens();
    return n < screens.size() ? screens[n] : std::vector<std::string>{};
  }
  size_t ScreenCount() const {
    size_t n = 0;
    for (const std::string& l : lines) n += l == "--";
    return n;
  }
  // The answers to `find`, in order: true for "found".
  std::vector<bool> Finds() const {
    std::vector<bool> f;
    for (const std::string& l : lines) {
      if (l.rfind("found ", 0) == 0) f.push_back(true);
      if (l.rfind("not found ", 0) == 0) f.push_back(false);
    }
    return f;
  }
  static bool IsAnswer(const std::string& l) {
    return l.rfind("found ", 0) == 0 || l.rfind("not found ", 0) == 0;
  }
};

// A finished run: its exit status (128 + the signal for a killed one) and the files its
// output went to.
inline ProgramRun Collect(int status, const fs::path& out_file, const fs::path& err_file) {
  ProgramRun run;
  run.status = status;
  run.out = Slurp(out_file);
  run.err = Slurp(err_file);
  std::istringstream lines(run.out);
  for (std::string l; std::getline(lines, l);) run.lines.push_back(l);
  return run;
}

// Runs argv[0] with `argv` as a child, stdout and stderr into the two files, from folder
// `dir` (empty: the test's own). A run that goes wrong is ended by an alarm after `limit_s`.
inline ProgramRun Execute(std::vector<std::string> argv, const fs::path& dir,
                          const fs::path& out_file, const fs::path& err_file,
                          unsigned limit_s = 120) {
  const int status = child::Run(argv, dir, out_file, err_file, limit_s);
  return Collect(status, out_file, err_file);
}

// --- Rows of the text grid ---

// Row `row` (from 1) of a screen; `text` leaves out trailing blanks, this gives them back
// (to 80 columns).
inline std::string Row(const std::vector<std::string>& screen, int row) {
  std::string line =
      row >= 1 && size_t(row) <= screen.size() ? screen[size_t(row - 1)] : std::string();
  if (line.size() < 80) line.resize(80, ' ');
  return line;
}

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

// The same of screen row `row` (from 1).
inline std::string Columns(const std::vector<std::string>& screen, int row, int first,
                           int count) {
  return Columns(Row(screen, row), first, count);
}

inline std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The 13 lines of message NNN as its source holds them, padded to 30 characters: the German
// one, or the one of the edition in `language`.
inline std::vector<std::string> MessageLines(int number, const std::string& language = {}) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.txt", number);
  std::ifstream in(fs::path(ORVANE_SOURCE_DIR) / "assets" / "messages" / language / name);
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
inline bool ShowsMessage(const std::vector<std::string>& screen, int number,
                         const std::string& language = {}) {
  const std::vector<std::string> lines = MessageLines(number, language);
  for (int k = 0; k < 13; ++k) {
    if (Columns(screen, 5 + k, 6, 30) != lines[size_t(k)]) return false;
  }
  return true;
}

// The verb's name on row 22, columns 2 to 8, without trailing blanks.
inline std::string VerbOf(const std::vector<std::string>& screen) {
  return Trimmed(Columns(screen, 22, 2, 7));
}

inline std::string Dump(const std::vector<std::string>& screen) {
  std::string s;
  for (const std::string& row : screen) s += row + "\n";
  return s;
}

// --- Scripts ---

// The commands of an input script, one player action after another, for a harness's Script
// class `Self` and its Spot type (x and y in mouse units). Each click and move is followed by
// an `idle`, so the next command waits for the program to wait for the player again.
template <class Self, class Spot>
class Commands {
 public:
  Self& Raw(const std::string& lines) {
    text_ += lines;
    return Me();
  }
  Self& Click(Spot at, const char* button = "left") {
    return Raw("click " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + button +
               "\nidle\n");
  }
  Self& Move(Spot at) {
    return Raw("move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nidle\n");
  }
  Self& Text() { return Raw("text\n"); }
  Self& Find(const std::string& what) { return Raw("find " + what + "\n"); }
  Self& Shot(const std::string& name) { return Raw("shot " + name + "\n"); }
  Self& Wait(double seconds) {
    std::ostringstream s;
    s << "wait " << seconds << "\n";
    return Raw(s.str());
  }
  std::string Quit() const { return text_ + "quit\n"; }

 protected:
  // The script's first lines.
  explicit Commands(std::string start) : text_(std::move(start)) {}

  std::string text_;

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

// The names PREFIX000, PREFIX001, ... of the COUNT shots that an "@shots" line takes.
inline std::vector<std::string> SeriesNames(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%03d", prefix.c_str(), i);
    names.emplace_back(name);
  }
  return names;
}

// A script file as the host reads it, except that a line "@shots PREFIX COUNT SECONDS" stands
// for COUNT shots PREFIX000, PREFIX001, ... taken SECONDS apart, the first at once. Empty
// when the file cannot be read.
inline std::string ScriptWithShots(const fs::path& file) {
  std::ifstream in(file);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word, prefix, seconds;
    int count = 0;
    if (words >> word && word == "@shots" && words >> prefix >> count >> seconds) {
      const std::vector<std::string> shots = SeriesNames(prefix, count);
      for (size_t i = 0; i < shots.size(); ++i) {
        if (i > 0) out += "wait " + seconds + "\n";
        out += "shot " + shots[i] + "\n";
      }
    } else {
      out += line + "\n";
    }
  }
  return out;
}

// --- Pictures and shots as 320x200 RGB, three bytes a pixel, row after row ---

// Picture NNN of a game directory: DATEN00/DatenNNN.kav.
inline fs::path PictureFile(const fs::path& game, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Daten%03d.kav", number);
  return game / "DATEN00" / name;
}

// A picture file of the game decoded into `image`, and its pixels as the screen shows them in
// `rgb`: through its own colour table, which the picture loads into the DAC with 6 bits a
// component and the shot widens to 8 again. False when it is no 320x200 picture.
inline bool DecodePicture(const fs::path& file, image::ImageBuffer& picture,
                          std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> bytes;
  if (!image::ReadWholeFile(file.string(), bytes)) return false;
  std::vector<uint8_t> work(image::kWorkUsedBytes);
  if (image::DecodeToBuffer(bytes, work, picture) != 0) return false;
  if (picture.width != 320 || picture.height != 200) return false;
  rgb.assign(320u * 200u * 3u, 0);
  for (size_t i = 0; i < 320u * 200u; ++i) {
    for (size_t c = 0; c < 3; ++c) {
      const uint8_t v = uint8_t((picture.palette[size_t(picture.pixels[i]) * 3 + c] >> 2) & 63);
      rgb[i * 3 + c] = uint8_t(v << 2 | v >> 4);
    }
  }
  return true;
}

// A shot's pixels into `rgb`; false when it is missing or no 320x200 RGB picture.
inline bool ReadShot(const fs::path& file, std::vector<uint8_t>& rgb) {
  png::PngPicture png;
  if (!png::ReadPng(file.string(), png).empty()) return false;
  if (png.indexed || png.width != 320 || png.height != 200) return false;
  rgb = png.pixels;
  return true;
}

// Pixels of the rectangle (x1, y1)-(x2, y2), corners included, in which two screens differ.
inline int CountDifferences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                            int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const size_t at = (size_t(y) * 320 + size_t(x)) * 3;
      n += std::memcmp(&a[at], &b[at], 3) != 0;
    }
  }
  return n;
}

}  // namespace scenario
