// The window tests' fixture: a window host on a machine of its own under a real display, the
// events a test pushes into the window, and waits that end as soon as what the test waits for
// has happened (with a long limit: under a full load the display server's events come late).
// Without a display each test runs itself again under xvfb-run (and is skipped without it).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "host/pacing.h"
#include "host/window_host.h"
#include "pc/machine.h"
#include "tests/support/xvfb_rerun.h"

namespace window_test {

// How long a wait for the window or the display server may take before the test fails.
inline constexpr double kLimitS = 30;

class WindowFixture : public ::testing::Test {
 protected:
  // True when the test can run here; otherwise it has run under xvfb-run already (or there is
  // no display server to run it under, and `skipped_` says so).
  bool Display() {
    // Tests run side by side: each looks for a free display from a number of its own.
    const xvfb::Where where = xvfb::RunUnderDisplay(100, (dir_ / "inner.log").string());
    if (where == xvfb::Where::kNowhere) skipped_ = true;
    return where == xvfb::Where::kHere;
  }
  void SetUp() override {
    char templ[] = "/tmp/orvane-window-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    if (machine_) machine_->SetHost(nullptr);
    window_.reset();
    machine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Opens the window with `o` on a machine in mode 13h; `audio` tells whether a sound device
  // opened.
  void Open(host::HostOptions o, bool* audio = nullptr) {
    std::string error;
    bool has_audio = false;
    window_ = host::WindowHost::Open(o, &error, &has_audio);
    ASSERT_TRUE(window_) << error;
    if (audio) *audio = has_audio;
    if (has_audio) o.machine.mute = false;  // as RunProgram does: the window mutes itself
    machine_ = pc::Machine::Create(o.machine);
    ASSERT_TRUE(machine_);
    machine_->vga().SetMode(0x13);
    window_->Attach(*machine_);
    machine_->SetHost(window_.get());
    // The display's own first events (the window shown, the pointer entering) come before
    // the test's.
    ASSERT_TRUE(Until([&] { return Window() && (SDL_GetWindowFlags(Window()) & SDL_WINDOW_SHOWN); }));
    Drain();
  }

  // The options of a window without sound whose screenshots go to `shots` (the test's
  // folder when empty).
  host::HostOptions Muted(const std::filesystem::path& shots = {}) {
    host::HostOptions o;
    o.machine.mute = true;
    std::snprintf(o.machine.shot_dir, sizeof o.machine.shot_dir, "%s",
                  (shots.empty() ? dir_ : shots).c_str());
    return o;
  }

  // Lets the window take its events until `holds` is true; false when the limit passed first.
  bool Until(const std::function<bool()>& holds, double limit_s = kLimitS) {
    const uint64_t until = host::MonotonicNs() + uint64_t(limit_s * 1e9);
    while (!holds()) {
      if (host::MonotonicNs() >= until) return false;
      if (window_) window_->Service();
      host::SleepMs(1);
    }
    return true;
  }
  // Lets the window take every event that waits for it (it takes them at most every few
  // milliseconds).
  void Drain() {
    EXPECT_TRUE(Until([] {
      SDL_PumpEvents();
      return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0;
    })) << "the window did not take its events";
  }
  void Push(SDL_Event e) {
    SDL_PushEvent(&e);
    Drain();
  }
  void Key(SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    Push(e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  // A button pressed or let go in the middle of the default window.
  void Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = 480;
    e.button.y = 360;
    Push(e);
  }

  // The window the test opened: the newest one.
  static SDL_Window* Window() {
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 256; ++id) {
      if (SDL_Window* w = SDL_GetWindowFromID(id)) found = w;
    }
    return found;
  }
  std::string Title() { return SDL_GetWindowTitle(Window()); }
  std::pair<int, int> Mouse() { return {machine_->mouse().x(), machine_->mouse().y()}; }
  // The window's top left corner on the screen, and its size.
  SDL_Rect Placed() {
    SDL_Rect r{};
    SDL_GetWindowPosition(Window(), &r.x, &r.y);
    SDL_GetWindowSize(Window(), &r.w, &r.h);
    return r;
  }
  // Moves the system pointer and waits until the game's pointer stands at `want`.
  bool WarpTo(int screen_x, int screen_y, std::pair<int, int> want) {
    SDL_WarpMouseGlobal(screen_x, screen_y);
    return Until([&] { return Mouse() == want; });
  }

  std::filesystem::path dir_;
  std::unique_ptr<host::WindowHost> window_;
  std::unique_ptr<pc::Machine> machine_;
  bool skipped_ = false;
};

}  // namespace window_test

// Runs the rest of the test only where there is a display: otherwise it has run under
// xvfb-run (or is skipped where there is none).
#define NEED_DISPLAY()                                         \
  do {                                                         \
    if (!Display()) {                                          \
      if (skipped_) GTEST_SKIP() << "no display, no xvfb-run"; \
      return;                                                  \
    }                                                          \
  } while (0)
