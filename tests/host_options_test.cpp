// The host's command line: every option, the installed game's --write-dir and --volume, a
// clear answer to a wrong one, and the help text that names every option it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/options.h"

namespace {

host::ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "ORVANE");
  return host::ParseOptions(int(args.size()), args.data());
}

TEST(Options, EveryOptionLands) {
  const auto r = Parse({"--headless", "--script",     "play.txt",    "--shot-dir", "shots",
                        "--wav",      "out.wav",      "--date",      "1994-02-28", "--card",
                        "latch-fm",   "--fm-driver",  "81",          "--mute",     "--scale",
                        "4",          "--fullscreen", "--no-aspect", "--game-dir", "/opt/game",
                        "--opl",      "exact",        "--renderer",  "gl"});
  ASSERT_TRUE(r.options) << r.error;
  const host::HostOptions& o = *r.options;
  EXPECT_TRUE(o.machine.headless);
  EXPECT_EQ(o.script_path, "play.txt");
  EXPECT_STREQ(o.machine.shot_dir, "shots");
  EXPECT_STREQ(o.machine.wav_path, "out.wav");
  EXPECT_EQ(o.machine.date_year, 1994);
  EXPECT_EQ(o.machine.date_month, 2);
  EXPECT_EQ(o.machine.date_day, 28);
  EXPECT_EQ(o.machine.card, pc::CardModel::kLatchingFm);
  EXPECT_EQ(o.machine.fm_driver_vector, 0x81);
  EXPECT_TRUE(o.machine.mute);
  EXPECT_EQ(o.scale, 4);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FALSE(o.aspect);
  EXPECT_EQ(o.game_dir, "/opt/game");
  EXPECT_EQ(o.machine.opl, pc::OplCore::kExact);
  EXPECT_TRUE(o.gl);
}

TEST(Options, Defaults) {
  const auto r = Parse({});
  ASSERT_TRUE(r.options);
  EXPECT_FALSE(r.options->machine.headless);
  EXPECT_EQ(r.options->machine.card, pc::CardModel::kFull);
  EXPECT_EQ(r.options->machine.fm_driver_vector, 0x80);
  EXPECT_EQ(r.options->scale, 3);
  EXPECT_TRUE(r.options->aspect);
  EXPECT_EQ(r.options->machine.opl, pc::OplCore::kFast);
  EXPECT_FALSE(r.options->gl);
  const auto none = Parse({"--fm-driver", "none", "--card", "none"});
  ASSERT_TRUE(none.options);
  EXPECT_EQ(none.options->machine.fm_driver_vector, 0);
  EXPECT_EQ(none.options->machine.card, pc::CardModel::kNone);
}

