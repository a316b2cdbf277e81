// FOLGA3 and its four rooms of the grounds, played as the player plays them: the real
// programs run headless from a scratch copy of the game directory with an input script;
// the screens they print with `text` and `find`, and the files they leave, are checked.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hub_scenario.h"

namespace {

namespace fs = std::filesystem;
using hub_test::HubRun;
using hub_test::Record;
using hub_test::Row;
using hub_test::Slot;

// --- Where the player clicks (mouse units) ---
struct Spot {
  int x, y;
};
constexpr Spot kNehme{50, 186}, kSchaue{150, 186}, kBenutze{270, 186}, kPlan{380, 186};
constexpr Spot kEast{606, 179}, kWest{550, 179};
constexpr Spot kVerbs[4] = {{0, 0}, kNehme, kSchaue, kBenutze};
// Away from every hotspot, above every label limit.
constexpr Spot kAside{600, 120};

// The map of the hub: "Schloss Velmastein", the bar's "Inv." and "Sichern", the water
// bucket's cell in the inventory.
constexpr const char* kToHouse = "click 202 43\nidle\n";
constexpr const char* kHubInventory = "click 470 187\nidle\n";
constexpr const char* kBucketCell = "click 352 80\nidle\n";
constexpr const char* kSave = "click 270 187\nwait 2\nidle\n";
// The journey of the game is a script of its own, to be replayed by hand as well:
// tests/scripts/folga3/bucket_journey.txt.

// An input script, one player action after another. It begins by waiting for the program
// to wait for the player: a click before that would meet the poll of a room's entry.
class Script : public scenario::Commands<Script, Spot> {
 public:
  Script() : Commands("idle\n") {}
  // A verb on a hotspot, the screen read while the box is up, the box closed.
  Script& Answer(int verb, Spot at) {
    return Click(kVerbs[verb]).Click(at).Text().Click(at, "right");
  }
};

// --- Reading the screen ---

std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = uint8_t(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + size_t(k) < utf8.size(); ++k) {
      cp = (cp << 6) | (uint8_t(utf8[i + size_t(k)]) & 0x3F);
    }
    out.push_back(cp);
    i += size_t(n);
  }
  return out;
}

// Columns c1..c2 (from 1) of a screen row, blank-padded.
std::u32string Columns(const std::vector<std::string>& screen, int row, int c1, int c2) {
  std::u32string line = Decode(Row(screen, row));
  line.resize(40, U' ');
  return line.substr(size_t(c1 - 1), size_t(c2 - c1 + 1));
}

std::u32string Padded(const std::string& utf8, size_t width) {
  std::u32string s = Decode(utf8);
  if (s.size() < width) s.resize(width, U' ');
  return s;
}

// The 13 lines of message NNN as its source has them, each padded to 30.
std::vector<std::u32string> MessageLines(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.txt", number);
  std::ifstream in(fs::path(ORVANE_SOURCE_DIR) / "assets" / "messages" / name);
  std::vector<std::u32string> lines;
  for (std::string l; lines.size() < 13 && std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(Padded(l, 30));
  }
  lines.resize(13, std::u32string(30, U' '));
  return lines;
}

// Whether the box on the screen shows message NNN: its lines at rows 5..17, column 6.
bool ShowsMessage(const std::vector<std::string>& screen, int number) {
  const std::vector<std::u32string> lines = MessageLines(number);
  for (int k = 1; k <= 13; ++k) {
    if (Columns(screen, k + 4, 6, 35) != lines[size_t(k - 1)]) return false;
  }
  return true;
}

std::string Dump(const std::vector<std::string>& screen) {
  std::string s;
  for (const std::string& row : screen) s += row + "\n";
  return s;
}

