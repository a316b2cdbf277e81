// The salt silo's whole chain as the player plays it from the hub: a save game with the
// cable and the cup, the journey to "Salzsilo", the lamp, the grating, the salt, the acid,
// the cup filled, and the cup's new name in the hub's inventory.
#include <string>

#include "folga7_scenario.h"

namespace {

using folga7_test::Differences;
using folga7_test::Folga7Scenario;
using folga7_test::kScene;
using folga7_test::Script;
using folga7_test::ShowsMessage;

// Guards the journey both ways with everything FOLGA7 changes: the hub hands over what the
// save game holds, FOLGA7 plays it through, and the hub names the filled cup.
TEST_F(Folga7Scenario, WholeChainFromTheHub) {
  Put("Score.dat", folga7_test::Record({{slot::kCable, 1}, {slot::kCup, 1}}));
  const scenario::ProgramRun run = RunHub(Script("chain"));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 145)) << run.out;
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out;
  EXPECT_FALSE(Exists("Daten.tmp"));

  EXPECT_EQ(Differences(ShotRgb("pond"), Pic(14).rgb, kScene), 0);
  // In the middle of the sparks the pond is soup with sparks over it.
  EXPECT_GT(Differences(ShotRgb("sparks"), Pic(15).rgb, kScene), 0);
  EXPECT_GT(Differences(ShotRgb("sparks"), Pic(14).rgb, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("soup"), Pic(15).rgb, kScene), 0);
  EXPECT_GT(Differences(ShotRgb("grating"), Pic(16).rgb, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("heap"), Pic(18).rgb, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("acid"), Pic(15).rgb, kScene), 0);
}

}  // namespace
