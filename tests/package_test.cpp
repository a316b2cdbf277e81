// The Debian package: `cpack -G DEB` from this build into a scratch folder, then its control
// fields, its files, lintian's verdict, and the game played from the package's own files
// (dpkg -x into a scratch root, the packaged launcher started from there). On CI, as root,
// also on a fresh Debian root: installed with apt, played from /usr/games and purged again.
//
// The package is made from the release build; a sanitized build makes none (its programs
// would depend on the sanitizer runtimes), so there the tests are skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/window_identity.h"
#include "tests/support/child.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

using child::Slurp;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Runs `argv` (found on PATH) from `cwd` with `env` (this process's when empty), its output
// and errors into files of `scratch`; a run that hangs ends after `limit_s`.
Outcome Execute(const std::vector<std::string>& argv_text, const fs::path& cwd,
            const fs::path& scratch, const std::vector<std::string>& env_text = {},
            unsigned limit_s = 300) {
  const fs::path out_file = scratch / "run-out.txt";
  const fs::path err_file = scratch / "run-err.txt";
  std::vector<char*> argv;
  for (const std::string& a : argv_text) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env_text) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen(out_file.c_str(), "w", stdout) ||
        !std::freopen(err_file.c_str(), "w", stderr) || chdir(cwd.c_str()) != 0) {
      _exit(126);
    }
    alarm(limit_s);
    if (!env_text.empty()) environ = envp.data();
    execvp(argv[0], argv.data());
    _exit(127);
  }
  Outcome run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = Slurp(out_file);
  run.err = Slurp(err_file);
  return run;
}

// Every file and directory under `root` (relative, directories with a trailing slash) with
// its mode, size and modification time.
std::map<std::string, std::string> Listing(const fs::path& root) {
  std::map<std::string, std::string> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    struct stat st {};
    if (lstat(it->path().c_str(), &st) != 0) continue;
    std::string name = fs::relative(it->path(), root).string();
    if (S_ISDIR(st.st_mode)) name += "/";
    std::ostringstream line;
    line << std::oct << st.st_mode << std::dec << " " << st.st_size << " " << st.st_mtim.tv_sec
         << "." << st.st_mtim.tv_nsec;
    entries[name] = line.str();
  }
  return entries;
}

std::set<std::string> Files(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& [name, what] : Listing(root)) {
    if (!name.ends_with("/")) files.insert(name);
  }
  return files;
}

bool IsElf(const fs::path& file) { return Slurp(file).starts_with("\x7f" "ELF"); }

// The fields of a control file ("Name: value", continuation lines joined with newlines).
std::map<std::string, std::string> Fields(const std::string& control) {
  std::map<std::string, std::string> fields;
  std::string last;
  for (const std::string& l : Lines(control)) {
    if (l.starts_with(" ") && !last.empty()) {
      fields[last] += "\n" + l;
    } else if (const size_t colon = l.find(':'); colon != std::string::npos) {
      last = l.substr(0, colon);
      fields[last] = l.substr(l.find_first_not_of(' ', colon + 1));
    }
  }
  return fields;
}

// The package names of a Depends field, without versions or alternatives.
std::set<std::string> DependsNames(const std::string& depends) {
  std::set<std::string> names;
  std::istringstream in(depends);
  for (std::string item; std::getline(in, item, ',');) {
    item = item.substr(item.find_first_not_of(" \n"));
    names.insert(item.substr(0, item.find_first_of(" (|")));
  }
  return names;
}

// A journey as a player makes it: the title, the map, "Schloss Velmastein" (FOLGA3 shows the
// house front), "Plan" back to the map and "Sichern". Mouse units: x 0..639, y 0..199.
constexpr const char* kJourneyAndSave =
    "idle\n"
    "click 150 188\n"  // the title's start button
    "idle\n"
    "click 100 175\n"  // the menu's first button: the map
    "idle\n"
    "find Gehe zu\n"
    "click 202 43\n"  // "Schloss Velmastein"
    "idle\n"
    "click 380 186\n"  // "Plan"
    "idle\n"
    "find Gehe zu\n"
    "click 270 187\n"  // "Sichern"
    "wait 2\n"
    "find Spielstand wird gesichert!\n"
    "idle\n"
    "quit\n";

