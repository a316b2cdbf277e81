// Journeys: the GameState handed to a part program in "Daten.tmp" and taken back, a part
// program that is missing or ends without handing back, a hand-off file left over from an
// interrupted run, taken over at the first map entry, and the four places that only the full
// realm opens.
#include <string>

#include "hub_scenario.h"

namespace {

using namespace hub_test;

// The bar's "Sichern", then time for its message and wipe.

// A case's name: its program's, without ".exe".
constexpr auto ProgramName = [](const auto& info) {
  return std::string(info.param.program).substr(0, 6);
};

class TravelTest : public ProgramScenario {
 protected:
  // The part programs are replaced: a game directory of the test's own, with a hub in
  // ORVANE's place that has a stand-in linked under every part program's name. The part
  // programs' files stay, so that EXEC finds them.
  void SetUp() override {
    ProgramScenario::SetUp();
    CopyGame();
    fs::copy_file(HUB_TRAVEL_HUB, game_ / "ORVANE", fs::copy_options::overwrite_existing);
  }
  // The save game that "Sichern" wrote after the journeys, with no hand-off left: slot 44 (the
  // stand-in's count of the visits) and the bucket as `visits` and `bucket`.
  void ExpectSaved(float visits, float bucket) {
    EXPECT_FALSE(Exists("Daten.tmp"));
    const std::string saved = File("Score.dat");
    ASSERT_EQ(saved.size(), 188u);
    EXPECT_EQ(Slot(saved, 44), visits);
    EXPECT_EQ(Slot(saved, slot::kBucket), bucket);
  }
};

// Guards the hand-off both ways, for each of the three part programs: the part program sees
// the hub's state, and what it hands back is the hub's from then on, journey after journey.
struct Journey {
  const char* program;
  int x, y;
  friend void PrintTo(const Journey& c, std::ostream* os) { *os << c.program; }
};
class JourneyTest : public TravelTest, public ::testing::WithParamInterface<Journey> {};

TEST_P(JourneyTest, StateGoesThereAndComesBack) {
  const Journey j = GetParam();
  const std::string click = "click " + std::to_string(j.x) + " " + std::to_string(j.y) +
                            "\nidle\ntext\nclick 300 100 right\nidle\nfind Sichern\n";
  const scenario::ProgramRun run = Run(std::string(kToMap) + click + click + kSaveSettled + "quit\n");
  ASSERT_EQ(run.Screens().size(), 2u) << run.out << run.err;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(scenario::Row(run.Screen(i), 3).find("TESTTEIL"), std::string::npos)
        << run.out;
    EXPECT_NE(scenario::Row(run.Screen(i), 4).find("REICH KLASSISCH"), std::string::npos)
        << run.out;
  }
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true}));
  ExpectSaved(2.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Places, JourneyTest,
                         ::testing::Values(Journey{"FOLGA3.exe", 202, 43},
                                           Journey{"FOLGA5.exe", 576, 86},
                                           Journey{"FOLGA7.exe", 542, 144}),
                         ProgramName);

// The places of the full realm, with a click inside each one's rectangle.
struct RealmPlace {
  const char* program;
  int x, y;
  friend void PrintTo(const RealmPlace& c, std::ostream* os) { *os << c.program; }
};
class RealmPlaceTest : public TravelTest, public ::testing::WithParamInterface<RealmPlace> {
 protected:
  // Two visits, each closed with the right button, then "Sichern".
  scenario::ProgramRun TwoVisits(const std::vector<std::string>& more) {
    const RealmPlace p = GetParam();
    const std::string click = "shot map\nclick " + std::to_string(p.x) + " " +
                              std::to_string(p.y) +
                              "\nidle\ntext\nshot there\nclick 300 100 right\nidle\nfind Sichern\n";
    return Run(std::string(kToMap) + click + click + kSaveSettled + "quit\n", more);
  }
};

