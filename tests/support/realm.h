// What the realm's tests share: the chart of docs/realm-chart.txt read once, the program
// files of its places in the build's game directory, the puzzles' scripts of
// tests/scripts/realm/ with their headers, and the host options of the full realm.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "tools/realm_chart.h"

namespace realm_test {

namespace fs = std::filesystem;
using realm_chart::Chart;
using realm_chart::Puzzle;
using realm_chart::Token;

inline fs::path ChartFile() { return fs::path(ORVANE_SOURCE_DIR) / "docs" / "realm-chart.txt"; }

// The committed chart, read once; a chart with errors fails the test that asks for it.
inline const realm_chart::Parsed& Parsed() {
  static const realm_chart::Parsed parsed = realm_chart::Parse(scenario::Slurp(ChartFile()));
  return parsed;
}
inline const Chart& TheChart() {
  EXPECT_TRUE(Parsed().errors.empty()) << "docs/realm-chart.txt: " << Parsed().errors.front();
  return Parsed().chart;
}

// A program's file in the build's game directory: the hub, or DATEN00/NAME.exe.
inline fs::path ProgramFile(const std::string& program) {
  const fs::path game = ORVANE_GAME_DIR;
  return program == "ORVANE" ? game / "ORVANE" : game / "DATEN00" / (program + ".exe");
}
// Whether the build makes the program (ORVANE_BUILT_PROGRAMS, " ORVANE FOLGA3 ... ", from
// tests/deps.cmake): a program file left in the game directory by another build does not
// count.
inline bool Built(const std::string& program) {
  const std::string built = ORVANE_BUILT_PROGRAMS;
  return built.find(" " + program + " ") != std::string::npos && fs::exists(ProgramFile(program));
}

// The host options of the full realm, which every run of the realm's tests plays in.
inline std::vector<std::string> RealmArgs() { return {"--realm", "full"}; }

inline std::vector<int> SlotsOf(const std::vector<Token>& tokens) {
  std::vector<int> slots;
  for (const Token& t : tokens) {
    if (t.kind == Token::Kind::kSlot) slots.push_back(t.slot);
  }
  return slots;
}

// The slots a puzzle's script starts with: its own slot needs and those of the puzzles of its
// program that make the visit progress it needs (a door that the script opens first).
inline std::set<int> StartSlots(const Chart& chart, const Puzzle& puzzle, int depth = 0) {
  std::set<int> slots;
  for (int s : SlotsOf(puzzle.needs)) slots.insert(s);
  if (depth > 8) return slots;
  for (const Token& need : puzzle.needs) {
    if (need.kind != Token::Kind::kVisit) continue;
    for (const Puzzle& maker : chart.puzzles) {
      if (maker.program != puzzle.program ||
          std::find(maker.gives.begin(), maker.gives.end(), need) == maker.gives.end()) {
        continue;
      }
      const std::set<int> more = StartSlots(chart, maker, depth + 1);
      slots.insert(more.begin(), more.end());
      break;
    }
  }
  return slots;
}

inline fs::path ScriptFile(const std::string& id) {
  return fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "realm" / (id + ".txt");
}

// The head of a puzzle's script:
//   # puzzle ID: TITLE
//   # program PROGRAM
//   # needs N...
//   # gives N...
//   # uses N...
struct ScriptHeader {
  std::string id, title, program;
  std::set<int> needs, gives, uses;
  std::vector<std::string> errors;
};

inline ScriptHeader ReadHeader(const std::string& script) {
  ScriptHeader h;
  std::istringstream in(script);
  std::set<std::string> seen;
  int number = 0;
  for (std::string line; number < 5 && std::getline(in, line);) {
    ++number;
    std::istringstream words(line);
    std::string hash, key;
    if (!(words >> hash >> key) || hash != "#") {
      h.errors.push_back("line " + std::to_string(number) + " is no header line: " + line);
      continue;
    }
    seen.insert(key);
    if (key == "puzzle") {
      std::string rest;
      std::getline(words >> std::ws, rest);
      const size_t colon = rest.find(':');
      h.id = rest.substr(0, colon);
      if (colon != std::string::npos) h.title = scenario::Trimmed(rest.substr(colon + 1));
      h.title.erase(0, h.title.find_first_not_of(' '));
    } else if (key == "program") {
      words >> h.program;
    } else if (key == "needs" || key == "gives" || key == "uses") {
      std::set<int>& into = key == "needs" ? h.needs : key == "gives" ? h.gives : h.uses;
      for (std::string w; words >> w;) {
        char* end = nullptr;
        const long slot = std::strtol(w.c_str(), &end, 10);
        if (*end != '\0' || slot < 1 || slot > 47) {
          h.errors.push_back(key + ": '" + w + "' is no slot");
        } else {
          into.insert(int(slot));
        }
      }
    } else {
      h.errors.push_back("line " + std::to_string(number) + ": unknown '" + key + "'");
    }
  }
  for (const char* key : {"puzzle", "program", "needs", "gives", "uses"}) {
    if (!seen.count(key)) h.errors.push_back("no '# " + std::string(key) + "' line");
  }
  return h;
}

// Names the case in gtest's output by its puzzle.
struct PuzzleCase {
  const Puzzle* puzzle = nullptr;
};
inline void PrintTo(const PuzzleCase& c, std::ostream* os) { *os << c.puzzle->id; }
inline std::vector<PuzzleCase> PuzzleCases() {
  std::vector<PuzzleCase> cases;
  for (const Puzzle& p : Parsed().chart.puzzles) cases.push_back({&p});
  return cases;
}
inline std::string CaseName(const ::testing::TestParamInfo<PuzzleCase>& info) {
  return info.param.puzzle->id;
}

}  // namespace realm_test
