// FOLGA2's three puzzles played through: Mirelda's clover for the red key, the altar stone's
// lid and the power pack, the menhir's numerals in the lamp's light; each one's success, the
// room it leaves, and what a second visit finds.
#include <string>
#include <vector>

#include "folga2_scenario.h"

namespace {

using namespace folga2_test;

constexpr Spot kMirelda{200, 90}, kKey{470, 95}, kAltar{350, 130}, kMenhir{120, 80};

// Guards D1: with the clover Mirelda takes it (message 226) and gives the red key; the key
// leaves its nail and the clover shows in her wreath at once, and from then on she tells of
// the altar stone, the menhir and Konrad (227).
TEST_F(Folga2Scenario, CloverForTheRedKey) {
  const ProgramRun run =
      Play({{kCloverLeaf, 1}, {kCrowbar, 1}},
           WalkTo(Room::kEarthHut)
               .Answer(kUse, kMirelda)
               .Shot("after")
               .Hover(kKey)
               .Answer(kUse, kMirelda)
               .Plan());
  ASSERT_EQ(run.ScreenCount(), 3u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 226)) << Dump(run.Screen(0));
  EXPECT_EQ(OffPicture("after", 205), 0);
  EXPECT_EQ(LabelOf(run.Screen(1)), "");
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 227)) << Dump(run.Screen(2));
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, kCloverLeaf), 0.0f);
  EXPECT_EQ(Slot(back, kRedKey), 1.0f);
  EXPECT_EQ(Slot(back, kCloverGiven), 1.0f);
  EXPECT_EQ(Slot(back, kCrowbar), 1.0f);
}

// Guards D1 on a later visit: the hut shows the empty nail, and the key is never given twice,
// even once it has been used and is no longer held.
TEST_F(Folga2Scenario, SecondVisitToTheHut) {
  const Slots slots{{kCloverGiven, 1}};
  Put("Daten.tmp", Record(slots));
  const std::string given = File("Daten.tmp");
  const ProgramRun run =
      Run(WalkTo(Room::kEarthHut)
              .Shot("hut")
              .Click(kNehme)
              .Click(kKey)
              .Answer(kUse, kMirelda)
              .Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(OffPicture("hut", 205), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 227));
  EXPECT_EQ(File("Daten.tmp"), given);
}

// Guards D1's sensible failures: without the clover Mirelda asks for one and names the
// settlers' garden, and the key stays on its nail (she raps the player's fingers).
TEST_F(Folga2Scenario, NoKeyWithoutTheClover) {
  Put("Daten.tmp", Record({{kUvLamp, 1}}));
  const std::string given = File("Daten.tmp");
  const ProgramRun run =
      Run(WalkTo(Room::kEarthHut).Answer(kUse, kMirelda).Answer(kTake, kKey).Shot("hut").Plan());
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 225));
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 238));
  EXPECT_EQ(OffPicture("hut", 204), 0);
  EXPECT_EQ(File("Daten.tmp"), given);
}

// Guards D2: the crowbar shifts the lid (217), the power pack is taken, the crowbar kept; the
// open altar is drawn at once and answers as open; a second try finds it empty.
TEST_F(Folga2Scenario, CrowbarOpensTheAltar) {
  const ProgramRun run =
      Play({{kCrowbar, 1}}, WalkTo(Room::kStoneRing)
                                    .Answer(kUse, kAltar)
                                    .Shot("after")
                                    .Answer(kUse, kAltar)
                                    .Answer(kLook, kAltar)
                                    .Plan());
  ASSERT_EQ(run.ScreenCount(), 3u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 217)) << Dump(run.Screen(0));
  EXPECT_EQ(OffPicture("after", 202), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 219));
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 218));
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, kPowerPack), 1.0f);
  EXPECT_EQ(Slot(back, kAltarOpened), 1.0f);
  EXPECT_EQ(Slot(back, kCrowbar), 1.0f);
}

// Guards D2 on a later visit, after the power pack went into the time machine: the altar
// stays open and empty and the power pack is not given again.
TEST_F(Folga2Scenario, SecondVisitToTheAltar) {
  const Slots slots{{kAltarOpened, 1}, {kPowerPackFitted, 1}, {kCrowbar, 1}};
  Put("Daten.tmp", Record(slots));
  const std::string given = File("Daten.tmp");
  const ProgramRun run = Run(WalkTo(Room::kStoneRing).Shot("ring").Answer(kUse, kAltar).Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(OffPicture("ring", 202), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 219));
  EXPECT_EQ(File("Daten.tmp"), given);
}

// Guards D3: with the lamp the menhir's numerals fill the room window (picture 203, the rest
// of the screen as it was) until the right button, then the box names the two that glow, then
// the stone ring is back. Nothing is stored.
TEST_F(Folga2Scenario, LampShowsTheNumerals) {
  Put("Daten.tmp", Record({{kUvLamp, 1}}));
  const std::string given = File("Daten.tmp");
  const ProgramRun run = Run(WalkTo(Room::kStoneRing)
                                .Click(kBenutze)
                                .Shot("before")
                                .Click(kMenhir)
                                .Shot("runes")
                                .Click(kMenhir, "right")
                                .Text()
                                .Click(kMenhir, "right")
                                .Shot("after")
                                .Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(OffPicture("runes", 203), 0);
  const Rgb before = ShotRgb("before"), runes = ShotRgb("runes");
  // Below the window only the label line may change (it is cleared for the close-up).
  EXPECT_EQ(Differences(before, runes, {0, 176, 319, 199}), 0);
  EXPECT_EQ(Differences(before, runes, {0, 0, 319, 5}), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 212)) << Dump(run.Screen(0));
  EXPECT_EQ(OffPicture("after", 201), 0);
  EXPECT_EQ(File("Daten.tmp"), given);
}

}  // namespace