// Guards the full realm: the place's part program starts with the hub's state and the realm,
// and what it hands back is the hub's from then on, journey after journey.
TEST_P(RealmPlaceTest, FullRealmTravelsThere) {
  const scenario::ProgramRun run = TwoVisits({"--realm", "full"});
  ASSERT_EQ(run.Screens().size(), 2u) << run.out << run.err;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(scenario::Row(run.Screen(i), 3).find("TESTTEIL"), std::string::npos) << run.out;
    EXPECT_NE(scenario::Row(run.Screen(i), 4).find("REICH VOLL"), std::string::npos) << run.out;
  }
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true}));
  ExpectSaved(2.0f, 1.0f);
}

// Guards the classic realm: the same clicks show the danger picture, the part program that
// lies there is never started, and nothing of the state changes.
TEST_P(RealmPlaceTest, ClassicRealmShowsTheDangerPicture) {
  for (const std::vector<std::string>& classic :
       {std::vector<std::string>{}, {"--realm", "classic"}}) {
    const scenario::ProgramRun run = TwoVisits(classic);
    ASSERT_EQ(run.Screens().size(), 2u) << run.out << run.err;
    for (size_t i = 0; i < 2; ++i) {
      for (const std::string& row : run.Screen(i)) {
        EXPECT_EQ(row.find("TESTTEIL"), std::string::npos) << run.out;
      }
    }
    EXPECT_NE(Shot("map"), Shot("there"));
    EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true}));
    ExpectSaved(0.0f, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, RealmPlaceTest,
                         ::testing::Values(RealmPlace{"FOLGA2.exe", 135, 125},
                                           RealmPlace{"FOLGA4.exe", 370, 66},
                                           RealmPlace{"FOLGA6.exe", 473, 113},
                                           RealmPlace{"FOLGA8.exe", 262, 143}),
                         ProgramName);

// Guards a journey that cannot start: the map comes back with the state unchanged and no
// "Daten.tmp" left behind.
TEST_F(TravelTest, MissingPartProgramChangesNothing) {
  fs::remove(game_ / "DATEN00" / "FOLGA3.exe");
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + "click 202 43\nidle\nfind Sichern\n" + kSaveSettled + "quit\n");
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out << run.err;
  EXPECT_FALSE(Exists("Daten.tmp"));
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  for (int k = 1; k <= 47; ++k) {
    if (k == 43) continue;
    EXPECT_EQ(Slot(saved, k), 0.0f) << "slot " << k;
  }
}

// Guards a part program that ends without handing back (slot 47 makes the stand-in do so):
// the hub keeps the state it had before the journey.
TEST_F(TravelTest, PartProgramThatHandsNothingBack) {
  Put("Daten.tmp", Record({{47, 1}, {slot::kCrystal, 1}}));
  const scenario::ProgramRun run = Run(std::string(kToMap) +
                                   "click 202 43\nidle\nclick 300 100 right\nidle\n" + kSaveSettled +
                                   "quit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(Exists("Daten.tmp"));
  const std::string saved = File("Score.dat");
  EXPECT_EQ(Slot(saved, 47), 1.0f);
  EXPECT_EQ(Slot(saved, slot::kCrystal), 1.0f);
  EXPECT_EQ(Slot(saved, 44), 0.0f);
  EXPECT_EQ(Slot(saved, slot::kBucket), 0.0f);
}

// Guards the first map entry: a "Daten.tmp" left from an interrupted run is taken over (its
// items are in the inventory) and deleted.
TEST_F(TravelTest, LeftoverHandOffIsTakenAtTheFirstMapEntry) {
  Put("Daten.tmp", Record({{slot::kBucket, 1}, {slot::kAxe, 1}}));
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + "find Gehe zu\nclick 470 187\nidle\nclick 352 80\nidle\n"
                                "find Wassereimer\nclick 228 80\nidle\nfind Axt\n"
                                "click 165 80\nidle\nfind Kristall\nquit\n");
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true, true, false})) << run.out << run.err;
  EXPECT_FALSE(Exists("Daten.tmp"));
}

}  // namespace