class Package : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ORVANE_SANITIZED) GTEST_SKIP() << "the package is made from the release build";
    char templ[] = "/tmp/orvane-package-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    scratch_ = templ;
  }

  void TearDown() override {
    std::error_code ec;
    if (!scratch_.empty()) fs::remove_all(scratch_, ec);
  }

  // The package of this build, its file in `deb_`: the one that the CTest fixture
  // Package.Make made before the package tests (cpack -G DEB into ORVANE_PACKAGE_DIR), only
  // read here. A test run by hand without it makes it itself.
  void Make() {
    const Outcome arch = Execute({"dpkg", "--print-architecture"}, scratch_, scratch_);
    ASSERT_EQ(arch.status, 0) << arch.err;
    arch_ = arch.out.substr(0, arch.out.find('\n'));
    const fs::path out = ORVANE_PACKAGE_DIR;
    deb_ = out / ("orvane_" + std::string(ORVANE_VERSION) + "_" + arch_ + ".deb");
    if (fs::is_regular_file(deb_)) return;
    const Outcome made =
        Execute({ORVANE_CPACK_COMMAND, "-G", "DEB", "-B", out.string()}, ORVANE_BINARY_DIR, scratch_);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    ASSERT_TRUE(fs::is_regular_file(deb_)) << "no " << deb_ << "\n" << made.out;
  }

  // The package's files, unpacked as dpkg would put them under `root`.
  fs::path Unpack(const std::string& name = "root") {
    const fs::path root = scratch_ / name;
    const Outcome x = Execute({"dpkg-deb", "-x", deb_.string(), root.string()}, scratch_, scratch_);
    EXPECT_EQ(x.status, 0) << x.err;
    return root;
  }

  // A player's environment: this process's, with a home of its own, no display, and a
  // German locale (the launcher plays the locale's edition).
  std::vector<std::string> PlayerEnv(const fs::path& home) const {
    std::vector<std::string> env;
    for (size_t i = 0; environ[i]; ++i) {
      const std::string e = environ[i];
      const std::string name = e.substr(0, e.find('='));
      if (name == "HOME" || name.starts_with("XDG_") || name == "DISPLAY" ||
          name == "WAYLAND_DISPLAY" || name == "LC_ALL" || name == "LC_MESSAGES" ||
          name == "LANG") {
        continue;
      }
      env.push_back(e);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("LANG=de_DE.UTF-8");
    return env;
  }

  // Plays kJourneyAndSave through `launcher` as a player whose home is new; the saved game
  // must be in the home's data directory and nowhere else.
  void PlayThrough(const fs::path& launcher) {
    const fs::path home = scratch_ / "home";
    const fs::path cwd = scratch_ / "cwd";
    fs::create_directories(home);
    fs::create_directories(cwd);
    const fs::path script = scratch_ / "script.txt";
    std::ofstream(script) << kJourneyAndSave;
    const Outcome run = Execute({launcher.string(), "--headless", "--date", "1995-06-15", "--script",
                             script.string()},
                            cwd, scratch_, PlayerEnv(home));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::string> finds;
    for (const std::string& l : Lines(run.out)) {
      if (l.starts_with("found ") || l.starts_with("not found ")) {
        finds.push_back(l.substr(0, l.rfind(" at ")));
      }
    }
    EXPECT_EQ(finds, (std::vector<std::string>{"found Gehe zu", "found Gehe zu",
                                               "found Spielstand wird gesichert!"}))
        << run.out;
    EXPECT_EQ(Files(home), (std::set<std::string>{".local/share/orvane/Autosave.dat",
                                                  ".local/share/orvane/Score.dat"}));
    EXPECT_EQ(fs::file_size(home / ".local/share/orvane/Score.dat"), 188u);
    EXPECT_TRUE(Files(cwd).empty()) << "the game wrote into the current directory";
  }

  fs::path scratch_;
  fs::path deb_;
  std::string arch_;
};

