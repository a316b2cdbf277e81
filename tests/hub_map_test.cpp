// The world map: the places' names under the pointer, what clicks on them do, the bar, the
// danger picture of the closed places and the pause after coming back.
#include <string>

#include "hub_scenario.h"

namespace {

using scenario::ProgramScenario;
using hub_test::kToMap;
using scenario::Row;

std::string Move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nidle\n";
}

// The name field: row 22 from column 10, as `text` reads it back.
std::string NameField(const scenario::ProgramRun& run, size_t screen) {
  return Row(run.Screen(screen), 22).substr(9, 18);
}

// Guards the places' rectangles (inclusive) and their names.
struct Place {
  const char* name;
  int x1, x2, y1, y2;
};
constexpr Place kPlaces[7] = {
    {"Schloss Velmastein", 197, 207, 40, 46}, {"Druidenstein      ", 129, 141, 122, 128},
    {"Zweisiedlerhuette ", 363, 377, 64, 69}, {"Velmoriasee       ", 465, 481, 110, 116},
    {"Turm              ", 569, 583, 83, 89},  {"Salzsilo          ", 535, 549, 141, 147},
    {"Kristallwald      ", 255, 269, 140, 146},
};

TEST_F(ProgramScenario, PlacesAreNamedWhileThePointerRestsOnThem) {
  std::string script = kToMap;
  for (const Place& p : kPlaces) {
    // Both corners name the place; just outside, the name is wiped (all places lie above
    // row 154).
    script += Move(p.x1, p.y1) + "text\n" + Move(p.x2, p.y2) + "text\n" +
              Move(p.x1 - 1, p.y1) + "text\n" + Move(p.x2, p.y2 + 1) + "text\n";
  }
  const scenario::ProgramRun run = Run(script + "quit\n");
  ASSERT_EQ(run.Screens().size(), 28u) << run.out << run.err;
  const std::string blank(18, ' ');
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(NameField(run, 4 * i), kPlaces[i].name);
    EXPECT_EQ(NameField(run, 4 * i + 1), kPlaces[i].name);
    EXPECT_EQ(NameField(run, 4 * i + 2), blank) << kPlaces[i].name;
    EXPECT_EQ(NameField(run, 4 * i + 3), blank) << kPlaces[i].name;
  }
}

// Guards the clearing rule: the name stays while the pointer is over the bar (y 154 and
// more) and goes once it is over an empty part of the map.
TEST_F(ProgramScenario, NameStaysOverTheBarAndGoesOverTheMap) {
  const scenario::ProgramRun run = Run(std::string(kToMap) + Move(542, 144) + Move(600, 154) +
                                   "text\n" + Move(600, 190) + "text\n" + Move(600, 153) +
                                   "text\nquit\n");
  ASSERT_EQ(run.Screens().size(), 3u) << run.out << run.err;
  EXPECT_EQ(NameField(run, 0), "Salzsilo          ");
  EXPECT_EQ(NameField(run, 1), "Salzsilo          ");
  EXPECT_EQ(NameField(run, 2), std::string(18, ' '));
  EXPECT_EQ(Row(run.Screen(2), 22).substr(1, 7), "Gehe zu");
}

// Guards the buttons on a place: only the left button alone travels; the right button or
// both do nothing, and so does a click on "Gehe".
TEST_F(ProgramScenario, OnlyTheLeftButtonTravels) {
  const std::string script = std::string(kToMap) + Move(135, 125) + "shot before\n" +
                             "click 135 125 right\nidle\n" + "down both\nidle\nup\nidle\n" +
                             "click 40 186\n" + Move(135, 125) + "shot after\n" +
                             "click 135 125\nidle\nshot danger\nquit\n";
  const scenario::ProgramRun run = Run(script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Shot("before"), Shot("after"));
  EXPECT_NE(Shot("before"), Shot("danger"));
}

// Guards the danger picture: left clicks keep it, the right button goes back to the map,
// whose upper part (rows 0..150) is drawn again, with the bar and the name as they were.
TEST_F(ProgramScenario, DangerPictureWaitsForTheRightButton) {
  const std::string script = std::string(kToMap) + Move(470, 113) + "shot map\n" +
                             "click 470 113\nidle\nshot danger\nclick 300 100\nidle\n" +
                             "click 470 113\nidle\nshot still\nclick 470 113 right\n" +
                             Move(470, 113) + "shot back\nquit\n";
  const scenario::ProgramRun run = Run(script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(Shot("map"), Shot("danger"));
  EXPECT_EQ(Shot("danger"), Shot("still"));
  EXPECT_EQ(Shot("map"), Shot("back"));
}

// Guards the restore after the danger picture: only rows 0..150 are drawn again, so the name
// on row 22 stays until the map loop polls with the pointer over an empty part of the map.
TEST_F(ProgramScenario, ComingBackRedrawsOnlyTheUpperPart) {
  const std::string script = std::string(kToMap) + Move(135, 125) +
                             "click 135 125\nidle\nclick 300 10 right\ntext\nwait 0.2\ntext\nquit\n";
  const scenario::ProgramRun run = Run(script);
  ASSERT_EQ(run.Screens().size(), 2u) << run.out << run.err;
  EXPECT_EQ(NameField(run, 0), "Druidenstein      ");
  EXPECT_EQ(NameField(run, 1), std::string(18, ' '));
}

}  // namespace
