// FOLGA3's scenario tests beyond the grounds: the real programs (FOLGA3 alone, or ORVANE
// starting it) run headless from the build's game directory, their writes in a scratch
// write directory, with an input script and a fixed system date; their `text` screens,
// `find` answers, shots and files are read back. Shared by the folga3_cellar, folga3_machine,
// folga3_1687 and folga3_trip tests.
#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hub_scenario.h"
#include "image/buffer_output.h"
#include "tests/support/scenario.h"

namespace folga3_test {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::Row;
using hub_test::Slot;
using Slots = std::vector<std::pair<int, float>>;

// The machine's date in every run: the journeys count from 1995 and back to it.
inline constexpr const char* kDate = "1995-06-15";

// --- Where the player clicks (mouse units: x 0..639, y 0..199) ---
struct Spot {
  int x, y;
};
inline constexpr Spot kNehme{50, 186}, kSchaue{150, 186}, kBenutze{270, 186}, kPlan{380, 186},
    kInv{470, 186};
inline constexpr Spot kNorth{577, 173}, kSouth{578, 185}, kEast{606, 179}, kWest{550, 179};
inline constexpr Spot kVerbs[4] = {{0, 0}, kNehme, kSchaue, kBenutze};
// Away from every hotspot of these rooms, above every label limit.
inline constexpr Spot kAside{16, 140};

// The hall and the cabin.
inline constexpr Spot kSwitch{263, 75}, kCabinet{240, 60}, kTimeLine{496, 93},
    kHatchButton{470, 57}, kHatch{496, 60}, kMachine{440, 30}, kStartButton{298, 93},
    kDoorOpener{298, 82};
// The console.
inline constexpr Spot kPowerButton{572, 120}, kWarningsKey{200, 124}, kDateKey{200, 136},
    kYear1532{500, 113}, kYear1687{500, 122}, kYear1488{500, 132};
// 1687: the landing site's hatch door shut and open, the can in the locker, the hatch below
// the open door; the fork and the can in it.
inline constexpr Spot kDoorShut{577, 58}, kDoorOpen{497, 58}, kLockerCan{591, 50},
    kHatchLow{496, 85}, kFork{544, 54}, kCanInFork{544, 49};

// Walks, as exits from the house front.
inline const std::vector<Spot> kToGardenGate = {kEast, kEast, kEast};

// An input script, one player action after another. It begins by waiting for the program to
// wait for the player: a click before that would meet the poll of a room's entry.
class Script : public scenario::Commands<Script, Spot> {
 public:
  Script() : Commands("idle\n") {}
  Script& Walk(const std::vector<Spot>& exits) {
    for (Spot s : exits) Click(s);
    return *this;
  }
  // A verb on a spot, the screen read while its answer is up, the answer closed.
  Script& Answer(int verb, Spot at) {
    return Click(kVerbs[verb]).Click(at).Text().Click(at, "right");
  }
  // A verb on a spot whose answer is closed unread.
  Script& Do(int verb, Spot at) { return Click(kVerbs[verb]).Click(at).Click(at, "right"); }
  // From the garden gate (its gate opened with the yellow key) into the hall.
  Script& IntoHall() { return Walk(kToGardenGate).Do(3, {355, 82}).Click(kNorth); }
  // In the hall: the power pack fitted, the hatch opened, into the cabin.
  Script& PowerAndHatch() { return Do(3, kTimeLine).Do(3, kHatchButton); }
  Script& IntoCabin() { return Do(3, kHatch); }
  // In the hall with power: the console, 1687 chosen, switched off again.
  Script& Choose(Spot year) {
    return Do(3, kSwitch).Click(kDateKey).Click(year).Click(kPowerButton);
  }
  // From the house front to the landing site of 1687 (the yellow key held, the pack fitted):
  // the hatch opened, 1687 chosen, the journey, the door opener.
  Script& To1687() {
    return IntoHall().Do(3, kHatchButton).Choose(kYear1687).IntoCabin().Click(kStartButton).Click(
        kDoorOpener);
  }
  const std::string& str() const { return text_; }
};

// --- Reading the screen ---

using scenario::Cells;
using scenario::Columns;
using scenario::Dump;
using scenario::MessageLines;
using scenario::ShowsMessage;
using scenario::Trimmed;
using scenario::VerbOf;

// The hover label (row 22, columns 10..30); the verb's name (columns 2..8) is VerbOf.
inline std::string LabelOf(const std::vector<std::string>& screen) {
  return Trimmed(Columns(screen, 22, 10, 21));
}

// Whether any message box is up: the box's text band of index 0 reads as blanks in rows 5..17
// from column 6 to 35, where a room picture reads as '?'.
inline bool ShowsAnyBox(const std::vector<std::string>& screen) {
  for (int k = 5; k <= 17; ++k) {
    if (Columns(screen, k, 6, 30).find('?') != std::string::npos) return false;
  }
  return true;
}

// Where the n-th answer to `find` (from 0) found its text: "x y", or "" when not found.
inline std::string FoundAt(const HubRun& run, size_t n) {
  size_t k = 0;
  for (const std::string& l : run.lines) {
    if (!HubRun::IsAnswer(l)) continue;
    if (k++ != n) continue;
    if (l.rfind("not found ", 0) == 0) return "";
    const size_t at = l.rfind(" at ");
    return at == std::string::npos ? "" : l.substr(at + 4);
  }
  return "";
}

// --- Pictures and shots, as RGB ---

struct Rgb {
  std::vector<uint8_t> px = std::vector<uint8_t>(320 * 200 * 3, 0);
  const uint8_t* At(int x, int y) const { return &px[(size_t(y) * 320 + size_t(x)) * 3]; }
};
// A rectangle in pixels, corners included.
struct Area {
  int x1, y1, x2, y2;
};
inline constexpr Area kRoomArea{7, 6, 312, 158};

// A picture of the game as the screen shows it: its colour table goes to the DAC with six
// bits a component, and the shot widens them to eight again.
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

// --- Room tables ---

// One step of a room's table: a hover (verb 0) that expects a label (empty: the line blank),
// or a verb on a spot that expects message NNN (0: no box at all; -NNN: not message NNN).
struct Step {
  int verb;
  Spot at;
  int message;
  const char* label;
};
inline Step Hover(Spot at, const char* label) { return {0, at, 0, label}; }
inline Step Verb(int verb, Spot at, int message) { return {verb, at, message, nullptr}; }
// The hover and the three verbs on one spot.
inline std::vector<Step> All(Spot at, const char* label, int take, int look, int use) {
  return {Hover(at, label), Verb(1, at, take), Verb(2, at, look), Verb(3, at, use)};
}
inline std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct RoomCase {
  const char* name;
  Slots slots;
  std::string way;  // the script that leads from the house front into the room
  std::vector<Step> steps;
};

// The script of a case: the way in, then each step with a `text` of its screen.
inline std::string StepsScript(const RoomCase& room) {
  Script s;
  s.Raw(room.way);
  for (const Step& step : room.steps) {
    if (step.verb == 0) {
      // Above the label limit first, so a label left from before is cleared.
      s.Move(kAside).Move(step.at).Text();
    } else if (step.message > 0) {
      s.Answer(step.verb, step.at);
    } else {
      s.Click(kVerbs[step.verb]).Click(step.at).Text().Click(kAside);
    }
  }
  return s.Quit();
}

// Checks the screens of a run of StepsScript against the steps.
inline void ExpectSteps(const RoomCase& room, const HubRun& run) {
  ASSERT_EQ(run.ScreenCount(), room.steps.size()) << run.out << run.err;
  for (size_t i = 0; i < room.steps.size(); ++i) {
    const Step& step = room.steps[i];
    const auto screen = run.Screen(i);
    SCOPED_TRACE(testing::Message() << "step " << i << " verb " << step.verb << " at "
                                    << step.at.x << "," << step.at.y << "\n"
                                    << Dump(screen));
    if (step.verb == 0) {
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

// --- Runs ---

class Folga3Scenario : public hub_test::HubScenario {
 protected:
  // A program of the game directory ("ORVANE" or "DATEN00/FOLGA3.exe") headless with
  // `script`, the fixed date, and the shot folder.
  HubRun RunProgram(const std::string& relative, const std::string& script,
                    const std::vector<std::string>& extra = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {(game_ / relative).string(), "--headless", "--script",
                                     script_file.string(), "--date", kDate, "--shot-dir",
                                     shots_.string()};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    args.insert(args.end(), extra.begin(), extra.end());
    return scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
  }
  // FOLGA3 alone over a "Daten.tmp" holding `slots`.
  HubRun Play(const Slots& slots, const std::string& script,
              const std::vector<std::string>& extra = {}) {
    Put("Daten.tmp", hub_test::Record(slots));
    return RunProgram("DATEN00/FOLGA3.exe", script, extra);
  }
  HubRun PlayHub(const std::string& script) { return RunProgram("ORVANE", script); }

  // A script of tests/scripts/folga3/.
  static std::string ScriptFile(const std::string& name) {
    const fs::path file = fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga3" / name;
    EXPECT_TRUE(fs::exists(file)) << file;
    return Slurp(file);
  }

  std::optional<Rgb> Picture(int number) const {
    return LoadPicture(scenario::PictureFile(game_, number));
  }
  std::optional<Rgb> ShotRgb(const std::string& name) const {
    return LoadShot(shots_ / (name + ".png"));
  }
  // Pixels of the room window in which shot `name` is not picture NNN.
  int OffPicture(const std::string& name, int number, Area area = kRoomArea) const {
    return Differences(ShotRgb(name), Picture(number), area);
  }
};

}  // namespace folga3_test
