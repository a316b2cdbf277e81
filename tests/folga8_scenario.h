// FOLGA8's scenario tests: the real program file run headless from the build's game directory
// (its writes in a scratch write directory) with a prepared "Daten.tmp" and a script made by
// the test, its `text` and `find` answers and its shots read back, and the pictures it should
// have drawn decoded beside them. Shared by the folga8_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folga7_scenario.h"
#include "tests/support/scenario.h"

namespace folga8_test {

namespace fs = std::filesystem;
using folga7_test::Area;
using folga7_test::Differences;
using folga7_test::LabelOf;
using folga7_test::Picture;
using folga7_test::Rgb;
using hub_test::HubRun;
using hub_test::Record;
using hub_test::Slot;
using hub_test::Slots;
using scenario::ShowsMessage;

// The slots of the GameState the forest keeps its progress in (part8/folga8.h), and those of
// the items and flags it reads.
namespace forest {
inline constexpr int kAnchorStopped = 3, kFieldBoxOpen = 7, kCrystalBroken = 8, kKonradFree = 47;
}  // namespace forest

// The room window, which every room's redraw covers; and the ending's picture above its text.
inline constexpr Area kRoomWindow{7, 6, 312, 158};
inline constexpr Area kEndingPicture{0, 0, 319, 135};

// --- Where the player clicks (mouse units) ---

struct Spot {
  int x, y;
};
constexpr Spot kNehme{50, 186}, kSchaue{150, 186}, kBenutze{270, 186}, kPlan{380, 186};
constexpr Spot kVerbs[4] = {{0, 0}, kNehme, kSchaue, kBenutze};
// The verbs by their number on the bar.
constexpr int kTake = 1, kLook = 2, kUse = 3;
constexpr Spot kNorth{577, 173}, kSouth{577, 185};
// The forest's edge.
constexpr Spot kGate{328, 100}, kBox{120, 130}, kCable{500, 146}, kSignpost{520, 90};
// The crystal clearing.
constexpr Spot kCone{486, 130}, kWatch{92, 80}, kBirds{200, 45}, kTree{600, 120};
// The heart of the forest.
constexpr Spot kShell{266, 100}, kAnchor{446, 110}, kNotebook{104, 137}, kSpires{40, 30};
// The frame's corner: no room has anything there, the ending turns its page at any click.
constexpr Spot kCorner{630, 196};

// An input script, one player action after another.
class Script : public scenario::Commands<Script, Spot> {
 public:
  Script() : Commands("idle\n") {}
  // A verb on a hotspot, the screen read while the box is up, the box closed.
  Script& Answer(int verb, Spot at) {
    return Click(kVerbs[verb]).Click(at).Text().Click(at, "right");
  }
  // The label shown with the pointer over a spot.
  Script& Hover(Spot at) { return Move(at).Text(); }
  // "Plan": the state handed back, the program ended.
  std::string Plan() { return Click(kPlan).Quit(); }
};

// The build's game directory and a scratch write directory per test (the hub's fixture), and
// FOLGA8 run in it alone.
class Folga8Scenario : public hub_test::HubScenario {
 protected:
  // Runs DATEN00/FOLGA8.exe headless with `script`, "Daten.tmp" as the test put it; `more`
  // are host options such as "--lang en".
  HubRun RunFolga8(const std::string& script, const std::vector<std::string>& more = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {(game_ / "DATEN00" / "FOLGA8.exe").string(), "--headless"};
    for (const std::string& a : more) args.push_back(a);
    for (const std::string& a :
         {std::string("--script"), script_file.string(), std::string("--shot-dir"), shots_.string()}) {
      args.push_back(a);
    }
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    return scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
  }

  // Starts FOLGA8 with a hand-off file holding `slots`.
  HubRun Play(const Slots& slots, const std::string& script,
              const std::vector<std::string>& more = {}) {
    Put("Daten.tmp", Record(slots));
    return RunFolga8(script, more);
  }

  Picture Pic(int number) {
    const fs::path file = scenario::PictureFile(game_, number);
    std::optional<Picture> p = folga7_test::LoadPicture(file);
    EXPECT_TRUE(p.has_value()) << file.filename().string() << " cannot be decoded";
    return p.value_or(Picture{});
  }

  Rgb ShotRgb(const std::string& name) {
    std::optional<Rgb> rgb = folga7_test::LoadShot(shots_ / (name + ".png"));
    EXPECT_TRUE(rgb.has_value()) << "no shot " << name;
    return rgb.value_or(Rgb{});
  }

  // Pixels of `area` in which shot `name` differs from picture `number`.
  int ShotAgainst(const std::string& name, int number, const Area& area = kRoomWindow) {
    return Differences(ShotRgb(name), Pic(number).rgb, area);
  }
};

// A verb on a hotspot and the message it should answer with.
struct Answer {
  int verb;
  Spot at;
  int message;
};

// The answers one after another, each box read and closed.
inline Script AnswersScript(const std::vector<Answer>& answers) {
  Script script;
  for (const Answer& a : answers) script.Answer(a.verb, a.at);
  return script;
}

// Whether the run's screens, one per answer, show the answers' messages in their order.
inline void ExpectAnswers(const HubRun& run, const std::vector<Answer>& answers) {
  ASSERT_EQ(run.ScreenCount(), answers.size()) << run.out << run.err;
  for (size_t i = 0; i < answers.size(); ++i) {
    EXPECT_TRUE(ShowsMessage(run.Screen(i), answers[i].message))
        << "answer " << i << " should be message " << answers[i].message << "\n"
        << scenario::Dump(run.Screen(i));
  }
}

// Whether a run's `find` found `text`.
inline bool Found(const HubRun& run, const std::string& text) {
  return run.out.find("found " + text + " at") != std::string::npos;
}

}  // namespace folga8_test
