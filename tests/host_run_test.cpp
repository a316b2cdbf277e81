// The real program on the real host: pcdemo run headless with scripts, as a player's
// session would be, with a child program drawing on its parent's screen.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "png/png_io.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/orvane-run-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir = templ;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Runs pcdemo with `args` (host options), its output captured.
  Result Demo(const std::string& args) {
    Result r;
    const std::string out = dir + "/stdout", err = dir + "/stderr";
    const std::string cmd = "env -u ORVANE_MACHINE -u SDL_VIDEODRIVER " ORVANE_BINARY_DIR
                            "/pcdemo " +
                            args + " >" + out + " 2>" + err;
    const int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }
  Result DemoScript(const std::string& script, const std::string& shots,
                    const std::string& more = {}) {
    fs::create_directories(shots);
    return Demo("--headless --script " + Write("s.script", script) + " --shot-dir " + shots + " " +
                more);
  }

  std::string dir;
};

const char* kTour =
    "idle\n"
    "shot card\n"
    "text\n"
    "find pcdemo - the machine's test card\n"
    "click 100 155\n"  // "start child"
    "wait 0.3\n"
    "find child running\n"
    "idle\n"
    "shot child\n"
    "find child done\n"
    "find the child ended: code 7\n"
    "quit\n";

// Guards the whole path: options, the machine, the script driving the program, the text
// grid read back, and a child program started through DOS that joins the machine, draws on
// the parent's screen, goes on with the script where the parent left it, and ends with its
// code.
TEST_F(RunTest, DemoTourWithChild) {
  const Result r = DemoScript(kTour, dir + "/a");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(" pcdemo - the machine's test card\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Gr\xC3\xBC\xC3\x9F"
                       "e \xC3\xA4\xC3\xB6\xC3\xBC"),
            std::string::npos)
      << "umlauts through code page 437 into UTF-8:\n"
      << r.out;
  EXPECT_NE(r.out.find("\n--\n"), std::string::npos);
  EXPECT_NE(r.out.find("found pcdemo - the machine's test card at 8 0\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("found child running at "), std::string::npos)
      << "the child ran the script's line while it was waiting\n"
      << r.out;
  EXPECT_NE(r.out.find("found child done at "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("found the child ended: code 7 at 8 168\n"), std::string::npos) << r.out;

  png::PngPicture card, child;
  ASSERT_EQ(png::ReadPng(dir + "/a/card.png", card), "");
  ASSERT_EQ(png::ReadPng(dir + "/a/child.png", child), "");
  ASSERT_EQ(card.width, 320);
  ASSERT_EQ(child.height, 200);
  // The child's rings in the right-hand frame; the parent's card was plain there.
  auto px = [](const png::PngPicture& p, int x, int y) {
    const size_t i = size_t(y * p.width + x) * 3;
    return (p.pixels[i] << 16) | (p.pixels[i + 1] << 8) | p.pixels[i + 2];
  };
  EXPECT_EQ(px(card, 176, 100), 0);
  EXPECT_NE(px(child, 176, 100), 0);
  EXPECT_EQ(px(child, 176, 100) & 0xFF00FF, 0) << "a green of the child's ramp";
}

// Guards repeatability: one script twice gives the same pictures, byte for byte.
TEST_F(RunTest, SameScriptSameShots) {
  const Result a = DemoScript(kTour, dir + "/a");
  const Result b = DemoScript(kTour, dir + "/b");
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  for (const char* shot : {"card.png", "child.png"}) {
    const std::string pa = Slurp(dir + "/a/" + shot), pb = Slurp(dir + "/b/" + shot);
    EXPECT_FALSE(pa.empty()) << shot;
    EXPECT_EQ(pa, pb) << shot;
  }
}

// Guards the recording: a WAV whose header matches what follows it, as long as the run's
// machine time, with the demo's beeps in it.
TEST_F(RunTest, WavRecordsTheRun) {
  const std::string wav = dir + "/run.wav";
  const Result r =
      DemoScript("idle\nclick 300 155\nidle\nwait 1\nquit\n", dir + "/s", "--wav " + wav);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string bytes = Slurp(wav);
  ASSERT_GT(bytes.size(), 44u);
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
  };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(4), bytes.size() - 8);
  EXPECT_EQ(u32(40), bytes.size() - 44);
  const uint32_t rate = u32(24);
  const double seconds = double(bytes.size() - 44) / 2 / rate;
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 10.0);
  size_t loud = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const int16_t v = int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    loud += v > 1000 || v < -1000;
  }
  EXPECT_GT(loud, size_t(0.1 * rate)) << "the start tone and the beep button's tone";
}

