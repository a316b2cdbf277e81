// The shore of the Velmoriasee, where FOLGA6 starts: every hotspot's answer to every verb,
// the red padlock and the tries that do not open it, the marble scooped out of the reeds
// (once), the four pictures of the shore and the north exit that the open door gives, and
// the music.
#include <ostream>
#include <string>
#include <vector>

#include "folga6_scenario.h"

namespace {

using namespace folga6_test;

// Guards the answers: each hotspot has its label and an answer of its own to each verb (the
// general one only for the absurd), by the state of the door and the reeds; where the padlock
// is gone the boathouse answers for its place.
class ShoreAnswersTest : public Folga6Scenario, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(ShoreAnswersTest, EveryVerbAtEveryHotspot) {
  const RoomCase& c = GetParam();
  const HubRun run = Play(c.slots, StepsScript(c));
  ExpectSteps(c, run);
}

INSTANTIATE_TEST_SUITE_P(
    States, ShoreAnswersTest,
    ::testing::Values(
        RoomCase{"LockedMarbleInTheMud",
                 {},
                 kShoreRoom,
                 kLake,
                 Join({All(kLock, "Vorhängeschloss", 281, 280, 281),
                       All(kBoathouseWall, "Bootshaus", kAnyway, 285, 281),
                       All(kJetty, "Steg", kAnyway, 293, 294),
                       {Hover(kJettySign, "Steg"), Says(kLook, kJettySign, 293)},
                       All(kIsland, "Insel", kAnyway, 295, 294),
                       All(kReeds, "Schilf", 289, 287, 290),
                       {Hover(kMud, "Schilf"), Hover(kLake, "")}})},
        RoomCase{"OpenMarbleFound",
                 {{kBoathouseOpen, 1}, {kMarbleFound, 1}, {slot::kBucket, 1}},
                 kShoreRoom,
                 kLake,
                 Join({{Hover(kLock, "Bootshaus"), Says(kLook, kLock, 286)},
                       {Says(kLook, kBoathouseWall, 286)},
                       All(kReeds, "Schilf", 292, 288, 292)})}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the padlock: only the red key opens it, on the padlock or on the boathouse; the
// crowbar, the other keys and bare hands each have their own answer and leave it shut. Open,
// it stays open in the state handed back, the picture shows the open door at once and the
// north exit leads into the boathouse.
struct LockCase {
  const char* name;
  Slots slots;
  Spot at;
  int message;
  bool opens;
  friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};
class LockTest : public Folga6Scenario, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, OnlyTheRedKeyOpensIt) {
  const LockCase& c = GetParam();
  Script s;
  s.Answer(kUse, c.at).Shot("after").Click(kNorth).Shot("north");
  const HubRun run = Play(c.slots, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(MessageOn(run.Screen(0), PlaceMessages()), c.message) << Dump(run.Screen(0));
  EXPECT_EQ(OffPicture("after", c.opens ? 222 : 220), 0);
  EXPECT_EQ(OffPicture("north", c.opens ? 224 : 220), 0);
  EXPECT_EQ(Back(kBoathouseOpen), c.opens ? 1.0f : 0.0f);
  // The key is not used up: it is still held.
  EXPECT_EQ(Back(slot::kRedKey), Slot(Record(c.slots), slot::kRedKey));
}

INSTANTIATE_TEST_SUITE_P(
    Tries, LockTest,
    ::testing::Values(LockCase{"RedKey", {{slot::kRedKey, 1}}, kLock, 284, true},
                      LockCase{"RedKeyOnTheBoathouse", {{slot::kRedKey, 1}}, kBoathouseWall, 284,
                               true},
                      LockCase{"RedKeyAndCrowbar",
                               {{slot::kRedKey, 1}, {slot::kCrowbar, 1}},
                               kLock,
                               284,
                               true},
                      LockCase{"Crowbar", {{slot::kCrowbar, 1}}, kLock, 283, false},
                      LockCase{"YellowKey", {{slot::kYellowKey, 1}}, kLock, 282, false},
                      LockCase{"BlueKey", {{slot::kBlueKey, 1}}, kLock, 282, false},
                      LockCase{"BareHands", {}, kLock, 281, false},
                      LockCase{"DamagedKeySlot", {{slot::kRedKey, 0.5f}}, kLock, 281, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the marble: the bucket scoops it out of the mud once (the glint is gone from the
// picture); by hand or without the bucket it stays; once found, the reeds give nothing more,
// whether the marble is still held or already given away.
struct ReedsCase {
  const char* name;
  Slots slots;
  int verb;
  int message;
  float marble, found;
  int picture;
  friend void PrintTo(const ReedsCase& c, std::ostream* os) { *os << c.name; }
};
class ReedsTest : public Folga6Scenario, public ::testing::WithParamInterface<ReedsCase> {};

TEST_P(ReedsTest, TheBucketScoopsTheMarbleOnce) {
  const ReedsCase& c = GetParam();
  Script s;
  s.Answer(c.verb, kMud).Shot("after");
  const HubRun run = Play(c.slots, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(MessageOn(run.Screen(0), PlaceMessages()), c.message) << Dump(run.Screen(0));
  EXPECT_EQ(OffPicture("after", c.picture), 0);
  EXPECT_EQ(Back(slot::kBlueMarble), c.marble);
  EXPECT_EQ(Back(kMarbleFound), c.found);
  EXPECT_EQ(Back(slot::kBucket), Slot(Record(c.slots), slot::kBucket));
}

INSTANTIATE_TEST_SUITE_P(
    Tries, ReedsTest,
    ::testing::Values(
        ReedsCase{"Bucket", {{slot::kBucket, 1}}, kUse, 291, 1, 1, 221},
        ReedsCase{"NoBucket", {}, kUse, 290, 0, 0, 220},
        ReedsCase{"ByHand", {{slot::kBucket, 1}}, kTake, 289, 0, 0, 220},
        ReedsCase{"AgainAfterJostHasIt", {{slot::kBucket, 1}, {kMarbleFound, 1}}, kUse, 292, 0,
                  1, 221},
        ReedsCase{"AgainWhileHeld",
                  {{slot::kBucket, 1}, {slot::kBlueMarble, 1}, {kMarbleFound, 1}},
                  kUse,
                  292,
                  1,
                  1,
                  221}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the shore's pictures by the state handed over (a damaged slot is no open door), and
// the north exit: closed while the padlock is shut.
struct PictureCase {
  const char* name;
  Slots slots;
  int picture;
  const char* at_lock;
  bool north_open;
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};
class ShorePictureTest : public Folga6Scenario,
                         public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ShorePictureTest, PictureAndExitByTheState) {
  const PictureCase& c = GetParam();
  Script s;
  s.Shot("shore").Label(kLock, kLake).Click(kNorth).Shot("north");
  const HubRun run = Play(c.slots, s.Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(OffPicture("shore", c.picture), 0);
  EXPECT_EQ(LabelOf(run.Screen(0)), c.at_lock);
  if (c.north_open) {
    EXPECT_NE(OffPicture("north", c.picture), 0);
  } else {
    EXPECT_EQ(OffPicture("north", c.picture), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, ShorePictureTest,
    ::testing::Values(
        PictureCase{"Locked", {}, 220, "Vorhängeschloss", false},
        PictureCase{"LockedMarbleFound", {{kMarbleFound, 1}}, 221, "Vorhängeschloss", false},
        PictureCase{"Open", {{kBoathouseOpen, 1}}, 222, "Bootshaus", true},
        PictureCase{"OpenMarbleFound", {{kBoathouseOpen, 1}, {kMarbleFound, 1}}, 223,
                    "Bootshaus", true},
        PictureCase{"DamagedDoorSlot", {{kBoathouseOpen, 0.5f}}, 220, "Bootshaus", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the music: "DATEN01\Sound16.dat" plays from the start when slot 43 says the FM
// driver is there, and nothing plays without it.
TEST_F(Folga6Scenario, MusicPlaysOnlyWhenSlot43Is1) {
  for (float music : {1.0f, 0.0f}) {
    SCOPED_TRACE(music);
    Put("Daten.tmp", Record({{slot::kMusicAvailable, music}}));
    const fs::path wav = root_ / "music.wav";
    const HubRun run = RunProgram("DATEN00/FOLGA6.exe", Script().Wait(2).Plan(),
                                  {"--wav", wav.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string sound = Slurp(wav);
    ASSERT_GT(sound.size(), 44u);
    size_t loud = 0;
    for (size_t i = 44; i + 1 < sound.size(); i += 2) loud += sound[i] != 0 || sound[i + 1] != 0;
    if (music == 1) {
      EXPECT_GT(loud, (sound.size() - 44) / 4) << "samples that are not silent";
    } else {
      EXPECT_EQ(loud, 0u);
    }
    EXPECT_EQ(Back(slot::kMusicAvailable), music);
  }
}

}  // namespace
