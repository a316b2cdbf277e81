// FOLGA7's frame: the start with and without a hand-off file, the first picture over the
// whole screen and the later ones over the scene only, "Plan" from both rooms, and the verb
// bar's "Inv." with its two rectangles.
#include <ostream>
#include <string>

#include "folga7_scenario.h"

namespace {

using namespace folga7_test;

// Guards the start without the hub: no "Daten.tmp" makes an empty one, and the program ends
// at once (the script's shot never comes).
TEST_F(Folga7Scenario, WithoutHandOffItEndsAtOnce) {
  const scenario::ProgramRun run = Run(Script("first_picture"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Exists("Daten.tmp"));
  EXPECT_EQ(File("Daten.tmp").size(), 0u);
  EXPECT_EQ(run.ScreenCount(), 0u) << run.out;
}

// Guards the first picture's window: the whole screen, the frame below the scene included,
// and the room's controls over it.
TEST_F(Folga7Scenario, FirstPictureCoversTheWholeScreen) {
  const scenario::ProgramRun run = Play({{slot::kCable, 1}}, Script("first_picture"));
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_FALSE(Exists("Daten.tmp"));  // taken over and deleted
  const auto pond = Pic(14);
  const auto shot = ShotRgb("start");
  EXPECT_EQ(Differences(shot, pond.rgb, kScene), 0);
  // Below the verb bar and left of the text nothing is printed: the picture shows there.
  EXPECT_EQ(Differences(shot, pond.rgb, Area{0, 192, 319, 199}), 0);
  EXPECT_EQ(Differences(shot, pond.rgb, Area{0, 161, 7, 199}), 0);
  const auto screen = run.Screen(0);
  EXPECT_EQ(VerbOf(screen), "Schaue");
  const std::string bar = Row(screen, 24);
  EXPECT_EQ(folga7_test::Columns(bar, 2, 5), "Nehme");
  EXPECT_EQ(folga7_test::Columns(bar, 8, 6), "Schaue");
  EXPECT_EQ(folga7_test::Columns(bar, 15, 7), "Benutze");
  EXPECT_EQ(folga7_test::Columns(bar, 23, 4), "Plan");
  EXPECT_EQ(folga7_test::Columns(bar, 28, 4), "Inv.");
}

// Guards the way back from the silo room: only the scene is drawn, so the silo's label that
// stood on row 22 below the label limit is still there.
TEST_F(Folga7Scenario, BackFromTheSiloDrawsOnlyTheScene) {
  const scenario::ProgramRun run = Play({}, Script("back_from_silo"));
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_EQ(LabelOf(run.Screen(0)), "Salzsilo");
  EXPECT_EQ(LabelOf(run.Screen(1)), "Salzsilo");
  EXPECT_EQ(VerbOf(run.Screen(1)), "Schaue");
  EXPECT_EQ(Differences(ShotRgb("silo"), Pic(16).rgb, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("back"), Pic(14).rgb, kScene), 0);
}

// Guards "Plan" from both rooms: the state handed back whole, every slot as it came (slot 43
// and the free ones included), and the program ended.
struct PlanCase {
  const char* name;
  const char* script;
  friend void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }
};
class PlanTest : public Folga7Scenario, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanTest, HandsTheStateBack) {
  const std::string given = Record({{slot::kCable, 1},
                                    {slot::kCup, 1},
                                    {slot::kBoardAllowed, 1},
                                    {slot::kSaltGratingOpen, 1},
                                    {slot::kMusicAvailable, 1},
                                    {44, 0.5f},
                                    {47, 3}});
  Put("Daten.tmp", given);
  const scenario::ProgramRun run = Run(Script(GetParam().script));
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(Exists("Daten.tmp"));
  EXPECT_EQ(File("Daten.tmp"), given);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PlanTest,
                         ::testing::Values(PlanCase{"Pond", "plan_pond"},
                                           PlanCase{"Silo", "plan_silo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the bar's "Inv.": the panel opens and closes to "Schaue" with the room redrawn;
// x 514 selects verb 5 without the panel, and verb 5 gets no answer from a hotspot.
TEST_F(Folga7Scenario, InventoryAndVerbFive) {
  const scenario::ProgramRun run =
      Play({{slot::kCup, 1}, {slot::kCupHoldsAcid, 1}}, Script("inventory"));
  ASSERT_EQ(run.ScreenCount(), 3u) << run.out << run.err;
  const auto pond = Pic(14);
  EXPECT_GT(Differences(ShotRgb("panel"), pond.rgb, kScene), 10000);
  EXPECT_EQ(VerbOf(run.Screen(0)), "Schaue");
  EXPECT_EQ(Differences(ShotRgb("room"), pond.rgb, kScene), 0);
  EXPECT_EQ(VerbOf(run.Screen(1)), "Inv.");
  EXPECT_EQ(Differences(ShotRgb("verb5"), pond.rgb, kScene), 0);
  // The lamp with verb 5: no box; the room goes on answering the pointer.
  EXPECT_EQ(Differences(ShotRgb("lamp5"), pond.rgb, kScene), 0);
  EXPECT_EQ(LabelOf(run.Screen(2)), "Lampe");
  EXPECT_EQ(Slot(File("Daten.tmp"), 5), 1.0f);
}

}  // namespace
