// The window host with a real display: the mouse mapped back from any window size, buttons,
// keys, the window's own keys, and closing it. Without a display each test runs itself
// again under xvfb-run (and is skipped when that is not installed).
#include <gtest/gtest.h>

#include "tests/support/xvfb_rerun.h"
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/pacing.h"
#include "host/window_host.h"
#include "pc/machine.h"

// The display's own libraries (the session bus, Mesa's drivers, which are unloaded before
// the leak check and so have no names to suppress by) keep allocations to the end; the leak
// check of a sanitizer build would fail every window test on them. The machine's and the
// host's own code is leak-checked by the headless tests.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

namespace fs = std::filesystem;

// The window the test opened: the newest one.
SDL_Window* TheWindow() {
  SDL_Window* found = nullptr;
  for (Uint32 id = 1; id < 256; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) found = w;
  }
  return found;
}

class WindowTest : public ::testing::Test {
 protected:
  // True when the test can run here; otherwise it has run under xvfb-run already.
  bool Display() {
    // Tests run side by side: each looks for a free display from a number of its own.
    const xvfb::Where where = xvfb::RunUnderDisplay(100);
    if (where == xvfb::Where::kNowhere) skipped = true;
    return where == xvfb::Where::kHere;
  }
  void Open(const std::string& shots = "/tmp") {
    host::HostOptions o;
    o.machine.mute = true;
    std::snprintf(o.machine.shot_dir, sizeof o.machine.shot_dir, "%s", shots.c_str());
    std::string error;
    bool audio = false;
    window = host::WindowHost::Open(o, &error, &audio);
    ASSERT_TRUE(window) << error;
    machine = pc::Machine::Create(o.machine);
    ASSERT_TRUE(machine);
    machine->vga().SetMode(0x13);
    window->Attach(*machine);
    machine->SetHost(window.get());
    Settle();  // the display's own first events (the pointer entering) come before ours
  }
  void TearDown() override {
    if (machine) machine->SetHost(nullptr);
    window.reset();
    machine.reset();
  }
  // Lets the window take its events (it does so at most every few milliseconds).
  void Settle() {
    const uint64_t until = host::MonotonicNs() + 3 * host::kPumpNs;
    while (host::MonotonicNs() < until) {
      window->Service();
      host::SleepMs(1);
    }
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    Settle();
  }
  void Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = 480;
    e.button.y = 360;
    SDL_PushEvent(&e);
    Settle();
  }
  void Key(SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    Settle();
  }
  std::pair<int, int> Mouse() { return {machine->mouse().x(), machine->mouse().y()}; }

  std::unique_ptr<host::WindowHost> window;
  std::unique_ptr<pc::Machine> machine;
  bool skipped = false;
};

#define NEED_DISPLAY()                                        \
  do {                                                        \
    if (!Display()) {                                         \
      if (skipped) GTEST_SKIP() << "no display, no xvfb-run"; \
      return;                                                 \
    }                                                         \
  } while (0)

// Guards the mapping back: the window's corners and middle are the mouse range's, in the
// default window and after a resize that leaves borders; beyond the picture the edge holds.
TEST_F(WindowTest, MouseFollowsTheWindowInAnySize) {
  NEED_DISPLAY();
  Open();
  const struct {
    int wx, wy, x, y;
  } at_default[] = {
      {0, 0, 0, 0}, {959, 719, 639, 199}, {480, 360, 320, 100}, {3, 3, 2, 0}, {600, 299, 400, 83}};
  for (const auto& c : at_default) {
    Motion(c.wx, c.wy);
    EXPECT_EQ(Mouse(), std::make_pair(c.x, c.y)) << c.wx << "," << c.wy;
  }
  SDL_Window* w = TheWindow();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 1000, 800);
  Settle();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  if (ww != 1000 || wh != 800) GTEST_SKIP() << "the display kept the window at " << ww << "x" << wh;
  const struct {
    int wx, wy, x, y;
  } at_resized[] = {{20, 40, 0, 0},
                    {5, 5, 0, 0},
                    {979, 759, 639, 199},
                    {999, 799, 639, 199},
                    {500, 400, 320, 100}};
  for (const auto& c : at_resized) {
    Motion(c.wx, c.wy);
    EXPECT_EQ(Mouse(), std::make_pair(c.x, c.y)) << c.wx << "," << c.wy;
  }
}

