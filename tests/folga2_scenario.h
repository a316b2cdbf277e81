// FOLGA2's scenario tests: the real program file run headless from the build's game directory
// (its writes in a scratch write directory) with a prepared "Daten.tmp" and a script made by
// the test from the few steps a player takes (walk to a room, choose a verb, click a thing,
// close the box), its `text` screens and shots read back, and the pictures it should have
// drawn decoded beside them. Shared by the folga2_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folga7_scenario.h"

namespace folga2_test {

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

// The place's own slots (part2/folga2.h) and the items it takes and gives.
inline constexpr int kAltarOpened = 29;
inline constexpr int kCloverGiven = 33;
inline constexpr int kCloverLeaf = 4;
inline constexpr int kUvLamp = 12;
inline constexpr int kPowerPack = 23;
inline constexpr int kRedKey = 30;
inline constexpr int kCrowbar = 37;
inline constexpr int kPowerPackFitted = 38;
inline constexpr int kMusicAvailable = 43;

// The room window, which the rooms draw their pictures into.
inline constexpr Area kRoomWindow{7, 6, 312, 158};

// The rooms and how a player reaches each from the heath path, where the program starts.
enum class Room { kHeathPath, kStoneRing, kEarthHut };

inline std::string WalkTo(Room room) {
  switch (room) {
    case Room::kHeathPath:
      return "";
    case Room::kStoneRing:
      return "click 577 173\nidle\n";  // N
    case Room::kEarthHut:
      return "click 606 179\nidle\n";  // O
  }
  return "";
}

// The verbs by their place on the bar.
enum class Verb { kNehme, kSchaue, kBenutze };

inline std::string Choose(Verb verb) {
  switch (verb) {
    case Verb::kNehme:
      return "click 50 186\nidle\n";
    case Verb::kSchaue:
      return "click 150 186\nidle\n";
    case Verb::kBenutze:
      return "click 270 186\nidle\n";
  }
  return "";
}

struct Point {
  int x, y;  // mouse units
};

// A click on a thing with the screen read while its box is shown, the box closed with the
// right button there.
inline std::string ClickAndRead(Point at) {
  const std::string xy = std::to_string(at.x) + " " + std::to_string(at.y);
  return "click " + xy + "\nidle\ntext\nclick " + xy + " right\nidle\n";
}

inline std::string Hover(Point at) {
  return "move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nidle\ntext\n";
}

// "Plan": the hand-off written, the program ends.
inline const std::string kPlan = "click 380 186\nquit\n";

// The build's game directory and a scratch write directory per test (the hub's fixture), and
// FOLGA2 run in it alone.
class Folga2Scenario : public hub_test::HubScenario {
 protected:
  // Runs DATEN00/FOLGA2.exe headless with `script` ("idle" put first), in the edition
  // `language` (empty: German).
  HubRun RunFolga2(const std::string& script, const std::string& language = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << "idle\n" << script;
    std::vector<std::string> args = {(game_ / "DATEN00" / "FOLGA2.exe").string(), "--headless"};
    if (!language.empty()) {
      args.push_back("--lang");
      args.push_back(language);
    }
    args.insert(args.end(), {"--script", script_file.string(), "--shot-dir", shots_.string()});
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    return scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
  }

  // Starts FOLGA2 with a hand-off file holding `slots`.
  HubRun Play(const Slots& slots, const std::string& script, const std::string& language = {}) {
    Put("Daten.tmp", Record(slots));
    return RunFolga2(script, language);
  }

  // A picture of the game directory as the screen shows it, DATEN00/DatenNNN.kav.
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

  // Whether shot `name` shows picture `number` in the room window.
  int WindowDifferences(const std::string& name, int number) {
    return Differences(ShotRgb(name), Pic(number).rgb, kRoomWindow);
  }
};

}  // namespace folga2_test
