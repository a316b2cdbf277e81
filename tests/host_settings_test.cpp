// The player's settings file: read, written whole, damaged and hostile files, and the command
// line that wins over it for one start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/options.h"
#include "host/settings.h"

namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/orvane-settings-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    path_ = (dir_ / "config" / "orvane" / "settings.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& text) {
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_, std::ios::binary) << text;
  }
  fs::path dir_;
  std::string path_;
};

// Guards the round trip: every setting written is read back as it was, into a folder made
// for it, and no temporary file stays beside it.
TEST_F(SettingsFile, WrittenAndReadBack) {
  host::Settings s;
  s.volume = 70;
  s.music = 40;
  s.clicks = 0;
  s.mute = true;
  s.fullscreen = false;
  s.scale = 4;
  s.language = "en";
  s.realm = pc::Realm::kClassic;
  s.slot = 0;
  ASSERT_EQ(host::SaveSettings(path_, s), "");
  EXPECT_EQ(host::LoadSettings(path_), s);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(path_).parent_path())) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"settings.ini"});
  // A second write replaces the first whole.
  s.volume = 20;
  s.language.reset();
  ASSERT_EQ(host::SaveSettings(path_, s), "");
  EXPECT_EQ(host::LoadSettings(path_), s);
}

// Guards a damaged or hostile file: each wrong line is left out and the good ones kept; no
// value outside its small set comes through (a path, a command, a number out of range).
TEST_F(SettingsFile, WrongLinesAreIgnored) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    host::Settings want;
  } cases[] = {
      {"volume=55\n", [] { host::Settings s; s.volume = 55; return s; }()},
      {"  volume = 55 \r\n", [] { host::Settings s; s.volume = 55; return s; }()},
      {"[window]\n# a comment\n; another\nscale=2\n", [] { host::Settings s; s.scale = 2; return s; }()},
      {"volume=101\nvolume=-1\nvolume=5x\nvolume=\nvolume=0000\n", {}},
      {"scale=0\nscale=17\nscale=3.5\n", {}},
      {"mute=maybe\nfullscreen=yes\n", [] { host::Settings s; s.fullscreen = true; return s; }()},
      {"lang=../../etc\nlang=EN\nlang=e\nlang=$(rm -rf ~)\n", {}},
      {"lang=en\n", [] { host::Settings s; s.language = "en"; return s; }()},
      {"realm=all\nrealm=full\n", [] { host::Settings s; s.realm = pc::Realm::kFull; return s; }()},
      {"slot=0\nslot=10\nslot=../Score.dat\nslot=auto\n", [] { host::Settings s; s.slot = 0; return s; }()},
      {"write-dir=/tmp\ngame-dir=/\nscript=/etc/passwd\n", {}},
      {"volume 55\n=55\n", {}},
      {"\xff\xfe\x00garbage\n\nvolume=30"s, [] { host::Settings s; s.volume = 30; return s; }()},
      {"volume=3\x00""0\n"s, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::ParseSettings(c.text), c.want) << c.text;
    Write(c.text);
    EXPECT_EQ(host::LoadSettings(path_), c.want) << c.text;
  }
}

// Guards the file's size and kind: past 16 KiB nothing more is read; a directory, a named
// pipe (which would make an open wait) and a missing file give no settings, at once.
TEST_F(SettingsFile, NoRegularFileNoSettings) {
  Write(std::string(host::kMostSettingsBytes, '#') + "\nvolume=10\n");
  EXPECT_EQ(host::LoadSettings(path_), host::Settings{});
  fs::remove(path_);
  EXPECT_EQ(host::LoadSettings(path_), host::Settings{});
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  EXPECT_EQ(host::LoadSettings(path_), host::Settings{});
  fs::remove(path_);
  fs::create_directory(path_);
  EXPECT_EQ(host::LoadSettings(path_), host::Settings{});
  // Where the file is a directory it cannot be written; the directory stays.
  host::Settings s;
  s.volume = 10;
  EXPECT_NE(host::SaveSettings(path_, s), "");
  EXPECT_TRUE(fs::is_directory(path_));
}

