// FOLGA6's scenario tests: the real program run headless from the build's game directory (its
// writes in a scratch write directory) over a prepared "Daten.tmp", or the hub in the full
// realm starting it from the map; scripts are built step by step, the `text` screens and the
// shots are read back and the shots compared with the pictures the rooms should show.
// Shared by the folga6_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hub_scenario.h"
#include "image/buffer_output.h"
#include "tests/support/scenario.h"

namespace folga6_test {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::Record;
using hub_test::Slot;
using hub_test::Slots;

// The place's own slots of the GameState (part6/folga6.h names them too).
inline constexpr int kBoathouseOpen = 34;
inline constexpr int kCupTaken = 35;
inline constexpr int kLampTaken = 36;
inline constexpr int kMarbleFound = 40;

// The general "that does not work".
inline constexpr int kAnyway = 1;

// --- Where the player clicks (mouse units: x 0..639, y 0..199) ---

struct Spot {
  int x, y;
};
inline constexpr Spot kNehme{50, 186}, kSchaue{150, 186}, kBenutze{270, 186}, kPlan{380, 186},
    kInv{470, 186};
inline constexpr Spot kNorth{577, 173}, kSouth{578, 185};
inline constexpr Spot kVerbs[4] = {{0, 0}, kNehme, kSchaue, kBenutze};
enum Verb { kHover = 0, kTake = 1, kLook = 2, kUse = 3 };

// The shore: the padlock, the boathouse beside its door, the jetty and its sign, the
// island far off, the reeds and their mud; a place over nothing (the lake).
inline constexpr Spot kLock{175, 107}, kBoathouseWall{60, 60}, kJetty{370, 120},
    kJettySign{300, 124}, kIsland{480, 70}, kReeds{540, 120}, kMud{540, 150}, kLake{340, 88};
// The boathouse: the goblet, the UV lamp, the locker, the boat; over nothing (the ceiling).
inline constexpr Spot kCup{88, 55}, kLamp{520, 58}, kLocker{530, 110}, kBoat{320, 130},
    kCeiling{320, 12};
// The island: Ottilie, the mill wheel, the pole, the boat; over nothing (the sky).
inline constexpr Spot kOttilie{256, 110}, kWheel{390, 100}, kPole{60, 60}, kIslandBoat{120, 145},
    kSky{300, 30};

// An input script, one player action after another. It begins by waiting for the program to
// wait for the player.
class Script : public scenario::Commands<Script, Spot> {
 public:
  Script() : Commands("idle\n") {}
  // A verb on a spot, the screen read while its answer is up, the answer closed.
  Script& Answer(int verb, Spot at) {
    return Click(kVerbs[verb]).Click(at).Text().Click(at, "right");
  }
  // A verb on a spot whose answer is closed unread.
  Script& Do(int verb, Spot at) { return Click(kVerbs[verb]).Click(at).Click(at, "right"); }
  // The label under a spot, read after the pointer was over nothing first.
  Script& Label(Spot at, Spot aside) { return Move(aside).Move(at).Text(); }
  // From the shore (the boathouse open) into the boathouse; from there to the island.
  Script& IntoBoathouse() { return Click(kNorth); }
  Script& ToIsland() { return IntoBoathouse().Do(kUse, kBoat); }
  // "Plan": the state handed back, the program ended.
  std::string Plan() const { return text_ + "click 380 186\n"; }
};

// --- Reading the screen ---

using scenario::Columns;
using scenario::Dump;
using scenario::ShowsMessage;
using scenario::Trimmed;
using scenario::VerbOf;

// The hover label (row 22, columns 10..30).
inline std::string LabelOf(const std::vector<std::string>& screen) {
  return Trimmed(Columns(screen, 22, 10, 21));
}

// The message number a screen shows among `candidates`, or 0 for none of them.
inline int MessageOn(const std::vector<std::string>& screen, const std::vector<int>& candidates) {
  for (int n : candidates) {
    if (ShowsMessage(screen, n)) return n;
  }
  return 0;
}

// The place's messages, and the general one.
inline std::vector<int> PlaceMessages() {
  std::vector<int> all = {kAnyway};
  for (int n = 280; n <= 319; ++n) all.push_back(n);
  return all;
}

// --- A room's answers as a table ---

// One step: a hover (verb kHover) that expects a label (empty: the line blank), or a verb
// on a spot that expects message NNN.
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

enum Room { kShoreRoom = 1, kBoathouseRoom, kIslandRoom };

struct RoomCase {
  const char* name;
  Slots slots;
  Room room;   // walked to from the shore (the boathouse must be open for the others)
  Spot aside;  // a place over nothing in that room
  std::vector<Step> steps;
  friend void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }
};

