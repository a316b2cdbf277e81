// The front end's options: --write-dir and --volume, and the help text that names every
// option the command line takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/options.h"

namespace {

host::ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "ORVANE");
  return host::ParseOptions(int(args.size()), args.data());
}

// Guards the installed game's options: the write directory reaches the machine (whose DOS
// writes there), the volume the window; without them the game directory takes the writes
// and the sound plays at full volume.
TEST(FrontendOptions, WriteDirAndVolume) {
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

// Guards wrong values: each is refused with a message that names the option.
TEST(FrontendOptions, WrongValuesAreNamed) {
  const std::string long_path(1100, 'a');
  const struct {
    std::vector<const char*> args;
    const char* says;
  } cases[] = {
      {{"--volume", "101"}, "--volume"},    {{"--volume", "-1"}, "--volume"},
      {{"--volume", "laut"}, "--volume"},   {{"--volume", "5%"}, "--volume"},
      {{"--volume"}, "--volume"},           {{"--write-dir"}, "--write-dir"},
      {{"--write-dir", ""}, "--write-dir"}, {{"--write-dir", long_path.c_str()}, "--write-dir"},
  };
  for (const auto& c : cases) {
    const auto r = Parse(c.args);
    EXPECT_FALSE(r.options) << c.says;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

// Guards the help against drifting from the command line: every option the parser takes
// is in the help, with its values where it needs them.
TEST(FrontendOptions, HelpNamesEveryOption) {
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
      {{"--help"}, "--help"},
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
