// The pond room: the lamp with and without the cable and its 60 frames of sparks, the pond's
// three states and their one label, the soup salted and the cup filled.
#include <ostream>
#include <string>
#include <vector>

#include "folga7_scenario.h"

namespace {

using namespace folga7_test;

constexpr int kAnyway = 1;  // the general "that does not work"

// Guards "Benutze" on the lamp wherever no cable is fitted: the answer, no animation, no
// picture change, nothing taken. With the lamp already fitted the click falls through to the
// house, whose answer is message 001 as the lamp's own is with the cable still held.
struct UseLampCase {
  const char* name;
  folga7_test::Slots slots;
  int message;
  int picture;
  friend void PrintTo(const UseLampCase& c, std::ostream* os) { *os << c.name; }
};
class UseLampTest : public Folga7Scenario, public ::testing::WithParamInterface<UseLampCase> {};

TEST_P(UseLampTest, AnswersAndChangesNothing) {
  const UseLampCase& c = GetParam();
  Put("Daten.tmp", folga7_test::Record(c.slots));
  const std::string given = File("Daten.tmp");
  const scenario::ProgramRun run = Run(Script("use_lamp"));
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), c.message)) << run.out;
  EXPECT_EQ(LabelOf(run.Screen(1)), "Lampe");
  EXPECT_EQ(Differences(ShotRgb("after"), Pic(c.picture).rgb, kScene), 0);
  EXPECT_EQ(File("Daten.tmp"), given);
}

INSTANTIATE_TEST_SUITE_P(
    States, UseLampTest,
    ::testing::Values(
        UseLampCase{"NoCable", {}, 140, 14},
        UseLampCase{
            "FittedNoCable", {{slot::kLampFitted, 1}, {slot::kPondIsFishSoup, 1}}, kAnyway, 15},
        UseLampCase{"FittedWithCable",
                    {{slot::kLampFitted, 1}, {slot::kPondIsFishSoup, 1}, {slot::kCable, 1}},
                    kAnyway,
                    15}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the lamp puzzle in its order: message 141, then 60 frames of sparks, each the sheet
// 019 shifted into the window (28,142)-(80,158) and nothing else of the screen touched, then
// the fish soup; afterwards "Schaue" names the fitted lamp, and the cable is gone.
TEST_F(Folga7Scenario, CableOnTheLampMakesFishSoup) {
  constexpr int kShots = 140;
  const scenario::ProgramRun run =
      Play({{slot::kCable, 1}, {slot::kCup, 1}}, Script("lamp_with_cable"));
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 141)) << run.out;

  const auto soup = Pic(15);
  const auto sheet = Pic(19);
  constexpr Area kWindow{28, 142, 80, 158};
  constexpr int kRowShifts[3] = {124, 105, 86};
  std::vector<Rgb> states;
  for (int f = 0; f < 60; ++f) {
    Rgb screen = soup.rgb;
    screen = DrawInto(screen, sheet, kWindow, -195, kRowShifts[f % 3]);
    states.push_back(screen);
  }
  states.push_back(soup.rgb);  // the room's redraw after the last frame
  // The three frames differ from each other and from the soup, so each step is a real move.
  for (int f = 0; f < 3; ++f) {
    EXPECT_GT(Differences(states[size_t(f)], states[size_t(f + 1) % 3], kWindow), 0) << f;
    EXPECT_GT(Differences(states[size_t(f)], soup.rgb, kWindow), 0) << f;
  }
  EXPECT_EQ(FollowsStates(Series("spark", kShots), states, kScene), "");

  EXPECT_EQ(Differences(ShotRgb("after"), soup.rgb, kScene), 0);
  EXPECT_EQ(LabelOf(run.Screen(1)), "Lampe");
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 144)) << run.out;
  // "Benutze" on the fitted lamp without the cable: the house answers.
  EXPECT_TRUE(ShowsMessage(run.Screen(3), kAnyway)) << run.out;
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, slot::kCable), 0.0f);
  EXPECT_EQ(Slot(back, slot::kLampFitted), 1.0f);
  EXPECT_EQ(Slot(back, slot::kPondIsFishSoup), 1.0f);
  EXPECT_EQ(Slot(back, slot::kCup), 1.0f);
}

// Guards the hotspots' rectangles and their order where they overlap (the lamp and the door
// inside the house), the labels with their code page letters, and the label limit.
TEST_F(Folga7Scenario, PondRoomLabels) {
  const scenario::ProgramRun run = Play({}, Script("labels_pond"));
  std::vector<std::string> labels;
  for (const auto& screen : run.Screens()) labels.push_back(LabelOf(screen));
  EXPECT_EQ(labels, (std::vector<std::string>{"Lampe", "Salzkorn", "Teich", "Türe", "Steinhaus",
                                              "Tafel am Baum", "Tafel am Baum", ""}))
      << run.out << run.err;
}