// The script of a case: the way into the room, each step with a `text` of its screen,
// then "Plan".
inline std::string StepsScript(const RoomCase& c) {
  Script s;
  if (c.room != kShoreRoom) s.IntoBoathouse();
  if (c.room == kIslandRoom) s.Do(kUse, kBoat);
  for (const Step& step : c.steps) {
    if (step.verb == kHover) {
      s.Label(step.at, c.aside);
    } else {
      s.Answer(step.verb, step.at);
    }
  }
  return s.Plan();
}

// Checks the screens of a run of StepsScript against the steps.
inline void ExpectSteps(const RoomCase& c, const HubRun& run) {
  ASSERT_EQ(run.ScreenCount(), c.steps.size()) << run.out << run.err;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    const auto screen = run.Screen(i);
    SCOPED_TRACE(testing::Message() << "step " << i << " verb " << step.verb << " at "
                                    << step.at.x << "," << step.at.y << "\n"
                                    << Dump(screen));
    if (step.verb == kHover) {
      EXPECT_EQ(LabelOf(screen), step.label);
    } else {
      EXPECT_EQ(MessageOn(screen, PlaceMessages()), step.message);
    }
  }
}

// --- Pictures and shots, as RGB ---

struct Rgb {
  std::vector<uint8_t> px = std::vector<uint8_t>(320 * 200 * 3, 0);
};
// The room window, where the rooms draw their pictures.
struct Area {
  int x1, y1, x2, y2;
};
inline constexpr Area kRoomArea{7, 6, 312, 158};

inline std::optional<Rgb> LoadPicture(const fs::path& file) {
  image::ImageBuffer picture;
  Rgb rgb;
  if (!scenario::DecodePicture(file, picture, rgb.px)) return std::nullopt;
  return rgb;
}

inline std::optional<Rgb> LoadShot(const fs::path& file) {
  Rgb rgb;
  if (!scenario::ReadShot(file, rgb.px)) return std::nullopt;
  return rgb;
}

// Pixels of `area` in which the two differ; -1 when one is missing.
inline int Differences(const std::optional<Rgb>& a, const std::optional<Rgb>& b, Area area) {
  if (!a || !b) return -1;
  return scenario::CountDifferences(a->px, b->px, area.x1, area.y1, area.x2, area.y2);
}

// --- Runs ---

class Folga6Scenario : public hub_test::HubScenario {
 protected:
  // A program of the game directory ("ORVANE" or "DATEN00/FOLGA6.exe") headless with
  // `script` and the shot folder.
  HubRun RunProgram(const std::string& relative, const std::string& script,
                    const std::vector<std::string>& extra = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {(game_ / relative).string(), "--headless", "--script",
                                     script_file.string(), "--shot-dir", shots_.string()};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    args.insert(args.end(), extra.begin(), extra.end());
    return scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
  }
  // FOLGA6 alone over a "Daten.tmp" holding `slots`.
  HubRun Play(const Slots& slots, const std::string& script) {
    Put("Daten.tmp", Record(slots));
    return RunProgram("DATEN00/FOLGA6.exe", script);
  }
  // The hub in the full realm, where the map's "Velmoriasee" starts FOLGA6.
  HubRun PlayHub(const std::string& script) {
    return RunProgram("ORVANE", script, {"--realm", "full"});
  }

  std::optional<Rgb> Picture(int number) const {
    return LoadPicture(scenario::PictureFile(game_, number));
  }
  std::optional<Rgb> ShotRgb(const std::string& name) const {
    return LoadShot(shots_ / (name + ".png"));
  }
  // Pixels of the room window in which shot `name` is not picture NNN (-1: one is missing).
  int OffPicture(const std::string& name, int number) const {
    return Differences(ShotRgb(name), Picture(number), kRoomArea);
  }
  // The slot `k` of the state handed back in "Daten.tmp".
  float Back(int k) const { return Slot(File("Daten.tmp"), k); }
};

}  // namespace folga6_test
