// FOLGA4's scenario tests: the real program file run headless from the build's game directory
// (its writes in a scratch write directory) over a prepared "Daten.tmp", with a script made
// by the player's actions; its `text` screens, `find` answers, shots and the hand-off it
// leaves are read back, and the pictures it should have drawn are decoded beside them.
// Shared by the folga4_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "hub_scenario.h"
#include "tests/support/scenario.h"

namespace folga4_test {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::Record;
using hub_test::Slot;
using hub_test::Slots;

// The place's own progress (part4/folga4.h).
inline constexpr int kBedWatered = 26;
inline constexpr int kPeaceMade = 27;
inline constexpr int kLogSplit = 28;

// --- Where the player clicks (mouse units: x 0..639, y 0..199) ---
struct Spot {
  int x, y;
};
inline constexpr Spot kNehme{50, 186}, kSchaue{150, 186}, kBenutze{270, 186}, kPlan{380, 186},
    kInv{470, 186};
inline constexpr Spot kEast{606, 179}, kWest{550, 179};
inline constexpr Spot kVerbs[4] = {{0, 0}, kNehme, kSchaue, kBenutze};
// On the grass at the left of every room, where no hotspot lies.
inline constexpr Spot kAside{16, 140};

// The clearing.
inline constexpr Spot kChalkOnWall{320, 80}, kChalkOnPath{320, 154}, kWell{320, 130},
    kLog{110, 143}, kWoodpile{100, 105}, kJostsDoor{248, 115}, kWenzelsDoor{392, 115},
    kHut{250, 70};
// The workshop.
inline constexpr Spot kJost{410, 100}, kCrowbar{344, 40}, kToolWall{200, 40}, kBench{560, 120},
    kDrum{80, 130}, kScrews{186, 140};
// The garden.
inline constexpr Spot kWenzel{200, 100}, kBed{360, 140}, kClover{550, 145}, kScarecrow{552, 80};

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
  // The label a spot shows on hover, read.
  Script& Hover(Spot at) { return Move(at).Text(); }
  // "Plan": the state handed back, the program's end.
  std::string Plan() const { return text_ + "click 380 186\nidle\nquit\n"; }
};

// --- Reading the screen ---

using scenario::Columns;
using scenario::Dump;
using scenario::ShowsMessage;
using scenario::Trimmed;

// The hover label (row 22, columns 10..30).
inline std::string LabelOf(const std::vector<std::string>& screen) {
  return Trimmed(Columns(screen, 22, 10, 21));
}

// --- Pictures and shots as RGB ---

struct Rgb {
  std::vector<uint8_t> px = std::vector<uint8_t>(320 * 200 * 3, 0);
};
// A rectangle in pixels, corners included.
struct Area {
  int x1, y1, x2, y2;
};
inline constexpr Area kRoomWindow{7, 6, 312, 158};

inline int Differences(const Rgb& a, const Rgb& b, const Area& area) {
  return scenario::CountDifferences(a.px, b.px, area.x1, area.y1, area.x2, area.y2);
}

// FOLGA4 alone, over a "Daten.tmp" the test puts there.
class Folga4Scenario : public hub_test::HubScenario {
 protected:
  HubRun RunFolga4(const std::string& script, const std::vector<std::string>& extra = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {(game_ / "DATEN00" / "FOLGA4.exe").string(), "--headless",
                                     "--realm", "full", "--script", script_file.string(),
                                     "--shot-dir", shots_.string()};
    for (const std::string& a : extra) args.push_back(a);
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    return scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
  }
  HubRun Play(const Slots& slots, const std::string& script,
              const std::vector<std::string>& extra = {}) {
    Put("Daten.tmp", Record(slots));
    return RunFolga4(script, extra);
  }
  // The hand-off the program left, slot by slot.
  float HandedBack(int slot) { return Slot(File("Daten.tmp"), slot); }

  // Picture NNN of the game directory as the screen shows it.
  Rgb Pic(int number) {
    Rgb rgb;
    image::ImageBuffer image;
    EXPECT_TRUE(scenario::DecodePicture(scenario::PictureFile(game_, number), image, rgb.px))
        << "picture " << number;
    return rgb;
  }
  Rgb ShotRgb(const std::string& name) {
    Rgb rgb;
    EXPECT_TRUE(scenario::ReadShot(shots_ / (name + ".png"), rgb.px)) << "no shot " << name;
    return rgb;
  }
  // Whether shot `name` shows picture `number` in the room window exactly.
  bool ShowsPicture(const std::string& name, int number, const Area& area = kRoomWindow) {
    return Differences(ShotRgb(name), Pic(number), area) == 0;
  }
};

}  // namespace folga4_test
