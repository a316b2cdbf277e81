// Save and load on "Score.dat": the messages and their wipe, no save game before the first
// save, the one save game kept across a restart, a longer file's tail, and a save cut off
// halfway never leaving a torn file.
#include <string>

#include "hub_scenario.h"

namespace {

using namespace hub_test;

// Guards the answers without a save game: none before any save (an empty "Score.dat" is
// left), none for a 1-byte file, and no change to the state either way.
struct NoSave {
  const char* name;
  int bytes;  // -1: no file
  friend void PrintTo(const NoSave& c, std::ostream* os) { *os << c.name; }
};
class NoSaveTest : public ProgramScenario, public ::testing::WithParamInterface<NoSave> {};

TEST_P(NoSaveTest, LoadFindsNoSaveGame) {
  const NoSave c = GetParam();
  if (c.bytes >= 0) Put("Score.dat", std::string(size_t(c.bytes), '\x01'));
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + kLoad + "wait 1.9\nfind Kein Spielstand vorhanden!\n" +
          "find Alter Spielstand\n" + kSettle + kLoad + "wait 1.9\nfind Kein Spielstand\n" +
          kSettle + "quit\n");
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false, true})) << run.out << run.err;
  EXPECT_EQ(File("Score.dat").size(), size_t(std::max(c.bytes, 0)));
}

INSTANTIATE_TEST_SUITE_P(Files, NoSaveTest,
                         ::testing::Values(NoSave{"Missing", -1}, NoSave{"Empty", 0},
                                           NoSave{"OneByte", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the message line: typed at (10,168), standing for a second, then wiped from column
// 32 down to 3, after which the bar shows "Gehe zu" again.
TEST_F(ProgramScenario, SaveMessageStandsAndIsWiped) {
  const scenario::ProgramRun run = Run(std::string(kToMap) + kSave +
                                   "wait 1.9\nfind Spielstand wird gesichert!\n" + kSettle +
                                   "find Spielstand\ntext\nquit\n");
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false})) << run.out << run.err;
  EXPECT_EQ(scenario::Row(run.Screen(0), 22).substr(1, 7), "Gehe zu");
}

// Guards the one save game: saving twice keeps the latest, and a load in a new run of the
// hub brings it back, slot 43 as it was saved (which the new start-up had set otherwise).
TEST_F(ProgramScenario, SaveGameOutlivesTheProgram) {
  Put("Daten.tmp", Record({{slot::kCup, 1}, {slot::kMusicAvailable, 0}}));
  Run(std::string(kToMap) + kSave + kSettle + "quit\n");
  Put("Daten.tmp", Record({{slot::kCup, 1}, {slot::kCupHoldsAcid, 1}, {slot::kMusicAvailable, 7}}));
  Run(std::string(kToMap) + kSave + kSettle + "quit\n");
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  EXPECT_EQ(Slot(saved, slot::kCupHoldsAcid), 1.0f);
  EXPECT_EQ(Slot(saved, slot::kMusicAvailable), 7.0f);
  EXPECT_FALSE(Exists("Score.tmp"));

  // A fresh start, the save game loaded, then saved again unchanged: slot 43 is the saved 7,
  // not the start-up's own value, and the cup holds the acid in the inventory.
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + kLoad + "wait 1.9\nfind Alter Spielstand wird geladen!\n" +
          kSettle + "click 470 187\nidle\nclick 289 80\nidle\nfind Pokal mit Saeure\n" +
          "click 300 100 right\nidle\n" + kSave + kSettle + "quit\n");
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true})) << run.out << run.err;
  EXPECT_EQ(File("Score.dat"), saved);
}

// Guards the tail: a longer "Score.dat" keeps its bytes after 188; a short one becomes the
// record.
TEST_F(ProgramScenario, SaveKeepsTheTailOfALongerFile) {
  std::string old(300, '\0');
  for (size_t i = 0; i < old.size(); ++i) old[i] = char(i * 7);
  Put("Score.dat", old);
  Put("Daten.tmp", Record({{slot::kAxe, 1}}));
  Run(std::string(kToMap) + kSave + kSettle + "quit\n");
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 300u);
  EXPECT_EQ(saved.substr(188), old.substr(188));
  EXPECT_EQ(Slot(saved, slot::kAxe), 1.0f);
  EXPECT_EQ(Slot(saved, slot::kMagnetCard), 0.0f);

  Put("Score.dat", old.substr(0, 50));
  Run(std::string(kToMap) + kSave + kSettle + "quit\n");
  EXPECT_EQ(File("Score.dat").size(), 188u);
}

// Guards the way a save is written: never into the old file, but beside it and then renamed
// over it in one step, so that a save cut off at any moment leaves the old save game whole.
// A second name (hard link) of the old file still shows the old bytes afterwards.
TEST_F(ProgramScenario, SaveNeverWritesIntoTheOldFile) {
  const std::string old = Record({{slot::kCrystal, 1}});
  Put("Score.dat", old);
  fs::create_hard_link(write_ / "Score.dat", root_ / "old-save");
  Put("Score.tmp", std::string(500, 'x'));  // a leftover of an earlier cut-off save
  Put("Daten.tmp", Record({{slot::kRedKey, 1}}));
  Run(std::string(kToMap) + kSave + kSettle + "quit\n");
  EXPECT_EQ(Slurp(root_ / "old-save"), old);
  const std::string saved = File("Score.dat");
  EXPECT_EQ(saved.size(), 188u);
  EXPECT_EQ(Slot(saved, slot::kRedKey), 1.0f);
  EXPECT_EQ(Slot(saved, slot::kCrystal), 0.0f);
  EXPECT_FALSE(Exists("Score.tmp"));
}

// Guards damaged save games: any bytes of any length are read as the record says and the hub
// goes on (NaN and garbage are simply no items).
TEST_F(ProgramScenario, DamagedSaveGameLoadsWithoutHarm) {
  std::string junk(97, '\xFF');
  Put("Score.dat", junk);
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + kLoad + kSettle + "click 470 187\nidle\nclick 165 56\nidle\n" +
          "find Landkarte\nclick 165 80\nidle\nfind Kristall\nclick 300 100 right\nidle\n" +
          "find Sichern\nquit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false, true})) << run.out << run.err;
}

}  // namespace
