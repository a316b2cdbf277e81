// Wenzel's garden in FOLGA4: the withered bed watered with water from the well (his cloverleaf
// for it), the tries that are not yet the solution, the garden a second visit finds, Wenzel's
// talk in turn and his clover.
#include <ostream>
#include <string>
#include <vector>

#include "folga4_scenario.h"

namespace {

using namespace folga4_test;

// Wenzel's words, as their first lines show in his bubble.
constexpr const char* kThanks = "Mein Beet! Es lebt!";
constexpr const char* kBedLine = "Mein schoenes Beet! Seit";
constexpr const char* kWellLine = "...aber die Kurbel am";
constexpr const char* kMarbleLine = "Die Murmel? Die hab ich";
constexpr const char* kCloverLine = "Mein Klee waechst";
constexpr const char* kStubbornLine = "Danke fuers Giessen!";
constexpr const char* kToJostLine = "Die Murmel! Die gehoert";

// From the clearing into the garden: the verb is "Schaue" again there.
Script& ToGarden(Script& s) { return s.Click(kEast); }

// Guards Z1 as the player plays it: the bucket filled at the well, the bed watered in the
// garden (message 275, the bed in bloom behind Wenzel's thanks), the cloverleaf and the
// progress handed back, the bucket kept and empty again (the well fills it anew).
TEST_F(Folga4Scenario, WellWaterRevivesTheBed) {
  Script s;
  s.Do(3, kWell);
  ToGarden(s).Shot("dry").Hover(kBed).Click(kBenutze).Click(kBed).Text();
  s.Click(kBed, "right").Shot("thanks").Find(kThanks).Find("blaettriges Kleeblatt.");
  s.Click(kBed, "right").Shot("bloom").Hover(kBed).Click(kWest).Answer(3, kWell);
  const HubRun run = Play({{slot::kBucket, 1}}, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(3), 244)) << Dump(run.Screen(3));
  EXPECT_EQ(LabelOf(run.Screen(0)), "Welkes Beet");
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 275)) << Dump(run.Screen(1));
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true})) << run.out;
  EXPECT_EQ(LabelOf(run.Screen(2)), "Blühendes Beet");
  EXPECT_TRUE(ShowsPicture("dry", 216));
  // The bubble and its tail lie over the sky of the blooming garden.
  EXPECT_EQ(Differences(ShotRgb("thanks"), Pic(217), {7, 72, 312, 158}), 0);
  EXPECT_GT(Differences(ShotRgb("thanks"), Pic(217), {7, 6, 312, 71}), 1000);
  EXPECT_TRUE(ShowsPicture("bloom", 217));
  EXPECT_EQ(File("Daten.tmp"),
            Record({{slot::kBucket, 1}, {slot::kCloverLeaf, 1}, {kBedWatered, 1}}));
}

// Guards the sensible tries at the bed: without the bucket, with an empty one (the well not
// used on this visit, as after a journey), each its own answer; nothing is given.
struct BedCase {
  const char* name;
  Slots slots;
  int message;
  friend void PrintTo(const BedCase& c, std::ostream* os) { *os << c.name; }
};
class DryBed : public Folga4Scenario, public ::testing::WithParamInterface<BedCase> {};

TEST_P(DryBed, StaysDry) {
  const BedCase& c = GetParam();
  Script s;
  ToGarden(s).Answer(3, kBed).Shot("after");
  const HubRun run = Play(c.slots, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), c.message)) << Dump(run.Screen(0));
  EXPECT_TRUE(ShowsPicture("after", 216));
  EXPECT_EQ(File("Daten.tmp"), Record(c.slots));
}

INSTANTIATE_TEST_SUITE_P(Tries, DryBed,
                         ::testing::Values(BedCase{"NoBucket", {}, 273},
                                           BedCase{"EmptyBucket", {{slot::kBucket, 1}}, 274}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the garden a second visit finds after Z1 (the cloverleaf given away to Mirelda in the
// meantime): the bed in bloom with its own answers, no second cloverleaf, Wenzel content.
TEST_F(Folga4Scenario, SecondVisitFindsTheBedInBloom) {
  Script s;
  ToGarden(s).Shot("garden").Answer(2, kBed).Answer(1, kClover).Answer(3, kClover);
  s.Answer(2, kWenzel).Click(kBenutze).Click(kBed).Find("Lass nur! Die Blumen");
  s.Click(kBed, "right");
  const Slots after_z1 = {{slot::kBucket, 1}, {kBedWatered, 1}};
  const HubRun run = Play(after_z1, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
  EXPECT_TRUE(ShowsPicture("garden", 217));
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 276)) << Dump(run.Screen(0));
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 278)) << Dump(run.Screen(1));
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 278)) << Dump(run.Screen(2));
  EXPECT_TRUE(ShowsMessage(run.Screen(3), 271)) << Dump(run.Screen(3));
  EXPECT_EQ(run.Finds(), std::vector<bool>{true}) << run.out;
  EXPECT_EQ(File("Daten.tmp"), Record(after_z1));
}

