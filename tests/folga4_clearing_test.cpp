// The clearing of FOLGA4: its labels in every state of the place, the well and the bucket, the
// knotty log and the axe with the key's close-up, the hut's answers, the doors and "Plan".
#include <ostream>
#include <string>
#include <vector>

#include "folga4_scenario.h"

namespace {

using namespace folga4_test;

constexpr int kAnyway = 1;  // the general "that does not work"

// Guards the rectangles, their order where they overlap (the chalk line and the well before
// the hut) and their conditions: the chalk line only before the peace, the log whole or split
// by slot 28; the picture follows both slots.
struct LabelsCase {
  const char* name;
  Slots slots;
  std::vector<std::string> labels;  // chalk on the wall, on the path, well, log, woodpile,
                                    // Jost's door, Wenzel's door, hut, aside
  int picture;
  friend void PrintTo(const LabelsCase& c, std::ostream* os) { *os << c.name; }
};
class ClearingLabels : public Folga4Scenario, public ::testing::WithParamInterface<LabelsCase> {};

TEST_P(ClearingLabels, FollowTheState) {
  const LabelsCase& c = GetParam();
  Script s;
  s.Shot("room");
  for (Spot at : {kChalkOnWall, kChalkOnPath, kWell, kLog, kWoodpile, kJostsDoor, kWenzelsDoor,
                  kHut, kAside}) {
    s.Hover(at);
  }
  const ProgramRun run = Play(c.slots, s.Plan());
  std::vector<std::string> labels;
  for (const auto& screen : run.Screens()) labels.push_back(LabelOf(screen));
  EXPECT_EQ(labels, c.labels) << run.out << run.err;
  EXPECT_EQ(OffPicture("room", c.picture), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, ClearingLabels,
    ::testing::Values(
        LabelsCase{"AsFound", {},
                   {"Kreidestrich", "Kreidestrich", "Brunnen", "Knorriger Klotz", "Holzstapel",
                    "Tür von Jost", "Tür von Wenzel", "Hütte", ""},
                   210},
        // After the peace the wall between the doors is the hut's, the path nobody's.
        LabelsCase{"AtPeace", {{kPeaceMade, 1}},
                   {"Hütte", "", "Brunnen", "Knorriger Klotz", "Holzstapel", "Tür von Jost",
                    "Tür von Wenzel", "Hütte", ""},
                   211},
        LabelsCase{"LogSplit", {{kLogSplit, 1}},
                   {"Kreidestrich", "Kreidestrich", "Brunnen", "Gespaltener Klotz",
                    "Holzstapel", "Tür von Jost", "Tür von Wenzel", "Hütte", ""},
                   212},
        LabelsCase{"Both", {{kPeaceMade, 1}, {kLogSplit, 1}},
                   {"Hütte", "", "Brunnen", "Gespaltener Klotz", "Holzstapel", "Tür von Jost",
                    "Tür von Wenzel", "Hütte", ""},
                   213},
        // A damaged slot counts as not done: the line is still there, the log whole.
        LabelsCase{"DamagedSlots", {{kPeaceMade, 0.5f}, {kLogSplit, 2.0f}},
                   {"Kreidestrich", "Kreidestrich", "Brunnen", "Knorriger Klotz", "Holzstapel",
                    "Tür von Jost", "Tür von Wenzel", "Hütte", ""},
                   210}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the well: without the bucket the hook comes up empty, with it the bucket is filled,
// and a full bucket is not filled twice. No slot changes: the water is the visit's.
TEST_F(Folga4Scenario, TheWellFillsTheBucketOnce) {
  Script s;
  s.Answer(3, kWell).Answer(3, kWell).Answer(2, kWell);
  const ProgramRun with = Play({{slot::kBucket, 1}}, s.Plan());
  ASSERT_EQ(with.ScreenCount(), 3u) << with.out << with.err;
  EXPECT_TRUE(ShowsMessage(with.Screen(0), 244)) << Dump(with.Screen(0));
  EXPECT_TRUE(ShowsMessage(with.Screen(1), 245)) << Dump(with.Screen(1));
  EXPECT_TRUE(ShowsMessage(with.Screen(2), 242)) << Dump(with.Screen(2));
  EXPECT_EQ(File("Daten.tmp"), Record({{slot::kBucket, 1}}));

  Script bare;
  bare.Answer(3, kWell).Answer(1, kWell);
  const ProgramRun without = Play({}, bare.Plan());
  ASSERT_EQ(without.ScreenCount(), 2u) << without.out << without.err;
  EXPECT_TRUE(ShowsMessage(without.Screen(0), 243)) << Dump(without.Screen(0));
  EXPECT_TRUE(ShowsMessage(without.Screen(1), kAnyway)) << Dump(without.Screen(1));
  EXPECT_EQ(File("Daten.tmp"), Record({}));
}

// Guards the log without the axe: each verb its own answer, the axe named as what would do,
// the log still whole and nothing given.
TEST_F(Folga4Scenario, TheLogWithoutTheAxe) {
  Script s;
  s.Answer(2, kLog).Answer(1, kLog).Answer(3, kLog).Hover(kLog);
  const ProgramRun run = Play({{slot::kBucket, 1}}, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 248)) << Dump(run.Screen(0));
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 249)) << Dump(run.Screen(1));
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 250)) << Dump(run.Screen(2));
  EXPECT_EQ(LabelOf(run.Screen(3)), "Knorriger Klotz");
  EXPECT_EQ(File("Daten.tmp"), Record({{slot::kBucket, 1}}));
}

