// The installed game: `cmake --install` into a scratch prefix that is then made read-only,
// and the launcher bin/orvane run headless with a script as a player whose data directory is
// a scratch folder. Every run checks that the prefix is exactly as it was installed (a
// listing with sizes, modes and times, directories included, so that a file made and
// removed again shows too; this holds also for root, whom the missing write bits do not
// stop) and that nothing lands in the current directory or the home directory by mistake.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  // The script's `find` answers in order, each without its position: "found TEXT" or
  // "not found TEXT".
  std::vector<std::string> finds;
};

using child::Slurp;

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every entry under `root`: its kind, mode, size and modification time.
std::map<std::string, std::string> Listing(const fs::path& root) {
  std::map<std::string, std::string> entries;
  auto add = [&](const fs::path& p) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) return;
    std::ostringstream line;
    line << std::oct << st.st_mode << std::dec << " " << st.st_size << " " << st.st_mtim.tv_sec
         << "." << st.st_mtim.tv_nsec;
    entries[fs::relative(p, root.parent_path()).string()] = line.str();
  };
  add(root);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    add(it->path());
  }
  return entries;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
  return names;
}

// Adds or takes away the write bits of everything under `root`.
void Writable(const fs::path& root, bool on) {
  const fs::perms w = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  std::vector<fs::path> all{root};
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    all.push_back(it->path());
  }
  // The walk is done before any bit changes, so a directory without write bits is no
  // obstacle; the owner's write bit back is enough to remove the tree.
  for (const fs::path& p : all) {
    fs::permissions(p, on ? fs::perms::owner_write : w,
                    on ? fs::perm_options::add : fs::perm_options::remove, ec);
  }
}

// Runs `argv` with `env` from `cwd`, standard output and error into files of `dir`.
Outcome Execute(const std::vector<std::string>& argv_text, const std::vector<std::string>& env_text,
                const fs::path& cwd, const fs::path& dir, unsigned limit_s = 300) {
  const fs::path out_file = dir / "out.txt";
  const fs::path err_file = dir / "err.txt";
  Outcome run;
  // A run that goes wrong ends after five minutes at the latest.
  run.status = child::Run(argv_text, cwd, out_file, err_file, limit_s, &env_text);
  run.out = Slurp(out_file);
  run.err = Slurp(err_file);
  std::istringstream lines(run.out);
  for (std::string l; std::getline(lines, l);) {
    if (!l.starts_with("found ") && !l.starts_with("not found ")) continue;
    if (l.starts_with("found ")) l = l.substr(0, l.rfind(" at "));
    run.finds.push_back(l);
  }
  return run;
}

// The scripts. Mouse units: x 0..639, y 0..199.
constexpr const char* kToTheMap =
    "idle\n"
    "click 150 188\n"  // the title's start button
    "idle\n"
    "click 100 175\n"  // the menu's first button: the map
    "idle\n"
    "find Gehe zu\n";
constexpr const char* kSave =
    "click 270 187\n"  // "Sichern"
    "wait 2\n"
    "find Spielstand wird gesichert!\n"
    "idle\n";
// "Schloss Velmastein": FOLGA3 shows the house front; "Schaue" and "Nehme" on the bucket
// show two message boxes, "Plan" goes back to the map.
constexpr const char* kJourney =
    "click 202 43\n"
    "idle\n"
    "click 150 186\n"  // "Schaue"
    "idle\n"
    "click 285 92\n"
    "idle\n"
    "click 285 92 right\n"
    "idle\n"
    "click 50 186\n"  // "Nehme"
    "idle\n"
    "click 285 92\n"
    "idle\n"
    "click 285 92 right\n"
    "idle\n"
    "click 380 186\n"  // "Plan"
    "idle\n"
    "find Gehe zu\n";
// The inventory's second page names the water bucket when the game has it.
constexpr const char* kBucketInInventory =
    "click 470 187\n"
    "idle\n"
    "click 352 80\n"
    "idle\n"
    "find Wassereimer\n"
    "click 300 100 right\n"
    "idle\n";