// Guards a wrong script and a wrong command line: each gets its message and a non-zero exit.
TEST_F(RunTest, WrongScriptsAndOptions) {
  Result r = DemoScript("idle\nwiggle\n", dir + "/s");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("line 2: unknown command 'wiggle'"), std::string::npos) << r.err;

  // A shot that cannot be written (its name is taken by a directory) fails while running.
  fs::create_directories(dir + "/t/x.png");
  r = DemoScript("idle\nshot x\nquit\n", dir + "/t");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("line 2: shot: cannot write"), std::string::npos) << r.err;

  r = Demo("--headless --shot-dir /proc/self/nope");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("/proc/self/nope"), std::string::npos) << r.err;

  r = Demo("--headless --script " + dir + "/no-such.script");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot read the script"), std::string::npos) << r.err;

  // No display and no --headless: one line that says so and names the way out.
  r = Demo("");
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }

  r = Demo("--headless --warp 9");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("unknown option '--warp'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("usage:"), std::string::npos);
}

// Guards the script file: only a regular file is read, and never more of it than a script
// may hold (1 MiB), so that a directory, a device that never ends or a named pipe without a
// writer gets its message at once instead of an empty script, all memory or a hang.
TEST_F(RunTest, ScriptIsARegularFileWithinItsLimit) {
  fs::create_directories(dir + "/a-directory");
  const std::string fifo = dir + "/a-pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  std::ofstream(dir + "/too-long") << std::string(2u << 20, '#');
  struct Case {
    std::string path, says;
  };
  const Case cases[] = {
      {dir + "/a-directory", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {fifo, "is not a regular file"},
      {dir + "/too-long", "may hold at most 1048575 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Result r = Demo("--headless --script " + c.path);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// Guards --game-dir: a directory that is not there, or holds no game, is named and the run
// ends before it starts, as for the shot and write directories.
TEST_F(RunTest, GameDirThatHoldsNoGameIsRefused) {
  fs::create_directories(dir + "/empty");
  std::ofstream(dir + "/a-file") << "x";
  struct Case {
    std::string path, says;
  };
  const Case cases[] = {
      {dir + "/missing", "No such file or directory"},
      {dir + "/a-file", "is not a directory"},
      {dir + "/empty", "holds no game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Result r = Demo("--headless --game-dir " + c.path);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.path), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// Guards --lang: an edition the game directory does not hold is named and the run ends
// before it starts, rather than playing German under another language's name. A language
// folder that is a link out of the game directory (to the root, or to a folder beside the
// game) is no edition of the game's, as no name that leads out of it is.
TEST_F(RunTest, LanguageWithoutItsEditionIsRefused) {
  fs::create_directories(dir + "/game/DATEN00");
  fs::create_directories(dir + "/game/lang/en");
  fs::create_directories(dir + "/beside/DATEN02");
  fs::create_symlink("/", dir + "/game/lang/rt");
  fs::create_symlink(dir + "/beside", dir + "/game/lang/xy");
  for (const char* language : {"fr", "rt", "xy"}) {
    SCOPED_TRACE(language);
    const Result r = Demo("--headless --game-dir " + dir + "/game --lang " + language);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("'" + std::string(language) + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir + "/game/lang/" + language), std::string::npos) << r.err;
  }
}

// Guards the machine left alone: headless, with a script that ends without quit, the run
// ends by itself (after a minute of machine time, in a moment of real time).
TEST_F(RunTest, EndsByItselfWithoutQuit) {
  const Result r = DemoScript("idle\n", dir + "/s");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("a minute of machine time without input"), std::string::npos) << r.err;
}

}  // namespace