// Guards the installed game's options: the write directory reaches the machine (whose DOS
// writes there), the volume the window; without them the game directory takes the writes
// and the sound plays at full volume.
TEST(Options, WriteDirAndVolume) {
  const auto r = Parse({"--write-dir", "/home/spieler/.local/share/orvane", "--volume", "35"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_STREQ(r.options->machine.write_dir, "/home/spieler/.local/share/orvane");
  EXPECT_EQ(r.options->volume, 35);
  const auto defaults = Parse({});
  ASSERT_TRUE(defaults.options);
  EXPECT_STREQ(defaults.options->machine.write_dir, "");
  EXPECT_EQ(defaults.options->volume, 100);
  EXPECT_FALSE(defaults.options->player_screenshots) << "RunProgram decides it";
  for (const char* edge : {"0", "100"}) {
    const auto e = Parse({"--volume", edge});
    ASSERT_TRUE(e.options) << edge;
    EXPECT_EQ(e.options->volume, std::stoi(edge));
  }
  // The launcher's own --write-dir comes first; the player's, after it, wins.
  const auto twice = Parse({"--write-dir", "/a", "--write-dir", "/b"});
  ASSERT_TRUE(twice.options);
  EXPECT_STREQ(twice.options->machine.write_dir, "/b");
}

// Guards the launcher's write directory (--player-data) against the XDG rule: an absolute
// XDG_DATA_HOME holds it, else the home's .local/share; with neither there is none.
TEST(Options, PlayerDataDirectory) {
  const auto player = Parse({"--player-data"});
  ASSERT_TRUE(player.options) << player.error;
  EXPECT_TRUE(player.options->player_data);
  EXPECT_FALSE(Parse({}).options->player_data);
  const struct {
    const char* data_home;  // null: unset
    const char* home;
    const char* dir;
  } cases[] = {
      {"/data home/it's \"$HOME\"", "/home/p", "/data home/it's \"$HOME\"/orvane"},
      {nullptr, "/home/p", "/home/p/.local/share/orvane"},
      {"", "/home/p", "/home/p/.local/share/orvane"},
      {"relative/data", "/home/p", "/home/p/.local/share/orvane"},
      {"/data", nullptr, "/data/orvane"},
      {nullptr, nullptr, ""},
      {"relative", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.data_home ? c.data_home : "(unset)") + ", HOME " +
                 (c.home ? c.home : "(unset)"));
    const host::Environment env = [&c](const char* name) -> const char* {
      if (std::string(name) == "XDG_DATA_HOME") return c.data_home;
      if (std::string(name) == "HOME") return c.home;
      return nullptr;
    };
    EXPECT_EQ(host::PlayerDataDir(env), c.dir);
  }
}

// Guards the choice of the edition: a language names a folder of the game directory, so it
// is a short code of small letters; German, the default, is the game as it came.
TEST(Options, Language) {
  const auto en = Parse({"--lang", "en"});
  ASSERT_TRUE(en.options) << en.error;
  EXPECT_STREQ(en.options->machine.language, "en");
  for (const std::vector<const char*>& german :
       {std::vector<const char*>{}, {"--lang", "de"}, {"--lang", "en", "--lang", "de"}}) {
    const auto de = Parse(german);
    ASSERT_TRUE(de.options) << de.error;
    EXPECT_STREQ(de.options->machine.language, "");
  }
}

// Guards the edition a locale asks for: the first of LC_ALL, LC_MESSAGES and LANG that is set
// and not empty decides (an empty one is passed over, as POSIX does); German for any German
// locale, whatever its territory, codeset or modifier; English for every other, also the
// plain C and POSIX ones and languages the game has no edition in; German with none set.
TEST(Options, EditionFromLocale) {
  const struct {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* edition;
  } cases[] = {
      {nullptr, nullptr, nullptr, "de"},
      {"", "", "", "de"},
      {nullptr, nullptr, "de", "de"},
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, "de_AT", "de"},
      {nullptr, nullptr, "de_CH.utf8", "de"},
      {nullptr, nullptr, "de@euro", "de"},
      {nullptr, nullptr, "de.ISO-8859-1", "de"},
      {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, "POSIX", "en"},
      {nullptr, nullptr, "en_GB.UTF-8", "en"},
      {nullptr, nullptr, "fr_FR", "en"},
      {nullptr, nullptr, "dsb_DE.UTF-8", "en"},  // Lower Sorbian in Germany: not German
      {nullptr, nullptr, "deu", "en"},
      {"C", nullptr, "de_DE.UTF-8", "en"},
      {"de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "de"},
      {nullptr, "de_AT.UTF-8", "en_GB.UTF-8", "de"},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "en"},
      {"", "", "de_DE.UTF-8", "de"},
      {"", "POSIX", "de_DE.UTF-8", "en"},
  };
  for (const auto& c : cases) {
    const host::Environment env = [&](const char* name) -> const char* {
      if (std::string(name) == "LC_ALL") return c.lc_all;
      if (std::string(name) == "LC_MESSAGES") return c.lc_messages;
      if (std::string(name) == "LANG") return c.lang;
      return nullptr;
    };
    const std::string what = std::string("LC_ALL=") + (c.lc_all ? c.lc_all : "(unset)") +
                             " LC_MESSAGES=" + (c.lc_messages ? c.lc_messages : "(unset)") +
                             " LANG=" + (c.lang ? c.lang : "(unset)");
    EXPECT_EQ(host::EditionFromLocale(env), c.edition) << what;
    // The launcher's --lang-default locale plays that edition ("" is the German game).
    const char* argv[] = {"ORVANE", "--lang-default", "locale"};
    const auto r = host::ParseOptions(3, argv, env);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_STREQ(r.options->machine.language, std::string(c.edition) == "de" ? "" : c.edition)
        << what;
  }
}

// Guards --lang-default against taking the player's choice: a --lang before it or after it
// wins, whatever the locale says; a plain language works as the default too, and a wrong one
// is named.
TEST(Options, LanguageDefaultYields) {
  const host::Environment english = [](const char* name) -> const char* {
    return std::string(name) == "LANG" ? "en_GB.UTF-8" : nullptr;
  };
  const struct {
    std::vector<const char*> args;
    const char* language;
    bool given;  // the player's own choice, which the settings leave alone
  } cases[] = {
      {{"--lang-default", "locale"}, "en", false},
      {{"--lang-default", "locale", "--lang", "de"}, "", true},
      {{"--lang", "de", "--lang-default", "locale"}, "", true},
      {{"--lang-default", "de"}, "", false},
      {{"--lang-default", "en", "--lang-default", "de"}, "", false},
      {{"--lang", "en", "--lang-default", "de"}, "en", true},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = c.args;
    argv.insert(argv.begin(), "ORVANE");
    const auto r = host::ParseOptions(int(argv.size()), argv.data(), english);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_STREQ(r.options->machine.language, c.language) << c.args.size();
    EXPECT_EQ((r.options->given & host::kGivenLanguage) != 0, c.given) << c.args.size();
  }
  for (const std::vector<const char*>& wrong :
       {std::vector<const char*>{"--lang-default"}, {"--lang-default", "EN"},
        {"--lang-default", "../x"}, {"--lang-default", ""}}) {
    EXPECT_FALSE(Parse(wrong).options) << wrong.size();
    EXPECT_NE(Parse(wrong).error.find("--lang-default"), std::string::npos);
  }
}