// Guards the place: $XDG_CONFIG_HOME when absolute, else ~/.config, else nowhere.
TEST(SettingsPlace, FromTheEnvironment) {
  EXPECT_EQ(host::SettingsPath("/x/conf", "/home/p"), "/x/conf/orvane/settings.ini");
  EXPECT_EQ(host::SettingsPath("relative", "/home/p"), "/home/p/.config/orvane/settings.ini");
  EXPECT_EQ(host::SettingsPath(nullptr, "/home/p"), "/home/p/.config/orvane/settings.ini");
  EXPECT_EQ(host::SettingsPath("", ""), "");
  EXPECT_EQ(host::SettingsPath(nullptr, nullptr), "");
}

// Guards the order: an option on the command line wins over the file for that start; the
// file wins over the program's defaults and over the launcher's --realm-default and
// --lang-default.
TEST(SettingsOrder, CommandLineWins) {
  host::Settings s;
  s.volume = 30;
  s.mute = true;
  s.fullscreen = true;
  s.scale = 5;
  s.language = "en";
  s.realm = pc::Realm::kClassic;
  s.slot = 4;
  s.music = 20;
  const auto with = [&](std::vector<const char*> argv) {
    argv.insert(argv.begin(), "ORVANE");
    host::ParseResult r = host::ParseOptions(int(argv.size()), argv.data());
    EXPECT_TRUE(r.options) << r.error;
    host::HostOptions o = *r.options;
    host::ApplySettings(s, &o);
    return o;
  };
  const host::HostOptions plain = with({"--realm-default", "full"});
  EXPECT_EQ(plain.volume, 30);
  EXPECT_TRUE(plain.machine.mute);
  EXPECT_TRUE(plain.fullscreen);
  EXPECT_EQ(plain.scale, 5);
  EXPECT_STREQ(plain.machine.language, "en");
  EXPECT_EQ(plain.machine.realm, pc::Realm::kClassic);
  EXPECT_EQ(plain.slot, 4);
  EXPECT_EQ(plain.music, 20);

  const host::HostOptions given = with({"--volume", "90", "--scale", "2", "--lang", "de",
                                        "--realm", "full", "--realm-default", "classic",
                                        "--slot", "auto"});
  EXPECT_EQ(given.volume, 90);
  EXPECT_EQ(given.scale, 2);
  EXPECT_STREQ(given.machine.language, "");
  EXPECT_EQ(given.machine.realm, pc::Realm::kFull);
  EXPECT_EQ(given.slot, 0);
  EXPECT_TRUE(given.machine.mute) << "not on the command line: the file's";

  // The edition the launcher takes from the locale yields to the settings' edition as the
  // realm's default does, and to --lang over both.
  const host::Environment english = [](const char* name) -> const char* {
    return std::string(name) == "LANG" ? "en_GB.UTF-8" : nullptr;
  };
  const auto launched = [&](std::vector<const char*> argv, const host::Settings& kept) {
    argv.insert(argv.begin(), "ORVANE");
    host::ParseResult r = host::ParseOptions(int(argv.size()), argv.data(), english);
    EXPECT_TRUE(r.options) << r.error;
    host::HostOptions o = *r.options;
    host::ApplySettings(kept, &o);
    return std::string(o.machine.language);
  };
  host::Settings german;
  german.language = "de";
  EXPECT_EQ(launched({"--lang-default", "locale"}, host::Settings{}), "en") << "the locale's";
  EXPECT_EQ(launched({"--lang-default", "locale"}, german), "") << "the settings win";
  EXPECT_EQ(launched({"--lang-default", "locale", "--lang", "en"}, german), "en")
      << "--lang wins over the settings";
  EXPECT_EQ(launched({"--lang", "de", "--lang-default", "locale"}, host::Settings{}), "")
      << "--lang wins over the locale";

  // Without settings the launcher's default holds, and the programs' own without it.
  host::ParseResult r;
  const char* launcher[] = {"ORVANE", "--realm-default", "full"};
  r = host::ParseOptions(3, launcher);
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->machine.realm, pc::Realm::kFull);
  const char* alone[] = {"ORVANE"};
  r = host::ParseOptions(1, alone);
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->machine.realm, pc::Realm::kClassic);
}

}  // namespace
