// A click that ends one screen must not fall through onto the next: the button that clicked
// "Plan" in a part program lies on the map's "Ende" when the map comes back, and the click
// that leaves the prologue's last page lies anywhere on the map. A button already down when
// the map (or the runtime's error screen) is entered counts only once it has been let go.
#include <string>

#include "hub_scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::ProgramScenario;
using hub_test::kToMap;

// "Plan" on FOLGA3's verb bar and "Ende" on the map's bar lie on top of each other.
constexpr const char* kHoldOnPlan = "move 380 186\ndown left\n";

// Guards the journey's way back: "Plan" held for a quick click or longer ends FOLGA3, and the
// map's first screen is the map, not the quit dialog; once let go, "Ende" works as before.
class HeldPlanTest : public ProgramScenario, public ::testing::WithParamInterface<double> {};

TEST_P(HeldPlanTest, MapComesBackWithoutTheQuitDialog) {
  const std::string hold = "wait " + std::to_string(GetParam()) + "\nup\nidle\n";
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + "click 202 43\nidle\nfind Nehme\n" + kHoldOnPlan + hold +
          "find Sichern\nfind wirklich beenden?\nclick 380 186\nidle\nfind wirklich beenden?\n" +
          "quit\n");
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true, false, true})) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(Hold, HeldPlanTest, ::testing::Values(0.03, 0.06, 0.1, 0.3, 1.0),
                         [](const auto& info) {
                           return std::to_string(int(info.param * 1000)) + "ms";
                         });

// Guards the prologue's way out: the last page's click, held over "Ende" or over a place of
// the map, neither opens the quit dialog nor starts a journey; the map waits for the player.
struct LastClick {
  const char* name;
  int x, y;
  friend void PrintTo(const LastClick& c, std::ostream* os) { *os << c.name; }
};
class PrologueLastClickTest : public ProgramScenario,
                              public ::testing::WithParamInterface<LastClick> {};

TEST_P(PrologueLastClickTest, MapWaitsForTheButtonToBeLetGo) {
  const LastClick c = GetParam();
  std::string script = "idle\nclick 150 188\nidle\nclick 300 175\nidle\n";
  for (int page = 1; page <= 9; ++page) script += "click 300 100\nidle\n";
  script += "move " + std::to_string(c.x) + " " + std::to_string(c.y) +
            "\ndown left\nwait 0.3\nup\nidle\nfind Sichern\nfind wirklich beenden?\ntext\nquit\n";
  const scenario::ProgramRun run = Run(script);
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false})) << run.out << run.err;
  EXPECT_EQ(scenario::Row(run.Screen(0), 22).substr(1, 7), "Gehe zu") << run.out;
  EXPECT_FALSE(Exists("Daten.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Places, PrologueLastClickTest,
                         ::testing::Values(LastClick{"Ende", 380, 186},
                                           LastClick{"Schloss", 202, 43}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the runtime's error screen (here FOLGA3's missing message 002, looking at the
// bucket): the click that led to it, still held, does not end it before it can be read;
// a new click does, and the hub's map comes back.
TEST_F(ProgramScenario, ErrorScreenWaitsForTheHeldButtonToBeLetGo) {
  CopyGame();
  fs::remove(game_ / "DATEN02" / "Kav002.msg");
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + "click 202 43\nidle\nmove 285 92\ndown left\nwait 0.3\nup\n" +
          "idle\nfind Datei nicht gefunden\nclick 285 92\nidle\nfind Gehe zu\nquit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true})) << run.out << run.err;
}

}  // namespace