// Guards the control fields: the name and version the file is named after, the section and
// maintainer Debian asks for, a synopsis and a long description, and dependencies that are
// exactly the packages of the libraries the programs link (computed from the binaries, so
// that a program linking less also depends on less, and none is forgotten).
TEST_F(Package, ControlFieldsAndDependencies) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const Outcome control = Execute({"dpkg-deb", "-f", deb_.string()}, scratch_, scratch_);
  ASSERT_EQ(control.status, 0) << control.err;
  std::map<std::string, std::string> fields = Fields(control.out);
  EXPECT_EQ(fields["Package"], "orvane");
  EXPECT_EQ(fields["Version"], ORVANE_VERSION);
  EXPECT_EQ(fields["Architecture"], arch_);
  EXPECT_EQ(fields["Section"], "games");
  EXPECT_EQ(fields["Priority"], "optional");
  EXPECT_NE(fields["Maintainer"].find('<'), std::string::npos) << fields["Maintainer"];
  const std::vector<std::string> description = Lines(fields["Description"]);
  ASSERT_GE(description.size(), 3u);
  EXPECT_LT(description[0].size(), 80u) << description[0];
  for (const std::string& l : description) {
    EXPECT_EQ(l.find('"'), std::string::npos) << l;
    EXPECT_LE(l.size(), 80u) << l;
  }

  // The libraries each program links itself (not those they pull in), found where the
  // loader finds them, as the packages that hold them; the game's own library (the FM
  // emulators) found in the package itself, beside the hub, by every program that links it.
  const fs::path root = Unpack();
  const fs::path own_library = root / "usr/lib/orvane/liborvane-fm.so";
  std::set<std::string> linking_own;
  std::map<std::string, std::string> libraries;  // name -> path
  for (const std::string& file : Files(root)) {
    if (!IsElf(root / file)) continue;
    const Outcome dynamic = Execute({"objdump", "-p", (root / file).string()}, scratch_, scratch_);
    ASSERT_EQ(dynamic.status, 0) << file << dynamic.err;
    const Outcome ldd = Execute({"ldd", (root / file).string()}, scratch_, scratch_);
    ASSERT_EQ(ldd.status, 0) << file << ldd.err;
    for (const std::string& l : Lines(dynamic.out)) {
      std::istringstream in(l);
      std::string tag, needed;
      in >> tag >> needed;
      if (tag != "NEEDED") continue;
      const size_t at = ldd.out.find(needed + " => ");
      if (at == std::string::npos) {
        // The dynamic loader itself (a program with the C++ library built in links it for
        // its thread-local storage): ldd names it by its path alone.
        const size_t loader = ldd.out.find("/" + needed + " (");
        ASSERT_NE(loader, std::string::npos)
            << file << " links " << needed << ", not found\n" << ldd.out;
        const size_t from = ldd.out.rfind('\t', loader) + 1;
        libraries[needed] = ldd.out.substr(from, loader + needed.size() + 1 - from);
        continue;
      }
      const size_t from = at + needed.size() + 4;
      const std::string found = ldd.out.substr(from, ldd.out.find(" (", from) - from);
      if (needed == own_library.filename()) {
        EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(own_library))
            << file << " finds " << needed << " outside the package";
        linking_own.insert(file);
        continue;
      }
      libraries[needed] = found;
    }
  }
  for (const char* program :
       {"usr/lib/orvane/ORVANE", "usr/lib/orvane/DATEN00/FOLGA3.exe",
        "usr/lib/orvane/DATEN00/FOLGA5.exe", "usr/lib/orvane/DATEN00/FOLGA7.exe",
        "usr/lib/orvane/DATEN00/FOLGA2.exe", "usr/lib/orvane/DATEN00/FOLGA4.exe",
        "usr/lib/orvane/DATEN00/FOLGA6.exe", "usr/lib/orvane/DATEN00/FOLGA8.exe"}) {
    EXPECT_TRUE(linking_own.count(program)) << program << " does not link " << own_library;
  }
  std::set<std::string> linked;
  for (const auto& [needed, library] : libraries) {
    // dpkg knows a library under the name it installed, which merged /usr may hide.
    std::string owner;
    for (const fs::path& name :
         {fs::path(library), fs::canonical(library), "/usr" / fs::path(library).relative_path()}) {
      const Outcome s = Execute({"dpkg", "-S", name.string()}, scratch_, scratch_);
      if (s.status == 0) {
        owner = s.out.substr(0, s.out.find(':'));
        break;
      }
    }
    ASSERT_FALSE(owner.empty()) << "no package holds " << library;
    linked.insert(owner);
  }
  EXPECT_TRUE(linked.count("libc6")) << "ldd found no library at all";
  EXPECT_EQ(DependsNames(fields["Depends"]), linked) << fields["Depends"];
}

