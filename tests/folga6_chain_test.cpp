// The Velmoriasee played through from the hub in the full realm: a save game with the red key,
// the bucket and the crowbar loaded, the map's "Velmoriasee", every puzzle of the place,
// "Plan" back to the map and the game saved there.
#include <string>

#include "folga6_scenario.h"

namespace {

using namespace folga6_test;

// The hub: the title's button, the menu's first button, "Laden" on the map's bar, the map's
// "Velmoriasee", "Sichern".
constexpr const char* kToMapAndLoad = "idle\nclick 150 188\nidle\nclick 100 175\nidle\n"
                                      "click 150 187\nwait 3\nidle\n";
constexpr Spot kVelmoriasee{473, 113};
constexpr const char* kSave = "click 270 187\nwait 2\nidle\n";

// Guards the journey both ways with everything FOLGA6 gives: the hub hands over what the save
// game holds, FOLGA6 plays its four puzzles, and the state it hands back is what the hub
// saves.
TEST_F(Folga6Scenario, WholePlaceFromTheHub) {
  Put("Score.dat",
      Record({{slot::kRedKey, 1}, {slot::kBucket, 1}, {slot::kCrowbar, 1}}));
  Script s;
  s.Raw(kToMapAndLoad).Click(kVelmoriasee).Wait(2).Raw("idle\n").Shot("shore");
  s.Answer(kUse, kLock).Answer(kUse, kMud).IntoBoathouse().Shot("inside");
  s.Answer(kTake, kCup).Answer(kTake, kLamp).Answer(kUse, kBoat).Shot("island");
  s.Answer(kUse, kWheel).Answer(kUse, kIslandBoat).Shot("emptied");
  s.Click(kPlan).Wait(3).Raw("idle\n").Find("Gehe zu").Raw(kSave);
  const HubRun run = PlayHub(s.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.ScreenCount(), 7u) << run.out;
  const int expected[7] = {284, 291, 300, 305, 298, 315, 319};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(MessageOn(run.Screen(i), PlaceMessages()), expected[i]) << i;
  }
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out;
  EXPECT_FALSE(Exists("Daten.tmp"));

  EXPECT_EQ(OffPicture("shore", 220), 0);
  EXPECT_EQ(OffPicture("inside", 224), 0);
  EXPECT_EQ(OffPicture("island", 228), 0);
  EXPECT_EQ(OffPicture("emptied", 227), 0);

  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  for (int k : {slot::kBlueMarble, kMarbleFound, kBoathouseOpen, slot::kCup, kCupTaken,
                slot::kUvLamp, kLampTaken, slot::kBoardAllowed, slot::kRedKey, slot::kBucket,
                slot::kCrowbar}) {
    EXPECT_EQ(Slot(saved, k), 1.0f) << "slot " << k;
  }
}

}  // namespace
