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
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_scenario.h"

namespace e2e {

namespace fs = std::filesystem;
using scenario::Area;
using scenario::Differences;
using scenario::Dump;
using scenario::LoadPicture;
using scenario::LoadShot;
using scenario::Picture;
using scenario::PictureName;
using scenario::ProgramRun;
using scenario::Rgb;
using scenario::ShowsMessage;

// The machine's date in every play: the journeys count down from 1995 and back up to it.
inline constexpr const char* kDate = "1995-06-15";

// --- The play's expectations, read from its script ---

struct Expectation {
  enum class Kind { kMessage, kLabel, kAbsent, kPicture } kind = Kind::kMessage;
  int line = 0;         // where the comment stands in the script
  int number = 0;       // message or picture number; -1 for "danger"
  std::string text;     // the label
  Area area = scenario::kRoomWindow;  // where a picture is compared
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
        Area a{};
        if (words >> a.x1 >> a.y1 >> a.x2 >> a.y2) e.area = a;
        if (picture.empty()) plan.errors.push_back("line " + std::to_string(number));
      } else {
        plan.errors.push_back("line " + std::to_string(number) + ": " + line);
        continue;
      }
      pending.push_back(e);
      continue;
    }
    static const std::map<std::string, Check::Kind> kScreenCommands = {
        {"text", Check::Kind::kText}, {"find", Check::Kind::kFind}, {"shot", Check::Kind::kShot}};
    const auto command = kScreenCommands.find(first);
    if (command == kScreenCommands.end()) continue;
    Check c;
    c.line = number;
    c.kind = command->second;
    // What `find` looks for, the name of the shot: the rest of the line.
    std::getline(words >> std::ws, c.argument);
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

class E2ePlay : public scenario::ProgramScenario {
 protected:
  // A play that goes wrong ends after five minutes at the latest (the sanitizer builds are
  // slow; a play takes seconds).
  E2ePlay() { limit_s_ = 300; }

  // The save game a play starts from, made with orvane-save (--give NAMES, --set SLOT=V).
  void MakeSave(const std::vector<std::string>& edits) {
    if (edits.empty()) return;
    std::vector<std::string> argv{(fs::path(ORVANE_BINARY_DIR) / "orvane-save").string()};
    argv.insert(argv.end(), edits.begin(), edits.end());
    argv.push_back((write_ / "Score.dat").string());
    const ProgramRun made =
        scenario::Execute(argv, root_, root_ / "out.txt", root_ / "err.txt", limit_s_);
    ASSERT_EQ(made.status, 0) << made.err;
  }

  // The play: ORVANE with the script, as a player would start it; in the edition of
  // `language` when one is given, with the host options `more` after the others.
  ProgramRun Play(const std::string& script, const std::string& language = {},
                  const std::vector<std::string>& more = {}) {
    script_ = script;
    language_ = language;
    std::vector<std::string> options{"--date", kDate};
    if (!language.empty()) options.insert(options.end(), {"--lang", language});
    options.insert(options.end(), more.begin(), more.end());
    return RunHub(script, options);
  }

  // Every expectation of the script against the play; each failure names its script line.
  void CheckPlan(const ProgramRun& run) {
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
              // The 23 columns the room loop clears: FOLGA5's labels run that long.
              EXPECT_EQ(scenario::LabelOf(screen, 23), e.text)
                  << "line " << c.line << "\n" << Dump(screen);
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
          const std::optional<Rgb> shot = LoadShot(shots_ / (c.argument + ".png"));
          if (!shot) {
            ADD_FAILURE() << "line " << c.line << ": no shot " << c.argument;
            break;
          }
          for (const Expectation& e : c.expectations) {
            if (e.kind != Expectation::Kind::kPicture) {
              ADD_FAILURE() << "line " << e.line << ": this expectation needs another command";
              continue;
            }
            const std::string name = e.number < 0 ? "danger" : std::to_string(e.number);
            const std::optional<Picture> picture = LoadPicture(
                EditionFile(e.number < 0 ? "danger.kav" : PictureName(e.number), language_));
            if (!picture) {
              ADD_FAILURE() << "line " << e.line << ": no picture " << name;
              continue;
            }
            EXPECT_EQ(Differences(*shot, picture->rgb, e.area), 0)
                << "line " << c.line << ": shot " << c.argument << " is not picture " << name;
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
