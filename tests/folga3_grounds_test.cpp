// FOLGA3 and its four rooms of the grounds, played as the player plays them: the real
// programs run headless from a scratch copy of the game directory with an input script;
// the screens they print with `text` and `find`, and the files they leave, are checked.
#include <string>
#include <vector>

#include "folga3_scenario.h"
#include "hub_scenario.h"

namespace {

using namespace folga3_test;
using scenario::Record;

// The map of the hub: "Schloss Velmastein", the bar's "Inv." and "Sichern", the water
// bucket's cell in the inventory.
constexpr const char* kToHouse = "click 202 43\nidle\n";
constexpr const char* kHubInventory = "click 470 187\nidle\n";
constexpr const char* kBucketCell = "click 352 80\nidle\n";
constexpr const char* kSave = "click 270 187\nwait 2\nidle\n";
// The journey of the game is a script of its own, to be replayed by hand as well:
// tests/scripts/folga3/bucket_journey.txt.

class Folga3Test : public Folga3Scenario {
 protected:
  void HandOff(const Slots& slots) { Put("Daten.tmp", Record(slots)); }
};

// --- The journey ---

// Guards the journey of the game: the map's "Schloss Velmastein" starts FOLGA3, which shows
// the house front with its bar; the bucket taken there is in the hub's inventory after "Plan",
// and in the save game.
TEST_F(Folga3Test, BucketTakenAtTheHouseReachesTheHubsInventory) {
  const ProgramRun run = RunHub(ScriptFile("bucket_journey.txt"));
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  const auto front = run.Screen(0);
  EXPECT_EQ(Columns(front, 24, 2, 5), "Nehme") << Dump(front);
  EXPECT_EQ(Columns(front, 24, 8, 6), "Schaue");
  EXPECT_EQ(Columns(front, 24, 15, 7), "Benutze");
  EXPECT_EQ(Columns(front, 24, 23, 4), "Plan");
  EXPECT_EQ(Columns(front, 24, 28, 4), "Inv.");
  EXPECT_EQ(Columns(front, 22, 2, 7), "Schaue ");
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 3)) << Dump(run.Screen(1));
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true})) << run.out;
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_FALSE(Exists("juhu.txt"));
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  EXPECT_EQ(Slot(saved, slot::kBucket), 1.0f);
}

// Guards a message that is missing: FOLGA3 ends with the runtime's German error, hands nothing
// back, and the hub goes on with the state it had before the journey (the bucket taken just
// before is not in its inventory).
TEST_F(Folga3Test, MissingMessageEndsFolga3AndTheHubKeepsItsState) {
  CopyGame();
  fs::remove(game_ / "DATEN02" / "Kav010.msg");
  Script s;
  s.Raw(hub_test::kToMap).Raw(kToHouse).Answer(1, {285, 92}).Click(kSchaue).Click({166, 102});
  s.Find("Datei nicht gefunden").Click({300, 100}).Find("Gehe zu");
  s.Raw(kHubInventory).Raw(kBucketCell).Find("Wassereimer").Click({300, 100}, "right");
  s.Raw(kSave);
  const ProgramRun run = RunHub(s.Quit());
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true, false})) << run.out << run.err;
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_FALSE(Exists("juhu.txt"));
  EXPECT_EQ(Slot(File("Score.dat"), 31), 0.0f);
}