// Guards the files: exactly what `cmake --install` puts into a prefix, with the programs a
// player starts in /usr/games, and lintian's overrides; the same bytes for the data; root's, with plain modes; the
// copyright file and changelog where and as Debian wants them; no path of the build folder
// or of another prefix left in any file.
TEST_F(Package, FilesInDebiansPlaces) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const fs::path root = Unpack();
  const fs::path prefix = scratch_ / "prefix";
  const Outcome installed = Execute(
      {ORVANE_CMAKE_COMMAND, "--install", ORVANE_BINARY_DIR, "--prefix", prefix.string()},
      scratch_, scratch_);
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  std::set<std::string> want;
  for (const std::string& f : Files(prefix)) {
    want.insert("usr/" + (f.starts_with("bin/") ? "games/" + f.substr(4) : f));
  }
  want.insert("usr/share/lintian/overrides/orvane");
  const std::set<std::string> packaged = Files(root);
  EXPECT_EQ(packaged, want);
  for (const char* must : {"usr/games/orvane", "usr/games/orvane-save", "usr/lib/orvane/ORVANE",
                           "usr/lib/orvane/DATEN00/FOLGA3.exe", "usr/lib/orvane/liborvane-fm.so",
                           "usr/lib/orvane/orvane-window.so", "usr/share/doc/orvane/copyright",
                           "usr/share/doc/orvane/changelog.gz",
                           "usr/share/doc/orvane/liborvane-fm.patch.gz", "usr/share/man/man6/orvane.6.gz",
                           "usr/share/applications/orvane.desktop"}) {
    EXPECT_TRUE(packaged.count(must)) << must;
  }
  for (const std::string& f : packaged) {
    const std::string from = f.substr(4).starts_with("games/") ? "bin/" + f.substr(10) : f.substr(4);
    if (!IsElf(root / f) && f != "usr/games/orvane" && !f.ends_with(".6.gz") &&
        !f.starts_with("usr/share/lintian/")) {
      EXPECT_EQ(Slurp(root / f), Slurp(prefix / from)) << f;
    }
  }

  // Owners and modes, as the package's archive holds them.
  const Outcome contents = Execute({"dpkg-deb", "-c", deb_.string()}, scratch_, scratch_);
  ASSERT_EQ(contents.status, 0) << contents.err;
  for (const std::string& l : Lines(contents.out)) {
    std::istringstream in(l);
    std::string mode, owner;
    in >> mode >> owner;
    EXPECT_EQ(owner, "root/root") << l;
    EXPECT_TRUE(mode == "drwxr-xr-x" || mode == "-rw-r--r--" || mode == "-rwxr-xr-x") << l;
  }

  const std::string copyright = Slurp(root / "usr/share/doc/orvane/copyright");
  EXPECT_TRUE(copyright.starts_with(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_NE(copyright.find("\nFiles: *\n"), std::string::npos);
  // The FM emulators' library under its own licence, which lets a player replace it.
  EXPECT_NE(copyright.find("/usr/lib/orvane/liborvane-fm.so"), std::string::npos);
  EXPECT_NE(copyright.find("\nLicense: LGPL-2.1+\n"), std::string::npos);
  EXPECT_NE(copyright.find("/usr/share/doc/orvane/liborvane-fm.patch.gz"), std::string::npos);

  // Every compressed file as `gzip -9n` makes it (the flag byte for the strongest level, no
  // name, no time), the changelog's newest entry this version.
  for (const std::string& f : packaged) {
    if (!f.ends_with(".gz")) continue;
    const std::string gz = Slurp(root / f);
    ASSERT_GE(gz.size(), 10u) << f;
    EXPECT_EQ(gz[3] & 0x08, 0) << f << " carries a file name";
    EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0')) << f << " carries a time";
    EXPECT_EQ(gz[8], 2) << f << " is not at the strongest level";
  }
  const Outcome changelog =
      Execute({"gzip", "-dc", (root / "usr/share/doc/orvane/changelog.gz").string()}, scratch_,
          scratch_);
  ASSERT_EQ(changelog.status, 0) << changelog.err;
  EXPECT_TRUE(changelog.out.starts_with("orvane (" + std::string(ORVANE_VERSION) + ") "))
      << changelog.out;

  // The launcher and the manual page name the packaged game; nothing names the build.
  for (const std::string& f : packaged) {
    std::string text = Slurp(root / f);
    if (f.ends_with(".gz")) {
      text = Execute({"gzip", "-dc", (root / f).string()}, scratch_, scratch_).out;
    }
    for (const std::string& foreign :
         {std::string(ORVANE_BINARY_DIR), std::string(ORVANE_SOURCE_DIR), std::string("/usr/local"),
          std::string("/bin/orvane")}) {
      EXPECT_EQ(text.find(foreign), std::string::npos) << f << " names " << foreign;
    }
  }
  EXPECT_NE(Slurp(root / "usr/games/orvane").find("game_dir=\"/usr/lib/orvane\""),
            std::string::npos);
}

// Guards lintian's verdict: no error and no warning. Its notes (the hardening flags, which
// scripts/package.sh builds with and this build does not) are printed for the log.
TEST_F(Package, LintianFindsNoWarning) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const Outcome lint = Execute({"lintian", "--display-level", ">=pedantic", deb_.string()}, scratch_,
                           scratch_);
  std::vector<std::string> complaints;
  for (const std::string& l : Lines(lint.out)) {
    if (l.starts_with("E: ") || l.starts_with("W: ")) complaints.push_back(l);
  }
  EXPECT_TRUE(complaints.empty()) << lint.out << lint.err;
  EXPECT_TRUE(lint.status == 0 || !complaints.empty()) << "lintian failed: " << lint.err;
  std::printf("%s", lint.out.c_str());
}