constexpr const char* kLoad =
    "click 150 187\n"  // "Laden"
    "wait 2\n"
    "find Alter Spielstand wird geladen!\n"
    "idle\n";

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/orvane-install-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    root_ = templ;
    prefix_ = root_ / "prefix";
    home_ = root_ / "home";
    cwd_ = root_ / "cwd";
    fs::create_directories(home_);
    fs::create_directories(cwd_);
    const Outcome installed = Execute(
        {ORVANE_CMAKE_COMMAND, "--install", ORVANE_BINARY_DIR, "--prefix", prefix_.string()},
        std::vector<std::string>(environ, environ + Count(environ)), root_, root_);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    Writable(prefix_, false);
    installed_ = Listing(prefix_);
  }

  void TearDown() override {
    if (root_.empty()) return;
    Writable(root_, true);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  static size_t Count(char** env) {
    size_t n = 0;
    while (env && env[n]) ++n;
    return n;
  }

  // The launcher as a player starts it, with this test's home, the data home `data_home`
  // (unset when none) and the test's own environment otherwise (sanitizer options, PATH).
  Outcome Launch(const std::vector<std::string>& args, std::optional<std::string> data_home,
                 bool home = true) {
    std::vector<std::string> argv{(prefix_ / "bin" / "orvane").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return Start(argv, data_home, home);
  }

  // Any program of the install, as the launcher would be started (without HOME unless `home`,
  // on the display `display` when one is given).
  Outcome Start(const std::vector<std::string>& argv, std::optional<std::string> data_home,
                bool home = true, const std::string& display = {}) {
    std::vector<std::string> env;
    for (size_t i = 0; environ[i]; ++i) {
      const std::string e = environ[i];
      const std::string name = e.substr(0, e.find('='));
      if (name == "HOME" || name == "XDG_DATA_HOME" || name == "XDG_PICTURES_DIR" ||
          name == "XDG_CONFIG_HOME" || name == "DISPLAY" || name == "WAYLAND_DISPLAY" ||
          name == "LC_ALL" || name == "LC_MESSAGES" || name == "LANG") {
        continue;
      }
      env.push_back(e);
    }
    env.insert(env.end(), locale_.begin(), locale_.end());
    if (home) env.push_back("HOME=" + home_.string());
    if (data_home) env.push_back("XDG_DATA_HOME=" + *data_home);
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    return Execute(argv, env, cwd_, root_);
  }

  // A headless play with `script` (written beside the prefix).
  Outcome Play(const std::string& script, std::optional<std::string> data_home,
               const std::vector<std::string>& more = {}) {
    const fs::path file = root_ / "script.txt";
    std::ofstream(file) << script << "quit\n";
    std::vector<std::string> args{"--headless", "--date", "1995-06-15", "--script", file.string()};
    args.insert(args.end(), more.begin(), more.end());
    return Launch(args, data_home);
  }

  // What every run leaves alone.
  void ExpectUntouched() {
    EXPECT_EQ(Listing(prefix_), installed_) << "the run wrote into the installed game";
    EXPECT_TRUE(Names(cwd_).empty()) << "the run wrote into the current directory";
  }

  fs::path Game() const { return prefix_ / "lib" / "orvane"; }

  fs::path root_, prefix_, home_, cwd_;
  std::map<std::string, std::string> installed_;
  // The locale's variables of every start ("LANG=de_DE.UTF-8"); none: the game's own German.
  std::vector<std::string> locale_;
};

// The files that assets/ builds, from its sources: a picture per source, a message per text,
// music per score.
std::map<std::string, std::set<std::string>> ExpectedData() {
  const fs::path assets = fs::path(ORVANE_SOURCE_DIR) / "assets";
  std::map<std::string, std::set<std::string>> want;
  for (const auto& e : fs::recursive_directory_iterator(assets / "pictures")) {
    const std::string stem = e.path().stem().string();
    const std::string ext = e.path().extension().string();
    if ((ext == ".svg" || ext == ".png") && (stem.starts_with("Daten") || stem == "danger")) {
      want["DATEN00"].insert(stem + ".kav");
    }
  }
  for (const auto& e : fs::directory_iterator(assets / "messages")) {
    const std::string name = e.path().filename().string();
    if (name.size() == 7 && name.ends_with(".txt") &&
        std::isdigit(static_cast<unsigned char>(name[0]))) {
      want["DATEN02"].insert("Kav" + name.substr(0, 3) + ".msg");
    }
  }
  want["DATEN02"].insert("Abschied.txt");
  for (const auto& e : fs::directory_iterator(assets / "music")) {
    if (e.path().extension() == ".score") want["DATEN01"].insert(e.path().stem().string() + ".dat");
  }
  return want;
}

// Guards what an install holds: the programs where the hub and the part programs look for
// them (and beside the hub the window module and the FM emulators' library, which the programs
// find from their own place), exactly the data the build makes (a file left in the build's game
// directory by a test or a run must not ship), the same bytes as the build's, nothing the game writes, and
// the launcher, the save-game tool, the desktop entry and its icon under the names the entry
// uses.
TEST_F(Installed, HoldsTheGameAndNothingElse) {
  for (const char* program :
       {"ORVANE", "DATEN00/FOLGA3.exe", "DATEN00/FOLGA5.exe", "DATEN00/FOLGA7.exe",
        "DATEN00/FOLGA2.exe", "DATEN00/FOLGA4.exe", "DATEN00/FOLGA6.exe", "DATEN00/FOLGA8.exe"}) {
    EXPECT_EQ(access((Game() / program).c_str(), X_OK), 0) << program;
  }
  EXPECT_EQ(Names(Game()), (std::set<std::string>{"ORVANE", "orvane-window.so", "liborvane-fm.so",
                                                  "DATEN00", "DATEN01", "DATEN02", "lang"}));
  // The editions' folders as the build laid them out, file for file.
  const fs::path built_lang = fs::path(ORVANE_GAME_DIR) / "lang";
  size_t edition_files = 0;
  for (const auto& e : fs::recursive_directory_iterator(built_lang)) {
    if (!e.is_regular_file()) continue;
    const fs::path relative = fs::relative(e.path(), built_lang);
    EXPECT_EQ(Slurp(Game() / "lang" / relative), Slurp(e.path())) << "lang/" << relative;
    ++edition_files;
  }
  for (const auto& e : fs::recursive_directory_iterator(Game() / "lang")) {
    if (e.is_regular_file()) --edition_files;
  }
  EXPECT_EQ(edition_files, 0u) << "lang/ holds files the build did not make";
  for (const auto& [folder, files] : ExpectedData()) {
    std::set<std::string> want = files;
    if (folder == "DATEN00") {
      want.insert({"FOLGA3.exe", "FOLGA5.exe", "FOLGA7.exe", "FOLGA2.exe", "FOLGA4.exe",
                   "FOLGA6.exe", "FOLGA8.exe"});
    }
    EXPECT_EQ(Names(Game() / folder), want) << folder;
    for (const std::string& f : files) {
      EXPECT_EQ(Slurp(Game() / folder / f), Slurp(fs::path(ORVANE_GAME_DIR) / folder / f))
          << folder << "/" << f << " differs from the build's";
    }
  }
  for (const auto& [path, what] : installed_) {
    const std::string name = Lower(fs::path(path).filename().string());
    EXPECT_TRUE(name != "score.dat" && name != "daten.tmp" && name != "juhu.txt" &&
                name != "score.tmp")
        << path;
  }
  EXPECT_EQ(Names(prefix_), (std::set<std::string>{"bin", "lib", "share"}));
  EXPECT_EQ(Names(prefix_ / "bin"), (std::set<std::string>{"orvane", "orvane-save"}));
  for (const char* tool : {"bin/orvane", "bin/orvane-save"}) {
    EXPECT_EQ(access((prefix_ / tool).c_str(), X_OK), 0) << tool;
  }
  const std::string entry = Slurp(prefix_ / "share/applications/orvane.desktop");
  EXPECT_NE(entry.find("\nExec=orvane\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=orvane\n"), std::string::npos) << entry;
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/icons/hicolor/scalable/apps/orvane.svg"));
}

// Guards the launcher's own answers: its version (the same as the installed program's own,
// both the project's), and its usage with the host's options after it (not the host's usage
// line with the installed program's path); none makes the data directory.
TEST_F(Installed, LauncherVersionAndHelp) {
  const fs::path data = root_ / "data";
  const Outcome version = Launch({"--version"}, data.string());
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("orvane ") + ORVANE_VERSION + "\n");
  const Outcome program = Start({(Game() / "ORVANE").string(), "--version"}, data.string());
  EXPECT_EQ(program.status, 0) << program.err;
  EXPECT_EQ(program.out, version.out);

  const Outcome help = Launch({"--help"}, data.string());
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_TRUE(help.out.starts_with("usage: orvane ")) << help.out;
  EXPECT_NE(help.out.find((data / "orvane").string()), std::string::npos)
      << "names the data directory\n"
      << help.out;
  for (const char* option :
       {"--headless", "--script", "--write-dir", "--volume", "--mute", "--fullscreen", "--lang",
        "--realm classic"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
  }
  EXPECT_EQ(help.out.find(Game().string()), std::string::npos) << help.out;
  EXPECT_FALSE(fs::exists(data));
  ExpectUntouched();
}

// Guards the data directory's place: $XDG_DATA_HOME/orvane, made on the first start, also
// when the path holds blanks, quotes and a dollar sign (it never passes through a shell);
// ~/.local/share/orvane when XDG_DATA_HOME is unset, empty or not absolute (the XDG rule).
TEST_F(Installed, SavesInTheDataDirectory) {
  const struct {
    const char* name;
    std::optional<std::string> data_home;  // under the scratch folder when absolute
    const char* saved_in;                  // relative to the scratch folder
  } cases[] = {
      {"set", "/data home/it's \"$HOME\" `x`", "data home/it's \"$HOME\" `x`/orvane"},
      {"unset", std::nullopt, "home/.local/share/orvane"},
      {"empty", "", "home/.local/share/orvane"},
      {"relative", "relative/data", "home/.local/share/orvane"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> data_home = c.data_home;
    if (data_home && data_home->starts_with("/")) *data_home = root_.string() + *data_home;
    const Outcome run = Play(std::string(kToTheMap) + kSave, data_home);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.finds,
              (std::vector<std::string>{"found Gehe zu", "found Spielstand wird gesichert!"}));
    const fs::path data = root_ / c.saved_in;
    EXPECT_EQ(Names(data), std::set<std::string>{"Score.dat"}) << data;
    EXPECT_EQ(Slurp(data / "Score.dat").size(), 188u);
    ExpectUntouched();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  // The home held the data directory and nothing else.
  EXPECT_EQ(Names(home_), std::set<std::string>{".local"});
}

// Guards the launcher's refusals, as a start from the desktop without a display meets them:
// no place for the saved games (no HOME, and no absolute XDG_DATA_HOME) and a file where the
// data directory should be are told on standard error and end the start at once, making
// nothing (a box is only for a run with a display: host_start_problem_test).
TEST_F(Installed, LauncherRefusesWithoutAPlaceForTheSaves) {
  const fs::path file = root_ / "a-file";
  std::ofstream(file) << "not a folder";
  const struct {
    const char* name;
    std::optional<std::string> data_home;
    bool home;
    int status;
    std::string says;
  } cases[] = {
      {"no HOME", std::nullopt, false, 1, "neither XDG_DATA_HOME nor HOME is set"},
      {"no HOME, a relative data home", "data", false, 1, "neither XDG_DATA_HOME nor HOME is set"},
      {"the data home a file", file.string(), true, 2,
       "cannot make the directory " + (file / "orvane").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool headless : {false, true}) {
      const Outcome run = Launch(headless ? std::vector<std::string>{"--headless"}
                                          : std::vector<std::string>{},
                                 c.data_home, c.home);
      EXPECT_EQ(run.status, c.status) << run.err;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
      EXPECT_TRUE(run.out.empty()) << run.out;
    }
    ExpectUntouched();
    EXPECT_TRUE(Names(home_).empty());
    EXPECT_EQ(Slurp(file), "not a folder");
  }
}

// A display that no one shows: an X server's socket (in the abstract namespace, where the X
// library looks first) that takes each connection and closes it at once, so that a program
// reaching for the display learns at once that it cannot show anything there. It counts the
// connections, which is all a test needs to know whether a message box was asked for.
class FakeDisplay {
 public:
  FakeDisplay() {
    for (int n = 4000 + getpid() % 1000; n < 6000 && fd_ < 0; n += 1000) {
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
      std::memcpy(addr.sun_path + 1, name.data(), name.size());
      const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (bind(fd, reinterpret_cast<sockaddr*>(&addr), size) == 0 && listen(fd, 8) == 0) {
        fd_ = fd;
        name_ = ":" + std::to_string(n);
      } else {
        close(fd);
      }
    }
    if (fd_ >= 0) taker_ = std::thread([this] { Take(); });
  }
  ~FakeDisplay() {
    stop_ = true;
    if (taker_.joinable()) taker_.join();
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }
  int connections() const { return connections_; }

 private:
  void Take() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c >= 0) {
        ++connections_;
        close(c);
      }
    }
  }
  int fd_ = -1;
  std::string name_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread taker_;
};

