// The input scripts of the scenario tests, written as a player's actions: where the player
// clicks on the verb bar and the compass rose, the commands one after another, a room's
// answers as a table of steps and how its screens are checked, and the "@shots" lines of the
// script files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scenario.h"

namespace scenario {

// A place on the screen in mouse units: x 0..639, y 0..199.
struct Spot {
  int x, y;
};

// The verb bar and the compass rose, the same in every room of every part program.
inline constexpr Spot kNehme{50, 186}, kSchaue{150, 186}, kBenutze{270, 186}, kPlan{380, 186},
    kInv{470, 186};
inline constexpr Spot kNorth{577, 173}, kSouth{578, 185}, kEast{606, 179}, kWest{550, 179};
// What a step does at a spot: the pointer over it, or a verb by its number on the bar.
enum : int { kHover = 0, kTake = 1, kLook = 2, kUse = 3 };
inline constexpr Spot kVerbs[4] = {{0, 0}, kNehme, kSchaue, kBenutze};

// One step of a room's table: a hover (verb kHover) that expects a label (empty: the line
// blank), or a verb on a spot that expects message NNN (0: no box at all; -NNN: not message
// NNN).
struct Step {
  int verb;
  Spot at;
  int message;
  const char* label;
};
inline Step Hover(Spot at, const char* label) { return {kHover, at, 0, label}; }
inline Step Says(int verb, Spot at, int message) { return {verb, at, message, nullptr}; }
// The hover and the three verbs on one spot.
inline std::vector<Step> All(Spot at, const char* label, int take, int look, int use) {
  return {Hover(at, label), Says(kTake, at, take), Says(kLook, at, look), Says(kUse, at, use)};
}
inline std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The commands of an input script, one player action after another, for a harness's Script
// class `Self`. Each click and move is followed by an `idle`, so the next command waits for
// the program to wait for the player again.
template <class Self>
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

  // A verb on a spot, the screen read while its answer is up, the answer closed.
  Self& Answer(int verb, Spot at) {
    return Click(kVerbs[verb]).Click(at).Text().Click(at, "right");
  }
  // A verb on a spot whose answer is closed unread.
  Self& Do(int verb, Spot at) { return Click(kVerbs[verb]).Click(at).Click(at, "right"); }
  // The label a spot shows, read with the pointer over it.
  Self& Hover(Spot at) { return Move(at).Text(); }
  // The same after the pointer was over nothing at `aside`, so no label is left from before.
  Self& Label(Spot at, Spot aside) { return Move(aside).Move(at).Text(); }
  // Exits taken one after another.
  Self& Walk(const std::vector<Spot>& exits) {
    for (Spot s : exits) Click(s);
    return Me();
  }
  // A room's steps, each with a `text` of its screen; `aside` lies over nothing in the room,
  // above its label limit. A step that expects no message closes nothing: a left click aside
  // ends it.
  Self& Steps(const std::vector<Step>& steps, Spot aside) {
    for (const Step& step : steps) {
      if (step.verb == kHover) {
        Label(step.at, aside);
      } else if (step.message > 0) {
        Answer(step.verb, step.at);
      } else {
        Click(kVerbs[step.verb]).Click(step.at).Text().Click(aside);
      }
    }
    return Me();
  }

  // The script, ended by a power-off.
  std::string Quit() const { return text_ + "quit\n"; }
  // The script, ended by "Plan": the state handed back, the program's end.
  std::string Plan() const {
    Self rest = static_cast<const Self&>(*this);
    return rest.Click(kPlan).Quit();
  }
  const std::string& str() const { return text_; }

 protected:
  // The script's first lines.
  explicit Commands(std::string start) : text_(std::move(start)) {}

  std::string text_;

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

// A script with the commands alone, for a program whose tests need no ways of their own
// (its header names it Script; the others derive a Script of their own from Commands). It
// begins by waiting for the program to wait for the player: a click before that would meet
// the poll of a room's entry.
class PlainScript : public Commands<PlainScript> {
 public:
  PlainScript() : Commands("idle\n") {}
};

// Checks the screens of a run of Steps against the steps.
inline void ExpectSteps(const std::vector<Step>& steps, const ProgramRun& run) {
  ASSERT_EQ(run.ScreenCount(), steps.size()) << run.out << run.err;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const auto screen = run.Screen(i);
    SCOPED_TRACE(testing::Message() << "step " << i << " verb " << step.verb << " at "
                                    << step.at.x << "," << step.at.y << "\n"
                                    << Dump(screen));
    if (step.verb == kHover) {
      EXPECT_EQ(LabelOf(screen), step.label);
    } else if (step.message > 0) {
      EXPECT_TRUE(ShowsMessage(screen, step.message));
    } else if (step.message == 0) {
      EXPECT_FALSE(ShowsAnyBox(screen));
    } else {
      EXPECT_FALSE(ShowsMessage(screen, -step.message));
    }
  }
}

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

}  // namespace scenario