// Guards what dpkg does beside unpacking: nothing. The package has no maintainer scripts (no
// ldconfig for the game's own libraries, which the programs find through their RUNPATH) and
// no configuration files, so that `dpkg --remove` leaves no "config-files" state behind.
TEST_F(Package, NoMaintainerScriptsNoConffiles) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const fs::path control = scratch_ / "control";
  const Outcome e = Execute({"dpkg-deb", "-e", deb_.string(), control.string()}, scratch_, scratch_);
  ASSERT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(Files(control), (std::set<std::string>{"control", "md5sums"}));
}

// The width and height of a PNG file from its header, {0, 0} when it is none.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  const std::string png = Slurp(file);
  if (png.size() < 24 || !png.starts_with("\x89PNG\r\n\x1a\n") || png.substr(12, 4) != "IHDR") {
    return {0, 0};
  }
  auto be32 = [&](size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
           uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
  };
  return {be32(16), be32(20)};
}

// The text of every `<tag ...>TEXT</tag>` in `xml`, in order.
std::vector<std::string> Elements(const std::string& xml, const std::string& tag) {
  std::vector<std::string> texts;
  for (size_t at = xml.find("<" + tag); at != std::string::npos; at = xml.find("<" + tag, at + 1)) {
    const size_t open_end = xml.find('>', at);
    if (open_end == std::string::npos) break;
    const char next = xml[at + 1 + tag.size()];
    if (next != '>' && next != ' ') continue;  // a longer tag's name
    if (xml[open_end - 1] == '/') {
      texts.push_back("");
      continue;
    }
    const size_t close = xml.find("</" + tag + ">", open_end);
    if (close == std::string::npos) break;
    texts.push_back(xml.substr(open_end + 1, close - open_end - 1));
  }
  return texts;
}