// Guards a refused start from the desktop: the launcher's refusals and the game's own (the
// game already running on the data directory) reach for the display to show their message
// box, and a headless or scripted start never does, though a display is there.
TEST_F(Installed, RefusedDesktopStartAsksForABox) {
  const fs::path file = root_ / "a-file";
  std::ofstream(file) << "not a folder";
  const fs::path data_home = root_ / "data";
  fs::create_directories(data_home / "orvane");
  const int lock = open((data_home / "orvane").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  const fs::path script = root_ / "script.txt";
  std::ofstream(script) << "quit\n";
  const struct {
    const char* name;
    std::optional<std::string> data_home;
    bool home;
    bool running;
  } cases[] = {
      {"no HOME", std::nullopt, false, false},
      {"the data home a file", file.string(), true, false},
      {"already running", data_home.string(), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.running) {
      ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    }
    const std::vector<std::vector<std::string>> starts = {
        {}, {"--headless"}, {"--script", script.string()}};
    for (const std::vector<std::string>& args : starts) {
      SCOPED_TRACE(args.empty() ? "from the desktop" : args[0]);
      FakeDisplay display;
      if (!display.ok()) GTEST_SKIP() << "no socket for a display";
      std::vector<std::string> argv{(prefix_ / "bin" / "orvane").string()};
      argv.insert(argv.end(), args.begin(), args.end());
      const Outcome run = Start(argv, c.data_home, c.home, display.name());
      EXPECT_NE(run.status, 0) << run.err;
      EXPECT_FALSE(run.err.empty());
      if (args.empty()) {
        EXPECT_GE(display.connections(), 1) << "no box asked for";
      } else {
        EXPECT_EQ(display.connections(), 0) << "a box would wait for a click";
      }
    }
    if (c.running) flock(lock, LOCK_UN);
  }
  close(lock);
  ExpectUntouched();
}

// What the programs made and removed in a directory while a run went on.
class DirectoryWatch {
 public:
  explicit DirectoryWatch(const fs::path& dir) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE);
  }
  ~DirectoryWatch() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Each name (in lower case) with how often it was made.
  std::map<std::string, int> Made() {
    std::map<std::string, int> made;
    alignas(inotify_event) char buf[65536];
    for (;;) {
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        if ((e->mask & (IN_CREATE | IN_MOVED_TO)) && e->len > 0) ++made[Lower(e->name)];
        at += ssize_t(sizeof(inotify_event) + e->len);
      }
    }
    return made;
  }

 private:
  int fd_ = -1;
};

