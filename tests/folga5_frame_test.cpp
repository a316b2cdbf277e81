// FOLGA5's frame: started alone, "Plan" in the entrance room, a picture that cannot be shown
// (the decoder's report on a text screen, and the hub keeping its state), and the journey from
// the hub's map to the tower and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "folga5_scenario.h"
#include "hub_scenario.h"
#include "host/run.h"
#include "part5/folga5.h"
#include "pc/machine.h"
#include "pc/screen_read.h"
#include "rt/runtime.h"

namespace {

using namespace folga5_test;

// The hub: the map's "Turm", its bar's "Laden", "Sichern" and "Inv.", and the inventory's
// cells of the yellow key (column 4, row 1) and the letter (column 6, row 2).
constexpr const char* kToTower = "click 576 86\nidle\n";
constexpr const char* kLoad = "click 150 187\nwait 1.9\nwait 5\nidle\n";
constexpr const char* kSave = "click 270 187\nwait 2\nwait 5\nidle\n";
constexpr const char* kHubInventory = "click 470 187\nidle\n";
constexpr Spot kKeyCell{352, 56}, kLetterCell{477, 80};

// The letter handed over in the knocker's scene, and goodbye.
Script& DeliverLetter(Script& s) {
  s.Click(kBenutze).Click(kKnocker).Click(kKnocker, "right").Click(kLine[1]);
  return s.Click(kLine[3]);
}

// The samples of a WAV file's data chunk that are not silence.
int SoundSamples(const std::string& wav) {
  const size_t data = wav.find("data");
  if (data == std::string::npos || data + 8 > wav.size()) return -1;
  int loud = 0;
  for (size_t i = data + 8; i + 1 < wav.size(); i += 2) {
    const auto sample = int16_t(uint8_t(wav[i]) | uint8_t(wav[i + 1]) << 8);
    loud += sample != 0;
  }
  return loud;
}

class Folga5FrameTest : public Folga5Scenario {};

// Guards the start without the hub: no "Daten.tmp", so the bell sounds and the program ends
// before anything else, leaving the empty file that the open made.
TEST_F(Folga5FrameTest, StartedAloneRingsTheBellAndEnds) {
  const std::string wav = (root_ / "alone.wav").string();
  const ProgramRun run = Run("quit\n", {"--wav", wav});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(Exists("Daten.tmp"));
  EXPECT_EQ(File("Daten.tmp").size(), 0u);
  EXPECT_GT(SoundSamples(Slurp(wav)), 0) << "the bell";
}

// Guards "Plan" in the entrance room: it ends the program at once, without a message, and the
// state goes back as it came, bytes after the flags included; without music nothing sounds.
TEST_F(Folga5FrameTest, PlanInTheEntranceLeavesAtOnce) {
  const std::string wav = (root_ / "plan.wav").string();
  const std::string record =
      Record({{slot::kLetter, 1}, {slot::kLampFitted, 0.5f}, {slot::kMusicAvailable, 0}, {47, 3}});
  Put("Daten.tmp", record);
  const ProgramRun run = Run("idle\nclick 380 186\nidle\ntext\nquit\n", {"--wav", wav});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.ScreenCount(), 0u) << "the program had ended: " << run.out;
  EXPECT_EQ(File("Daten.tmp"), record);
  EXPECT_EQ(SoundSamples(Slurp(wav)), 0);
}

// --- A picture that cannot be shown ---

struct BadPicture {
  const char* name;
  const char* file;      // in DATEN00
  const char* contents;  // null: the file is missing
  bool go_north;         // the picture is the device room's
  const char* report;    // the report's line
};
void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.name; }
class Folga5BadPictureTest : public Folga5Scenario,
                             public ::testing::WithParamInterface<BadPicture> {
 protected:
  // FOLGA5 in this process, on a headless machine of its own, so that the text screen it
  // leaves behind can be read after it has ended.
  int RunHere(const std::string& script, std::vector<std::string>& screen) {
    const std::string script_file = (root_ / "script.txt").string();
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {"FOLGA5",   "--headless",     "--script",
                                     script_file, "--game-dir",    game_.string(),
                                     "--shot-dir", shots_.string()};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return host::RunProgram(int(args.size()), argv.data(), [&](pc::Machine& m) {
      const int code = rt::Runtime::Main(m, part5::Folga5Main);
      screen = pc::ReadTextGrid(m);
      return code;
    });
  }
};

// Guards the picture call's report: a picture that is missing or no picture ends the program
// on the 80-column text screen with the decoder's error, and nothing is handed back.
TEST_P(Folga5BadPictureTest, EndsWithTheDecodersReport) {
  const BadPicture& c = GetParam();
  CopyGame();
  const fs::path file = game_ / "DATEN00" / c.file;
  fs::remove(file);
  if (c.contents) std::ofstream(file, std::ios::binary) << c.contents;
  Put("Daten.tmp", Record({{13, 1}, {14, c.go_north ? 1.0f : 0.0f}}));
  std::vector<std::string> screen;
  const int code = RunHere(c.go_north ? "idle\nclick 577 173\nidle\nquit\n" : "quit\n", screen);
  EXPECT_EQ(code, 0);
  ASSERT_FALSE(screen.empty());
  bool found = false;
  for (const std::string& row : screen) found |= row == c.report;
  EXPECT_TRUE(found) << "no line \"" << c.report << "\" in:\n" << Dump(screen);
  EXPECT_FALSE(Exists("Daten.tmp")) << "taken over at the start, not written again";
}

