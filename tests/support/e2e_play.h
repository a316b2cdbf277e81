// Whole plays of the game: the real ORVANE run headless from the build's game directory, its
// writes in a scratch write directory, with a script of tests/scripts/e2e/, a save game made with orvane-save where the
// play needs items that no program hands out, and the play's own expectations read from the
// script's comments and checked against what the player saw and what "Score.dat" holds.
//
// A script is a plain host script (it runs by hand as it stands). Comments of the form
// `# expect ...` say what the next screen command must show:
//   # expect message NNN          the next `text` shows message NNN in its box
//   # expect label [TEXT]         the next `text` shows TEXT on the label line (nothing: the
//                                 line is blank)
//   # expect absent               the next `find` answers "not found"
//   # expect picture NNN [X1 Y1 X2 Y2]
//                                 the next `shot` shows picture NNN (DATEN00/DatenNNN.kav, or
//                                 "danger") in the room window, or in the given pixel window
// Every `find` without `# expect absent` must answer "found".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hub_scenario.h"
#include "image/buffer_output.h"
#include "image/kav_layout.h"
#include "tests/support/scenario.h"

namespace e2e {

namespace fs = std::filesystem;
using hub_test::HubRun;

// The machine's date in every play: the journeys count down from 1995 and back up to it.
inline constexpr const char* kDate = "1995-06-15";

// --- The screen as RGB, 320x200, as shots store it ---

struct Rgb {
  std::vector<uint8_t> px;
  bool valid() const { return px.size() == 320u * 200u * 3u; }
  const uint8_t* At(int x, int y) const { return &px[(size_t(y) * 320 + size_t(x)) * 3]; }
};

// A rectangle in pixels, corners included.
struct Area {
  int x1 = 7, y1 = 6, x2 = 312, y2 = 158;  // the room window
};

// A picture of the game directory as the screen shows it: its indices through its own colour
// table, which it loads into the DAC with 6 bits a component.
inline Rgb LoadPicture(const fs::path& file) {
  Rgb rgb;
  image::ImageBuffer picture;
  if (!scenario::DecodePicture(file, picture, rgb.px)) rgb.px.clear();
  return rgb;
}

inline Rgb LoadShot(const fs::path& file) {
  Rgb rgb;
  if (!scenario::ReadShot(file, rgb.px)) rgb.px.clear();
  return rgb;
}

// Pixels of `area` in which a and b differ; -1 when one of them is no screen.
inline int Differences(const Rgb& a, const Rgb& b, const Area& area) {
  if (!a.valid() || !b.valid()) return -1;
  return scenario::CountDifferences(a.px, b.px, area.x1, area.y1, area.x2, area.y2);
}

// --- Rows of the text grid ---

using scenario::Columns;
using scenario::Dump;
using scenario::ShowsMessage;
using scenario::Trimmed;

// The hover label: row 22 from column 10.
inline std::string LabelOf(const std::vector<std::string>& screen) {
  return Trimmed(Columns(screen, 22, 10, 23));
}

// --- The play's expectations, read from its script ---

struct Expectation {
  enum class Kind { kMessage, kLabel, kAbsent, kPicture } kind = Kind::kMessage;
  int line = 0;         // where the comment stands in the script
  int number = 0;       // message or picture number; -1 for "danger"
  std::string text;     // the label
  Area area;            // where a picture is compared
};

// A command of the script that shows something, with the expectations that precede it.
struct Check {
  enum class Kind { kText, kFind, kShot } kind = Kind::kText;
  int line = 0;
  std::string argument;  // what `find` looks for, the name of the shot
  std::vector<Expectation> expectations;
};

struct Plan {
  std::vector<Check> checks;
  std::vector<std::string> errors;  // comments that could not be read
};

inline Plan ReadPlan(const std::string& script) {
  Plan plan;
  std::vector<Expectation> pending;
  std::istringstream in(script);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "#") {
      std::string word;
      if (!(words >> word) || word != "expect") continue;
      Expectation e;
      e.line = number;
      std::string what;
      words >> what;
      if (what == "message" && words >> e.number) {
        e.kind = Expectation::Kind::kMessage;
      } else if (what == "label") {
        e.kind = Expectation::Kind::kLabel;
        std::getline(words >> std::ws, e.text);
      } else if (what == "absent") {
        e.kind = Expectation::Kind::kAbsent;
      } else if (what == "picture") {
        e.kind = Expectation::Kind::kPicture;
        std::string picture;
        words >> picture;
        e.number = picture == "danger" ? -1 : std::atoi(picture.c_str());
        Area a;
        if (words >> a.x1 >> a.y1 >> a.x2 >> a.y2) e.area = a;
        if (picture.empty()) plan.errors.push_back("line " + std::to_string(number));
      } else {
        plan.errors.push_back("line " + std::to_string(number) + ": " + line);
        continue;
      }
      pending.push_back(e);
      continue;
    }
    Check c;
    c.line = number;
    if (first == "text") {
      c.kind = Check::Kind::kText;
    } else if (first == "find") {
      c.kind = Check::Kind::kFind;
      std::getline(words >> std::ws, c.argument);
    } else if (first == "shot") {
      c.kind = Check::Kind::kShot;
      words >> c.argument;
    } else {
      continue;
    }
    c.expectations = std::move(pending);
    pending.clear();
    plan.checks.push_back(std::move(c));
  }
  if (!pending.empty()) {
    plan.errors.push_back("line " + std::to_string(pending.front().line) +
                          ": an expectation that no screen command follows");
  }
  return plan;
}

// --- The fixture ---