// Guards a whole session from the installed tree: a journey to "Schloss Velmastein" and back
// (the hub and FOLGA3 hand the game over through "Daten.tmp", FOLGA3's message boxes go
// through "juhu.txt", all in the data directory), "Sichern"; then a new start that has no
// bucket until "Laden" brings the saved game back.
TEST_F(Installed, JourneySaveAndLoad) {
  const fs::path data_home = root_ / "data";
  const fs::path data = data_home / "orvane";
  fs::create_directories(data);
  DirectoryWatch watch(data);
  ASSERT_TRUE(watch.ok()) << std::strerror(errno);

  const Outcome first = Play(std::string(kToTheMap) + kJourney + kSave, data_home.string());
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.finds, (std::vector<std::string>{"found Gehe zu", "found Gehe zu",
                                                   "found Spielstand wird gesichert!"}))
      << first.out;
  const std::map<std::string, int> made = watch.Made();
  // The hub's hand-off and FOLGA3's own on the way back; two message boxes.
  EXPECT_GE(made.count("daten.tmp") ? made.at("daten.tmp") : 0, 2) << "Daten.tmp";
  EXPECT_GE(made.count("juhu.txt") ? made.at("juhu.txt") : 0, 2) << "juhu.txt";
  EXPECT_EQ(Names(data), (std::set<std::string>{"Autosave.dat", "Score.dat"}));
  const std::string saved = Slurp(data / "Score.dat");
  ASSERT_EQ(saved.size(), 188u);
  float bucket = 0;
  std::memcpy(&bucket, saved.data() + 4 * (31 - 1), 4);
  EXPECT_EQ(bucket, 1.0f) << "slot 31: the bucket FOLGA3 handed back";
  ExpectUntouched();

  const Outcome second = Play(
      std::string(kToTheMap) + kBucketInInventory + kLoad + kBucketInInventory, data_home.string());
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.finds,
            (std::vector<std::string>{"found Gehe zu", "not found Wassereimer",
                                      "found Alter Spielstand wird geladen!", "found Wassereimer"}))
      << second.out;
  EXPECT_EQ(Slurp(data / "Score.dat"), saved);
  EXPECT_EQ(Names(data), (std::set<std::string>{"Autosave.dat", "Score.dat"}));
  ExpectUntouched();
}

