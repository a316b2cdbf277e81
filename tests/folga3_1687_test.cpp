// FOLGA3's year 1687: the landing site with the machine's locker, the young tree with its
// fork, the crossroads and the house as it was. Played headless by the real program: from the
// house front into the hall, 1687 chosen on the console, the journey, out of the cabin.
#include "folga3_scenario.h"

namespace {

using namespace folga3_test;

// The yellow key for the gate, the power pack already fitted.
const Slots kReady = {{slot::kYellowKey, 1}, {slot::kPowerPackFitted, 1}};

const std::string kTo1687 = Script().To1687().str();
std::string Then(const std::vector<Spot>& exits) {
  return Script().Raw(kTo1687).Walk(exits).str();
}

constexpr Spot kStone{438, 126}, kBell{375, 75};
constexpr Spot kLetter{592, 31}, kCabinet{527, 60}, kChart{264, 29}, kSafe{245, 82},
    kShelf{150, 70}, kPinboard{600, 45};

Slots With(Slots slots, std::initializer_list<std::pair<int, float>> more) {
  slots.insert(slots.end(), more);
  return slots;
}

std::vector<RoomCase> Cases() {
  return {
      // Shut, the hatch door covers the can. Opened, it lies over the hatch, whose lower part
      // still answers; the can is taken; shut again, the whole hatch leads into the cabin.
      {"LandingSite",
       kReady,
       kTo1687,
       {Hover(kLockerCan, "Lukentüre"), Says(1, kDoorShut, 1),   Says(2, kDoorShut, 57),
        Hover(kHatch, "Luke"),          Says(3, kDoorShut, 59),  Hover(kDoorShut, ""),
        Hover(kLockerCan, "Spraydose"), Says(2, kLockerCan, 55), Says(3, kLockerCan, 1),
        Says(1, kLockerCan, 56),        Hover(kLockerCan, ""),   Hover(kDoorOpen, "Lukentüre"),
        Says(1, kDoorOpen, 1),          Says(2, kDoorOpen, 57),  Hover(kHatchLow, "Luke"),
        Says(1, kHatchLow, 1),          Says(2, kHatchLow, 35),  Says(3, kDoorOpen, 58),
        Hover(kHatch, "Luke"),          Says(3, kHatch, 36)}},
      // The can left in the fork fills the fork's place.
      {"OldTreeWithTheCan",
       With(kReady, {{slot::kSprayCan, 1}}),
       Then({kSouth}),
       {Hover(kCanInFork, ""), Hover(kFork, "Astgabel"), Says(1, kFork, 1), Says(2, kFork, 61),
        Says(3, kFork, 62), Hover(kFork, "Spraydose im Astgabel"),
        Hover(kCanInFork, "Spraydose im Astgabel"), Says(1, kFork, 1), Says(2, kFork, 60),
        Says(3, kFork, 1)}},
      {"OldTreeEmptyHanded", kReady, Then({kSouth}), {Says(3, kFork, 1), Hover(kCanInFork, "")}},
      {"OldHouseFront", kReady, Then({kSouth, kWest, kWest, kWest}),
       Join({All(kStone, "Stein", 63, 64, 1), All(kBell, "Klingelknopf", 1, 4, 5)})},
      // The letter of 1687 cannot be taken; looked at, it shows close up (no box). Last, as
      // the close-up waits for the right button.
      {"OldStudy", kReady, Then({kSouth, kWest, kNorth}),
       Join({All(kCabinet, "Vitrine", 1, 39, 1),
             All(kChart, "Schatzkarte", 1, 40, 1),
             All(kSafe, "Tresor", 1, 41, 1),
             All(kShelf, "Buchregal", 1, 42, 1),
             All(kPinboard, "Pinboard", 1, 43, 1),
             {Hover(kLetter, "Brief"), Says(1, kLetter, 1), Says(3, kLetter, 1),
              Says(2, kLetter, 0)}})},
      // Taken in the present, the letter is gone from the study of 1687 as well.
      {"OldStudyLetterTaken",
       With(kReady, {{slot::kLetter, 1}}),
       Then({kSouth, kWest, kNorth}),
       {Hover(kLetter, "Pinboard"), Says(1, kLetter, 1)}},
  };
}

class OldTableTest : public Folga3Scenario, public ::testing::WithParamInterface<RoomCase> {};

// Guards every row of the tables of 1687 and the changes the hatch door and the can make.
TEST_P(OldTableTest, EveryHotspotAnswers) {
  const RoomCase& room = GetParam();
  ExpectSteps(room, Play(room.slots, StepsScript(room)));
}

INSTANTIATE_TEST_SUITE_P(Year1687, OldTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the ways of 1687 and their pictures: the landing site (001), the tree (004), the
// crossroads (131), the courtyard (129) and front (006) of the old house, its study (007, no
// pause on entry), and back to the landing site the other way round.
TEST_F(Folga3Scenario, WalkThrough1687) {
  struct Stop {
    Spot exit;
    int picture;
  };
  const Stop stops[] = {{kSouth, 4}, {kWest, 131}, {kWest, 129}, {kWest, 6},  {kEast, 129},
                        {kEast, 131}, {kNorth, 7}, {kSouth, 131}, {kEast, 4}, {kNorth, 1}};
  Script s;
  s.Raw(kTo1687).Shot("landing");
  for (size_t i = 0; i < std::size(stops); ++i) {
    s.Click(stops[i].exit).Shot("stop" + std::to_string(i));
  }
  const ProgramRun run = Play(kReady, s.Quit());
  EXPECT_EQ(OffPicture("landing", 1), 0) << run.err;
  for (size_t i = 0; i < std::size(stops); ++i) {
    EXPECT_EQ(OffPicture("stop" + std::to_string(i), stops[i].picture), 0) << "stop " << i;
  }
}

// Guards the landing site's pictures by the hatch door and the can: shut 001; open with the
// can in the locker 003; open without it (taken here, or held from before) 002; and the
// hatch door stays open while the player walks, as long as FOLGA3 runs.
TEST_F(Folga3Scenario, LandingSitePicturesFollowTheDoorAndTheCan) {
  Script s;
  s.Raw(kTo1687).Do(3, kDoorShut).Shot("open").Do(1, kLockerCan).Shot("taken");
  s.Click(kSouth).Click(kNorth).Shot("again");
  const ProgramRun run = Play(kReady, s.Quit());
  EXPECT_EQ(OffPicture("open", 3), 0) << run.err;
  EXPECT_EQ(OffPicture("taken", 2), 0);
  EXPECT_EQ(OffPicture("again", 2), 0);
}

TEST_F(Folga3Scenario, LandingSiteWithTheCanHeldFromBefore) {
  const ProgramRun run = Play(With(kReady, {{slot::kSprayCan, 1}}),
                          Script().Raw(kTo1687).Do(3, kDoorShut).Shot("open").Quit());
  EXPECT_EQ(OffPicture("open", 2), 0) << run.err;
}

// Guards the tree's pictures: the fork empty 004, the can left in it 005 at once.
TEST_F(Folga3Scenario, CanLeftInTheForkShowsInTheTree) {
  Script s;
  s.Raw(Then({kSouth})).Shot("empty").Do(3, kFork).Shot("can");
  const ProgramRun run = Play(With(kReady, {{slot::kSprayCan, 1}}), s.Quit());
  EXPECT_EQ(OffPicture("empty", 4), 0) << run.err;
  EXPECT_EQ(OffPicture("can", 5), 0);
}

// Guards the cabin's door opener in 1687: it leads out to the landing site, and the hatch
// there back into the cabin, whose start button now travels home (the display counts up to
// the machine's year) and whose door opener then leads into the hall.
TEST_F(Folga3Scenario, BackHomeThroughTheCabin) {
  Script s;
  s.Raw(kTo1687).Do(3, kHatch).Find("1995").Click(kStartButton).Find("1995").Click(kDoorOpener);
  s.Shot("hall");
  const ProgramRun run = Play(kReady, s.Quit());
  // Entered anew, the cabin's display is dark; after the journey it shows the year.
  EXPECT_EQ(run.Finds(), (std::vector<bool>{false, true})) << run.out << run.err;
  EXPECT_EQ(FoundAt(run, 1), "136 57");
  EXPECT_EQ(OffPicture("hall", 124), 0);
}

}  // namespace