INSTANTIATE_TEST_SUITE_P(
    Frame, Folga5BadPictureTest,
    ::testing::Values(
        BadPicture{"EntranceMissing", "Daten115.kav", nullptr, false, "DOS Error #: 102"},
        BadPicture{"DeviceRoomMissing", "Daten110.kav", nullptr, true, "DOS Error #: 102"},
        BadPicture{"DeviceRoomNoPicture", "Daten110.kav", "no picture at all", true,
                   "Not a GIF file."}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Through the hub ---

// Guards the tower's journey: from the map's "Turm" with a save game that holds the letter,
// the letter handed over opens the way north to the keypad; back in the entrance the privy
// gives the yellow key, and "Plan" returns to the map with the key in the inventory, the
// letter gone, and both in the next save.
TEST_F(Folga5FrameTest, FromTheMapTheLetterOpensTheWayAndPlanReturnsWithTheKey) {
  Put("Score.dat", Record({{slot::kLetter, 1}}));
  Script s;
  s.Raw(hub_test::kToMap).Raw(kLoad).Raw(kToTower).Shot("entrance");
  DeliverLetter(s).Click(kNorth).Shot("device").Click(kBenutze).Click(kDevice);
  s.Click({251, 55}).Shot("keypad").Click({383, 100}).Click(kSouth);
  s.Click(kBenutze).Click(kLeaf).Click(kLeaf, "right").Click(kLeaf).Click(kLeaf, "right");
  s.Click(kPlan).Find("Gehe zu");
  s.Raw(kHubInventory).Click(kKeyCell).Find("Gelber Schluessel").Click(kLetterCell);
  s.Find("Einladung").Click({300, 100}, "right").Raw(kSave);
  const ProgramRun run = RunHub(s.Quit());
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true, false})) << run.out << run.err;
  // FOLGA5's first picture fills the screen, frame included, around the bar and the compass.
  const Rgb entrance = ShotRgb("entrance");
  for (const Area& a : {kScene, Area{0, 166, 6, 199}, Area{313, 166, 319, 199}}) {
    EXPECT_EQ(Differences(entrance, Pic(115).rgb, a), 0) << a.x1 << "," << a.y1;
  }
  EXPECT_EQ(Differences(ShotRgb("device"), Pic(110).rgb, kRoomWindow), 0);
  EXPECT_GT(Differences(ShotRgb("keypad"), Pic(110).rgb, kRoomWindow), 0) << "the keypad is up";
  EXPECT_FALSE(Exists("Daten.tmp"));
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  EXPECT_EQ(Slot(saved, slot::kLetter), 0.0f);
  EXPECT_EQ(Slot(saved, slot::kLetterDelivered), 1.0f);
  EXPECT_EQ(Slot(saved, slot::kYellowKey), 1.0f);
}

// Guards the hub's state on a picture error: the letter handed over inside FOLGA5 is lost with
// the program that could not show the device room; the hub goes on with the state it had
// before the journey.
TEST_F(Folga5FrameTest, PictureErrorLeavesTheHubsStateAsItWas) {
  CopyGame();
  fs::remove(game_ / "DATEN00" / "Daten110.kav");
  Put("Score.dat", Record({{slot::kLetter, 1}}));
  Script s;
  s.Raw(hub_test::kToMap).Raw(kLoad).Raw(kToTower);
  DeliverLetter(s).Click(kNorth).Find("Gehe zu").Raw(kSave);
  const ProgramRun run = RunHub(s.Quit());
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out << run.err;
  EXPECT_FALSE(Exists("Daten.tmp"));
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  EXPECT_EQ(Slot(saved, slot::kLetter), 1.0f);
  EXPECT_EQ(Slot(saved, slot::kLetterDelivered), 0.0f);
}

// Guards a new journey: nothing of the timer survives "Plan"; the next run arms it again, and
// its first apparition comes 30 s after the entrance, not after what was left of the last.
TEST_F(Folga5FrameTest, EachJourneyArmsTheTimerAnew) {
  Script s;
  s.Raw(hub_test::kToMap).Raw(kToTower).Wait(20).Click(kPlan).Find("Gehe zu");
  s.Raw(kToTower).Shot("room").Wait(29.5).Shot("early").Wait(1).Shot("rings");
  const ProgramRun run = RunHub(s.Quit());
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out << run.err;
  const Rgb room = ShotRgb("room");
  EXPECT_EQ(Differences(ShotRgb("early"), room, kScene), 0);
  EXPECT_GT(Differences(ShotRgb("rings"), room, {39, 74, 131, 165}), 0);
}

}  // namespace