// Guards a part program started on its own from the installed tree: it finds the game
// directory as the one above its own folder (its message comes from DATEN02 there, which it
// could not open elsewhere) and writes its hand-off into the write directory it is given.
TEST_F(Installed, PartProgramAlone) {
  const fs::path data = root_ / "data";
  fs::create_directories(data);
  std::ofstream(data / "Daten.tmp", std::ios::binary) << std::string(188, '\0');
  const fs::path script = root_ / "script.txt";
  std::ofstream(script) << "idle\n"
                           "click 150 186\n"  // "Schaue" on the bucket
                           "idle\n"
                           "click 285 92\n"
                           "idle\n"
                           "text\n"
                           "click 285 92 right\n"
                           "idle\n"
                           "click 380 186\n"  // "Plan"
                           "idle\n"
                           "quit\n";
  const Outcome run = Start({(Game() / "DATEN00" / "FOLGA3.exe").string(), "--headless",
                             "--write-dir", data.string(), "--script", script.string()},
                            std::nullopt);
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream message(fs::path(ORVANE_SOURCE_DIR) / "assets" / "messages" / "002.txt");
  std::string line;
  while (std::getline(message, line) && line.find_first_not_of(" \r") == std::string::npos) {
  }
  line = line.substr(line.find_first_not_of(' '));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  ASSERT_FALSE(line.empty());
  EXPECT_NE(run.out.find(line), std::string::npos) << "message 002 in its box\n" << run.out;
  // The hand-off, and its copy in the automatic save slot.
  EXPECT_EQ(Names(data), (std::set<std::string>{"Autosave.dat", "Daten.tmp"}));
  EXPECT_EQ(Slurp(data / "Daten.tmp").size(), 188u) << "FOLGA3's hand-off at its Plan";
  ExpectUntouched();
}

