// The crystal clearing, north of the open gate: the crystal cone that only the axe breaks a
// crystal off (once), its picture after the break, every other answer, the labels, and the
// ways on and back.
#include <ostream>
#include <string>
#include <vector>

#include "folga8_scenario.h"

namespace {

using namespace folga8_test;

const Slots kGateOpen = {{slot::kBoardSolved, 1}};

Slots With(Slots slots, std::initializer_list<std::pair<int, float>> more) {
  slots.insert(slots.end(), more.begin(), more.end());
  return slots;
}

// Guards the cone: "Benutze" with the axe breaks one crystal off and the picture shows the
// stump; bare hands ("Nehme", even with the axe held, or "Benutze" without it) make it ring;
// broken, it gives nothing again.
struct ConeCase {
  const char* name;
  Slots slots;
  int verb;
  int message;
  float crystal, broken;
  int picture;
  friend void PrintTo(const ConeCase& c, std::ostream* os) { *os << c.name; }
};
class Cone : public Folga8Scenario, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(Cone, BreaksOnceWithTheAxe) {
  const ConeCase& c = GetParam();
  const HubRun run =
      Play(c.slots, Script().Click(kNorth).Answer(c.verb, kCone).Shot("after").Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), c.message)) << scenario::Dump(run.Screen(0));
  EXPECT_EQ(ShotAgainst("after", c.picture), 0);
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, slot::kCrystal), c.crystal);
  EXPECT_EQ(Slot(back, forest::kCrystalBroken), c.broken);
  EXPECT_EQ(Slot(back, slot::kAxe), Slot(Record(c.slots), slot::kAxe));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, Cone,
    ::testing::Values(
        ConeCase{"BareHands", kGateOpen, kUse, 344, 0, 0, 234},
        ConeCase{"TakeWithTheAxe", With(kGateOpen, {{slot::kAxe, 1}}), kTake, 344, 0, 0, 234},
        ConeCase{"Axe", With(kGateOpen, {{slot::kAxe, 1}}), kUse, 345, 1, 1, 235},
        ConeCase{"AlreadyBroken", With(kGateOpen, {{slot::kAxe, 1}, {forest::kCrystalBroken, 1}}),
                 kUse, 347, 0, 1, 235},
        // The crystal already used in the anchor: the stump still gives no second one.
        ConeCase{"BrokenAndUsed",
                 With(kGateOpen, {{slot::kAxe, 1}, {forest::kCrystalBroken, 1},
                                  {forest::kAnchorStopped, 1}}),
                 kTake, 347, 0, 1, 235}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards every other answer of the clearing, each verb with its own message, in one run.
TEST_F(Folga8Scenario, ClearingAnswersEveryVerb) {
  const std::vector<Answer> answers = {
      {kLook, kCone, 343},  {kLook, kWatch, 348}, {kTake, kWatch, 349}, {kUse, kWatch, 350},
      {kLook, kBirds, 340}, {kTake, kBirds, 341}, {kUse, kBirds, 342},  {kLook, kTree, 337},
      {kTake, kTree, 338},  {kUse, kTree, 339},
  };
  Script script;
  script.Click(kNorth);
  for (const Answer& a : answers) script.Answer(a.verb, a.at);
  const HubRun run = Play(kGateOpen, script.Plan());
  ExpectAnswers(run, answers);
  EXPECT_EQ(File("Daten.tmp"), Record(kGateOpen));

  const Slots broken = With(kGateOpen, {{forest::kCrystalBroken, 1}});
  const HubRun second = Play(broken, Script().Click(kNorth).Answer(kLook, kCone).Plan());
  ExpectAnswers(second, {{kLook, kCone, 346}});
}

// Guards the clearing's rectangles where they lie over the great crystal trees: the watch, the
// birds and the cone before the tree behind them, in both editions.
TEST_F(Folga8Scenario, ClearingLabelsInBothEditions) {
  const std::string script = Script()
                                 .Click(kNorth)
                                 .Hover(kCone)
                                 .Hover(kWatch)
                                 .Hover(kBirds)
                                 .Hover(kTree)
                                 .Hover(Spot{60, 100})  // the tree on the left, below the watch
                                 .Plan();
  for (const auto& [lang, labels] :
       {std::pair<std::string, std::vector<std::string>>{
            "", {"Kristallzapfen", "Taschenuhr", "Vogelschwarm", "Kristallbaum", "Kristallbaum"}},
        {"en", {"Crystal cone", "Pocket watch", "Flock of birds", "Crystal tree", "Crystal tree"}}}) {
    std::vector<std::string> more;
    if (!lang.empty()) more = {"--lang", lang};
    const HubRun run = Play(kGateOpen, script, more);
    std::vector<std::string> seen;
    for (const auto& screen : run.Screens()) seen.push_back(LabelOf(screen));
    EXPECT_EQ(seen, labels) << lang << run.err;
  }
}

// Guards the ways: north into the heart of the forest, south back to the edge, and "Plan"
// from the clearing and the heart handing the state back unchanged.
TEST_F(Folga8Scenario, ClearingLeadsOnAndBack) {
  HubRun run = Play(kGateOpen, Script()
                                   .Click(kNorth)
                                   .Click(kNorth)
                                   .Shot("heart")
                                   .Click(kSouth)
                                   .Shot("clearing")
                                   .Click(kSouth)
                                   .Shot("edge")
                                   .Plan());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShotAgainst("heart", 236), 0);
  EXPECT_EQ(ShotAgainst("clearing", 234), 0);
  EXPECT_EQ(ShotAgainst("edge", 231), 0);
  for (int rooms_north : {1, 2}) {
    Script script;
    for (int k = 0; k < rooms_north; ++k) script.Click(kNorth);
    run = Play(kGateOpen, script.Plan());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(File("Daten.tmp"), Record(kGateOpen)) << rooms_north << " rooms north";
  }
}

}  // namespace