// Guards Wenzel's talk: one bubble after the other in turn and round again, the set by the
// place's state; with the marble held before the peace he sends the player to Jost.
struct TalkCase {
  const char* name;
  Slots slots;
  std::vector<const char*> said;  // the first line of each bubble, in turn
  friend void PrintTo(const TalkCase& c, std::ostream* os) { *os << c.name; }
};
class WenzelTalks : public Folga4Scenario, public ::testing::WithParamInterface<TalkCase> {};

TEST_P(WenzelTalks, InTurn) {
  const TalkCase& c = GetParam();
  Script s;
  ToGarden(s).Click(kBenutze);
  for (const char* first : c.said) s.Click(kWenzel).Find(first).Click(kWenzel, "right");
  const HubRun run = Play(c.slots, s.Plan());
  EXPECT_EQ(run.Finds(), std::vector<bool>(c.said.size(), true)) << run.out << run.err;
  EXPECT_EQ(File("Daten.tmp"), Record(c.slots));
}

INSTANTIATE_TEST_SUITE_P(
    States, WenzelTalks,
    ::testing::Values(
        TalkCase{"Dry", {}, {kBedLine, kWellLine, kMarbleLine, kCloverLine, kBedLine}},
        TalkCase{"Watered", {{kBedWatered, 1}}, {kStubbornLine, kMarbleLine, kStubbornLine}},
        TalkCase{"MarbleHeld", {{slot::kBlueMarble, 1}}, {kToJostLine, kToJostLine}},
        TalkCase{"DryAtPeace", {{kPeaceMade, 1}, {slot::kBlueMarble, 1}},
                 {kBedLine, kWellLine, "Jost und ich reden"}},
        TalkCase{"AtPeace", {{kPeaceMade, 1}, {kBedWatered, 1}},
                 {"Jost und ich reden", "Komm wieder, wann Du"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the clover before Z1: it is Wenzel's to give, and he says so; Wenzel himself, the
// scarecrow and the bed answer every verb.
TEST_F(Folga4Scenario, TheCloverIsWenzelsToGive) {
  Script s;
  ToGarden(s).Click(kNehme).Click(kClover).Find("Finger weg von meinem").Click(kClover, "right");
  s.Click(kNehme).Click(kWenzel).Find("He! Ich bin doch kein").Click(kWenzel, "right");
  s.Click(kNehme).Click(kBed).Find("Finger weg! Die sind nur").Click(kBed, "right");
  s.Answer(2, kClover).Answer(2, kWenzel).Answer(2, kBed);
  s.Answer(2, kScarecrow).Answer(3, kScarecrow);
  const HubRun run = Play({}, s.Plan());
  EXPECT_EQ(run.Finds(), std::vector<bool>(3, true)) << run.out;
  ASSERT_EQ(run.ScreenCount(), 5u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 277));
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 270));
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 272));
  EXPECT_TRUE(ShowsMessage(run.Screen(3), 279));
  EXPECT_TRUE(ShowsMessage(run.Screen(4), 1));
  EXPECT_EQ(HandedBack(slot::kCloverLeaf), 0.0f);
}

// Guards the English edition in the garden: the labels, the box and Wenzel's bubble in English.
TEST_F(Folga4Scenario, TheGardenInEnglish) {
  Script s;
  s.Do(3, kWell);
  ToGarden(s).Hover(kBed).Click(kBenutze).Click(kBed).Text().Click(kBed, "right");
  s.Find("My bed! It's alive!").Click(kBed, "right").Hover(kBed).Hover(kClover);
  const HubRun run = Play({{slot::kBucket, 1}}, s.Plan(), {"--lang", "en"});
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
  EXPECT_EQ(LabelOf(run.Screen(0)), "Withered flower bed");
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 275, "en")) << Dump(run.Screen(1));
  EXPECT_EQ(LabelOf(run.Screen(2)), "Flower bed in bloom");
  EXPECT_EQ(LabelOf(run.Screen(3)), "Clover patch");
  EXPECT_EQ(run.Finds(), std::vector<bool>{true}) << run.out;
  EXPECT_EQ(HandedBack(kBedWatered), 1.0f);
}

}  // namespace
