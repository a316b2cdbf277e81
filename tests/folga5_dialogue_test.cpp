// FOLGA5's knocker dialogue, played as the player plays it: the scene's rings and greeting,
// the menu's lines and their highlight, the three answers with their cases, the letter's
// delivery and the open "N" after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folga5_scenario.h"

namespace {

using namespace folga5_test;

constexpr const char* kLetterLine = "Ich habe einen Brief! fuer Euch...";
constexpr const char* kHowLine = "Ich wollte mal Fragen wie es so geht...";
constexpr const char* kWisdomLine = "Ich Suche Weisheit...";
constexpr const char* kGoodbyeLine = "Ich muss wieder los...";

// "Benutze" on the knocker, its message closed; returns when the menu waits.
Script& StartScene(Script& s) {
  return s.Click(kBenutze).Click(kKnocker).Click(kKnocker, "right");
}
// Goodbye: the answer read while it stands, then the room after the scene.
Script& Leave(Script& s) {
  return s.Raw("click 100 35\nwait 3.5\n").Find("Und tschuess..").Raw("idle\n");
}

class Folga5DialogueTest : public Folga5Scenario {
 protected:
  void SetUp() override {
    Folga5Scenario::SetUp();
    spirit_ = Pic(117);
  }
  // Which menu line the shot shows highlighted (0: none, -1: more than one).
  int Highlighted(const Rgb& shot, const std::vector<std::string>& lines) {
    int found = 0;
    for (int k = 1; k <= 3; ++k) {
      if (DrawnIn(shot, lines[size_t(k - 1)], 10, 10 * k, 7, spirit_.Colour(55))) {
        found = found == 0 ? k : -1;
      } else {
        EXPECT_TRUE(DrawnIn(shot, lines[size_t(k - 1)], 10, 10 * k, 7, spirit_.Colour(44)))
            << "line " << k << " neither normal nor highlighted";
      }
    }
    return found;
  }
  Picture spirit_;
};

// Guards the letter's delivery: line 1 offers the letter; clicked, the spirit takes it (slot
// 13 to 0, slot 14 to 1); clicked again in the same scene, line 1 still reads the same and the
// spirit says he has it already; after goodbye the room shows the "N" open, the state goes
// back to the hub with the letter delivered.
TEST_F(Folga5DialogueTest, TheLetterHandedOverOpensTheWayNorth) {
  Script s;
  s.Raw("idle\n");
  StartScene(s).Shot("menu").Find(kLetterLine).Find("Wer bist Du,").Find("stoeren???");
  s.Click(kLine[1]).Find("Einen Brief!?").Find("Gebt her, auf den").Find("die ganze Zeit!");
  s.Click(kLine[1]).Find(kLetterLine).Find("Du hast ihn").Find("Fopp mich bloss");
  s.Find("nicht, Du Wurm!");
  Leave(s).Shot("room").Click(kPlan);
  const ProgramRun run = Play({{slot::kLetter, 1}}, s.str());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Finds(), std::vector<bool>(11, true)) << run.out;
  const Rgb menu = ShotRgb("menu");
  EXPECT_EQ(Highlighted(menu, {kLetterLine, kWisdomLine, kGoodbyeLine}), 1);
  const Rgb room = ShotRgb("room");
  EXPECT_EQ(Differences(room, Pic(115).rgb, kRoomWindow), 0);
  EXPECT_TRUE(DrawnIn(room, "N", 285, 170, 8, spirit_.Colour(22))) << "the open north exit";
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, slot::kLetter), 0.0f);
  EXPECT_EQ(Slot(back, slot::kLetterDelivered), 1.0f);
}