// Guards what a software centre reads: the package's one metainfo file, which
// `appstreamcli validate` passes without a warning (offline: the screenshots' address is
// the one a packager gives); it launches the packaged desktop entry, names the program on
// the PATH, this version with the changelog's date, the content rating, and screenshots
// that are files of docs/screenshots with the size it says.
TEST_F(Package, MetainfoForSoftwareCentres) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const fs::path root = Unpack();
  std::vector<std::string> metainfo;
  for (const std::string& f : Files(root)) {
    if (f.starts_with("usr/share/metainfo/")) metainfo.push_back(f);
  }
  ASSERT_EQ(metainfo.size(), 1u);
  const std::string file = metainfo[0];
  ASSERT_TRUE(file.ends_with(".metainfo.xml")) << file;
  const Outcome valid = Execute({"appstreamcli", "validate", "--no-net", "--pedantic",
                                 (root / file).string()}, scratch_, scratch_);
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
  for (const std::string& l : Lines(valid.out)) {
    EXPECT_FALSE(l.starts_with("E: ") || l.starts_with("W: ")) << l;
  }
  std::printf("%s", valid.out.c_str());

  const std::string xml = Slurp(root / file);
  const std::vector<std::string> id = Elements(xml, "id");
  ASSERT_EQ(id.size(), 1u);
  EXPECT_EQ(fs::path(file).filename().string(), id[0] + ".metainfo.xml");
  for (const std::string& launchable : Elements(xml, "launchable")) {
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/applications" / launchable)) << launchable;
  }
  EXPECT_EQ(Elements(xml, "launchable").size(), 1u);
  for (const std::string& binary : Elements(xml, "binary")) {
    EXPECT_TRUE(fs::is_regular_file(root / "usr/games" / binary)) << binary;
  }
  EXPECT_NE(xml.find("<content_rating type=\"oars-1.1\""), std::string::npos);
  EXPECT_NE(xml.find("<summary xml:lang=\"de\">"), std::string::npos);
  EXPECT_NE(xml.find("<p xml:lang=\"de\">"), std::string::npos);

  // The release: this version, on the day of the changelog's newest entry.
  const Outcome date = Execute({"dpkg-parsechangelog", "-l",
                                std::string(ORVANE_SOURCE_DIR) + "/cmake/debian/changelog",
                                "-S", "Timestamp"}, scratch_, scratch_);
  ASSERT_EQ(date.status, 0) << date.err;
  const time_t stamp = time_t(std::stoll(date.out));
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", std::gmtime(&stamp));
  EXPECT_NE(xml.find("<release version=\"" + std::string(ORVANE_VERSION) + "\" date=\"" + day + "\""),
            std::string::npos)
      << xml;

  // Each screenshot: a picture of docs/screenshots under the build's address, its size
  // as said; the first is the default.
  const std::vector<std::string> shots = Elements(xml, "screenshot");
  ASSERT_GE(shots.size(), 3u);
  EXPECT_NE(xml.find("<screenshot type=\"default\">"), std::string::npos);
  for (const std::string& shot : shots) {
    const std::vector<std::string> images = Elements(shot, "image");
    ASSERT_EQ(images.size(), 1u) << shot;
    const std::string& url = images[0];
    EXPECT_TRUE(url.starts_with(ORVANE_SCREENSHOT_URL "/")) << url;
    const fs::path picture = fs::path(ORVANE_SOURCE_DIR) / "docs/screenshots" / url.substr(url.rfind('/') + 1);
    const auto [w, h] = PngSize(picture);
    ASSERT_NE(w, 0u) << picture << " is no PNG";
    EXPECT_NE(shot.find("width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\""),
              std::string::npos)
        << picture << " is " << w << "x" << h << "\n" << shot;
    EXPECT_EQ(Elements(shot, "caption").size(), 2u) << shot;
  }
}

// Guards the desktop entry in both languages: a name and a comment in English with their
// German translations, its actions too, and the window's class, by which the desktop knows
// the game's window for the entry's.
TEST_F(Package, DesktopEntryInGermanAndEnglish) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const fs::path root = Unpack();
  const std::string entry = Slurp(root / "usr/share/applications/orvane.desktop");
  std::map<std::string, std::vector<std::string>> keys;  // key -> values, one per group
  for (const std::string& l : Lines(entry)) {
    const size_t eq = l.find('=');
    if (eq != std::string::npos) keys[l.substr(0, eq)].push_back(l.substr(eq + 1));
  }
  for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
    ASSERT_FALSE(keys[key].empty()) << key;
    EXPECT_EQ(keys[key].size(), keys[std::string(key) + "[de]"].size()) << key << " in German";
    EXPECT_NE(keys[key], keys[std::string(key) + "[de]"]) << key;
  }
  EXPECT_EQ(keys["StartupWMClass"], std::vector<std::string>{host::kWindowClass});
  EXPECT_EQ(keys["Exec"].size(), keys["Name"].size()) << "an action without its command";
}

// Guards a game that plays from the package's files as they lie: the packaged launcher finds
// the packaged hub, the hub its part program, and the saved game goes to the player's data
// directory, never into the package's tree.
TEST_F(Package, PlaysFromItsFiles) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const fs::path root = Unpack();
  const std::map<std::string, std::string> before = Listing(root);
  ASSERT_NO_FATAL_FAILURE(PlayThrough(root / "usr/games/orvane"));
  EXPECT_EQ(Listing(root), before) << "the game wrote into its own files";
}

// The release of this machine's Debian ("bookworm"), from /etc/os-release.
std::string Codename() {
  for (const std::string& l : Lines(Slurp("/etc/os-release"))) {
    if (l.starts_with("VERSION_CODENAME=")) return l.substr(17);
  }
  return "";
}

