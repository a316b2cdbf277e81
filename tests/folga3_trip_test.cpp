// FOLGA3 as a whole, through the hub: the whole trip from a save game to 1687 and back and to
// the letter, the crash that the hub survives with its earlier state, and "Plan" refused in
// every room away from the grounds. The two long journeys are scripts of their own
// (tests/scripts/folga3/), to be replayed by hand as well.
#include "folga3_scenario.h"

namespace {

using namespace folga3_test;

// The items that no program grants, in "Score.dat" as the hub's "Laden" reads it (the file
// that `orvane-save --give Powerpaeckchen,Brecheisen,'Gelber Schluessel'` makes).
const Slots kSaveGame = {{slot::kPowerPack, 1}, {slot::kCrowbar, 1}, {slot::kYellowKey, 1}};

// Guards the game's own way through FOLGA3: every puzzle of the program in the order a player
// solves them, the journey home refused while the can is held, and what comes back to the hub
// after "Plan" (and into the save game).
TEST_F(Folga3Scenario, WholeTripFromTheSaveGame) {
  Put("Score.dat", scenario::Record(kSaveGame));
  const ProgramRun run = RunHub(ScriptFile("whole_trip.txt"));
  ASSERT_EQ(run.Finds(), std::vector<bool>(6, true)) << run.out << run.err;
  // The year display after each journey.
  EXPECT_EQ(FoundAt(run, 0), "136 57");
  EXPECT_EQ(FoundAt(run, 1), "136 57");
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out;
  const auto landing = run.Screen(0);
  EXPECT_EQ(VerbOf(landing), "Schaue") << Dump(landing);
  EXPECT_FALSE(ShowsAnyBox(landing));
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 44)) << Dump(run.Screen(1));
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 113)) << Dump(run.Screen(2));
  EXPECT_TRUE(ShowsMessage(run.Screen(3), 112)) << Dump(run.Screen(3));
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_FALSE(Exists("juhu.txt"));
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  struct Expected {
    int slot;
    float value;
  };
  for (const Expected e : {Expected{1, 1}, {6, 1}, {13, 1}, {41, 1}, {42, 1}, {38, 1}, {23, 1},
                           {37, 1}, {15, 1}, {14, 0}}) {
    EXPECT_EQ(Slot(saved, e.slot), e.value) << "slot " << e.slot;
  }
}

// Guards the crash through the hub: message 000, FOLGA3 ends without "Daten.tmp", and the hub
// goes on with the state it had before the journey: the bucket taken just before is not
// there, the power pack is not fitted (its item still shows), and the save game says so.
TEST_F(Folga3Scenario, CrashLeavesTheHubAsBefore) {
  Put("Score.dat", scenario::Record(kSaveGame));
  const ProgramRun run = RunHub(ScriptFile("crash.txt"));
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false, true, true})) << run.out << run.err;
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 0)) << Dump(run.Screen(0));
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_FALSE(Exists("juhu.txt"));
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  EXPECT_EQ(Slot(saved, slot::kBucket), 0.0f);
  EXPECT_EQ(Slot(saved, slot::kPowerPackFitted), 0.0f);
  EXPECT_EQ(Slot(saved, slot::kPowerPack), 1.0f);
}

// Guards "Plan" away from the grounds: in each of these rooms it shows message 112 (the bar
// showing "Plan" meanwhile) and then leaves "Schaue" selected; FOLGA3 goes on, and nothing is
// handed back.
struct PlanCase {
  const char* name;
  Slots slots;
  std::string way;
  friend void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }
};

const Slots kReady = {{slot::kYellowKey, 1}, {slot::kPowerPackFitted, 1}};

std::vector<PlanCase> PlanCases() {
  const std::string to1687 = Script().To1687().str();
  auto then = [&to1687](std::vector<Spot> exits) {
    return Script().Raw(to1687).Walk(exits).str();
  };
  return {
      {"BoilerRoom", {{slot::kCellarGrilleForced, 1}}, Script().Click(kEast).Click(kNorth).str()},
      {"CellarCorridor",
       {{slot::kCellarGrilleForced, 1}},
       Script().Click(kEast).Click(kNorth).Click(kEast).str()},
      {"Study",
       {{slot::kSprayCan, 1}},
       Script().Click(kEast).Click(kEast).Do(3, {284, 77}).Click(kNorth).str()},
      {"MachineHall", {{slot::kYellowKey, 1}}, Script().IntoHall().str()},
      {"Cabin", kReady, Script().IntoHall().Do(3, kHatchButton).IntoCabin().str()},
      {"LandingSite", kReady, to1687},
      {"OldTree", kReady, then({kSouth})},
      {"Crossroads", kReady, then({kSouth, kWest})},
      {"OldStudy", kReady, then({kSouth, kWest, kNorth})},
      {"OldCourtyard", kReady, then({kSouth, kWest, kWest})},
      {"OldHouseFront", kReady, then({kSouth, kWest, kWest, kWest})},
  };
}

class PlanRefusedTest : public Folga3Scenario, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanRefusedTest, PlanShowsMessage112AndSelectsSchaue) {
  const PlanCase& c = GetParam();
  Script s;
  s.Raw(c.way).Click(kPlan).Text().Click(kAside, "right").Text();
  const ProgramRun run = Play(c.slots, s.Quit());
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 112)) << Dump(run.Screen(0));
  EXPECT_EQ(VerbOf(run.Screen(0)), "Plan");
  EXPECT_FALSE(ShowsAnyBox(run.Screen(1))) << Dump(run.Screen(1));
  EXPECT_EQ(VerbOf(run.Screen(1)), "Schaue");
  EXPECT_FALSE(Exists("Daten.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Rooms, PlanRefusedTest, ::testing::ValuesIn(PlanCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