class Folga3Test : public hub_test::HubScenario {
 protected:
  // FOLGA3 started on its own (over a "Daten.tmp" the test put there, or none).
  HubRun RunFolga3(const std::string& script, const std::vector<std::string>& extra = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    const fs::path out_file = root_ / "out.txt";
    const fs::path err_file = root_ / "err.txt";
    const std::string program = (game_ / "DATEN00" / "FOLGA3.exe").string();
    std::vector<std::string> args = {program, "--headless", "--script", script_file.string()};
    args.insert(args.end(), {"--shot-dir", shots_.string()});
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = fork();
    if (pid == 0) {
      std::freopen(out_file.c_str(), "w", stdout);
      std::freopen(err_file.c_str(), "w", stderr);
      if (chdir(root_.c_str()) != 0) _exit(126);
      alarm(120);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    HubRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = Slurp(out_file);
    run.err = Slurp(err_file);
    std::istringstream lines(run.out);
    for (std::string l; std::getline(lines, l);) run.lines.push_back(l);
    return run;
  }
  void HandOff(std::initializer_list<std::pair<int, float>> slots) {
    Put("Daten.tmp", Record(slots));
  }
};

// --- The journey ---

// Guards the journey of the game: the map's "Schloss Velmastein" starts FOLGA3, which shows
// the house front with its bar; the bucket taken there is in the hub's inventory after "Plan",
// and in the save game.
TEST_F(Folga3Test, BucketTakenAtTheHouseReachesTheHubsInventory) {
  const HubRun run = Run(Slurp(fs::path(ORVANE_SOURCE_DIR) / "tests" / "scripts" / "folga3" /
                               "bucket_journey.txt"));
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  const auto front = run.Screen(0);
  EXPECT_EQ(Columns(front, 24, 2, 6), U"Nehme") << Dump(front);
  EXPECT_EQ(Columns(front, 24, 8, 13), U"Schaue");
  EXPECT_EQ(Columns(front, 24, 15, 21), U"Benutze");
  EXPECT_EQ(Columns(front, 24, 23, 26), U"Plan");
  EXPECT_EQ(Columns(front, 24, 28, 31), U"Inv.");
  EXPECT_EQ(Columns(front, 22, 2, 8), U"Schaue ");
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 3)) << Dump(run.Screen(1));
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true})) << run.out;
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_FALSE(Exists("juhu.txt"));
  const std::string saved = File("Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  EXPECT_EQ(Slot(saved, 31), 1.0f);
}

// Guards a message that is missing: FOLGA3 ends with the runtime's German error, hands nothing
// back, and the hub goes on with the state it had before the journey (the bucket taken just
// before is not in its inventory).
TEST_F(Folga3Test, MissingMessageEndsFolga3AndTheHubKeepsItsState) {
  fs::remove(game_ / "DATEN02" / "Kav010.msg");
  Script s;
  s.Raw(hub_test::kToMap).Raw(kToHouse).Answer(1, {285, 92}).Click(kSchaue).Click({166, 102});
  s.Find("Datei nicht gefunden").Click({300, 100}).Find("Gehe zu");
  s.Raw(kHubInventory).Raw(kBucketCell).Find("Wassereimer").Click({300, 100}, "right");
  s.Raw(kSave);
  const HubRun run = Run(s.Quit());
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true, false})) << run.out << run.err;
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_FALSE(Exists("juhu.txt"));
  EXPECT_EQ(Slot(File("Score.dat"), 31), 0.0f);
}

