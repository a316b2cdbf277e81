// The heart of the forest: the time anchor that stops with card, crystal and the tower's
// saying, the shell that only the acid dissolves once the anchor stands, the ending's four
// pages in both editions and the state it hands back by itself, and the empty place that a
// later visit finds.
#include <ostream>
#include <string>
#include <vector>

#include "folga8_scenario.h"

namespace {

using namespace folga8_test;

Slots AtTheHeart(std::initializer_list<std::pair<int, float>> more) {
  Slots slots = {{slot::kBoardSolved, 1}};
  slots.insert(slots.end(), more.begin(), more.end());
  return slots;
}

Script ToTheHeart() {
  Script script;
  script.Click(kNorth).Click(kNorth);
  return script;
}

// Guards the anchor: each missing piece has its own answer and takes nothing; with all three
// the card and the crystal go into it and it stops (picture 237); stopped, it stays so.
struct AnchorCase {
  const char* name;
  Slots slots;
  int message;
  float card, crystal, stopped;
  int picture;
  friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }
};
class Anchor : public Folga8Scenario, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchor, StopsOnlyWithCardCrystalAndSaying) {
  const AnchorCase& c = GetParam();
  const HubRun run = Play(c.slots, ToTheHeart().Answer(kUse, kAnchor).Shot("after").Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), c.message)) << scenario::Dump(run.Screen(0));
  EXPECT_EQ(ShotAgainst("after", c.picture), 0);
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, slot::kMagnetCard), c.card);
  EXPECT_EQ(Slot(back, slot::kCrystal), c.crystal);
  EXPECT_EQ(Slot(back, forest::kAnchorStopped), c.stopped);
  EXPECT_EQ(Slot(back, slot::kHintSeen), Slot(Record(c.slots), slot::kHintSeen));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, Anchor,
    ::testing::Values(
        AnchorCase{"Nothing", AtTheHeart({{slot::kHintSeen, 1}, {slot::kCrystal, 1}}), 359, 0, 1,
                   0, 236},
        AnchorCase{"CardOnly", AtTheHeart({{slot::kMagnetCard, 1}, {slot::kHintSeen, 1}}), 360, 1,
                   0, 0, 236},
        AnchorCase{"NoSaying", AtTheHeart({{slot::kMagnetCard, 1}, {slot::kCrystal, 1}}), 361, 1,
                   1, 0, 236},
        AnchorCase{"All", AtTheHeart({{slot::kMagnetCard, 1}, {slot::kCrystal, 1}, {slot::kHintSeen, 1}}),
                   362, 0, 0, 1, 237},
        AnchorCase{"Stopped",
                   AtTheHeart({{forest::kAnchorStopped, 1}, {slot::kHintSeen, 1}}), 364, 0, 0, 1,
                   237}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the shell without the ending: it grows back while the anchor runs (even with the
// acid), and once the anchor stands only the acid in the cup eats into it. Nothing changes.
struct ShellCase {
  const char* name;
  Slots slots;
  int message;
  friend void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }
};
class Shell : public Folga8Scenario, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(Shell, HoldsWithoutTheStoppedAnchorAndTheAcid) {
  const ShellCase& c = GetParam();
  const HubRun run = Play(c.slots, ToTheHeart().Answer(kUse, kShell).Plan());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), c.message)) << scenario::Dump(run.Screen(0));
  EXPECT_EQ(File("Daten.tmp"), Record(c.slots));
}

INSTANTIATE_TEST_SUITE_P(
    Tries, Shell,
    ::testing::Values(
        ShellCase{"AnchorRunning", AtTheHeart({{slot::kCup, 1}, {slot::kCupHoldsAcid, 1}}), 353},
        ShellCase{"NoCup", AtTheHeart({{forest::kAnchorStopped, 1}}), 354},
        ShellCase{"EmptyCup", AtTheHeart({{forest::kAnchorStopped, 1}, {slot::kCup, 1}}), 354},
        ShellCase{"AcidWithoutTheCup",
                  AtTheHeart({{forest::kAnchorStopped, 1}, {slot::kCupHoldsAcid, 1}}), 354}),
    [](const auto& info) { return std::string(info.param.name); });

const Slots kReady = AtTheHeart({{forest::kAnchorStopped, 1}, {slot::kCup, 1}, {slot::kCupHoldsAcid, 1}});

// The script of the ending: the acid poured (its box read and closed), then each page shot
// and searched for `finds[page]` before the click that turns it. After the last page the
// program has ended: the commands after it never run.
std::string EndingScript(const std::vector<std::string>& finds) {
  Script script = ToTheHeart();
  script.Answer(kUse, kShell);
  for (size_t page = 0; page < 4; ++page) {
    script.Shot("page" + std::to_string(page)).Find(finds[page]).Click(kCorner);
  }
  return script.Text().Quit();
}

// Guards the ending: message 355, the four pictures each on the whole screen above its page
// of text, in order; then slot 47 set, the acid used, the cup kept, and the program ended by
// itself with the state handed back (the script's last `text` is never answered).
TEST_F(Folga8Scenario, AcidDissolvesTheShellAndTheEndingPlays) {
  const std::vector<std::string> finds = {"Die Huelle zischte,", "zwanzig Mark",
                                          "Jost und Wenzel", "- ENDE -"};
  const HubRun run = Play(kReady, EndingScript(finds));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 355)) << scenario::Dump(run.Screen(0));
  for (int page = 0; page < 4; ++page) {
    EXPECT_EQ(ShotAgainst("page" + std::to_string(page), 240 + page, kEndingPicture), 0)
        << "page " << page;
    EXPECT_TRUE(Found(run, finds[size_t(page)])) << run.out;
  }
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, forest::kKonradFree), 1.0f);
  EXPECT_EQ(Slot(back, slot::kCupHoldsAcid), 0.0f);
  EXPECT_EQ(Slot(back, slot::kCup), 1.0f);
  EXPECT_EQ(Slot(back, forest::kAnchorStopped), 1.0f);
}

