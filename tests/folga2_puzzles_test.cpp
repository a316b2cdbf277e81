// FOLGA2's three puzzles played through: Mirelda's clover for the red key, the altar stone's
// lid and the power pack, the menhir's numerals in the lamp's light; each one's success, the
// room it leaves, and what a second visit finds.
#include <string>
#include <vector>

#include "folga2_scenario.h"

namespace {

using folga2_test::Choose;
using folga2_test::ClickAndRead;
using folga2_test::Folga2Scenario;
using folga2_test::Hover;
using folga2_test::kPlan;
using folga2_test::LabelOf;
using folga2_test::Point;
using folga2_test::Room;
using folga2_test::ShowsMessage;
using folga2_test::Slot;
using folga2_test::Verb;
using folga2_test::WalkTo;
namespace f2 = folga2_test;

constexpr Point kMirelda{200, 90}, kKey{470, 95}, kAltar{350, 130}, kMenhir{120, 80};

// Guards D1: with the clover Mirelda takes it (message 226) and gives the red key; the key
// leaves its nail and the clover shows in her wreath at once, and from then on she tells of
// the altar stone, the menhir and Konrad (227).
TEST_F(Folga2Scenario, CloverForTheRedKey) {
  const f2::HubRun run =
      Play({{f2::kCloverLeaf, 1}, {f2::kCrowbar, 1}},
           WalkTo(Room::kEarthHut) + Choose(Verb::kBenutze) + ClickAndRead(kMirelda) +
               "shot after\n" + Hover(kKey) + ClickAndRead(kMirelda) + kPlan);
  ASSERT_EQ(run.ScreenCount(), 3u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 226)) << scenario::Dump(run.Screen(0));
  EXPECT_EQ(WindowDifferences("after", 205), 0);
  EXPECT_EQ(LabelOf(run.Screen(1)), "");
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 227)) << scenario::Dump(run.Screen(2));
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, f2::kCloverLeaf), 0.0f);
  EXPECT_EQ(Slot(back, f2::kRedKey), 1.0f);
  EXPECT_EQ(Slot(back, f2::kCloverGiven), 1.0f);
  EXPECT_EQ(Slot(back, f2::kCrowbar), 1.0f);
}

// Guards D1 on a later visit: the hut shows the empty nail, and the key is never given twice,
// even once it has been used and is no longer held.
TEST_F(Folga2Scenario, SecondVisitToTheHut) {
  const f2::Slots slots{{f2::kCloverGiven, 1}};
  Put("Daten.tmp", f2::Record(slots));
  const std::string given = File("Daten.tmp");
  const f2::HubRun run =
      RunFolga2(WalkTo(Room::kEarthHut) + "shot hut\n" + Choose(Verb::kNehme) +
                "click 470 95\nidle\n" + Choose(Verb::kBenutze) + ClickAndRead(kMirelda) + kPlan);
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(WindowDifferences("hut", 205), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 227));
  EXPECT_EQ(File("Daten.tmp"), given);
}

// Guards D1's sensible failures: without the clover Mirelda asks for one and names the
// settlers' garden, and the key stays on its nail (she raps the player's fingers).
TEST_F(Folga2Scenario, NoKeyWithoutTheClover) {
  Put("Daten.tmp", f2::Record({{f2::kUvLamp, 1}}));
  const std::string given = File("Daten.tmp");
  const f2::HubRun run =
      RunFolga2(WalkTo(Room::kEarthHut) + Choose(Verb::kBenutze) + ClickAndRead(kMirelda) +
                Choose(Verb::kNehme) + ClickAndRead(kKey) + "shot hut\n" + kPlan);
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 225));
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 238));
  EXPECT_EQ(WindowDifferences("hut", 204), 0);
  EXPECT_EQ(File("Daten.tmp"), given);
}

// Guards D2: the crowbar shifts the lid (217), the power pack is taken, the crowbar kept; the
// open altar is drawn at once and answers as open; a second try finds it empty.
TEST_F(Folga2Scenario, CrowbarOpensTheAltar) {
  const f2::HubRun run =
      Play({{f2::kCrowbar, 1}}, WalkTo(Room::kStoneRing) + Choose(Verb::kBenutze) +
                                    ClickAndRead(kAltar) + "shot after\n" + ClickAndRead(kAltar) +
                                    Choose(Verb::kSchaue) + ClickAndRead(kAltar) + kPlan);
  ASSERT_EQ(run.ScreenCount(), 3u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 217)) << scenario::Dump(run.Screen(0));
  EXPECT_EQ(WindowDifferences("after", 202), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 219));
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 218));
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, f2::kPowerPack), 1.0f);
  EXPECT_EQ(Slot(back, f2::kAltarOpened), 1.0f);
  EXPECT_EQ(Slot(back, f2::kCrowbar), 1.0f);
}

// Guards D2 on a later visit, after the power pack went into the time machine: the altar
// stays open and empty and the power pack is not given again.
TEST_F(Folga2Scenario, SecondVisitToTheAltar) {
  const f2::Slots slots{{f2::kAltarOpened, 1}, {f2::kPowerPackFitted, 1}, {f2::kCrowbar, 1}};
  Put("Daten.tmp", f2::Record(slots));
  const std::string given = File("Daten.tmp");
  const f2::HubRun run = RunFolga2(WalkTo(Room::kStoneRing) + "shot ring\n" +
                                   Choose(Verb::kBenutze) + ClickAndRead(kAltar) + kPlan);
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(WindowDifferences("ring", 202), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 219));
  EXPECT_EQ(File("Daten.tmp"), given);
}

// Guards D3: with the lamp the menhir's numerals fill the room window (picture 203, the rest
// of the screen as it was) until the right button, then the box names the two that glow, then
// the stone ring is back. Nothing is stored.
TEST_F(Folga2Scenario, LampShowsTheNumerals) {
  Put("Daten.tmp", f2::Record({{f2::kUvLamp, 1}}));
  const std::string given = File("Daten.tmp");
  const f2::HubRun run = RunFolga2(WalkTo(Room::kStoneRing) + Choose(Verb::kBenutze) +
                                   "shot before\nclick 120 80\nidle\nshot runes\n"
                                   "click 120 80 right\nidle\ntext\nclick 120 80 right\nidle\n"
                                   "shot after\n" +
                                   kPlan);
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(WindowDifferences("runes", 203), 0);
  const folga7_test::Rgb before = ShotRgb("before"), runes = ShotRgb("runes");
  // Below the window only the label line may change (it is cleared for the close-up).
  EXPECT_EQ(f2::Differences(before, runes, {0, 176, 319, 199}), 0);
  EXPECT_EQ(f2::Differences(before, runes, {0, 0, 319, 5}), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 212)) << scenario::Dump(run.Screen(0));
  EXPECT_EQ(WindowDifferences("after", 201), 0);
  EXPECT_EQ(File("Daten.tmp"), given);
}

}  // namespace
