// A named pipe (or another file that is no regular file) where the game looks for one of its
// files: a picture, a piece of music, a message, the save game, the hand-off. Opening one
// would wait for ever for its other end; the game must instead take it as missing and answer
// as it does for a missing file, at once.
#include <sys/stat.h>

#include <string>

#include "hub_scenario.h"

namespace {

namespace fs = std::filesystem;
using scenario::ProgramScenario;
using hub_test::kToMap;

struct Special {
  const char* name;
  const char* file;     // in the game directory
  const char* script;   // after the way to the map
  const char* answer;   // what the game shows for the file taken as missing
  friend void PrintTo(const Special& c, std::ostream* os) { *os << c.name; }
};

// The game's files are replaced: a game directory of the test's own.
class SpecialFileTest : public ProgramScenario, public ::testing::WithParamInterface<Special> {
 protected:
  void SetUp() override {
    ProgramScenario::SetUp();
    CopyGame();
  }
};

// Guards every kind of data file: the run answers and goes on; a hang would end it only by
// the harness's alarm (then the status is 128 + SIGALRM).
TEST_P(SpecialFileTest, NamedPipeCountsAsMissing) {
  const Special c = GetParam();
  const fs::path file = game_ / c.file;
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0666), 0) << file;
  const fs::path script_file = root_ / "script.txt";
  std::ofstream(script_file) << std::string(kToMap) << c.script << "find " << c.answer
                             << "\nquit\n";
  const scenario::ProgramRun run = scenario::Execute(
      {(game_ / "ORVANE").string(), "--headless", "--script", script_file.string()}, root_,
      root_ / "out.txt", root_ / "err.txt", 20);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<bool> finds = run.Finds();
  EXPECT_FALSE(finds.empty()) << run.out << run.err;
  for (bool found : finds) EXPECT_TRUE(found) << run.out << run.err;
  struct stat st {};
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left alone
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileTest,
    ::testing::Values(
        // The map's picture: not drawn, the bar is there all the same.
        Special{"Picture", "DATEN00/Daten060.kav", "", "Sichern"},
        // The hub's music: none plays, the map comes.
        Special{"Music", "DATEN01/Sound00.dat", "", "Gehe zu"},
        // FOLGA3's message 002 (looking at the bucket): the runtime's error for a missing
        // file, then the hub's map again.
        Special{"Message", "DATEN02/Kav002.msg",
                "click 202 43\nidle\nclick 285 92\nidle\nfind Datei nicht gefunden\n"
                "wait 6\nidle\n",
                "Gehe zu"},
        // The save game: there is none.
        Special{"SaveGame", "Score.dat", "click 150 187\nwait 1.9\n",
                "Kein Spielstand vorhanden!"},
        // The hand-off at the first map entry: none to take, the map comes.
        Special{"HandOff", "Daten.tmp", "", "Gehe zu"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