// Guards the realm of the installed game: the launcher starts the full realm, where the
// "Druidenstein" is FOLGA2's first room (its verb bar) and "Plan" comes back to the map; with
// the player's --realm classic it is the danger picture, which the right button closes.
TEST_F(Installed, LauncherStartsTheFullRealm) {
  const fs::path data_home = root_ / "data";
  const Outcome full = Play(std::string(kToTheMap) +
                                "click 135 125\nidle\nfind Benutze\n"
                                "click 380 186\nidle\nfind Gehe zu\n",
                            data_home.string());
  ASSERT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.finds, (std::vector<std::string>{"found Gehe zu", "found Benutze",
                                                  "found Gehe zu"}))
      << full.out;

  const Outcome classic = Play(std::string(kToTheMap) +
                                   "click 135 125\nidle\nfind Benutze\n"
                                   "click 300 100 right\nidle\nfind Gehe zu\n",
                               data_home.string(), {"--realm", "classic"});
  ASSERT_EQ(classic.status, 0) << classic.err;
  EXPECT_EQ(classic.finds, (std::vector<std::string>{"found Gehe zu", "not found Benutze",
                                                     "found Gehe zu"}))
      << classic.out;
  ExpectUntouched();
}

// Guards the English edition of the installed game: the launcher passes --lang on, the
// edition's folder was installed and lies over the German data, and a save game of the
// German edition loads in the English one (the same file in the same data directory).
TEST_F(Installed, EnglishEditionLoadsTheGermanSave) {
  const fs::path data_home = root_ / "data";
  const Outcome german = Play(std::string(kToTheMap) + kJourney + kSave, data_home.string());
  ASSERT_EQ(german.status, 0) << german.err;
  const std::string saved = Slurp(data_home / "orvane" / "Score.dat");
  ASSERT_EQ(saved.size(), 188u);

  const Outcome english = Play(
      "idle\nclick 150 188\nidle\nclick 100 175\nidle\nfind Go to\n"
      "click 150 187\nwait 2\nfind Loading the saved game!\nidle\n"
      "click 470 187\nidle\nclick 352 80\nidle\nfind Bucket\nfind Wassereimer\n",
      data_home.string(), {"--lang", "en"});
  ASSERT_EQ(english.status, 0) << english.err;
  EXPECT_EQ(english.finds,
            (std::vector<std::string>{"found Go to", "found Loading the saved game!",
                                      "found Bucket", "not found Wassereimer"}))
      << english.out;
  EXPECT_EQ(Slurp(data_home / "orvane" / "Score.dat"), saved);
  ExpectUntouched();
}