// Guards the English ending: the same pictures, the pages in English, the prompt too.
TEST_F(Folga8Scenario, EndingInEnglish) {
  const std::vector<std::string> finds = {"The shell hissed,", "twenty marks",
                                          "Jost and Wenzel", "- THE END -"};
  const HubRun run = Play(kReady, EndingScript(finds), {"--lang", "en"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (int page = 0; page < 4; ++page) {
    EXPECT_TRUE(Found(run, finds[size_t(page)])) << run.out;
  }
  EXPECT_EQ(Slot(File("Daten.tmp"), forest::kKonradFree), 1.0f);
}

// Guards the ending where its hand-off cannot be written (a folder "Daten.new" stands where
// the new "Daten.tmp" is made): the label line says so, and the player is back in the heart of
// the forest, the shell gone (slot 47 kept in the program), the bar and the compass drawn
// again, and can go on playing; nothing is handed back.
TEST_F(Folga8Scenario, EndingThatCannotHandBackReturnsToTheHeart) {
  Put("Daten.tmp", Record(kReady));
  fs::create_directory(write_ / "Daten.new");
  Script script = ToTheHeart();
  script.Answer(kUse, kShell);
  for (int page = 0; page < 3; ++page) script.Click(kCorner);
  script.Raw("click 630 196\n")
      .Raw("wait 1\nfind Rueckkehr unmoeglich!\nwait 2\nfind Zugriff verweigert\n")
      .Raw("idle\n")
      .Shot("back")
      .Find("Nehme")
      .Hover(kShell);
  const HubRun run = RunFolga8(script.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Found(run, "Rueckkehr unmoeglich!")) << run.out;
  EXPECT_TRUE(Found(run, "Zugriff verweigert")) << run.out;
  EXPECT_TRUE(Found(run, "Nehme")) << run.out;
  EXPECT_EQ(ShotAgainst("back", 238), 0);
  ASSERT_GE(run.ScreenCount(), 2u) << run.out;
  EXPECT_EQ(LabelOf(run.Screen(run.ScreenCount() - 1)), "Leerer Platz");
  EXPECT_FALSE(fs::exists(write_ / "Daten.tmp"));
}

// Guards the later visit: with slot 47 set the heart shows the empty place (no shell, no
// notebook), which answers but offers nothing, and the anchor stays stopped.
TEST_F(Folga8Scenario, AfterTheEndingThePlaceIsEmpty) {
  const Slots done = AtTheHeart({{forest::kAnchorStopped, 1}, {slot::kCup, 1},
                                 {forest::kKonradFree, 1}});
  const HubRun run = Play(done, ToTheHeart()
                                    .Shot("heart")
                                    .Hover(kShell)
                                    .Hover(kNotebook)
                                    .Answer(kLook, kShell)
                                    .Answer(kUse, kShell)
                                    .Answer(kUse, kAnchor)
                                    .Plan());
  ASSERT_EQ(run.ScreenCount(), 5u) << run.out << run.err;
  EXPECT_EQ(ShotAgainst("heart", 238), 0);
  EXPECT_EQ(LabelOf(run.Screen(0)), "Leerer Platz");
  EXPECT_EQ(LabelOf(run.Screen(1)), "");
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 368));
  EXPECT_TRUE(ShowsMessage(run.Screen(3), 369));
  EXPECT_TRUE(ShowsMessage(run.Screen(4), 364));
  EXPECT_EQ(File("Daten.tmp"), Record(done));
}

// Guards the heart's other answers and its labels where they lie over the ring of spires.
TEST_F(Folga8Scenario, HeartAnswersEveryVerb) {
  const std::vector<Answer> running = {
      {kLook, kShell, 351},    {kTake, kShell, 356},    {kLook, kAnchor, 357},
      {kTake, kAnchor, 358},   {kLook, kNotebook, 365}, {kTake, kNotebook, 366},
      {kUse, kNotebook, 367},  {kLook, kSpires, 370},   {kTake, kSpires, 371},
      {kUse, kSpires, 372},
  };
  Script script = ToTheHeart();
  for (const Answer& a : running) script.Answer(a.verb, a.at);
  HubRun run = Play(AtTheHeart({}), script.Plan());
  ExpectAnswers(run, running);

  const std::vector<Answer> stopped = {{kLook, kShell, 352}, {kLook, kAnchor, 363}};
  Script again = ToTheHeart();
  for (const Answer& a : stopped) again.Answer(a.verb, a.at);
  run = Play(AtTheHeart({{forest::kAnchorStopped, 1}}), again.Plan());
  ExpectAnswers(run, stopped);

  run = Play(AtTheHeart({}), ToTheHeart()
                                 .Hover(kShell)
                                 .Hover(kAnchor)
                                 .Hover(kNotebook)
                                 .Hover(kSpires)
                                 .Hover(Spot{300, 40})  // the shell's top before the spires
                                 .Plan(),
             {"--lang", "en"});
  std::vector<std::string> seen;
  for (const auto& screen : run.Screens()) seen.push_back(LabelOf(screen));
  EXPECT_EQ(seen, (std::vector<std::string>{"Crystal shell", "Time anchor", "Notebook",
                                            "Crystal spires", "Crystal shell"}));
}

}  // namespace