// Guards the package on a fresh Debian: mmdebstrap makes a minimal root of this machine's
// release (dpkg and apt, nothing else), and in it `apt-get install ./orvane_*.deb` fetches
// the dependencies the package declares, a player (a user id that is not root, with a new
// home and a login's PATH) plays a journey and saves, and `apt-get remove orvane` (then
// `dpkg --purge`) leaves none of the package's files or directories and no record of it
// (support/fresh_debian.sh does it in the new root). It downloads Debian's packages, so it
// runs on CI (CI=true) as root only.
TEST_F(Package, InstallsPlaysAndPurgesOnAFreshDebian) {
  const char* ci = std::getenv("CI");
  if (!ci || std::string(ci) != "true" || geteuid() != 0) {
    GTEST_SKIP() << "downloads a Debian system: only as root on CI (CI=true)";
  }
  ASSERT_NO_FATAL_FAILURE(Make());
  const std::string codename = Codename();
  ASSERT_FALSE(codename.empty()) << "no VERSION_CODENAME in /etc/os-release";
  std::ofstream(scratch_ / "script.txt") << kJourneyAndSave;
  const fs::path logs = scratch_ / "logs";
  fs::create_directories(logs);
  const fs::path hook = fs::path(ORVANE_SOURCE_DIR) / "tests/support/fresh_debian.sh";

  // mmdebstrap runs the hook through a shell, with the new root as $1.
  const std::string customize = "sh '" + hook.string() + "' \"$1\" '" + deb_.string() + "' '" +
                                (scratch_ / "script.txt").string() + "' '" + logs.string() + "'";
  const Outcome made = Execute({"mmdebstrap", "--variant=apt", "--mode=root", "--format=directory",
                                "--customize-hook=" + customize, codename,
                                (scratch_ / "fresh").string()},
                               scratch_, scratch_, {}, 900);
  ASSERT_EQ(made.status, 0) << made.out << made.err << "\n"
                            << Slurp(logs / "install.txt") << Slurp(logs / "play.txt")
                            << Slurp(logs / "remove.txt") << Slurp(logs / "purge.txt");
  EXPECT_NE(Slurp(logs / "install.txt").find("Setting up orvane (" + std::string(ORVANE_VERSION)),
            std::string::npos)
      << Slurp(logs / "install.txt");

  std::vector<std::string> finds;
  for (const std::string& l : Lines(Slurp(logs / "play.txt"))) {
    if (l.starts_with("found ") || l.starts_with("not found ")) {
      finds.push_back(l.substr(0, l.rfind(" at ")));
    }
  }
  EXPECT_EQ(finds, (std::vector<std::string>{"found Gehe zu", "found Gehe zu",
                                             "found Spielstand wird gesichert!"}))
      << Slurp(logs / "play.txt");
  EXPECT_EQ(Lines(Slurp(logs / "home.txt")),
            (std::vector<std::string>{"cwd", "home", "home/.local", "home/.local/share",
                                      "home/.local/share/orvane",
                                      "home/.local/share/orvane/Autosave.dat",
                                      "home/.local/share/orvane/Score.dat"}));

  // Every file and directory the package brought is gone again, after `remove` already
  // (the package has no configuration files to keep) and after `purge`.
  const std::vector<std::string> before = Lines(Slurp(logs / "before.txt"));
  const std::set<std::string> existed(before.begin(), before.end());
  const std::vector<std::string> files = Lines(Slurp(logs / "files.txt"));
  EXPECT_TRUE(std::find(files.begin(), files.end(), "/usr/games/orvane") != files.end())
      << Slurp(logs / "files.txt");
  for (const char* listing : {"removed.txt", "purged.txt"}) {
    SCOPED_TRACE(listing);
    const std::vector<std::string> lines = Lines(Slurp(logs / listing));
    const std::set<std::string> after(lines.begin(), lines.end());
    for (const std::string& f : files) {
      if (f == "/." || existed.count("." + f)) continue;
      EXPECT_FALSE(after.count("." + f)) << f << " is left";
    }
  }
  EXPECT_EQ(Slurp(logs / "status.txt").find("ok installed"), std::string::npos)
      << Slurp(logs / "status.txt");
  EXPECT_EQ(Slurp(logs / "status.txt").find("config-files"), std::string::npos)
      << Slurp(logs / "status.txt");
}

}  // namespace
