// FOLGA5's entrance room, played as the player plays it: its hover labels and the privy door
// that covers three hotspots while shut, its answers and the room restored after each, the
// door's open-close sequence with the yellow key, the north exit, the inventory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folga5_scenario.h"

namespace {

using namespace folga5_test;

// The privy opened: "Benutze" on the shut door, its message closed.
Script& OpenDoor(Script& s) { return s.Click(kBenutze).Click(kLeaf).Click(kLeaf, "right"); }

// --- Labels ---

struct LabelCase {
  Spot at;
  const char* label;  // trimmed; "" for a cleared line
};

struct LabelRun {
  const char* name;
  bool door_open;
  std::vector<LabelCase> cases;
};
void PrintTo(const LabelRun& r, std::ostream* os) { *os << r.name; }
class Folga5LabelTest : public Folga5Scenario, public ::testing::WithParamInterface<LabelRun> {};

// Guards the hotspot chain and the door's cover: while the door is shut its rectangle comes
// before the bowl, the cistern and the door leaf and answers for all three; with the door
// open it is skipped and they answer in its area, and where none of them lies nothing does.
TEST_P(Folga5LabelTest, HotspotsAnswerAsTheDoorCoversThem) {
  const LabelRun& r = GetParam();
  Script s;
  s.Raw("idle\n");
  if (r.door_open) OpenDoor(s);
  for (const LabelCase& c : r.cases) s.Move(c.at).Text();
  const ProgramRun run = Play({}, s.Quit());
  ASSERT_EQ(run.ScreenCount(), r.cases.size()) << run.out << run.err;
  for (size_t i = 0; i < r.cases.size(); ++i) {
    EXPECT_EQ(LabelOf(run.Screen(i), kLabelColumns), r.cases[i].label) << "case " << i << "\n"
                                                         << Dump(run.Screen(i));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entrance, Folga5LabelTest,
    ::testing::Values(LabelRun{"DoorShut",
                               false,
                               {{kKnocker, "Klopfring"},
                                {kLetterbox, "Briefkasten"},
                                {kNote, "Zettel"},
                                {kFlag, "Flagge"},
                                {kBowl, "Toilettentüre"},
                                {kCistern, "Toilettentüre"},
                                {kLeaf, "Toilettentüre"},
                                {{360, 100}, "Toilettentüre"}}},
                      LabelRun{"DoorOpen",
                               true,
                               {{kBowl, "Toilettenbecken"},
                                {kCistern, "Wasserkasten"},
                                {kLeaf, "Toilettentüre"},
                                {{360, 100}, ""},
                                {kKnocker, "Klopfring"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class Folga5EntranceTest : public Folga5Scenario {};

// Guards the label line: below the picture (y 141 and more) the last label stays, above it a
// pass without a match clears it; the right button inside a hotspot is no match.
TEST_F(Folga5EntranceTest, LabelLineStaysBelowThePictureAndClearsAboveIt) {
  Script s;
  s.Raw("idle\n").Move(kKnocker).Text().Move({600, 145}).Text().Move(kAside).Text();
  s.Move(kKnocker).Text().Raw("down right\nwait 0.2\n").Text().Raw("up\nidle\n");
  const ProgramRun run = Play({}, s.Quit());
  ASSERT_EQ(run.ScreenCount(), 5u) << run.out << run.err;
  const std::vector<std::string> expected = {"Klopfring", "Klopfring", "", "Klopfring", ""};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(LabelOf(run.Screen(i), kLabelColumns), expected[i]) << "screen " << i;
  }
}

// --- Answers ---

struct AnswerCase {
  int verb;
  Spot at;
  int message;
};

// Guards the answers of the eight hotspots per verb and the restore after each: the box shows
// the message, and once it is closed the room is back with the door as it is.
struct AnswerRun {
  const char* name;
  bool door_open;
  float letter_delivered;
  std::vector<AnswerCase> cases;
};
void PrintTo(const AnswerRun& r, std::ostream* os) { *os << r.name; }
class Folga5AnswerTest : public Folga5Scenario, public ::testing::WithParamInterface<AnswerRun> {};

TEST_P(Folga5AnswerTest, MessageThenTheRoomRestored) {
  const AnswerRun& r = GetParam();
  Script s;
  s.Raw("idle\n");
  if (r.door_open) OpenDoor(s);
  for (size_t i = 0; i < r.cases.size(); ++i) {
    s.Answer(r.cases[i].verb, r.cases[i].at).Shot("after" + std::to_string(i));
  }
  const ProgramRun run = Play({{14, r.letter_delivered}}, s.Quit());
  ASSERT_EQ(run.ScreenCount(), r.cases.size()) << run.out << run.err;
  const Picture room = Pic(r.door_open ? 112 : 115);
  for (size_t i = 0; i < r.cases.size(); ++i) {
    EXPECT_TRUE(ShowsMessage(run.Screen(i), r.cases[i].message))
        << "case " << i << ", message " << r.cases[i].message << "\n" << Dump(run.Screen(i));
    EXPECT_EQ(Differences(ShotRgb("after" + std::to_string(i)), room.rgb, kRoomWindow), 0)
        << "case " << i << ": the room after the box";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entrance, Folga5AnswerTest,
    ::testing::Values(
        AnswerRun{"DoorShut",
                  false,
                  0,
                  {{1, kKnocker, 1},
                   {2, kKnocker, 114},
                   {1, kLetterbox, 1},
                   {2, kLetterbox, 116},
                   {3, kLetterbox, 1},
                   {2, kNote, 117},
                   {3, kNote, 1},
                   {2, kFlag, 118},
                   {3, kFlag, 1},
                   {1, kBowl, 1},
                   {2, kBowl, 121},
                   {2, kCistern, 121},
                   {2, kLeaf, 121}}},
        AnswerRun{"DoorOpen",
                  true,
                  0,
                  {{1, kBowl, 1},
                   {2, kBowl, 129},
                   {3, kBowl, 130},
                   {1, kCistern, 1},
                   {2, kCistern, 127},
                   {3, kCistern, 128},
                   {1, kLeaf, 1},
                   {2, kLeaf, 121}}},
        // With the letter delivered the knocker only answers: no scene.
        AnswerRun{"LetterDelivered", false, 1, {{3, kKnocker, 115}, {2, kKnocker, 114}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The privy door ---

// Guards the door's states and the key: opening shows message 122 and the restore the open
// privy, the first closing gives the key (125), the next ones only close (122, 126); slot 15
// stays 1 and goes back to the hub.
TEST_F(Folga5EntranceTest, DoorOpensAndClosesAndTheFirstClosingGivesTheKey) {
  Script s;
  s.Raw("idle\n");
  for (int i = 0; i < 4; ++i) s.Answer(3, kLeaf).Shot("door" + std::to_string(i));
  s.Click(kPlan);
  const ProgramRun run = Play({{slot::kLetter, 1}}, s.str());
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out;
  const int messages[4] = {122, 125, 122, 126};
  const int pictures[4] = {112, 115, 112, 115};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(ShowsMessage(run.Screen(size_t(i)), messages[i])) << Dump(run.Screen(size_t(i)));
    EXPECT_EQ(Differences(ShotRgb("door" + std::to_string(i)), Pic(pictures[i]).rgb, kRoomWindow),
              0)
        << "after " << messages[i];
  }
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, slot::kYellowKey), 1.0f);
  EXPECT_EQ(Slot(back, slot::kLetter), 1.0f) << "the rest of the state goes back as it came";
}

// Guards DoorOpen across rooms: the door left open is open when the player comes back from
// the device room, which draws only the room area again.
TEST_F(Folga5EntranceTest, OpenDoorStaysOpenAcrossTheDeviceRoom) {
  Script s;
  s.Raw("idle\n").Shot("first");
  OpenDoor(s).Click(kNorth).Shot("device").Click(kSouth).Move(kAside).Shot("back");
  const ProgramRun run = Play({{slot::kLetterDelivered, 1}}, s.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Differences(ShotRgb("device"), Pic(110).rgb, kRoomWindow), 0);
  const Rgb back = ShotRgb("back");
  EXPECT_EQ(Differences(back, Pic(112).rgb, kRoomWindow), 0) << "the door is still open";
  // Outside the room area only the compass and the label line changed since the first entry.
  const Rgb first = ShotRgb("first");
  EXPECT_EQ(Differences(back, first, {0, 0, 319, 5}), 0);
  EXPECT_EQ(Differences(back, first, {0, 159, 319, 163}), 0);
}

// --- The north exit ---

// Guards the north exit: with the letter not delivered the "N" is drawn closed and a click on
// it does nothing; with it delivered the "N" is open and leads to the device room.
TEST_F(Folga5EntranceTest, NorthExitOpensOnlyWithTheLetterDelivered) {
  for (float delivered : {0.0f, 1.0f}) {
    Script s;
    s.Raw("idle\n").Shot("before").Click(kNorth).Move(kAside).Shot("after");
    const ProgramRun run = Play({{14, delivered}}, s.Quit());
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture entrance = Pic(115);
    const Rgb before = ShotRgb("before");
    EXPECT_TRUE(DrawnIn(before, "N", 285, 170, 8, entrance.Colour(delivered == 1 ? 22 : 215)))
        << "slot 14 = " << delivered;
    const int picture = delivered == 1 ? 110 : 115;
    EXPECT_EQ(Differences(ShotRgb("after"), Pic(picture).rgb, kRoomWindow), 0)
        << "slot 14 = " << delivered;
  }
}

// --- The inventory ---

// Guards the redraw after the inventory: the panel is gone from the whole room, door shut or
// open (with the door open the room is drawn again in full, not only its left part), and
// "Schaue" is selected.
TEST_F(Folga5EntranceTest, InventoryClosesOverTheWholeRoom) {
  for (bool open : {false, true}) {
    Script s;
    s.Raw("idle\n");
    if (open) OpenDoor(s);
    s.Click(kBenutze).Click(kInv).Shot("panel").Click({300, 100}, "right").Text().Shot("closed");
    const ProgramRun run = Play({{slot::kLetter, 1}}, s.Quit());
    ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
    const Picture room = Pic(open ? 112 : 115);
    EXPECT_GT(Differences(ShotRgb("panel"), room.rgb, {20, 12, 300, 147}), 0) << "the panel";
    EXPECT_EQ(Differences(ShotRgb("closed"), room.rgb, kRoomWindow), 0) << "door open: " << open;
    EXPECT_EQ(VerbOf(run.Screen(0)), "Schaue");
  }
}

}  // namespace