// Guards the scene without the letter: line 1 asks how he is, his answer changes nothing, the
// "N" stays closed, and the knocker calls him again; wisdom gets its answer too.
TEST_F(Folga5DialogueTest, WithoutTheLetterNothingChangesAndTheKnockerCallsAgain) {
  Script s;
  s.Raw("idle\n");
  StartScene(s).Find(kHowLine).Click(kLine[1]).Find("Es koennte").Find("meine Ruhe...!");
  s.Click(kLine[2]).Find("such mal schoen").Find("Spass dabei...");
  Leave(s).Shot("room");
  StartScene(s).Find("Wer bist Du,").Find(kHowLine);
  Leave(s).Click(kPlan);
  const ProgramRun run = Play({{slot::kLetter, 0}}, s.str());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Finds(), std::vector<bool>(9, true)) << run.out;
  EXPECT_TRUE(DrawnIn(ShotRgb("room"), "N", 285, 170, 8, spirit_.Colour(215)));
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, slot::kLetter), 0.0f);
  EXPECT_EQ(Slot(back, slot::kLetterDelivered), 0.0f);
}

// Guards the hover flags: they keep their values into the next scene. The greeting always
// highlights line 1; hovering the line hovered last in the scene before changes nothing until
// another line has been hovered; moving away keeps the highlight.
TEST_F(Folga5DialogueTest, HoverFlagsSurviveIntoTheNextScene) {
  Script s;
  s.Raw("idle\n");
  StartScene(s).Move(kLine[2]).Shot("first2").Move(kLine[3]).Shot("first3");
  Leave(s);
  StartScene(s).Shot("greet").Move(kLine[3]).Shot("again3").Move(kLine[2]).Shot("then2");
  s.Move(kLine[3]).Shot("then3").Move(kAside).Shot("away");
  const ProgramRun run = Play({{slot::kLetter, 0}}, s.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = {kHowLine, kWisdomLine, kGoodbyeLine};
  const std::vector<std::pair<const char*, int>> expected = {
      {"first2", 2}, {"first3", 3}, {"greet", 1}, {"again3", 1},
      {"then2", 2},  {"then3", 3},  {"away", 3}};
  for (const auto& [shot, line] : expected) {
    EXPECT_EQ(Highlighted(ShotRgb(shot), lines), line) << shot;
  }
}

// Guards the held button: the click's answer repeats on every pass, without waiting for the
// release, so 3.5 s into a held click the second answer is being typed over a fresh bubble.
TEST_F(Folga5DialogueTest, HeldButtonRepeatsTheAnswer) {
  Script s;
  s.Raw("idle\n");
  StartScene(s).Raw("move 100 25\ndown left\nwait 1.5\n").Find("such mal schoen");
  s.Raw("wait 2\n").Find("Ja, dann").Find("Spass dabei...");
  s.Raw("up\nidle\n").Find("Spass dabei...");
  const ProgramRun run = Play({{slot::kLetter, 0}}, s.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true, false, true})) << run.out;
}

// Guards the scene's opening: a second after the knocker's message the rings burst around
// (125,120), the knocker's ring, before the spirit appears.
TEST_F(Folga5DialogueTest, RingsBurstAroundTheKnocker) {
  Script s;
  s.Raw("idle\n").Shot("room").Click(kBenutze).Click(kKnocker);
  s.Raw("click 161 120 right\nwait 1.7\n").Shot("burst").Raw("idle\n").Shot("menu");
  const ProgramRun run = Play({{slot::kLetter, 0}}, s.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  const Rgb room = ShotRgb("room"), burst = ShotRgb("burst");
  int x1 = 320, x2 = -1, y1 = 200, y2 = -1, outside = 0;
  for (int y = 0; y <= 165; ++y) {
    for (int x = 0; x <= 319; ++x) {
      if (std::memcmp(burst.At(x, y), room.At(x, y), 3) == 0) continue;
      if (std::abs(x - 125) > 46 || std::abs(y - 120) > 46) {
        ++outside;
        continue;
      }
      x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
  }
  EXPECT_EQ(outside, 0) << "only the rings are new";
  ASSERT_GT(x2 - x1, 10) << "no rings";
  EXPECT_NEAR((x1 + x2) / 2.0, 125, 1.0);
  EXPECT_NEAR((y1 + y2) / 2.0, 120, 1.0);
  // The spirit's picture stands in the whole scene, save the menu and the greeting.
  EXPECT_EQ(Differences(ShotRgb("menu"), spirit_.rgb, {0, 95, 319, 165}), 0);
}

}  // namespace