// Guards the start without the hub: an empty "Daten.tmp" is made, the bell sounds, the program
// ends at once with exit code 0.
TEST_F(Folga3Test, StartedAloneLeavesAnEmptyHandOffAndBeeps) {
  const fs::path wav = root_ / "alone.wav";
  const ProgramRun run = Run("wait 1\ntext\nquit\n", {"--wav", wav.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(Exists("Daten.tmp"));
  EXPECT_EQ(fs::file_size(write_ / "Daten.tmp"), 0u);
  // The program ended before the script could print a screen.
  EXPECT_EQ(run.ScreenCount(), 0u) << run.out;
  const std::string sound = Slurp(wav);
  ASSERT_GT(sound.size(), 44u);
  bool heard = false;
  for (size_t i = 44; i + 1 < sound.size() && !heard; i += 2) {
    heard = sound[i] != 0 || sound[i + 1] != 0;
  }
  EXPECT_TRUE(heard) << "no bell in " << sound.size() << " bytes";
}

// Guards the music: "DATEN01\Sound07.dat" plays from the start when slot 43 says the FM
// driver is there, and nothing plays without it.
TEST_F(Folga3Test, MusicPlaysOnlyWhenSlot43Is1) {
  for (float music : {1.0f, 0.0f}) {
    SCOPED_TRACE(music);
    HandOff({{43, music}});
    const fs::path wav = root_ / "music.wav";
    const ProgramRun run =
        Run(Script().Raw("wait 2\n").Click(kPlan).Quit(), {"--wav", wav.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string sound = Slurp(wav);
    ASSERT_GT(sound.size(), 44u);
    size_t loud = 0;
    for (size_t i = 44; i + 1 < sound.size(); i += 2) loud += sound[i] != 0 || sound[i + 1] != 0;
    if (music == 1) {
      EXPECT_GT(loud, (sound.size() - 44) / 4) << "samples that are not silent";
    } else {
      EXPECT_EQ(loud, 0u);
    }
    EXPECT_EQ(Slot(File("Daten.tmp"), 43), music);
  }
}

// Guards the program variables of the doors: opened in one run, shut again in the next start
// of FOLGA3, while the items that opened them are still held.
TEST_F(Folga3Test, DoorsAreShutAgainOnTheNextStart) {
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    if (start == 1) HandOff({{slot::kSprayCan, 1}, {slot::kYellowKey, 1}});
    ASSERT_EQ(fs::file_size(write_ / "Daten.tmp"), 188u);
    Script s;
    s.Click(kEast).Click(kEast).Move({284, 77}).Text().Answer(3, {284, 77});
    s.Click(kEast).Move({355, 82}).Text().Answer(3, {355, 82}).Click(kPlan);
    const ProgramRun run = Run(s.Quit());
    ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
    EXPECT_EQ(LabelOf(run.Screen(0)), "Tuerklinke");
    EXPECT_TRUE(ShowsMessage(run.Screen(1), 17)) << Dump(run.Screen(1));
    EXPECT_EQ(LabelOf(run.Screen(2)), "Schloss");
    EXPECT_TRUE(ShowsMessage(run.Screen(3), 19)) << Dump(run.Screen(3));
    const std::string back = File("Daten.tmp");
    ASSERT_EQ(back.size(), 188u);
    EXPECT_EQ(Slot(back, slot::kSprayCan), 1.0f);
    EXPECT_EQ(Slot(back, slot::kYellowKey), 1.0f);
  }
}

// --- Every hotspot of the four rooms ---

// The ways in, as exits from the house front.
const std::string kToCourtyard = Script().Click(kEast).str();
const std::string kToSideDoor = Script().Walk({kEast, kEast}).str();
const std::string kToGate = Script().Walk(kToGardenGate).str();

std::vector<RoomCase> RoomCases() {
  constexpr Spot kGrilleLeft{166, 102}, kGrilleRight{584, 102}, kMat{317, 97}, kBucket{285, 92};
  constexpr Spot kBell{375, 75}, kYardGrille{186, 102}, kYardGrilleEast{390, 102};
  constexpr Spot kHandle{284, 77}, kSideGrille{101, 102}, kGateGrille{258, 102}, kLock{355, 82};
  constexpr Spot kCan{506, 8};
  return {
      {"HouseFront",
       {},
       "",
       Join({All(kGrilleLeft, "Gitter", 9, 10, 1),
             All(kGrilleRight, "Gitter", 9, 10, 1),
             All(kMat, "Fußabtreter", 6, 7, 8),
             All(kBell, "Klingelknopf", 1, 4, 5),
             {Hover(kBucket, "Eimer"), Says(2, kBucket, 2), Says(3, kBucket, 1),
              Says(1, kBucket, 3), Hover(kBucket, ""), Says(2, kBucket, -2)}})},
      // The bell button is one row high: 74 < y < 76, 372 < x < 378.
      {"BellButton",
       {},
       "",
       {Says(2, {375, 74}, -4), Says(2, {375, 76}, -4), Says(2, {372, 75}, -4),
        Says(2, {378, 75}, -4), Says(2, {373, 75}, 4), Says(2, {377, 75}, 4)}},
      {"Courtyard",
       {},
       kToCourtyard,
       Join({All(kYardGrille, "Gitter", 1, 12, 1), All(kYardGrilleEast, "Gitter", 9, 10, 1)})},
      // The crowbar forces the grille; "Luke" takes its place (the way down through it is
      // tested in folga3_scenes_test).
      {"CourtyardWithCrowbar",
       {{slot::kCrowbar, 1}},
       kToCourtyard,
       {Says(3, kYardGrille, 13), Hover(kYardGrille, "Luke"), Says(1, kYardGrille, 1),
        Says(2, kYardGrille, 15)}},
      {"SideDoor",
       {},
       kToSideDoor,
       Join({All(kHandle, "Tuerklinke", 1, 11, 14), All(kSideGrille, "Gitter", 9, 10, 1),
             All(kGrilleRight, "Gitter", 9, 10, 1)})},
      {"SideDoorWithSprayCan",
       {{slot::kSprayCan, 1}},
       kToSideDoor,
       {Says(3, kHandle, 17), Hover(kHandle, ""), Says(2, kHandle, -11)}},
      {"GardenGate",
       {},
       kToGate,
       Join({All(kGateGrille, "Gitter", 9, 10, 1),
             All(kLock, "Schloss", 1, 18, 20),
             {Hover(kCan, "")}})},
      {"GardenGateWithKey",
       {{slot::kYellowKey, 1}},
       kToGate,
       {Says(3, kLock, 19), Hover(kLock, ""), Says(2, kLock, -18)}},
      // The spray can left in the tree fork in 1687, taken back in the present.
      {"SprayCanInTheTree",
       {{slot::kSprayCanInTree, 1}},
       kToGate,
       {Hover(kCan, "Sprydose im Baum"), Says(2, kCan, 22), Says(3, kCan, 1), Says(1, kCan, 21),
        Hover(kCan, "")}},
  };
}

class RoomTableTest : public Folga3Test, public ::testing::WithParamInterface<RoomCase> {};

// Guards every row of the rooms' tables: each hotspot names itself and answers each verb with
// its message, and the state changes show in the answers that follow.
TEST_P(RoomTableTest, EveryHotspotAnswers) {
  const RoomCase& room = GetParam();
  const ProgramRun run = Play(room.slots, StepsScript(room));
  ExpectSteps(room, run);
  EXPECT_FALSE(Exists("juhu.txt"));
}

INSTANTIATE_TEST_SUITE_P(Grounds, RoomTableTest, ::testing::ValuesIn(RoomCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Rooms and their exits ---

// Guards the label limits: the house front keeps a label down to y = 141, the courtyard clears
// it above 151; both keep it over the compass.
TEST_F(Folga3Test, LabelLimitsOfTheHouseFrontAndTheCourtyard) {
  HandOff({});
  Script s;
  s.Move({166, 102}).Move({600, 145}).Text().Move({166, 102}).Move({600, 170}).Text();
  s.Click(kEast).Move({186, 102}).Move({600, 145}).Text().Move({186, 102}).Move({600, 170}).Text();
  const ProgramRun run = Run(s.Quit());
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
  EXPECT_EQ(LabelOf(run.Screen(0)), "Gitter");
  EXPECT_EQ(LabelOf(run.Screen(1)), "Gitter");
  EXPECT_EQ(LabelOf(run.Screen(2)), "");
  EXPECT_EQ(LabelOf(run.Screen(3)), "Gitter");
}

// Guards the walk along the grounds and back, and "Plan" from the farthest room: the state
// comes back in "Daten.tmp" with what was changed on the way.
TEST_F(Folga3Test, WalkToTheGardenGateAndLeaveWithTheState) {
  HandOff({{slot::kSprayCanInTree, 1}, {slot::kMusicAvailable, 0}});
  Script s;
  s.Click(kEast)
      .Click(kEast)
      .Click(kEast)
      .Answer(1, {506, 8})
      .Click(kWest)
      .Click(kWest)
      .Click(kWest);
  s.Move({285, 92}).Text().Click(kPlan);
  const ProgramRun run = Run(s.Quit());
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 21));
  EXPECT_EQ(LabelOf(run.Screen(1)), "Eimer") << Dump(run.Screen(1));
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, slot::kSprayCan), 1.0f);
  EXPECT_EQ(Slot(back, slot::kSprayCanInTree), 1.0f);
}

}  // namespace
