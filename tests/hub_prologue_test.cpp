// The prologue: ten pages turned with the left button, one page per 0.5 s while it is held,
// the right button turning nothing, the last page leading to the map.
#include <string>

#include "hub/prologue_text.h"
#include "hub_scenario.h"

namespace {

using scenario::ProgramScenario;

// The first line of a page, as find looks for it (without its trailing blanks).
std::string FirstLine(int page) {
  for (const hub::PrologueLine& line : hub::kPrologueLines) {
    if (line.page != page) continue;
    std::string text = line.text;
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) return text;
  }
  return "";
}

std::string FindPage(int page) { return "find " + FirstLine(page) + "\n"; }

constexpr const char* kToPrologue = "idle\nclick 150 188\nidle\nclick 300 175\nidle\n";

// Guards the page turning: the right button turns nothing, a held left button one page per
// 0.5 s (1.2 s held: pages 1, 2 and 3), a click one page.
TEST_F(ProgramScenario, ProloguePagesTurnWithTheLeftButton) {
  const std::string script = std::string(kToPrologue) + "find VORGESCHICHTE\n" +
                             "find MAUSTASTE DRUECKEN\n" + FindPage(0) + "click 300 100 right\n" +
                             "idle\n" + FindPage(0) + "move 300 100\ndown left\nwait 1.2\nup\n" +
                             "idle\n" + FindPage(3) + FindPage(4) + "click 300 100\nidle\n" +
                             FindPage(4) + "shot page4\nquit\n";
  const scenario::ProgramRun run = Run(script);
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true, true, true, true, false, true}))
      << run.out << run.err;
}

// Guards the way out: only a click on page 9 leaves, to the map with "Gehe" selected; there
// is no way back to earlier pages.
TEST_F(ProgramScenario, LastPageLeadsToTheMap) {
  std::string script = kToPrologue;
  for (int page = 1; page <= 9; ++page) script += "click 300 100\nidle\n";
  script += FindPage(9) + "find Sichern\nclick 300 100\nidle\nfind Sichern\n" + FindPage(9) +
            "text\nquit\n";
  const scenario::ProgramRun run = Run(script);
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false, true, false})) << run.out << run.err;
  const std::string row22 = scenario::Row(run.Screen(0), 22);
  EXPECT_EQ(row22.substr(1, 7), "Gehe zu") << row22;
  EXPECT_NE(scenario::Row(run.Screen(0), 24).find("Laden"), std::string::npos);
}

}  // namespace