// Guards the axe on the log: message 251, the split log drawn and the key's close-up over it
// in its window until the right button, the clearing split afterwards; the key and the
// progress handed back, the axe kept. A second visit finds the log split, its answers its own,
// and no second key.
TEST_F(Folga4Scenario, TheAxeSplitsTheLogAndGivesTheKey) {
  Script s;
  s.Click(kBenutze).Click(kLog).Text().Click(kLog, "right").Shot("closeup");
  s.Click(kLog, "right").Shot("after").Hover(kLog);
  const ProgramRun run = Play({{slot::kAxe, 1}}, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 251)) << Dump(run.Screen(0));
  EXPECT_EQ(LabelOf(run.Screen(1)), "Gespaltener Klotz");
  constexpr Area kCloseUp{88, 24, 232, 136};
  EXPECT_EQ(Differences(ShotRgb("closeup"), Pic(219).rgb, kCloseUp), 0);
  // Around the close-up the clearing is split already.
  Rgb expected = Pic(212).rgb;
  EXPECT_EQ(Differences(ShotRgb("closeup"), expected, {7, 6, 87, 158}), 0);
  EXPECT_EQ(OffPicture("after", 212), 0);
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(back, Record({{slot::kAxe, 1}, {slot::kBlueKey, 1}, {kLogSplit, 1}}));

  // The second visit, with what the first handed back (the key put away on the map).
  Script again;
  again.Shot("again").Answer(2, kLog).Answer(3, kLog).Answer(1, kLog);
  const ProgramRun second = Play({{slot::kAxe, 1}, {kLogSplit, 1}}, again.Plan());
  ASSERT_EQ(second.ScreenCount(), 3u) << second.out << second.err;
  EXPECT_EQ(OffPicture("again", 212), 0);
  EXPECT_TRUE(ShowsMessage(second.Screen(0), 252)) << Dump(second.Screen(0));
  EXPECT_TRUE(ShowsMessage(second.Screen(1), 253)) << Dump(second.Screen(1));
  EXPECT_TRUE(ShowsMessage(second.Screen(2), 253)) << Dump(second.Screen(2));
  EXPECT_EQ(HandedBack(slot::kBlueKey), 0.0f);
}

// Guards the hut, the line and the woodpile: before and after the peace each their own answer.
class ClearingAnswers : public Folga4Scenario, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ClearingAnswers, EachItsOwn) {
  const AnswerCase& c = GetParam();
  Script s;
  s.Answer(c.verb, c.at);
  ExpectAnswer(c.slots, s.Plan(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Clearing, ClearingAnswers,
    ::testing::Values(AnswerCase{"LookAtHut", {}, 2, kHut, 254},
                      AnswerCase{"LookAtHutAtPeace", {{kPeaceMade, 1}}, 2, kHut, 255},
                      AnswerCase{"KnockAtHut", {}, 3, kHut, 256},
                      AnswerCase{"KnockAtHutAtPeace", {{kPeaceMade, 1}}, 3, kHut, 257},
                      AnswerCase{"TakeHut", {}, 1, kHut, kAnyway},
                      AnswerCase{"LookAtLine", {}, 2, kChalkOnPath, 240},
                      AnswerCase{"WipeLine", {}, 3, kChalkOnWall, 241},
                      AnswerCase{"TakeLine", {}, 1, kChalkOnPath, 241},
                      AnswerCase{"LookAtWoodpile", {}, 2, kWoodpile, 246},
                      AnswerCase{"TakeWood", {}, 1, kWoodpile, 247},
                      AnswerCase{"LookAtJostsDoor", {}, 2, kJostsDoor, 258},
                      AnswerCase{"LookAtWenzelsDoor", {}, 2, kWenzelsDoor, 259}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the ways out: the doors lead in as the compass does, every room leads back, and
// "Plan" leaves from every room with the state as it was handed over.
TEST_F(Folga4Scenario, DoorsCompassAndPlanFromEveryRoom) {
  Script s;
  s.Click(kBenutze).Click(kJostsDoor).Shot("workshop").Click(kEast).Shot("clearing");
  s.Click(kBenutze).Click(kWenzelsDoor).Shot("garden").Click(kWest).Click(kWest).Shot("west");
  s.Click(kEast).Click(kEast).Shot("east");
  const Slots given = {{slot::kBucket, 1}, {slot::kMusicAvailable, 0}, {44, 7.5f}};
  Play(given, s.Plan());
  EXPECT_EQ(OffPicture("workshop", 214), 0);
  EXPECT_EQ(OffPicture("clearing", 210), 0);
  EXPECT_EQ(OffPicture("garden", 216), 0);
  EXPECT_EQ(OffPicture("west", 214), 0);
  EXPECT_EQ(OffPicture("east", 216), 0);
  EXPECT_EQ(File("Daten.tmp"), Record(given));

  for (const std::vector<Spot>& way : std::vector<std::vector<Spot>>{{kWest}, {kEast}}) {
    Script walk;
    for (Spot exit : way) walk.Click(exit);
    Play({{kBedWatered, 1}}, walk.Plan());
    EXPECT_EQ(File("Daten.tmp"), Record({{kBedWatered, 1}}));
  }
}

}  // namespace