// Guards the pond's one label: each state names itself alone on row 22.
struct LabelCase {
  const char* name;
  folga7_test::Slots slots;
  const char* label;
  friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};
class PondLabelTest : public Folga7Scenario, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(PondLabelTest, OneLabelForEachState) {
  const LabelCase& c = GetParam();
  const scenario::ProgramRun run = Play(c.slots, Script("pond_label"));
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(LabelOf(run.Screen(0)), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    States, PondLabelTest,
    ::testing::Values(
        LabelCase{"Pond", {}, "Teich"},
        LabelCase{"PondWithSaltAlready", {{slot::kSoupSalted, 1}}, "Teich"},
        LabelCase{"Soup", {{slot::kLampFitted, 1}, {slot::kPondIsFishSoup, 1}}, "Fischsuppe"},
        LabelCase{"Acid",
                  {{slot::kLampFitted, 1}, {slot::kPondIsFishSoup, 1}, {slot::kSoupSalted, 1}},
                  "ätzende Substanz"},
        // A damaged slot matches no state: the pond has no label, the house
        // around it neither (it ends above the pond).
        LabelCase{"DamagedSlot", {{slot::kPondIsFishSoup, 0.5f}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the salting: with the salt the soup turns corrosive (the next hover names it) and
// the salt stays; without it nothing happens.
struct SaltCase {
  const char* name;
  folga7_test::Slots slots;
  int message;
  const char* label_after;
  float slot24, slot18;
  friend void PrintTo(const SaltCase& c, std::ostream* os) { *os << c.name; }
};
class SaltTest : public Folga7Scenario, public ::testing::WithParamInterface<SaltCase> {};

TEST_P(SaltTest, SaltTurnsTheSoup) {
  const SaltCase& c = GetParam();
  const scenario::ProgramRun run = Play(c.slots, Script("salt_soup"));
  ASSERT_EQ(run.ScreenCount(), 3u) << run.out << run.err;
  EXPECT_EQ(LabelOf(run.Screen(0)), "Fischsuppe");
  EXPECT_TRUE(ShowsMessage(run.Screen(1), c.message)) << run.out;
  EXPECT_EQ(LabelOf(run.Screen(2)), c.label_after);
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, slot::kSoupSalted), c.slot24);
  EXPECT_EQ(Slot(back, slot::kSaltGrains), c.slot18);
}

INSTANTIATE_TEST_SUITE_P(Salt, SaltTest,
                         ::testing::Values(SaltCase{"WithSalt",
                                                    {{slot::kLampFitted, 1},
                                                     {slot::kPondIsFishSoup, 1},
                                                     {slot::kSaltGrains, 1}},
                                                    158,
                                                    "ätzende Substanz",
                                                    1,
                                                    1},
                                           SaltCase{
                                               "WithoutSalt",
                                               {{slot::kLampFitted, 1}, {slot::kPondIsFishSoup, 1}},
                                               kAnyway,
                                               "Fischsuppe",
                                               0,
                                               0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the cup: without it the substance cannot be taken, with it the first time it is
// filled, every later time it is full already.
struct CupCase {
  const char* name;
  folga7_test::Slots slots;
  int message;
  float slot5;
  friend void PrintTo(const CupCase& c, std::ostream* os) { *os << c.name; }
};
class CupTest : public Folga7Scenario, public ::testing::WithParamInterface<CupCase> {};

TEST_P(CupTest, SubstanceIntoTheCup) {
  const CupCase& c = GetParam();
  const scenario::ProgramRun run = Play(c.slots, Script("take_substance"));
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), c.message)) << run.out;
  EXPECT_EQ(Slot(File("Daten.tmp"), 5), c.slot5);
}

INSTANTIATE_TEST_SUITE_P(Cup, CupTest,
                         ::testing::Values(CupCase{"NoCup",
                                                   {{slot::kLampFitted, 1},
                                                    {slot::kPondIsFishSoup, 1},
                                                    {slot::kSoupSalted, 1}},
                                                   161,
                                                   0},
                                           CupCase{"FirstTime",
                                                   {{slot::kLampFitted, 1},
                                                    {slot::kPondIsFishSoup, 1},
                                                    {slot::kSoupSalted, 1},
                                                    {slot::kCup, 1}},
                                                   145,
                                                   1},
                                           CupCase{"Later",
                                                   {{slot::kLampFitted, 1},
                                                    {slot::kPondIsFishSoup, 1},
                                                    {slot::kSoupSalted, 1},
                                                    {slot::kCup, 1},
                                                    {slot::kCupHoldsAcid, 1}},
                                                   146,
                                                   1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