// Guards the start without the hub: an empty "Daten.tmp" is made, the bell sounds, the program
// ends at once with exit code 0.
TEST_F(Folga3Test, StartedAloneLeavesAnEmptyHandOffAndBeeps) {
  const fs::path wav = root_ / "alone.wav";
  const HubRun run = RunFolga3("wait 1\ntext\nquit\n", {"--wav", wav.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(Exists("Daten.tmp"));
  EXPECT_EQ(fs::file_size(game_ / "Daten.tmp"), 0u);
  // The program ended before the script could print a screen.
  EXPECT_EQ(run.ScreenCount(), 0u) << run.out;
  const std::string sound = Slurp(wav);
  ASSERT_GT(sound.size(), 44u);
  bool heard = false;
  for (size_t i = 44; i + 1 < sound.size() && !heard; i += 2) {
    heard = sound[i] != 0 || sound[i + 1] != 0;
  }
  EXPECT_TRUE(heard) << "no bell in " << sound.size() << " bytes";
}

// Guards the music: "DATEN01\Sound07.dat" plays from the start when slot 43 says the FM
// driver is there, and nothing plays without it.
TEST_F(Folga3Test, MusicPlaysOnlyWhenSlot43Is1) {
  for (float music : {1.0f, 0.0f}) {
    SCOPED_TRACE(music);
    HandOff({{43, music}});
    const fs::path wav = root_ / "music.wav";
    const HubRun run =
        RunFolga3(Script().Raw("wait 2\n").Click(kPlan).Quit(), {"--wav", wav.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string sound = Slurp(wav);
    ASSERT_GT(sound.size(), 44u);
    size_t loud = 0;
    for (size_t i = 44; i + 1 < sound.size(); i += 2) loud += sound[i] != 0 || sound[i + 1] != 0;
    if (music == 1) {
      EXPECT_GT(loud, (sound.size() - 44) / 4) << "samples that are not silent";
    } else {
      EXPECT_EQ(loud, 0u);
    }
    EXPECT_EQ(Slot(File("Daten.tmp"), 43), music);
  }
}

// Guards the program variables of the doors: opened in one run, shut again in the next start
// of FOLGA3, while the items that opened them are still held.
TEST_F(Folga3Test, DoorsAreShutAgainOnTheNextStart) {
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    if (start == 1) HandOff({{41, 1}, {15, 1}});
    ASSERT_EQ(fs::file_size(game_ / "Daten.tmp"), 188u);
    Script s;
    s.Click(kEast).Click(kEast).Move({284, 77}).Text().Answer(3, {284, 77});
    s.Click(kEast).Move({355, 82}).Text().Answer(3, {355, 82}).Click(kPlan);
    const HubRun run = RunFolga3(s.Quit());
    ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
    EXPECT_EQ(Columns(run.Screen(0), 22, 10, 30), Padded("Tuerklinke", 21));
    EXPECT_TRUE(ShowsMessage(run.Screen(1), 17)) << Dump(run.Screen(1));
    EXPECT_EQ(Columns(run.Screen(2), 22, 10, 30), Padded("Schloss", 21));
    EXPECT_TRUE(ShowsMessage(run.Screen(3), 19)) << Dump(run.Screen(3));
    const std::string back = File("Daten.tmp");
    ASSERT_EQ(back.size(), 188u);
    EXPECT_EQ(Slot(back, 41), 1.0f);
    EXPECT_EQ(Slot(back, 15), 1.0f);
  }
}

// --- Every hotspot of the four rooms ---

// One step of a room's table: a hover (verb 0) that expects a label (empty: the line blank),
// or a verb on a spot that expects message NNN (0: no box; -NNN: not message NNN).
struct Step {
  int verb;
  Spot at;
  int message;
  const char* label;
};
struct RoomCase {
  const char* name;
  std::vector<std::pair<int, float>> slots;
  std::vector<Spot> path;  // the exits taken from the house front
  std::vector<Step> steps;
};

Step Hover(Spot at, const char* label) { return {0, at, 0, label}; }
Step Verb(int verb, Spot at, int message) { return {verb, at, message, nullptr}; }
// The three verbs on one spot.
std::vector<Step> All(Spot at, const char* label, int take, int look, int use) {
  return {Hover(at, label), Verb(1, at, take), Verb(2, at, look), Verb(3, at, use)};
}
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<RoomCase> RoomCases() {
  constexpr Spot kGrilleLeft{166, 102}, kGrilleRight{584, 102}, kMat{317, 97}, kBucket{285, 92};
  constexpr Spot kBell{375, 75}, kYardGrille{186, 102}, kYardGrilleEast{390, 102};
  constexpr Spot kHandle{284, 77}, kSideGrille{101, 102}, kGateGrille{258, 102}, kLock{355, 82};
  constexpr Spot kCan{506, 8};
  return {
      {"HouseFront",
       {},
       {},
       Join({All(kGrilleLeft, "Gitter", 9, 10, 1),
             All(kGrilleRight, "Gitter", 9, 10, 1),
             All(kMat, "Fußabtreter", 6, 7, 8),
             All(kBell, "Klingelknopf", 1, 4, 5),
             {Hover(kBucket, "Eimer"), Verb(2, kBucket, 2), Verb(3, kBucket, 1),
              Verb(1, kBucket, 3), Hover(kBucket, ""), Verb(2, kBucket, -2)}})},
      // The bell button is one row high: 74 < y < 76, 372 < x < 378.
      {"BellButton",
       {},
       {},
       {Verb(2, {375, 74}, -4), Verb(2, {375, 76}, -4), Verb(2, {372, 75}, -4),
        Verb(2, {378, 75}, -4), Verb(2, {373, 75}, 4), Verb(2, {377, 75}, 4)}},
      {"Courtyard",
       {},
       {kEast},
       Join({All(kYardGrille, "Gitter", 1, 12, 1), All(kYardGrilleEast, "Gitter", 9, 10, 1)})},
      // The crowbar forces the grille; "Luke" takes its place (the way down through it is
      // tested in folga3_scenes_test).
      {"CourtyardWithCrowbar",
       {{37, 1}},
       {kEast},
       {Verb(3, kYardGrille, 13), Hover(kYardGrille, "Luke"), Verb(1, kYardGrille, 1),
        Verb(2, kYardGrille, 15)}},
      {"SideDoor",
       {},
       {kEast, kEast},
       Join({All(kHandle, "Tuerklinke", 1, 11, 14), All(kSideGrille, "Gitter", 9, 10, 1),
             All(kGrilleRight, "Gitter", 9, 10, 1)})},
      {"SideDoorWithSprayCan",
       {{41, 1}},
       {kEast, kEast},
       {Verb(3, kHandle, 17), Hover(kHandle, ""), Verb(2, kHandle, -11)}},
      {"GardenGate",
       {},
       {kEast, kEast, kEast},
       Join({All(kGateGrille, "Gitter", 9, 10, 1),
             All(kLock, "Schloss", 1, 18, 20),
             {Hover(kCan, "")}})},
      {"GardenGateWithKey",
       {{15, 1}},
       {kEast, kEast, kEast},
       {Verb(3, kLock, 19), Hover(kLock, ""), Verb(2, kLock, -18)}},
      // The spray can left in the tree fork in 1687, taken back in the present.
      {"SprayCanInTheTree",
       {{42, 1}},
       {kEast, kEast, kEast},
       {Hover(kCan, "Sprydose im Baum"), Verb(2, kCan, 22), Verb(3, kCan, 1), Verb(1, kCan, 21),
        Hover(kCan, "")}},
  };
}

class RoomTableTest : public Folga3Test, public ::testing::WithParamInterface<RoomCase> {};

// Guards every row of the rooms' tables: each hotspot names itself and answers each verb with
// its message, and the state changes show in the answers that follow.
TEST_P(RoomTableTest, EveryHotspotAnswers) {
  const RoomCase& room = GetParam();
  std::string record = Record({});
  for (const auto& [slot, value] : room.slots)
    std::memcpy(&record[size_t(4 * (slot - 1))], &value, 4);
  Put("Daten.tmp", record);
  Script s;
  for (Spot exit : room.path) s.Click(exit);
  for (const Step& step : room.steps) {
    if (step.verb == 0) {
      // Above the label limit first, so a label left from before is cleared.
      s.Move(kAside).Move(step.at).Text();
    } else if (step.message > 0) {
      s.Answer(step.verb, step.at);
    } else {
      s.Click(kVerbs[step.verb]).Click(step.at).Text().Click(kAside);
    }
  }
  const HubRun run = RunFolga3(s.Quit());
  ASSERT_EQ(run.ScreenCount(), room.steps.size()) << run.out << run.err;
  for (size_t i = 0; i < room.steps.size(); ++i) {
    const Step& step = room.steps[i];
    const auto screen = run.Screen(i);
    SCOPED_TRACE(testing::Message() << "step " << i << " verb " << step.verb << " at " << step.at.x
                                    << "," << step.at.y << "\n"
                                    << Dump(screen));
    if (step.verb == 0) {
      EXPECT_EQ(Columns(screen, 22, 10, 30), Padded(step.label, 21));
    } else if (step.message > 0) {
      EXPECT_TRUE(ShowsMessage(screen, step.message));
    } else {
      EXPECT_FALSE(ShowsMessage(screen, -step.message));
    }
  }
  EXPECT_FALSE(Exists("juhu.txt"));
}

INSTANTIATE_TEST_SUITE_P(Grounds, RoomTableTest, ::testing::ValuesIn(RoomCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Rooms and their exits ---

// Guards the label limits: the house front keeps a label down to y = 141, the courtyard clears
// it above 151; both keep it over the compass.
TEST_F(Folga3Test, LabelLimitsOfTheHouseFrontAndTheCourtyard) {
  HandOff({});
  Script s;
  s.Move({166, 102}).Move({600, 145}).Text().Move({166, 102}).Move({600, 170}).Text();
  s.Click(kEast).Move({186, 102}).Move({600, 145}).Text().Move({186, 102}).Move({600, 170}).Text();
  const HubRun run = RunFolga3(s.Quit());
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out << run.err;
  EXPECT_EQ(Columns(run.Screen(0), 22, 10, 30), Padded("Gitter", 21));
  EXPECT_EQ(Columns(run.Screen(1), 22, 10, 30), Padded("Gitter", 21));
  EXPECT_EQ(Columns(run.Screen(2), 22, 10, 30), Padded("", 21));
  EXPECT_EQ(Columns(run.Screen(3), 22, 10, 30), Padded("Gitter", 21));
}

// Guards the walk along the grounds and back, and "Plan" from the farthest room: the state
// comes back in "Daten.tmp" with what was changed on the way.
TEST_F(Folga3Test, WalkToTheGardenGateAndLeaveWithTheState) {
  HandOff({{42, 1}, {43, 0}});
  Script s;
  s.Click(kEast)
      .Click(kEast)
      .Click(kEast)
      .Answer(1, {506, 8})
      .Click(kWest)
      .Click(kWest)
      .Click(kWest);
  s.Move({285, 92}).Text().Click(kPlan);
  const HubRun run = RunFolga3(s.Quit());
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 21));
  EXPECT_EQ(Columns(run.Screen(1), 22, 10, 30), Padded("Eimer", 21)) << Dump(run.Screen(1));
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, 41), 1.0f);
  EXPECT_EQ(Slot(back, 42), 1.0f);
}

}  // namespace
