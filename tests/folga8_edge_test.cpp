// The forest's edge, where FOLGA8 starts: its four pictures by the gate and the box, Konrad's
// field box and the blue key, the crystal gate that opens with the notice board at the silo,
// every hotspot's answer to every verb, and its labels in both editions.
#include <ostream>
#include <string>
#include <vector>

#include "folga8_scenario.h"

namespace {

using namespace folga8_test;

// Guards the picture rule of the forest's edge: the gate open with slot 11, the box open with
// slot 7, each of the four pictures on the program's first screen.
struct EdgeCase {
  const char* name;
  Slots slots;
  int picture;
  friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};
class EdgePicture : public Folga8Scenario, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgePicture, ShowsTheGateAndTheBoxAsTheyAre) {
  const EdgeCase& c = GetParam();
  const HubRun run = Play(c.slots, Script().Shot("edge").Plan());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShotAgainst("edge", c.picture, Area{0, 0, 319, 160}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, EdgePicture,
    ::testing::Values(EdgeCase{"Shut", {}, 230},
                      EdgeCase{"GateOpen", {{slot::kBoardSolved, 1}}, 231},
                      EdgeCase{"BoxOpen", {{forest::kFieldBoxOpen, 1}}, 232},
                      EdgeCase{"BothOpen", {{slot::kBoardSolved, 1}, {forest::kFieldBoxOpen, 1}}, 233}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the field box: the blue key opens it once and gives the card; without the key it
// stays shut; open, it gives nothing again. The key itself stays with the player.
struct BoxCase {
  const char* name;
  Slots slots;
  int message;
  float card, open;
  int picture;
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};
class FieldBox : public Folga8Scenario, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(FieldBox, OpensOnlyWithTheBlueKeyAndOnlyOnce) {
  const BoxCase& c = GetParam();
  const HubRun run = Play(c.slots, Script().Answer(kUse, kBox).Shot("after").Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), c.message)) << scenario::Dump(run.Screen(0));
  EXPECT_EQ(ShotAgainst("after", c.picture), 0);
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, slot::kMagnetCard), c.card);
  EXPECT_EQ(Slot(back, forest::kFieldBoxOpen), c.open);
  EXPECT_EQ(Slot(back, slot::kBlueKey), Slot(Record(c.slots), slot::kBlueKey));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldBox,
    ::testing::Values(BoxCase{"NoKey", {}, 327, 0, 0, 230},
                      BoxCase{"BlueKey", {{slot::kBlueKey, 1}}, 328, 1, 1, 232},
                      BoxCase{"AlreadyOpen", {{slot::kBlueKey, 1}, {forest::kFieldBoxOpen, 1}}, 330,
                              0, 1, 232},
                      // A damaged flag is not "open": the box is still shut to a player
                      // without the key.
                      BoxCase{"DamagedFlag", {{forest::kFieldBoxOpen, 0.5f}}, 327, 0, 0.5f, 230}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the gate as the way north: shut, the north letter leads nowhere and the edge stays;
// open, it leads into the crystal clearing, and south leads back.
TEST_F(Folga8Scenario, GateLetsThePlayerNorthOnlyWithTheBoard) {
  HubRun run = Play({}, Script().Click(kNorth).Shot("shut").Plan());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShotAgainst("shut", 230), 0);

  run = Play({{slot::kBoardSolved, 1}},
             Script().Click(kNorth).Shot("north").Click(kSouth).Shot("south").Plan());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ShotAgainst("north", 234), 0);
  EXPECT_EQ(ShotAgainst("south", 231), 0);
  EXPECT_EQ(File("Daten.tmp"), Record({{slot::kBoardSolved, 1}}));
}

// Guards every answer of the edge's hotspots, the sensible tries each with its own: one run
// through them all in the order of the table, the state left as it was.
TEST_F(Folga8Scenario, EdgeAnswersEveryVerb) {
  const std::vector<Answer> shut = {
      {kLook, kGate, 320},     {kUse, kGate, 322},    {kTake, kGate, 323},
      {kLook, kBox, 325},      {kTake, kBox, 326},       {kLook, kCable, 331},
      {kTake, kCable, 332},     {kUse, kCable, 333},   {kLook, kSignpost, 334},
      {kTake, kSignpost, 335},  {kUse, kSignpost, 336},
  };
  HubRun run = Play({}, AnswersScript(shut).Plan());
  ExpectAnswers(run, shut);
  EXPECT_EQ(File("Daten.tmp"), Record({}));

  const Slots open_slots = {{slot::kBoardSolved, 1}, {forest::kFieldBoxOpen, 1}};
  const std::vector<Answer> open = {
      {kLook, kGate, 321}, {kUse, kGate, 324}, {kLook, kBox, 329}, {kUse, kBox, 330}};
  run = Play(open_slots, AnswersScript(open).Plan());
  ExpectAnswers(run, open);
  EXPECT_EQ(File("Daten.tmp"), Record(open_slots));
}

// Guards the hotspots' rectangles and their order where they touch (the cable below the
// signpost and beside the gate's foot), in the German and the English edition.
TEST_F(Folga8Scenario, EdgeLabelsInBothEditions) {
  const std::string script = Script()
                                 .Hover(kBox)
                                 .Hover(kCable)
                                 .Hover(kSignpost)
                                 .Hover(kGate)
                                 .Hover(Spot{402, 138})  // the gate's foot, left of the cable
                                 .Hover(Spot{520, 134})  // the signpost's foot above the cable
                                 .Hover(Spot{520, 142})  // the cable below it
                                 .Plan();
  for (const auto& [lang, labels] :
       {std::pair<std::string, std::vector<std::string>>{
            "", {"Feldkiste", "Kabel", "Wegweiser", "Kristalltor", "Kristalltor", "Wegweiser",
             "Kabel"}},
        {"en", {"Field box", "Cable", "Signpost", "Crystal gate", "Crystal gate", "Signpost",
                "Cable"}}}) {
    std::vector<std::string> more;
    if (!lang.empty()) more = {"--lang", lang};
    const HubRun run = Play({}, script, more);
    std::vector<std::string> seen;
    for (const auto& screen : run.Screens()) seen.push_back(LabelOf(screen));
    EXPECT_EQ(seen, labels) << lang << run.err;
  }
}

}  // namespace