// Guards buttons and keys: they reach the driver's state and the key buffer; a window that
// loses the focus lets the buttons go.
TEST_F(WindowTest, ButtonsAndKeysReachTheMachine) {
  NEED_DISPLAY();
  Open();
  Button(SDL_BUTTON_LEFT, true);
  EXPECT_EQ(machine->mouse().buttons(), pc::Mouse::kLeft);
  Button(SDL_BUTTON_RIGHT, true);
  EXPECT_EQ(machine->mouse().buttons(), pc::Mouse::kLeft | pc::Mouse::kRight);
  Button(SDL_BUTTON_LEFT, false);
  EXPECT_EQ(machine->mouse().buttons(), pc::Mouse::kRight);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  Settle();
  EXPECT_EQ(machine->mouse().buttons(), 0);

  Key(SDLK_a);
  Key(SDLK_a, KMOD_LSHIFT);
  Key(SDLK_ESCAPE);
  for (uint16_t want : {uint16_t(0x1E61), uint16_t(0x1E41), uint16_t(0x011B)}) {
    const auto key = machine->keyboard().TakeKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, want);
  }
  EXPECT_FALSE(machine->keyboard().HasKey());
}

// Guards the window's own keys: F12 saves the screen as a PNG (and is no key of the
// machine's), F11 and Alt+Enter switch fullscreen and back.
TEST_F(WindowTest, WindowKeys) {
  NEED_DISPLAY();
  char templ[] = "/tmp/orvane-window-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  Open(templ);
  Key(SDLK_F12);
  int pngs = 0;
  for (const auto& entry : fs::directory_iterator(templ)) {
    pngs += entry.path().extension() == ".png" &&
            entry.path().filename().string().starts_with("orvane-");
  }
  EXPECT_EQ(pngs, 1);
  EXPECT_FALSE(machine->keyboard().HasKey());
  fs::remove_all(templ);

  SDL_Window* w = TheWindow();
  ASSERT_NE(w, nullptr);
  Key(SDLK_F11);
  EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  Key(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  EXPECT_FALSE(machine->keyboard().HasKey());
}

// Guards closing: the machine switches off, and the program ends at its next poll.
TEST_F(WindowTest, ClosingSwitchesOff) {
  NEED_DISPLAY();
  Open();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Settle();
  EXPECT_TRUE(machine->state().power_off.load());
  EXPECT_THROW(machine->Poll(), pc::PowerOff);
}

// Guards the window's owner waiting for a child program: the child draws on the shared
// screen and runs the script in real time while the owner keeps the window; the run ends
// with the script's quit.
TEST_F(WindowTest, DemoWithChildInAWindow) {
  NEED_DISPLAY();
  char templ[] = "/tmp/orvane-window-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const std::string dir = templ;
  {
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "idle\nclick 100 155\nwait 0.5\nfind child running\nidle\n"
        "find the child ended: code 7\nshot end\nquit\n",
        f);
    std::fclose(f);
  }
  const std::string cmd =
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" env -u ORVANE_MACHINE " ORVANE_BINARY_DIR
      "/pcdemo --mute --script " +
      dir + "/s.script --shot-dir " + dir + " >" + dir + "/out 2>/dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::FILE* f = std::fopen((dir + "/out").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[4096] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  const std::string out(buf, n);
  EXPECT_NE(out.find("found child running at 176 128"), std::string::npos) << out;
  EXPECT_NE(out.find("found the child ended: code 7 at 8 168"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(dir + "/end.png"));
  fs::remove_all(dir);
}

// Guards the audio stream: SDL's file-writing audio driver stands in for a sound card, so
// the stream's callback, the machine's mixer and the speaker's queue all run as they would
// with one. The demo's beep button plays 1200 Hz for three clock ticks.
TEST_F(WindowTest, AudioStreamPlaysTheSpeaker) {
  NEED_DISPLAY();
  char templ[] = "/tmp/orvane-window-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const std::string dir = templ;
  {
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("idle\nclick 300 155\nwait 1\nquit\n", f);
    std::fclose(f);
  }
  const std::string cmd =
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=disk "
      "SDL_DISKAUDIOFILE=" +
      dir + "/audio.raw env -u ORVANE_MACHINE " ORVANE_BINARY_DIR "/pcdemo --script " + dir +
      "/s.script >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::FILE* f = std::fopen((dir + "/audio.raw").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<int16_t> samples(44100 * 10);
  samples.resize(std::fread(samples.data(), 2, samples.size(), f));
  std::fclose(f);
  fs::remove_all(dir);
  // The loud stretches: the start tone, then the beep.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) < 1000) continue;
    if (runs.empty() || i - runs.back().second > 100) {
      runs.push_back({i, i});
    } else {
      runs.back().second = i;
    }
  }
  ASSERT_EQ(runs.size(), 2u);
  const auto [from, to] = runs[1];
  const double seconds = double(to - from) / 44100;
  EXPECT_GT(seconds, 0.10) << "three ticks, less the part of the first";
  EXPECT_LT(seconds, 0.5) << "a busy computer may end the wait late, but not that late";
  int changes = 0;
  for (size_t i = from + 1; i <= to; ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
  EXPECT_NEAR(changes / 2.0 / seconds, 1200, 60);
}

}  // namespace