inline std::string ScriptText(const std::string& name) {
  const fs::path file = fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "e2e" / (name + ".txt");
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in.good()) << "no script " << file;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class E2ePlay : public hub_test::HubScenario {
 protected:
  // Runs a program of the machine with `args` (and the host options every play uses) from
  // the scratch folder; its printed answers, its exit status.
  HubRun RunTool(const std::string& program, const std::vector<std::string>& args,
                 int limit_s = 300) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // A play that goes wrong ends after five minutes at the latest (the sanitizer builds
    // are slow; a play takes seconds).
    return scenario::Execute(argv, root_, root_ / "out.txt", root_ / "err.txt",
                             unsigned(limit_s));
  }

  // The save game a play starts from, made with orvane-save (--give NAMES, --set SLOT=V).
  void MakeSave(const std::vector<std::string>& edits) {
    if (edits.empty()) return;
    std::vector<std::string> args = edits;
    args.push_back((write_ / "Score.dat").string());
    const HubRun made = RunTool((fs::path(ORVANE_BINARY_DIR) / "orvane-save").string(), args);
    ASSERT_EQ(made.status, 0) << made.err;
  }

  // The play: ORVANE with the script, as a player would start it; in the edition of
  // `language` when one is given, with the host options `more` after the others.
  HubRun Play(const std::string& script, const std::string& language = {},
              const std::vector<std::string>& more = {}) {
    script_ = script;
    language_ = language;
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args{"--headless", "--script", script_file.string(), "--shot-dir",
                                  shots_.string(), "--date", kDate};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    if (!language.empty()) args.insert(args.end(), {"--lang", language});
    args.insert(args.end(), more.begin(), more.end());
    return RunTool((game_ / "ORVANE").string(), args);
  }

  // A picture as the play's edition shows it: its own where it has one.
  Rgb Picture(int number) const {
    const fs::path edition = game_ / "lang" / language_;
    for (const fs::path& dir : {edition, game_}) {
      if (dir == edition && language_.empty()) continue;
      const fs::path file = number < 0 ? dir / "DATEN00" / "danger.kav"
                                       : scenario::PictureFile(dir, number);
      if (fs::exists(file)) return LoadPicture(file);
    }
    return LoadPicture(scenario::PictureFile(game_, number));
  }
  Rgb ShotRgb(const std::string& name) const { return LoadShot(shots_ / (name + ".png")); }

  // Every expectation of the script against the play; each failure names its script line.
  void CheckPlan(const HubRun& run) {
    const Plan plan = ReadPlan(script_);
    for (const std::string& e : plan.errors) ADD_FAILURE() << "unreadable expectation, " << e;
    const auto screens = run.Screens();
    const auto finds = run.Finds();
    size_t text_at = 0, find_at = 0;
    for (const Check& c : plan.checks) {
      switch (c.kind) {
        case Check::Kind::kText: {
          if (text_at >= screens.size()) {
            ADD_FAILURE() << "line " << c.line << ": the play printed no screen here";
            break;
          }
          const auto& screen = screens[text_at++];
          for (const Expectation& e : c.expectations) {
            if (e.kind == Expectation::Kind::kMessage) {
              EXPECT_TRUE(ShowsMessage(screen, e.number, language_))
                  << "line " << c.line << ": not message " << e.number << "\n" << Dump(screen);
            } else if (e.kind == Expectation::Kind::kLabel) {
              EXPECT_EQ(LabelOf(screen), e.text) << "line " << c.line << "\n" << Dump(screen);
            } else {
              ADD_FAILURE() << "line " << e.line << ": this expectation needs another command";
            }
          }
          break;
        }
        case Check::Kind::kFind: {
          bool absent = false;
          for (const Expectation& e : c.expectations) {
            if (e.kind == Expectation::Kind::kAbsent) {
              absent = true;
            } else {
              ADD_FAILURE() << "line " << e.line << ": this expectation needs another command";
            }
          }
          if (find_at >= finds.size()) {
            ADD_FAILURE() << "line " << c.line << ": the play answered no find here";
            break;
          }
          EXPECT_EQ(finds[find_at++], !absent)
              << "line " << c.line << ": find " << c.argument << (absent ? " (absent)" : "");
          break;
        }
        case Check::Kind::kShot: {
          const Rgb shot = ShotRgb(c.argument);
          EXPECT_TRUE(shot.valid()) << "line " << c.line << ": no shot " << c.argument;
          for (const Expectation& e : c.expectations) {
            if (e.kind != Expectation::Kind::kPicture) {
              ADD_FAILURE() << "line " << e.line << ": this expectation needs another command";
              continue;
            }
            const Rgb picture = Picture(e.number);
            EXPECT_TRUE(picture.valid()) << "line " << e.line << ": no picture " << e.number;
            EXPECT_EQ(Differences(shot, picture, e.area), 0)
                << "line " << c.line << ": shot " << c.argument << " is not picture "
                << (e.number < 0 ? std::string("danger") : std::to_string(e.number));
          }
          break;
        }
      }
    }
    EXPECT_EQ(text_at, screens.size()) << "the play printed more screens than its script asks";
    EXPECT_EQ(find_at, finds.size()) << "the play answered more finds than its script asks";
  }

  // The save game as the play left it: slots 1..47 (index 0 unused); empty when missing.
  std::vector<float> SavedSlots() const {
    const std::string bytes = File("Score.dat");
    if (bytes.size() < 188) return {};
    std::vector<float> slots(48, 0.0f);
    for (int k = 1; k <= 47; ++k) std::memcpy(&slots[size_t(k)], bytes.data() + 4 * (k - 1), 4);
    return slots;
  }

  std::string script_;
  std::string language_;
};

}  // namespace e2e