// Guards the choice of the realm: classic unless full is named, and the last one named wins
// (the launchers put --realm full before the player's own options).
TEST(Options, Realm) {
  const struct {
    std::vector<const char*> args;
    pc::Realm realm;
  } cases[] = {
      {{}, pc::Realm::kClassic},
      {{"--realm", "classic"}, pc::Realm::kClassic},
      {{"--realm", "full"}, pc::Realm::kFull},
      {{"--realm", "full", "--realm", "classic"}, pc::Realm::kClassic},
      {{"--realm", "classic", "--lang", "en", "--realm", "full"}, pc::Realm::kFull},
  };
  for (const auto& c : cases) {
    const auto r = Parse(c.args);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->machine.realm, c.realm) << c.args.size();
  }
}

// Guards wrong command lines: each gets a message that names what is wrong, none is taken.
TEST(Options, WrongOnesAreNamed) {
  const std::string long_path(1100, 'a');
  const struct {
    std::vector<const char*> args;
    const char* says;
  } cases[] = {
      {{"--date", "1994-02-30"}, "--date"}, {{"--date", "94-02-03"}, "--date"},
      {{"--date", "1979-12-31"}, "--date"}, {{"--card", "sb16"}, "sb16"},
      {{"--fm-driver", "7F"}, "7F"},        {{"--fm-driver", "C0"}, "C0"},
      {{"--scale", "0"}, "--scale"},        {{"--scale", "x"}, "--scale"},
      {{"--script"}, "--script"},           {{"--speed", "2"}, "--speed"},
      {{"savegame.dat"}, "no arguments"},
      {{"--volume", "101"}, "--volume"},    {{"--volume", "-1"}, "--volume"},
      {{"--volume", "laut"}, "--volume"},   {{"--volume", "5%"}, "--volume"},
      {{"--volume"}, "--volume"},           {{"--write-dir"}, "--write-dir"},
      {{"--write-dir", ""}, "--write-dir"}, {{"--write-dir", long_path.c_str()}, "--write-dir"},
      {{"--opl", "mame"}, "mame"},          {{"--renderer", "vulkan"}, "vulkan"},
      {{"--lang"}, "--lang"},               {{"--lang", "EN"}, "--lang"},
      {{"--lang", "../x"}, "--lang"},       {{"--lang", "e"}, "--lang"},
      {{"--lang", "englisch"}, "--lang"},
      {{"--realm"}, "--realm"},             {{"--realm", "Full"}, "Full"},
      {{"--realm", "ganz"}, "ganz"},        {{"--realm", ""}, "--realm"},
  };
  for (const auto& c : cases) {
    const auto r = Parse(c.args);
    EXPECT_FALSE(r.options) << c.says;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

// Guards the help against drifting from the command line: every option the parser takes
// is in the help, with its values where it needs them.
TEST(Options, HelpNamesEveryOption) {
  const struct {
    std::vector<const char*> args;
    const char* help;
  } options[] = {
      {{"--headless"}, "--headless"},
      {{"--script", "s.txt"}, "--script FILE"},
      {{"--shot-dir", "shots"}, "--shot-dir DIR"},
      {{"--wav", "a.wav"}, "--wav FILE"},
      {{"--date", "1995-06-15"}, "--date YYYY-MM-DD"},
      {{"--card", "fm"}, "--card full|fm|none|latch|latch-fm"},
      {{"--fm-driver", "none"}, "--fm-driver 80..BF|none"},
      {{"--volume", "50"}, "--volume N"},
      {{"--mute"}, "--mute"},
      {{"--scale", "2"}, "--scale N"},
      {{"--fullscreen"}, "--fullscreen"},
      {{"--no-aspect"}, "--no-aspect"},
      {{"--game-dir", "/g"}, "--game-dir DIR"},
      {{"--write-dir", "/w"}, "--write-dir DIR"},
      {{"--player-data"}, "--player-data"},
      {{"--lang", "en"}, "--lang de|en"},
      {{"--lang-default", "locale"}, "--lang-default de|en|locale"},
      {{"--realm", "full"}, "--realm classic|full"},
      {{"--realm-default", "full"}, "--realm-default classic|full"},
      {{"--slot", "auto"}, "--slot 1..9|auto"},
      {{"--music", "40"}, "--music N"},
      {{"--clicks", "40"}, "--clicks N"},
      {{"--help"}, "--help"},
      {{"--version"}, "--version"},
  };
  const std::string help = host::Usage("orvane");
  EXPECT_TRUE(help.starts_with("usage: orvane ")) << help;
  for (const auto& o : options) {
    EXPECT_TRUE(Parse(o.args).options) << o.help;
    const size_t at = help.find(std::string("  ") + o.help);
    ASSERT_NE(at, std::string::npos) << o.help;
    const char after = help[at + 2 + std::string(o.help).size()];
    EXPECT_TRUE(after == ' ' || after == '\n') << o.help;
  }
}

}  // namespace
