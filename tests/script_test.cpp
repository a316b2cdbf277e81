// Input scripts on a headless machine: each command's effect as a polling program sees it,
// the output of text and find, shots, and wrong scripts.
#include "host/script.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "host/basic_host.h"
#include "png/png_io.h"
#include "pc/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

struct Poll {
  uint16_t buttons;
  int x, y;
  uint64_t ns;
};

struct Outcome {
  bool powered_off = false;
  bool failed = false;
  std::string out, err;
  std::vector<Poll> polls;
  uint64_t end_ns = 0;
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/orvane-script-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir = templ;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::unique_ptr<pc::Machine> Make(const std::string& shot_dir = {}) {
    pc::MachineOptions o = test_machine::Headless();
    test_machine::SetPath(o.shot_dir, (shot_dir.empty() ? dir : shot_dir));
    auto m = pc::Machine::Create(o);
    m->vga().SetMode(0x13);
    return m;
  }
  pc::Regs MouseStatus(pc::Machine& m) {
    pc::Regs r;
    r.ax = 3;
    m.Int(0x33, r);
    return r;
  }
  // A line that ends the script stops the machine inside the poll it runs at: the scripts
  // below wait a little before `quit` so the polls before it are seen whole.
  // Runs `script` against `program` (default: a loop that polls the mouse, with `before`
  // called ahead of each poll) until the machine switches off or the program returns.
  Outcome Run(const std::string& script, std::function<void(pc::Machine&, int)> before = {},
              std::function<void(pc::Machine&, Outcome&)> program = {}) {
    auto m = Make();
    Outcome result;
    const std::string problem = host::Script::LoadText(*m, "test.script", script);
    EXPECT_EQ(problem, "");
    host::BasicHost host(*m);
    m->SetHost(&host);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
      if (program) {
        program(*m, result);
      } else {
        for (int i = 1; i < 1'000'000; ++i) {
          if (before) before(*m, i);
          const pc::Regs r = MouseStatus(*m);
          result.polls.push_back({r.bx, int(r.cx), int(r.dx), m->clock().NowNs()});
        }
      }
    } catch (const pc::PowerOff&) {
      result.powered_off = true;
    }
    result.out = testing::internal::GetCapturedStdout();
    result.err = testing::internal::GetCapturedStderr();
    result.failed = m->state().script.failed != 0;
    result.end_ns = m->clock().NowNs();
    m->SetHost(nullptr);
    return result;
  }
  static int FirstPoll(const Outcome& o, const std::function<bool(const Poll&)>& want) {
    for (size_t i = 0; i < o.polls.size(); ++i) {
      if (want(o.polls[i])) return int(i) + 1;
    }
    return -1;
  }
  static int Count(const Outcome& o, uint16_t buttons) {
    int n = 0;
    for (const Poll& p : o.polls) n += p.buttons == buttons;
    return n;
  }

  std::string dir;
};

// Guards the mouse commands, each by what the polling program sees.
TEST_F(ScriptTest, MouseCommands) {
  const struct {
    const char* script;
    std::function<void(const Outcome&)> check;
  } cases[] = {
      {"move 100 50\nwait 0.0005\nquit\n",
       [](const Outcome& o) {
         ASSERT_EQ(o.polls.size(), 1u);
         EXPECT_EQ(o.polls[0].x, 100);
         EXPECT_EQ(o.polls[0].y, 50);
       }},
      {"click 200 60\nwait 0.01\nquit\n",
       [](const Outcome& o) {
         ASSERT_GE(o.polls.size(), 5u);
         EXPECT_EQ(o.polls[0].buttons, 1) << "the click's own poll sees the button";
         EXPECT_EQ(o.polls[0].x, 200);
         EXPECT_EQ(Count(o, 1), 1) << "and only that poll";
       }},
      {"click 300 70 right\nwait 0.01\nquit\n",
       [](const Outcome& o) {
         EXPECT_EQ(Count(o, 2), 1);
         EXPECT_EQ(Count(o, 1), 0);
       }},
      {"down right\nwait 0.005\nup\nwait 0.005\nquit\n",
       [](const Outcome& o) {
         EXPECT_EQ(Count(o, 2), 5) << "held through five polls of 1 ms";
         EXPECT_EQ(o.polls.back().buttons, 0);
       }},
      {"down left\ndown right\nwait 0.003\nquit\n",
       [](const Outcome& o) { EXPECT_EQ(o.polls[0].buttons, 3) << "down adds to what is held"; }},
      {"# a comment\n\n  move 3 4   # and one after\r\nwait 0.0005\nquit\n",
       [](const Outcome& o) {
         ASSERT_EQ(o.polls.size(), 1u);
         EXPECT_EQ(o.polls[0].x, 3);
         EXPECT_EQ(o.polls[0].y, 4);
       }},
      {"move 700 1\nquit\n", nullptr},  // refused at load: see WrongScripts
  };
  for (const auto& c : cases) {
    if (!c.check) continue;
    SCOPED_TRACE(c.script);
    const Outcome o = Run(c.script);
    EXPECT_TRUE(o.powered_off);
    EXPECT_FALSE(o.failed);
    c.check(o);
  }
}

