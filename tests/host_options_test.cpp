// The host's command line: every option, and a clear answer to a wrong one.
#include <gtest/gtest.h>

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
                        "4",          "--fullscreen", "--no-aspect", "--game-dir", "/opt/game"});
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
}

TEST(Options, Defaults) {
  const auto r = Parse({});
  ASSERT_TRUE(r.options);
  EXPECT_FALSE(r.options->machine.headless);
  EXPECT_EQ(r.options->machine.card, pc::CardModel::kFull);
  EXPECT_EQ(r.options->machine.fm_driver_vector, 0x80);
  EXPECT_EQ(r.options->scale, 3);
  EXPECT_TRUE(r.options->aspect);
  const auto none = Parse({"--fm-driver", "none", "--card", "none"});
  ASSERT_TRUE(none.options);
  EXPECT_EQ(none.options->machine.fm_driver_vector, 0);
  EXPECT_EQ(none.options->machine.card, pc::CardModel::kNone);
}

// Guards wrong command lines: each gets a message that names what is wrong, none is taken.
TEST(Options, WrongOnesAreNamed) {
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
  };
  for (const auto& c : cases) {
    const auto r = Parse(c.args);
    EXPECT_FALSE(r.options) << c.says;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

}  // namespace
