// The hub's start-up: the title's start button, the menu's three buttons, the quit dialog's
// four stages and the farewell. Each runs the real ORVANE headless on a script.
#include <string>

#include "hub_scenario.h"

namespace {

using scenario::ProgramScenario;
using hub_test::kToMenu;

// The menu is up once its sound message stands on it.
constexpr const char* kMenuShown = "find Soundkarte erkannt!\n";

// Guards the start button's bounds: x 69..297, y 185..191 with the left button; anything
// else, and the right button anywhere, leaves the title standing.
struct TitleClick {
  const char* name;
  int x, y;
  const char* button;
  bool starts;
  friend void PrintTo(const TitleClick& c, std::ostream* os) { *os << c.name; }
};
class TitleButtonTest : public ProgramScenario, public ::testing::WithParamInterface<TitleClick> {};

TEST_P(TitleButtonTest, OnlyTheStartButtonStarts) {
  const TitleClick c = GetParam();
  const scenario::ProgramRun run = Run(std::string("idle\nclick ") + std::to_string(c.x) + " " +
                                   std::to_string(c.y) + " " + c.button + "\nidle\n" +
                                   kMenuShown + "quit\n");
  ASSERT_EQ(run.Finds().size(), 1u) << run.out << run.err;
  EXPECT_EQ(run.Finds()[0], c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, TitleButtonTest,
    ::testing::Values(TitleClick{"LeftEdge", 69, 188, "left", true},
                      TitleClick{"RightEdge", 297, 188, "left", true},
                      TitleClick{"TopEdge", 150, 185, "left", true},
                      TitleClick{"BottomEdge", 150, 191, "left", true},
                      TitleClick{"LeftOfIt", 68, 188, "left", false},
                      TitleClick{"RightOfIt", 298, 188, "left", false},
                      TitleClick{"AboveIt", 150, 184, "left", false},
                      TitleClick{"BelowIt", 150, 192, "left", false},
                      TitleClick{"RightButton", 150, 188, "right", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the menu's buttons: y 170..179 only, x 25..213, 225..413 and 421..611, with the
// gaps between them hitting nothing.
enum class Goes { kNowhere, kMap, kPrologue, kQuit };
struct MenuClick {
  const char* name;
  int x, y;
  Goes goes;
  friend void PrintTo(const MenuClick& c, std::ostream* os) { *os << c.name; }
};
class MenuButtonTest : public ProgramScenario, public ::testing::WithParamInterface<MenuClick> {};

TEST_P(MenuButtonTest, ButtonsAndTheirGaps) {
  const MenuClick c = GetParam();
  const scenario::ProgramRun run =
      Run(std::string(kToMenu) + "click " + std::to_string(c.x) + " " + std::to_string(c.y) +
          "\nidle\nfind Sichern\nfind VORGESCHICHTE\nfind Moechtest Du das Programm\nquit\n");
  const std::vector<bool> finds = run.Finds();
  ASSERT_EQ(finds.size(), 3u) << run.out << run.err;
  EXPECT_EQ(finds[0], c.goes == Goes::kMap);
  EXPECT_EQ(finds[1], c.goes == Goes::kPrologue);
  EXPECT_EQ(finds[2], c.goes == Goes::kQuit);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, MenuButtonTest,
    ::testing::Values(MenuClick{"FirstLeft", 25, 175, Goes::kMap},
                      MenuClick{"FirstRight", 213, 175, Goes::kMap},
                      MenuClick{"FirstTop", 100, 170, Goes::kMap},
                      MenuClick{"FirstBottom", 100, 179, Goes::kMap},
                      MenuClick{"Above", 100, 169, Goes::kNowhere},
                      MenuClick{"Below", 100, 180, Goes::kNowhere},
                      MenuClick{"LeftOfFirst", 24, 175, Goes::kNowhere},
                      MenuClick{"GapOneLeft", 214, 175, Goes::kNowhere},
                      MenuClick{"GapOneRight", 224, 175, Goes::kNowhere},
                      MenuClick{"SecondLeft", 225, 175, Goes::kPrologue},
                      MenuClick{"SecondRight", 413, 175, Goes::kPrologue},
                      MenuClick{"GapTwoLeft", 414, 175, Goes::kNowhere},
                      MenuClick{"GapTwoRight", 420, 175, Goes::kNowhere},
                      MenuClick{"ThirdLeft", 421, 175, Goes::kQuit},
                      MenuClick{"ThirdRight", 611, 175, Goes::kQuit},
                      MenuClick{"RightOfThird", 612, 175, Goes::kNowhere}),
    [](const auto& info) { return std::string(info.param.name); });

// The quit dialog's buttons, in mouse units.
constexpr const char* kQuit = "click 500 175\nidle\n";
constexpr const char* kYes = "click 200 120\nidle\n";
constexpr const char* kNo = "click 440 120\nidle\n";

// Guards the way back from the menu's quit: the title again, and the whole start-up after
// it, the sound messages included.
TEST_F(ProgramScenario, DecliningTheQuitShowsTheTitleAgain) {
  const scenario::ProgramRun run = Run(std::string(kToMenu) + kMenuShown + kQuit + kNo +
                                   "shot title\n" + kMenuShown + "find Treiber installiert!\n" +
                                   kToMenu + kMenuShown + "find Treiber installiert!\nquit\n");
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false, false, true, true})) << run.out;
}

// Guards QuitStage: each yes turns to the next question, the no button ends the dialog and
// the next dialog starts again with the first question.
TEST_F(ProgramScenario, QuitStagesStartAgainAfterNo) {
  const std::string script =
      std::string(kToMenu) + kQuit + "find Moechtest Du das Programm\n" + kYes +
      "find Triffst Du diese Wahl im\n" + kYes + "find Ist das denn wirklich\n" + kNo +
      "find Moechtest Du das Programm\n" + kToMenu + kQuit +
      "find Moechtest Du das Programm\n" + kYes + "find Triffst Du diese Wahl im\n" +
      "find Ist das denn wirklich\n" + kYes + kYes + "find Also gut, dann beendest\n" +
      "find Ganz sicher?\nquit\n";
  const scenario::ProgramRun run = Run(script);
  EXPECT_EQ(run.Finds(),
            (std::vector<bool>{true, true, true, false, true, true, false, true, true}))
      << run.out << run.err;
}

// Guards the end: only the fourth yes ends the program, after the farewell typed its 65
// characters on the 640x480 screen. Each character waits 0.1 s on the timer, which the tick
// makes two ticks (0.11 s): the whole text stands after about 7 s.
TEST_F(ProgramScenario, FourthYesTypesTheFarewellAndEnds) {
  const scenario::ProgramRun run = Run(std::string(kToMenu) + kQuit + kYes + kYes + kYes +
                                   "find Ganz sicher?\nclick 200 120\nwait 3\ntext\nwait 4.7\ntext\n"
                                   "wait 5\nquit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.Screens().size(), 2u) << run.out << run.err;
  const std::string full_first = "Auf Wiedersehen, tapferer Abenteurer!";
  const std::string full_second = "Velmanien wartet auf Dich!";
  // 0.5 s after the click the typing starts; 2.5 s later about 23 characters stand on row 2.
  const std::string partial = scenario::Row(run.Screen(0), 2);
  const size_t typed = partial.find_last_not_of(' ') + 1;
  EXPECT_GE(typed, 18u) << partial;
  EXPECT_LE(typed, 30u) << partial;
  EXPECT_EQ(partial.substr(0, typed), full_first.substr(0, typed));
  // After 7.7 s the whole text stands, the line end moving its second line to row 3.
  EXPECT_EQ(scenario::Row(run.Screen(1), 2).substr(0, full_first.size()), full_first);
  EXPECT_EQ(scenario::Row(run.Screen(1), 3).substr(0, full_second.size()), full_second);
}

}  // namespace
