// The mill island: the boat there and back, every hotspot's answer, the wheel freed with the
// crowbar (and the tries without it), and what Ottilie tells, in turn, before and after.
#include <ostream>
#include <string>
#include <vector>

#include "folga6_scenario.h"

namespace {

using namespace folga6_test;

// Guards the crossing: the boat in the boathouse rows to the island (its message, then the
// island's picture), the boat at the island rows back into the boathouse; the island itself
// has no way out on the compass.
TEST_F(Folga6Scenario, TheBoatRowsToTheIslandAndBack) {
  Script s;
  s.IntoBoathouse().Answer(kUse, kBoat).Shot("island").Click(kNorth).Click(kSouth).Shot("still");
  s.Answer(kUse, kIslandBoat).Shot("back");
  const HubRun run = Play({{kBoathouseOpen, 1}}, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 298)) << Dump(run.Screen(0));
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 319)) << Dump(run.Screen(1));
  EXPECT_EQ(OffPicture("island", 228), 0);
  EXPECT_EQ(OffPicture("still", 228), 0);
  EXPECT_EQ(OffPicture("back", 224), 0);
}

// Guards the answers, with the wheel jammed and turning.
class IslandAnswersTest : public Folga6Scenario, public ::testing::WithParamInterface<RoomCase> {
};

TEST_P(IslandAnswersTest, EveryVerbAtEveryHotspot) {
  const RoomCase& c = GetParam();
  const HubRun run = Play(c.slots, StepsScript(c));
  ExpectSteps(c, run);
  EXPECT_EQ(Back(slot::kBoardAllowed), Slot(Record(c.slots), slot::kBoardAllowed));
}

INSTANTIATE_TEST_SUITE_P(
    States, IslandAnswersTest,
    ::testing::Values(
        RoomCase{"Jammed",
                 {{kBoathouseOpen, 1}},
                 kIslandRoom,
                 kSky,
                 Join({{Hover(kOttilie, "Ottilie"), Says(kTake, kOttilie, 311),
                        Says(kLook, kOttilie, 307)},
                       All(kWheel, "Mühlrad", kAnyway, 312, 314),
                       All(kPole, "Strommast", 318, 317, 318),
                       {Hover(kIslandBoat, "Boot"), Says(kTake, kIslandBoat, 297),
                        Says(kLook, kIslandBoat, 296)},
                       {Hover(kSky, "")}})},
        RoomCase{"Turning",
                 {{kBoathouseOpen, 1}, {slot::kBoardAllowed, 1}, {slot::kCrowbar, 1}},
                 kIslandRoom,
                 kSky,
                 All(kWheel, "Mühlrad", kAnyway, 313, 316)}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the wheel: only the crowbar frees it, once; its picture turns at once and the state
// handed back lets the notice board at the salt silo take its combination (slot 19). The
// crowbar is not used up.
struct WheelCase {
  const char* name;
  Slots slots;
  int message;
  float turning;
  int picture;
  friend void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }
};
class WheelTest : public Folga6Scenario, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, TheCrowbarFreesTheWheel) {
  const WheelCase& c = GetParam();
  Slots slots = c.slots;
  slots.push_back({kBoathouseOpen, 1});
  Script s;
  s.ToIsland().Answer(kUse, kWheel).Shot("after");
  const HubRun run = Play(slots, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(MessageOn(run.Screen(0), PlaceMessages()), c.message) << Dump(run.Screen(0));
  EXPECT_EQ(OffPicture("after", c.picture), 0);
  EXPECT_EQ(Back(slot::kBoardAllowed), c.turning);
  EXPECT_EQ(Back(slot::kCrowbar), Slot(Record(slots), slot::kCrowbar));
}

INSTANTIATE_TEST_SUITE_P(
    Tries, WheelTest,
    ::testing::Values(WheelCase{"Crowbar", {{slot::kCrowbar, 1}}, 315, 1, 229},
                      WheelCase{"BareHands", {}, 314, 0, 228},
                      WheelCase{"AxeIsNoLever", {{slot::kAxe, 1}}, 314, 0, 228},
                      WheelCase{"AlreadyTurning",
                                {{slot::kCrowbar, 1}, {slot::kBoardAllowed, 1}},
                                316,
                                1,
                                229}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards Ottilie's lines: her two things in turn, the first by the wheel's state; freeing the
// wheel changes what she tells first from then on.
struct TalkCase {
  const char* name;
  Slots slots;
  bool free_the_wheel_first;
  std::vector<int> lines;
  friend void PrintTo(const TalkCase& c, std::ostream* os) { *os << c.name; }
};
class OttilieTest : public Folga6Scenario, public ::testing::WithParamInterface<TalkCase> {};

TEST_P(OttilieTest, SheTellsHerThingsInTurn) {
  const TalkCase& c = GetParam();
  Slots slots = c.slots;
  slots.push_back({kBoathouseOpen, 1});
  Script s;
  s.ToIsland();
  if (c.free_the_wheel_first) s.Do(kUse, kWheel);
  for (size_t i = 0; i < c.lines.size(); ++i) s.Answer(kUse, kOttilie);
  const HubRun run = Play(slots, s.Plan());
  ASSERT_EQ(run.ScreenCount(), c.lines.size()) << run.out << run.err;
  for (size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_EQ(MessageOn(run.Screen(i), PlaceMessages()), c.lines[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Talks, OttilieTest,
    ::testing::Values(TalkCase{"Jammed", {}, false, {308, 309, 308}},
                      TalkCase{"Turning", {{slot::kBoardAllowed, 1}}, false, {310, 309, 310}},
                      TalkCase{"FreedHere", {{slot::kCrowbar, 1}}, true, {310, 309}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
