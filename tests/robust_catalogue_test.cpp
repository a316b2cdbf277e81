// The real ORVANE of the English edition over a catalogue of its own making: texts far longer
// than their room, as a damaged or foreign lang/en/ORVANE.MO may hold them. The map shows the
// German text in their place, the rest of the screen stays as it was, the play goes on, and
// standard error says once which text stayed German.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/robust_scenario.h"

namespace {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::kToMap;

// A catalogue as msgfmt writes it (little-endian, no hash table): the header, then `texts`.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& texts) {
  std::vector<std::pair<std::string, std::string>> all = {{"", "Content-Type: text/plain; charset=UTF-8\n"}};
  all.insert(all.end(), texts.begin(), texts.end());
  const uint32_t n = uint32_t(all.size());
  std::string file(28 + 16 * n, '\0');
  auto word = [&file](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) file[at + size_t(k)] = char(v >> (8 * k));
  };
  word(0, 0x950412DE);
  word(8, n);
  word(12, 28);
  word(16, 28 + 8 * n);
  for (uint32_t side = 0; side < 2; ++side) {
    for (uint32_t i = 0; i < n; ++i) {
      const std::string& text = side == 0 ? all[i].first : all[i].second;
      word(28 + 8 * (side * n + i), uint32_t(text.size()));
      word(28 + 8 * (side * n + i) + 4, uint32_t(file.size()));
      file += text;
      file.push_back('\0');
    }
  }
  return file;
}

class HostileCatalogue : public robust::GameScenario {
 protected:
  HubRun RunEnglish(const std::string& script) {
    std::vector<std::string> command = Command(script);
    command.push_back("--lang");
    command.push_back("en");
    return scenario::Execute(command, {}, root_ / "out.txt", root_ / "err.txt");
  }
};

// Guards the map's bar against a 5000-character "Laden" (and a "Sichern" a little too long):
// the bar reads "Laden" and "Sichern" where they stand, the edition's "Inv." beside them, no
// cell of the screen holds the refused texts, and a click on "Laden" answers as always.
TEST_F(HostileCatalogue, OverLongTextsStayGermanOnTheMap) {
  fs::create_directories(game_ / "lang" / "en");
  Put("lang/en/ORVANE.MO", MoFile({{"Laden", std::string(5000, 'W')},
                                   {"Sichern", "Save the game"},
                                   {"Inv.", "Bag."},
                                   {"Kein Spielstand vorhanden!", "No saved game!"}}));
  Remove("Score.dat");
  const HubRun run = RunEnglish(std::string(kToMap) + "text\nclick 150 187\nwait 1.9\n" +
                                "find No saved game!\nwait 5\nidle\ntext\nquit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out;
  for (size_t n = 0; n < 2; ++n) {
    const std::vector<std::string> screen = run.Screen(n);
    SCOPED_TRACE("screen " + std::to_string(n));
    const std::string bar = scenario::Row(screen, 24);
    EXPECT_EQ(scenario::Columns(bar, 8, 5), "Laden") << bar;
    EXPECT_EQ(scenario::Columns(bar, 15, 7), "Sichern") << bar;
    EXPECT_EQ(scenario::Columns(bar, 28, 4), "Bag.") << bar;
    for (const std::string& row : screen) {
      EXPECT_EQ(row.find("WW"), std::string::npos) << row;
      EXPECT_EQ(row.find("Save the"), std::string::npos) << row;
    }
  }
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out;
  for (const char* text : {"\"Laden\"", "\"Sichern\""}) {
    const size_t first = run.err.find(text);
    EXPECT_NE(first, std::string::npos) << text << "\n" << run.err;
    EXPECT_EQ(run.err.find(text, first + 1), std::string::npos) << "said twice\n" << run.err;
  }
  EXPECT_EQ(run.err.find("WWW"), std::string::npos);
}

}  // namespace