// Guards the edition the installed launcher starts: the locale's (LC_ALL before LC_MESSAGES
// before LANG), German for a German one, English for another, and the player's --lang over it.
TEST_F(Installed, LauncherTakesTheEditionFromTheLocale) {
  const fs::path data_home = root_ / "data";
  const std::string map = "idle\nclick 150 188\nidle\nclick 100 175\nidle\nfind Go to\nfind Gehe zu\n";
  const std::vector<std::string> english{"found Go to", "not found Gehe zu"};
  const std::vector<std::string> german{"not found Go to", "found Gehe zu"};
  const struct {
    std::vector<std::string> locale;
    std::vector<std::string> more;
    const std::vector<std::string>& finds;
  } cases[] = {
      {{}, {}, german},
      {{"LANG=en_GB.UTF-8"}, {}, english},
      {{"LANG=de_AT.UTF-8"}, {}, german},
      {{"LC_ALL=C", "LANG=de_DE.UTF-8"}, {}, english},
      {{"LC_MESSAGES=de_DE.UTF-8", "LANG=fr_FR.UTF-8"}, {}, german},
      {{"LANG=en_GB.UTF-8"}, {"--lang", "de"}, german},
      {{"LANG=de_DE.UTF-8"}, {"--lang", "en"}, english},
  };
  for (const auto& c : cases) {
    locale_ = c.locale;
    const Outcome run = Play(map, data_home.string(), c.more);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.finds, c.finds) << (c.locale.empty() ? "no locale" : c.locale[0]) << "\n"
                                  << run.out;
  }
  ExpectUntouched();
}

}  // namespace
