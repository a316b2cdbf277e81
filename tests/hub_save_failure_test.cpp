// Save and load that cannot be done: "Score.dat" a directory, a write directory that cannot
// be written, a full disk, a save game that cannot be read. The hub says so on the map's
// message line, in the way of its own save message, keeps the old "Score.dat", leaves no
// "Score.tmp" and goes on at the map. A write-protected save game loads. A journey whose
// hand-off ("Daten.tmp") cannot be written is told the same way, and the player stays: on the
// map, or in the part program's room at "Plan".
#include <sys/mount.h>
#include <sys/wait.h>

#include <cstdio>

#include <string>

#include "hub_scenario.h"

namespace {

using namespace hub_test;

constexpr const char* kToCastle = "click 202 43\n";  // the map's "Schloss Velmastein"
constexpr const char* kPlan = "click 380 186\n";     // a part program's "Plan"

// The message line for the next 14 s, looked at every quarter second: a message is typed in
// about 1.5 s, stands 1 s and is wiped in 1.6 s; a failure shows two more after the first.
std::string Watch(const std::vector<std::string>& texts) {
  std::string s;
  for (int i = 0; i < 56; ++i) {
    s += "wait 0.25\n";
    for (const std::string& t : texts) s += "find " + t + "\n";
  }
  return s + "wait 3\nidle\n";
}

bool Seen(const scenario::ProgramRun& run, const std::string& text) {
  for (const std::string& l : run.lines) {
    if (l.rfind("found " + text + " at", 0) == 0) return true;
  }
  return false;
}

// After the failure the game goes on at the map: the inventory opens and closes again.
constexpr const char* kGoesOn =
    "click 470 187\nidle\nclick 165 56\nidle\nfind Landkarte\nclick 300 100 right\nidle\nfind Sichern\nquit\n";

// Where a write fails: a folder that cannot be written, a full disk.
enum class Where { kReadOnlyFolder, kFullDisk };
struct Failure {
  const char* name;
  const char* reason;
  Where where;
  friend void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
};

// The inventory opened on the old save game's crystal, and closed again.
constexpr const char* kCrystalInInventory =
    "click 470 187\nidle\nclick 165 80\nidle\nfind Kristall\nclick 300 100 right\nidle\n";

class SaveFailureTest : public ProgramScenario {
 protected:
  // The game directory itself is write-protected: one of the test's own.
  void SetUp() override {
    ProgramScenario::SetUp();
    CopyGame();
  }
  // A run of the hub (or of `program` of the game directory) with the game's writes in
  // `write_dir` (empty: the game directory), and as a user other than root when asked: root
  // may write into any folder.
  scenario::ProgramRun RunAs(const std::string& script, bool as_other_user,
                         const fs::path& write_dir = {}, const std::string& program = "ORVANE") {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    const fs::path out_file = root_ / "out.txt", err_file = root_ / "err.txt";
    std::vector<std::string> argv = {(game_ / program).string(), "--headless", "--script",
                                     script_file.string(), "--shot-dir", shots_.string()};
    if (!write_dir.empty()) argv.insert(argv.end(), {"--write-dir", write_dir.string()});
    const pid_t pid = fork();
    if (pid == 0) {
      if (!std::freopen(out_file.c_str(), "w", stdout) ||
          !std::freopen(err_file.c_str(), "w", stderr) || chdir(root_.c_str()) != 0) {
        _exit(126);
      }
      if (as_other_user && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        _exit(126);
      }
      alarm(120);
      std::vector<char*> args;
      for (std::string& arg : argv) args.push_back(arg.data());
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return scenario::Collect(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                             out_file, err_file);
  }
  // Whether the user the runs take can reach the game and run it (root: whether "nobody"
  // can, through every folder above the scratch directory).
  bool OtherUserCanPlay() {
    if (geteuid() != 0) return true;
    const pid_t pid = fork();
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
      _exit(access((game_ / "ORVANE").c_str(), X_OK) == 0 &&
                    access(root_.c_str(), R_OK | X_OK) == 0
                ? 0
                : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // The game directory (also the write directory) no longer writable.
  void WriteProtectFolder() {
    fs::permissions(game_, fs::perms::owner_write | fs::perms::group_write |
                               fs::perms::others_write,
                    fs::perm_options::remove);
  }
  // A small file system of its own, filled up: false where none can be mounted here.
  bool FullDisk(const fs::path& dir, const std::string& keep_name, const std::string& keep) {
    fs::create_directories(dir);
    if (mount("orvane-full", dir.c_str(), "tmpfs", 0, "size=16k") != 0) return false;
    mounted_ = dir;
    std::ofstream(dir / keep_name, std::ios::binary) << keep;
    std::FILE* filler = std::fopen((dir / "filler").c_str(), "wb");
    if (!filler) return false;
    std::setvbuf(filler, nullptr, _IONBF, 0);
    while (std::fputc('x', filler) != EOF) {
    }
    std::fclose(filler);
    return true;
  }
  // The game's writes where they fail as `where` says, holding `score` as "Score.dat": a
  // small disk of their own, filled up, or the game directory write-protected for the other
  // user who plays. `*skip` says why where this machine cannot make it.
  fs::path Failing(Where where, const std::string& score, std::string* skip) {
    if (where == Where::kFullDisk) {
      const fs::path writes = root_ / "full";
      if (!FullDisk(writes, "Score.dat", score)) *skip = "no small file system to fill here";
      return writes;
    }
    Put("Score.dat", score);
    if (!OtherUserCanPlay()) {
      *skip = "no other user can reach the scratch directory";
    } else {
      WriteProtectFolder();
    }
    return game_;
  }
  // The hub with `script` on the writes that Failing made.
  scenario::ProgramRun RunFailing(Where where, const fs::path& writes, const std::string& script) {
    return RunAs(script, where == Where::kReadOnlyFolder,
                 where == Where::kFullDisk ? writes : fs::path());
  }
  void TearDown() override {
    if (!mounted_.empty()) umount(mounted_.c_str());
    fs::permissions(game_, fs::perms::owner_all, fs::perm_options::add);
    for (const char* name : {"Score.dat", "Daten.new"}) {
      if (fs::is_directory(game_ / name)) fs::remove_all(game_ / name);
    }
    ProgramScenario::TearDown();
  }
  fs::path mounted_;
};

// Guards a save onto a "Score.dat" that is a directory: refused, told, nothing lost.
TEST_F(SaveFailureTest, SaveOntoADirectoryIsToldAndTheGameGoesOn) {
  fs::create_directory(game_ / "Score.dat");
  Put("Score.dat/keep", "kept");
  Put("Daten.tmp", Record({{slot::kAxe, 1}}));
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + kSave +
          Watch({"Spielstand nicht gesichert!", "Zugriff verweigert"}) + kGoesOn);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Seen(run, "Spielstand nicht gesichert!")) << run.out;
  EXPECT_TRUE(Seen(run, "Zugriff verweigert")) << run.out;
  EXPECT_TRUE(Seen(run, "Landkarte")) << run.out;
  EXPECT_TRUE(Seen(run, "Sichern")) << run.out;
  EXPECT_EQ(File("Score.dat/keep"), "kept");
  EXPECT_FALSE(Exists("Score.tmp"));
}

// Guards a save into a folder that cannot be written and onto a full disk: the old save game
// stays byte for byte, no "Score.tmp" is left, the reason is told, and the game goes on (the
// old save game still loads in the same run).
class SaveFailureCaseTest : public SaveFailureTest,
                            public ::testing::WithParamInterface<Failure> {};

TEST_P(SaveFailureCaseTest, OldSaveGameStaysAndTheGameGoesOn) {
  const Failure c = GetParam();
  std::string old = Record({{slot::kCrystal, 1}});
  for (int i = 0; i < 112; ++i) old.push_back(char(i));  // 300 bytes: the tail is copied too
  std::string skip;
  const fs::path writes = Failing(c.where, old, &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const scenario::ProgramRun run = RunFailing(
      c.where, writes,
      std::string(kToMap) + kSave + Watch({"Spielstand nicht gesichert!", c.reason}) + kLoad +
          "wait 1.9\nfind Alter Spielstand wird geladen!\nwait 5\nidle\n" +
          kCrystalInInventory + "find Sichern\nquit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Seen(run, "Spielstand nicht gesichert!")) << run.out << run.err;
  EXPECT_TRUE(Seen(run, c.reason)) << run.out;
  EXPECT_TRUE(Seen(run, "Alter Spielstand wird geladen!")) << run.out;
  EXPECT_TRUE(Seen(run, "Kristall")) << run.out;  // the old save game's crystal
  EXPECT_TRUE(Seen(run, "Sichern")) << run.out;
  EXPECT_EQ(Slurp(writes / "Score.dat"), old);
  EXPECT_FALSE(fs::exists(writes / "Score.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureCaseTest,
    ::testing::Values(Failure{"ReadOnlyFolder", "Zugriff verweigert", Where::kReadOnlyFolder},
                      Failure{"FullDisk", "Datentraeger voll", Where::kFullDisk}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards a load that cannot be read: told, the game state as it was, the game goes on.
TEST_F(SaveFailureTest, LoadOfADirectoryIsToldAndTheGameGoesOn) {
  fs::create_directory(game_ / "Score.dat");
  Put("Daten.tmp", Record({{slot::kBucket, 1}}));
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + kLoad +
          Watch({"Spielstand nicht geladen!", "Zugriff verweigert", "Kein Spielstand"}) +
          "click 470 187\nidle\nclick 350 80\nidle\nfind Wassereimer\nclick 300 100 right\n" +
          "idle\nfind Sichern\nquit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Seen(run, "Spielstand nicht geladen!")) << run.out;
  EXPECT_TRUE(Seen(run, "Zugriff verweigert")) << run.out;
  EXPECT_FALSE(Seen(run, "Kein Spielstand")) << run.out;
  EXPECT_TRUE(Seen(run, "Wassereimer")) << run.out;
  EXPECT_TRUE(Seen(run, "Sichern")) << run.out;
}

// Guards a write-protected save game: it loads (it is only read), and a save onto it is
// refused and told, the file unchanged.
TEST_F(SaveFailureTest, WriteProtectedSaveGameLoads) {
  const std::string old = Record({{slot::kCrystal, 1}, {slot::kMusicAvailable, 0}});
  Put("Score.dat", old);
  fs::permissions(game_ / "Score.dat", fs::perms::owner_read | fs::perms::group_read |
                                           fs::perms::others_read);
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + kLoad + Watch({"Alter Spielstand wird geladen!",
                                              "Spielstand nicht geladen!"}) +
          kCrystalInInventory + kSave +
          Watch({"Spielstand nicht gesichert!", "Zugriff verweigert"}) +
          "quit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Seen(run, "Alter Spielstand wird geladen!")) << run.out;
  EXPECT_FALSE(Seen(run, "Spielstand nicht geladen!")) << run.out;
  EXPECT_TRUE(Seen(run, "Kristall")) << run.out;
  EXPECT_TRUE(Seen(run, "Spielstand nicht gesichert!")) << run.out;
  EXPECT_TRUE(Seen(run, "Zugriff verweigert")) << run.out;
  EXPECT_EQ(File("Score.dat"), old);
  EXPECT_FALSE(Exists("Score.tmp"));
}

// Guards a journey that cannot write its hand-off, from a write directory that cannot be
// written and from a full disk: the click on the castle is told on the map's line ("Reise
// nicht moeglich!", then the reason) instead of ending the game, and the player stays on the
// map with the game as it was (the save game loaded before it, its crystal in the inventory);
// nothing is left behind.
class TravelFailureCaseTest : public SaveFailureTest,
                              public ::testing::WithParamInterface<Failure> {};

TEST_P(TravelFailureCaseTest, ToldOnTheMapAndTheGameGoesOn) {
  const Failure c = GetParam();
  const std::string old = Record({{slot::kCrystal, 1}});
  std::string skip;
  const fs::path writes = Failing(c.where, old, &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const scenario::ProgramRun run = RunFailing(
      c.where, writes,
      std::string(kToMap) + kLoad + kSettle + kToCastle +
          Watch({"Reise nicht moeglich!", c.reason, "Weiter mit beliebiger Taste"}) +
          kCrystalInInventory + "find Gehe zu\nfind Sichern\nquit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Seen(run, "Reise nicht moeglich!")) << run.out << run.err;
  EXPECT_TRUE(Seen(run, c.reason)) << run.out;
  EXPECT_FALSE(Seen(run, "Weiter mit beliebiger Taste")) << run.out;
  EXPECT_TRUE(Seen(run, "Kristall")) << run.out;  // the game as it was
  EXPECT_TRUE(Seen(run, "Gehe zu")) << run.out;
  EXPECT_TRUE(Seen(run, "Sichern")) << run.out;
  EXPECT_EQ(Slurp(writes / "Score.dat"), old);
  for (const char* left : {"Daten.tmp", "Daten.new"}) EXPECT_FALSE(fs::exists(writes / left));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TravelFailureCaseTest,
    ::testing::Values(Failure{"ReadOnlyFolder", "Zugriff verweigert", Where::kReadOnlyFolder},
                      Failure{"FullDisk", "Datentraeger voll", Where::kFullDisk}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards "Plan" in a part program that cannot write its hand-off (its new "Daten.tmp" is
// made as "Daten.new" first, and a folder of that name is in the way): told on the label line
// ("Rueckkehr unmoeglich!", then the reason) instead of ending with the runtime's error; the
// player stays in the room with the play so far (the axe in the inventory) and can go on.
TEST_F(SaveFailureTest, PlanThatCannotHandBackStaysInTheRoom) {
  Put("Daten.tmp", Record({{slot::kAxe, 1}, {slot::kMusicAvailable, 0}}));
  fs::create_directory(game_ / "Daten.new");
  const scenario::ProgramRun run = RunAs(
      std::string("idle\n") + kPlan +
          Watch({"Rueckkehr unmoeglich!", "Zugriff verweigert", "Weiter mit beliebiger Taste"}) +
          "find Plan\nclick 470 186\nidle\nclick 228 80\nidle\nfind Axt\nclick 300 100 right\n" +
          "idle\nfind Nehme\nquit\n",
      false, {}, "DATEN00/FOLGA3.exe");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Seen(run, "Rueckkehr unmoeglich!")) << run.out << run.err;
  EXPECT_TRUE(Seen(run, "Zugriff verweigert")) << run.out;
  EXPECT_FALSE(Seen(run, "Weiter mit beliebiger Taste")) << run.out;
  EXPECT_TRUE(Seen(run, "Plan")) << run.out;
  EXPECT_TRUE(Seen(run, "Axt")) << run.out;  // the inventory of the play so far
  EXPECT_TRUE(Seen(run, "Nehme")) << run.out;
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_TRUE(fs::is_directory(game_ / "Daten.new"));
}

}  // namespace
