// FOLGA3's rooms off the grounds: the boiler room with the axe, the cellar corridor, and the
// study with the letter, played headless by the real program from the house front.
#include "folga3_scenario.h"

namespace {

using namespace folga3_test;

// The ways in: the courtyard's hatch (the grille already forced), the side door opened with
// the spray can.
const std::string kToBoilerRoom = Script().Click(kEast).Click(kNorth).str();
const std::string kToCorridor = Script().Click(kEast).Click(kNorth).Click(kEast).str();
const std::string kToStudy =
    Script().Click(kEast).Click(kEast).Do(3, {284, 77}).Click(kNorth).str();

constexpr Spot kCrate{120, 133}, kAxe{40, 120}, kShaftWest{198, 66}, kShaftEast{490, 66},
    kFirebox{340, 115}, kBoiler{260, 50};
constexpr Spot kIronDoor{520, 90}, kFuseBox{380, 70};
constexpr Spot kLetter{592, 31}, kCabinet{527, 60}, kChart{264, 29}, kSafe{245, 82},
    kShelf{150, 70}, kPinboard{600, 45};

std::vector<RoomCase> Cases() {
  return {
      {"BoilerRoom",
       {{slot::kCellarGrilleForced, 1}},
       kToBoilerRoom,
       Join({All(kCrate, "Holzkiste", 1, 45, 1),
             // The two shafts answer alike.
             All(kShaftWest, "Lüftungsschacht", 1, 48, 1),
             All(kShaftEast, "Lüftungsschacht", 1, 48, 1),
             // The firebox door lies inside the boiler and wins.
             All(kFirebox, "Feuerungsklappe", 1, 49, 50),
             All(kBoiler, "Heizungsanlage", 1, 51, 1),
             {Hover(kAxe, "Axt"), Says(2, kAxe, 47), Says(3, kAxe, 1), Says(1, kAxe, 46),
              Hover(kAxe, ""), Says(2, kAxe, 0)}})},
      // Taken before: no axe at the wall.
      {"BoilerRoomWithoutTheAxe",
       {{slot::kCellarGrilleForced, 1}, {slot::kAxe, 1}},
       kToBoilerRoom,
       {Hover(kAxe, "")}},
      {"CellarCorridor",
       {{slot::kCellarGrilleForced, 1}},
       kToCorridor,
       Join({All(kIronDoor, "Tuere", 1, 53, 54), All(kFuseBox, "Kasten an der Wand", 1, 52, 1)})},
      {"Study",
       {{slot::kSprayCan, 1}},
       kToStudy,
       Join({All(kCabinet, "Vitrine", 1, 39, 1),
             All(kChart, "Schatzkarte", 1, 40, 1),
             All(kSafe, "Tresor", 1, 41, 1),
             All(kShelf, "Buchregal", 1, 42, 1),
             All(kPinboard, "Pinboard", 1, 43, 1),
             {Hover(kLetter, "Brief"), Says(3, kLetter, 1), Says(1, kLetter, 113),
              // Taken, the letter is gone and the pinboard answers in its place.
              Hover(kLetter, "Pinboard"), Says(2, kLetter, 43)}})},
      // Delivered at the tower: the study no longer has it.
      {"StudyAfterTheLetterWasDelivered",
       {{slot::kSprayCan, 1}, {slot::kLetterDelivered, 1}},
       kToStudy,
       {Hover(kLetter, "Pinboard"), Says(1, kLetter, 1)}},
  };
}

class CellarTableTest : public Folga3Scenario, public ::testing::WithParamInterface<RoomCase> {};

// Guards every row of the three rooms' tables: each hotspot names itself, each verb gives its
// message, and the changes show in the answers after them.
TEST_P(CellarTableTest, EveryHotspotAnswers) {
  const RoomCase& room = GetParam();
  const ProgramRun run = Play(room.slots, StepsScript(room));
  ExpectSteps(room, run);
  EXPECT_FALSE(Exists("juhu.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cellar, CellarTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the pictures of the rooms: the axe and the letter there and gone, by the slots.
struct PictureCase {
  const char* name;
  Slots slots;
  std::string way;
  int picture;
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};
class CellarPictureTest : public Folga3Scenario,
                          public ::testing::WithParamInterface<PictureCase> {};

TEST_P(CellarPictureTest, RoomShowsThePictureItsSlotsChoose) {
  const PictureCase& c = GetParam();
  const ProgramRun run = Play(c.slots, Script().Raw(c.way).Shot("room").Quit());
  EXPECT_EQ(OffPicture("room", c.picture), 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cellar, CellarPictureTest,
    ::testing::Values(
        PictureCase{"AxeThere", {{slot::kCellarGrilleForced, 1}}, kToBoilerRoom, 119},
        PictureCase{
            "AxeTaken", {{slot::kCellarGrilleForced, 1}, {slot::kAxe, 1}}, kToBoilerRoom, 120},
        PictureCase{"Corridor", {{slot::kCellarGrilleForced, 1}}, kToCorridor, 121},
        PictureCase{"LetterThere", {{slot::kSprayCan, 1}}, kToStudy, 7},
        PictureCase{"LetterTaken", {{slot::kSprayCan, 1}, {slot::kLetter, 1}}, kToStudy, 8},
        PictureCase{
            "LetterDelivered", {{slot::kSprayCan, 1}, {slot::kLetterDelivered, 1}}, kToStudy, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the axe and the way back: taken, the room shows picture 120 at once (the redraw after
// the box), and the axe comes back to the hub in "Daten.tmp" by the courtyard's "Plan".
TEST_F(Folga3Scenario, AxeTakenGoesBackToTheHub) {
  Script s;
  s.Raw(kToBoilerRoom).Do(1, kAxe).Shot("after").Click(kSouth).Click(kPlan);
  const ProgramRun run = Play({{slot::kCellarGrilleForced, 1}}, s.Quit());
  EXPECT_EQ(OffPicture("after", 120), 0) << run.err;
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u) << run.err;
  EXPECT_EQ(Slot(back, slot::kAxe), 1.0f);
  EXPECT_EQ(Slot(back, slot::kCellarGrilleForced), 1.0f);
}

// Guards the letter's close-up: "Schaue" draws picture 009 over the left of the study with no
// box; it stays while the player moves and clicks left, and the right button brings the study
// back.
TEST_F(Folga3Scenario, LookingAtTheLetterShowsItCloseUp) {
  Script s;
  s.Raw(kToStudy).Click(kSchaue).Click(kLetter).Shot("close").Text();
  s.Move({300, 100}).Click({300, 100}).Shot("still").Click(kLetter, "right").Shot("back");
  const ProgramRun run = Play({{slot::kSprayCan, 1}}, s.Quit());
  constexpr Area kLetterArea{12, 16, 170, 154};
  EXPECT_EQ(OffPicture("close", 9, kLetterArea), 0) << run.err;
  // Around the close-up the study stays as it was.
  EXPECT_EQ(OffPicture("close", 7, {171, 6, 312, 158}), 0);
  EXPECT_EQ(OffPicture("still", 9, kLetterArea), 0);
  EXPECT_EQ(OffPicture("back", 7), 0);
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out;
  EXPECT_FALSE(ShowsAnyBox(run.Screen(0))) << Dump(run.Screen(0));
}

// Guards the invitation: the letter taken in the study (message 113) is slot 13 in the
// "Daten.tmp" that the side door's "Plan" writes, and the study shows picture 008 after it.
TEST_F(Folga3Scenario, LetterTakenIsTheInvitation) {
  Script s;
  s.Raw(kToStudy).Answer(1, kLetter).Shot("after").Click(kSouth).Click(kPlan);
  const ProgramRun run = Play({{slot::kSprayCan, 1}}, s.Quit());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 113)) << Dump(run.Screen(0));
  EXPECT_EQ(OffPicture("after", 8), 0);
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, slot::kLetter), 1.0f);
  EXPECT_EQ(Slot(back, slot::kSprayCan), 1.0f);
}

}  // namespace
