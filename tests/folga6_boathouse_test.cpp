// The boathouse, north of the shore once the padlock is open: every hotspot's answer, the
// goblet and the UV lamp taken once each and never offered again, the four pictures by what
// is taken, and the way back south to the shore.
#include <ostream>
#include <string>
#include <vector>

#include "folga6_scenario.h"

namespace {

using namespace folga6_test;

// Guards the answers, with the goblet and the lamp there and with both taken (where the lamp
// lay, the locker answers; where the goblet stood, nothing does).
class BoathouseAnswersTest : public Folga6Scenario,
                             public ::testing::WithParamInterface<RoomCase> {};

TEST_P(BoathouseAnswersTest, EveryVerbAtEveryHotspot) {
  const RoomCase& c = GetParam();
  const HubRun run = Play(c.slots, StepsScript(c));
  ExpectSteps(c, run);
  // Looking and trying take nothing.
  EXPECT_EQ(Back(slot::kCup), Slot(Record(c.slots), slot::kCup));
  EXPECT_EQ(Back(slot::kUvLamp), Slot(Record(c.slots), slot::kUvLamp));
}

INSTANTIATE_TEST_SUITE_P(
    States, BoathouseAnswersTest,
    ::testing::Values(
        RoomCase{"Full",
                 {{kBoathouseOpen, 1}},
                 kBoathouseRoom,
                 kCeiling,
                 Join({{Hover(kCup, "Pokal"), Says(kLook, kCup, 299), Says(kUse, kCup, 301)},
                       {Hover(kLamp, "Uv - Lampe"), Says(kLook, kLamp, 304),
                        Says(kUse, kLamp, 306)},
                       All(kLocker, "Spind", 303, 302, 303),
                       {Hover(kBoat, "Boot"), Says(kTake, kBoat, 297), Says(kLook, kBoat, 296)},
                       {Hover(kCeiling, "")}})},
        RoomCase{"BothTaken",
                 {{kBoathouseOpen, 1}, {kCupTaken, 1}, {kLampTaken, 1}, {slot::kUvLamp, 1}},
                 kBoathouseRoom,
                 kCeiling,
                 Join({{Hover(kCup, "")}, All(kLamp, "Spind", 303, 302, 303)})}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the two items: "Nehme" gives the item and its slot of progress, the picture loses it
// at once, and the place is empty (or the locker's) afterwards, so a second "Nehme" gives
// nothing again.
struct TakeCase {
  const char* name;
  Spot at;
  int message;
  int item, progress;
  int picture;
  const char* label_after;
  int second_message;  // 0: no box
  friend void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }
};
class TakeTest : public Folga6Scenario, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakeTest, TakenOnceAndGone) {
  const TakeCase& c = GetParam();
  Script s;
  s.IntoBoathouse().Answer(kTake, c.at).Shot("after").Label(c.at, kCeiling);
  s.Click(kNehme).Click(c.at).Text().Click(c.at, "right");
  const HubRun run = Play({{kBoathouseOpen, 1}}, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 3u) << run.out << run.err;
  EXPECT_EQ(MessageOn(run.Screen(0), PlaceMessages()), c.message) << Dump(run.Screen(0));
  EXPECT_EQ(OffPicture("after", c.picture), 0);
  EXPECT_EQ(LabelOf(run.Screen(1)), c.label_after);
  EXPECT_EQ(MessageOn(run.Screen(2), PlaceMessages()), c.second_message) << Dump(run.Screen(2));
  EXPECT_EQ(Back(c.item), 1.0f);
  EXPECT_EQ(Back(c.progress), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Items, TakeTest,
    ::testing::Values(TakeCase{"Goblet", kCup, 300, slot::kCup, kCupTaken, 225, "", 0},
                      TakeCase{"UvLamp", kLamp, 305, slot::kUvLamp, kLampTaken, 226, "Spind",
                               303}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards a later visit: the pictures by what was taken (not by what is held: the goblet may be
// full of acid by now, the lamp still held), and "Nehme" where an item was gives it no more.
struct VisitCase {
  const char* name;
  Slots slots;
  int picture;
  friend void PrintTo(const VisitCase& c, std::ostream* os) { *os << c.name; }
};
class LaterVisitTest : public Folga6Scenario, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(LaterVisitTest, WhatWasTakenStaysTaken) {
  const VisitCase& c = GetParam();
  Slots slots = c.slots;
  slots.push_back({kBoathouseOpen, 1});
  Script s;
  s.IntoBoathouse().Shot("inside").Do(kTake, kCup).Do(kTake, kLamp);
  const HubRun run = Play(slots, s.Plan());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(OffPicture("inside", c.picture), 0);
  const std::string given = Record(slots);
  // Only an item still there is given.
  EXPECT_EQ(Back(slot::kCup), Slot(given, kCupTaken) == 1 ? Slot(given, slot::kCup) : 1.0f);
  EXPECT_EQ(Back(slot::kUvLamp),
            Slot(given, kLampTaken) == 1 ? Slot(given, slot::kUvLamp) : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Visits, LaterVisitTest,
    ::testing::Values(
        VisitCase{"NothingTaken", {}, 224},
        VisitCase{"GobletTaken", {{kCupTaken, 1}, {slot::kCup, 1}, {slot::kCupHoldsAcid, 1}}, 225},
        VisitCase{"LampTaken", {{kLampTaken, 1}, {slot::kUvLamp, 1}}, 226},
        VisitCase{"BothTaken", {{kCupTaken, 1}, {kLampTaken, 1}}, 227}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the way out: south leads back to the shore, whose door is open.
TEST_F(Folga6Scenario, SouthLeadsBackToTheShore) {
  Script s;
  s.IntoBoathouse().Shot("inside").Click(kSouth).Shot("shore");
  const HubRun run = Play({{kBoathouseOpen, 1}}, s.Plan());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(OffPicture("inside", 224), 0);
  EXPECT_EQ(OffPicture("shore", 222), 0);
  EXPECT_EQ(Back(kBoathouseOpen), 1.0f);
}

}  // namespace