// Guards wait: the next line runs once that much machine time has passed.
TEST_F(ScriptTest, WaitLetsMachineTimePass) {
  const Outcome o = Run("wait 2.5\nmove 1 1\nwait 0.01\nquit\n");
  const int first = FirstPoll(o, [](const Poll& p) { return p.x == 1; });
  ASSERT_GT(first, 0);
  EXPECT_GE(o.polls[size_t(first - 1)].ns, 2'500'000'000u);
  EXPECT_LT(o.polls[size_t(first - 1)].ns, 2'510'000'000u);
}

// Guards idle: it waits for eight polls on a still screen after the one it began at. A
// program that draws on its first 50 polls is idle at poll 57; one that redraws the same
// pixel on every pass is waiting all along, idle at poll 9.
TEST_F(ScriptTest, IdleWaitsForAStillScreen) {
  const Outcome moving = Run("idle\nmove 5 5\nwait 0.01\nquit\n", [](pc::Machine& m, int i) {
    if (i <= 50) m.memory().Write8(0xA000, uint16_t(i), uint8_t(i));
  });
  EXPECT_EQ(FirstPoll(moving, [](const Poll& p) { return p.x == 5; }), 57);

  const Outcome redraw = Run("idle\nmove 5 5\nwait 0.01\nquit\n",
                             [](pc::Machine& m, int) { m.memory().Write8(0xA000, 0, 9); });
  EXPECT_EQ(FirstPoll(redraw, [](const Poll& p) { return p.x == 5; }), 9);

  const Outcome palette = Run("idle\nmove 5 5\nwait 0.01\nquit\n", [](pc::Machine& m, int i) {
    if (i <= 20) m.vga().SetDac(7, uint8_t(i), 0, 0);
  });
  EXPECT_EQ(FirstPoll(palette, [](const Poll& p) { return p.x == 5; }), 27)
      << "a palette change is a change of the screen";
}

// Guards click across clock reads: a click that happens while the program waits on the
// clock holds until the next mouse poll has seen it.
TEST_F(ScriptTest, ClickHoldsThroughClockReads) {
  const Outcome o =
      Run("wait 0.0105\nclick 10 10\nwait 0.2\nquit\n", {}, [](pc::Machine& m, Outcome& out) {
        for (;;) {
          pc::Regs r;
          r.ax = 3;
          m.Int(0x33, r);
          out.polls.push_back({r.bx, int(r.cx), int(r.dx), m.clock().NowNs()});
          for (int i = 0; i < 20; ++i) {
            pc::Regs t;
            m.Int(0x1A, t);
          }
        }
      });
  EXPECT_EQ(Count(o, 1), 1);
}

// Guards key: the key waits in the BIOS buffer for the program.
TEST_F(ScriptTest, KeyReachesTheKeyBuffer) {
  const Outcome o =
      Run("key escape\nkey A\nwait 0.01\nquit\n", {}, [](pc::Machine& m, Outcome& out) {
        pc::Regs first;
        first.ax = 3;
        m.Int(0x33, first);  // the script runs here
        for (uint16_t want : {uint16_t(0x011B), uint16_t(0x1E41)}) {
          pc::Regs k;
          k.ax = 0x0100;
          m.Int(0x16, k);
          EXPECT_FALSE(k.flags & pc::kZeroFlag);
          pc::Regs take;
          m.Int(0x16, take);
          EXPECT_EQ(take.ax, want);
        }
        pc::Regs none;
        none.ax = 0x0100;
        m.Int(0x16, none);
        EXPECT_TRUE(none.flags & pc::kZeroFlag);
        out.polls.push_back({});
        for (;;) {
          pc::Regs r;
          r.ax = 3;
          m.Int(0x33, r);
        }
      });
  EXPECT_EQ(o.polls.size(), 1u);
  EXPECT_TRUE(o.powered_off);
}

// Guards the machine left to itself: without quit, headless, it switches off after a minute
// of machine time with no input.
TEST_F(ScriptTest, EndWithoutQuitSwitchesOffAfterAMinute) {
  const Outcome o = Run("move 1 1\nwait 5\n");
  EXPECT_TRUE(o.powered_off);
  EXPECT_FALSE(o.failed);
  EXPECT_GE(o.end_ns, 65'000'000'000u);
  EXPECT_LT(o.end_ns, 65'010'000'000u);
  EXPECT_NE(o.err.find("a minute"), std::string::npos);
}

// Guards text and find on a screen drawn on the grid with the machine's 8x8 font (put into
// the ROM here, so the test does not depend on the BIOS's shapes).
TEST_F(ScriptTest, TextAndFind) {
  const Outcome o =
      Run("text\nfind Hallo Welt\nfind T\xC3\xBCr\nfind Hallo  Welt\nquit\n", {},
          [](pc::Machine& m, Outcome&) {
            for (int c = 0; c < 128; ++c) {
              for (int j = 0; j < 8; ++j) {
                const uint8_t row = c == ' ' || c == 0 ? 0 : uint8_t((c * 37 + j * 11) | 0x81);
                m.memory().Write8(0xF000, uint16_t(0xFA6E + c * 8 + j), row);
              }
            }
            const char* text = "Hallo Welt";
            for (int i = 0; text[i]; ++i) {
              for (int j = 0; j < 8; ++j) {
                const uint8_t row = m.memory().Read8(0xF000, uint16_t(0xFA6E + text[i] * 8 + j));
                for (int k = 0; k < 8; ++k) {
                  m.memory().Write8(0xA000, uint16_t((8 + j) * 320 + (2 + i) * 8 + k),
                                    (row & (0x80 >> k)) ? 227 : 0);
                }
              }
            }
            for (;;) {
              pc::Regs r;
              r.ax = 3;
              m.Int(0x33, r);
            }
          });
  EXPECT_FALSE(o.failed) << o.err;
  const std::string want_grid = std::string("\n  Hallo Welt\n") + std::string(23, '\n') + "--\n";
  ASSERT_GE(o.out.size(), want_grid.size());
  EXPECT_EQ(o.out.substr(0, want_grid.size()), want_grid);
  EXPECT_NE(o.out.find("found Hallo Welt at 16 8\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("not found T\xC3\xBCr\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("not found Hallo  Welt\n"), std::string::npos) << o.out;
}

// Guards shot: NAME.png in the shot folder, the screen without the pointer, the DAC's 6-bit
// colours scaled to 8 bits.
TEST_F(ScriptTest, ShotWritesThePicture) {
  const Outcome o = Run("shot first\nquit\n", [](pc::Machine& m, int i) {
    if (i > 1) return;
    m.vga().SetDac(1, 63, 32, 0);
    m.memory().Fill(0xA000, 0, 1, 320 * 100);
    pc::Regs show;
    show.ax = 1;
    m.Int(0x33, show);
    m.mouse().HostMove(20, 20);
  });
  EXPECT_FALSE(o.failed) << o.err;
  png::PngPicture png;
  ASSERT_EQ(png::ReadPng(dir + "/first.png", png), "");
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 200);
  ASSERT_FALSE(png.indexed);
  auto at = [&](int x, int y, int c) { return png.pixels[size_t((y * 320 + x) * 3 + c)]; };
  EXPECT_EQ(at(10, 10, 0), 255);
  EXPECT_EQ(at(10, 10, 1), 130) << "32 of 63 scaled to 8 bits";
  EXPECT_EQ(at(10, 10, 2), 0);
  EXPECT_EQ(at(10, 150, 0), 0);
}

// Guards wrong scripts: a line that cannot run names itself at load; one that fails while
// running names itself on standard error and switches the machine off with the failure
// flag, which gives the owner its non-zero exit.
TEST_F(ScriptTest, WrongScripts) {
  auto m = Make();
  const struct {
    const char* script;
    const char* says;
  } at_load[] = {
      {"move 1 1\nfrobnicate\n", "line 2: unknown command 'frobnicate'"},
      {"move 700 1\n", "line 1: move needs X Y"},
      {"click 1 1 middle\n", "line 1: click presses left or right"},
      {"down\n", "line 1: down needs left, right or both"},
      {"up left\n", "line 1: up takes nothing"},
      {"\n\nwait soon\n", "line 3: wait needs a number"},
      {"wait -1\n", "line 1: wait needs"},
      {"shot ../etc/passwd\n", "line 1: shot takes a plain NAME"},
      {"find   \n", "line 1: find needs a TEXT"},
      {"find \xE2\x82\xAC\n", "line 1: find: the machine's font has no"},
      {"key hyperspace\n", "line 1: key needs a key name"},
      {"quit now\n", "line 1: quit takes nothing"},
  };
  for (const auto& c : at_load) {
    const std::string problem = host::Script::LoadText(*m, "bad.script", c.script);
    EXPECT_NE(problem.find(c.says), std::string::npos) << c.script << " gave: " << problem;
  }
  EXPECT_NE(host::Script::Load(*m, dir + "/missing.script").find("cannot read"), std::string::npos);

  std::filesystem::create_directory(dir + "/locked");
  std::filesystem::permissions(dir + "/locked", std::filesystem::perms::none);
  auto run_in = [&](const std::string& shots) {
    auto mm = Make(shots);
    EXPECT_EQ(host::Script::LoadText(*mm, "run.script", "move 1 1\nshot x\nquit\n"), "");
    host::BasicHost host(*mm);
    mm->SetHost(&host);
    testing::internal::CaptureStderr();
    bool off = false;
    try {
      for (;;) MouseStatus(*mm);
    } catch (const pc::PowerOff&) {
      off = true;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(off);
    EXPECT_TRUE(mm->state().script.failed);
    EXPECT_TRUE(mm->state().power_off.load());
    EXPECT_NE(err.find("run.script line 2: shot: cannot write"), std::string::npos) << err;
    mm->SetHost(nullptr);
  };
  run_in(dir + "/no/such/folder");
  if (geteuid() != 0) run_in(dir + "/locked");
  std::filesystem::permissions(dir + "/locked", std::filesystem::perms::owner_all);
}

// Guards the virtual clock's repeatability: the same script against the same program gives
// the same polls at the same machine times.
TEST_F(ScriptTest, SameScriptSameRun) {
  const char* script = "idle\nclick 10 20\nwait 0.3\nclick 30 40 right\nidle\nwait 1\nquit\n";
  auto program = [](pc::Machine& m, int i) {
    if (i % 97 < 30) m.memory().Write8(0xA000, uint16_t(i % 500), uint8_t(i));
  };
  const Outcome a = Run(script, program);
  const Outcome b = Run(script, program);
  ASSERT_EQ(a.polls.size(), b.polls.size());
  for (size_t i = 0; i < a.polls.size(); ++i) {
    ASSERT_EQ(a.polls[i].ns, b.polls[i].ns) << i;
    ASSERT_EQ(a.polls[i].buttons, b.polls[i].buttons) << i;
    ASSERT_EQ(a.polls[i].x, b.polls[i].x) << i;
  }
}

}  // namespace
