// What every scenario test reads: a real program run headless as a child with its output
// caught in files, the `text` screens and `find` answers read back from that output, the
// rows and columns of those screens, the game's messages as their sources hold them, the
// label line and the message box, and the GameState's record. The scripts that drive a run
// are in scripts.h, the screens as RGB pixels in screens.h, the fixture that puts them
// together in program_scenario.h.
#pragma once

#include <gtest/gtest.h>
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
#include "tests/support/child.h"

// The game state's slots by their names, in every scenario: slot::kBucket, slot::kMusicAvailable.
namespace slot = engine::slot;

namespace scenario {

namespace fs = std::filesystem;

using child::Slurp;

// A folder name of the running test's own: "Suite_Name", a parameterised one's "/" as "_".
inline std::string TestFolderName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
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

// --- What a screen shows ---

// The hover label: row 22 from column 10, `width` columns (a label is padded to 21; a
// program whose labels run longer reads the 23 that the room loop clears), without trailing
// blanks. In the full realm's frame the two columns after the 21 are the bar's border.
inline std::string LabelOf(const std::vector<std::string>& screen, int width = 21) {
  return Trimmed(Columns(screen, 22, 10, width));
}

// Whether any message box is up: the box's text band of index 0 reads as blanks in rows 5..17
// from column 6 to 35, where a room picture reads as '?'.
inline bool ShowsAnyBox(const std::vector<std::string>& screen) {
  for (int k = 5; k <= 17; ++k) {
    if (Columns(screen, k, 6, 30).find('?') != std::string::npos) return false;
  }
  return true;
}

// The message among `candidates` that a screen shows, or 0 for none of them.
inline int MessageOn(const std::vector<std::string>& screen, const std::vector<int>& candidates) {
  for (int n : candidates) {
    if (ShowsMessage(screen, n)) return n;
  }
  return 0;
}

// Whether a run's `find` found `text`.
inline bool Found(const ProgramRun& run, const std::string& text) {
  return run.out.find("found " + text + " at") != std::string::npos;
}

// Where the n-th answer to `find` (from 0) found its text: "x y", or "" when not found.
inline std::string FoundAt(const ProgramRun& run, size_t n) {
  size_t k = 0;
  for (const std::string& l : run.lines) {
    if (!ProgramRun::IsAnswer(l)) continue;
    if (k++ != n) continue;
    if (l.rfind("not found ", 0) == 0) return "";
    const size_t at = l.rfind(" at ");
    return at == std::string::npos ? "" : l.substr(at + 4);
  }
  return "";
}

// --- The GameState's record, as "Daten.tmp" and "Score.dat" hold it ---

// Slots as (slot, value) pairs.
using Slots = std::vector<std::pair<int, float>>;

// A 188-byte record with the given slots set, the others 0.
inline std::string Record(const Slots& slots) {
  float values[47] = {};
  for (const auto& [slot, value] : slots) values[slot - 1] = value;
  std::string bytes(188, '\0');
  std::memcpy(bytes.data(), values, 188);
  return bytes;
}

// Slot `slot` of a record; 0 where the record is too short to hold it.
inline float Slot(const std::string& record, int slot) {
  float v = 0;
  if (record.size() >= size_t(4 * slot)) std::memcpy(&v, record.data() + 4 * (slot - 1), 4);
  return v;
}

}  // namespace scenario
