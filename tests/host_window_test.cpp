// The window host with a real display: the mouse mapped back from any window size and held
// at the edge the system pointer left by (moved by the display server itself, as a hand
// would move it), buttons and keys, the window's own keys, the sound keys and the volume in
// the audio stream, F12 into the player's pictures folder, and closing the window. Without
// a display each test runs itself again under xvfb-run (and is skipped without it).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/frame.h"
#include "host/scale.h"
#include "host/view.h"
#include "host/window_identity.h"
#include "pc/regs.h"
#include "tests/support/window_fixture.h"

// Last: the display's library defines names (None, Status) that others use.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The display's own libraries (the session bus, Mesa's drivers, which are unloaded before
// the leak check and so have no names to suppress by) keep allocations to the end; the leak
// check of a sanitizer build would fail every window test on them. The machine's and the
// host's own code is leak-checked by the headless tests.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

namespace fs = std::filesystem;

using WindowTest = window_test::WindowFixture;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
  return names;
}

// The display server's test extension, loaded when it is there: real pointer motion and
// real button presses, which the window hears as it would hear a hand's.
struct FakeInput {
  using Open = void* (*)(const char*);
  using Close = int (*)(void*);
  using Motion = int (*)(void*, int, int, int, unsigned long);
  using Button = int (*)(void*, unsigned, int, unsigned long);
  using Flush = int (*)(void*);
  void* xtst = nullptr;
  void* x11 = nullptr;
  Close close = nullptr;
  Motion motion = nullptr;
  Button button = nullptr;
  Flush flush = nullptr;
  void* display = nullptr;  // a connection of its own to the window's display

  FakeInput() {
    xtst = dlopen("libXtst.so.6", RTLD_NOW);
    x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!xtst || !x11) return;
    auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
    close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
    flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    motion = reinterpret_cast<Motion>(dlsym(xtst, "XTestFakeMotionEvent"));
    button = reinterpret_cast<Button>(dlsym(xtst, "XTestFakeButtonEvent"));
    if (open && close) display = open(nullptr);
  }
  ~FakeInput() {
    if (display) close(display);
    if (xtst) dlclose(xtst);
    if (x11) dlclose(x11);
  }
  FakeInput(const FakeInput&) = delete;
  FakeInput& operator=(const FakeInput&) = delete;
  bool ok() const { return display && motion && button && flush; }
  void MoveTo(int x, int y) {
    motion(display, -1, x, y, 0);
    flush(display);
  }
  void Press(unsigned b, bool down) {
    button(display, b, down ? 1 : 0, 0);
    flush(display);
  }
};

// Guards the mapping back: the window's corners and middle are the mouse range's, in the
// default window and after a resize that leaves borders; beyond the picture the edge holds.
TEST_F(WindowTest, MouseFollowsTheWindowInAnySize) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(Open(Muted()));
  const struct {
    int wx, wy, x, y;
  } at_default[] = {
      {0, 0, 0, 0}, {959, 719, 639, 199}, {480, 360, 320, 100}, {3, 3, 2, 0}, {600, 299, 400, 83}};
  for (const auto& c : at_default) {
    Motion(c.wx, c.wy);
    EXPECT_EQ(Mouse(), std::make_pair(c.x, c.y)) << c.wx << "," << c.wy;
  }
  SDL_Window* w = Window();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 1000, 800);
  int ww = 0, wh = 0;
  Until([&] {
    SDL_GetWindowSize(w, &ww, &wh);
    return ww == 1000 && wh == 800;
  });
  Drain();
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

// What the display server shows in the window, as 0xRRGGBB a pixel, read back from it with
// its own library (the one SDL has loaded); empty where it cannot be read.
std::vector<uint32_t> ShownPixels(SDL_Window* window, int w, int h) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return {};
  using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long,
                               int);
  auto get = reinterpret_cast<GetImage>(dlsym(x11, "XGetImage"));
  XImage* image = get ? get(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(w),
                            unsigned(h), ~0ul, ZPixmap)
                      : nullptr;
  std::vector<uint32_t> out;
  if (image) {
    auto channel = [](unsigned long pixel, unsigned long mask) {
      if (mask == 0) return 0u;
      int shift = 0;
      while (!(mask >> shift & 1)) ++shift;
      return unsigned((pixel & mask) >> shift) * 255u / unsigned(mask >> shift);
    };
    out.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const unsigned long p = image->f.get_pixel(image, x, y);
        out[size_t(y) * size_t(w) + size_t(x)] = channel(p, image->red_mask) << 16 |
                                                 channel(p, image->green_mask) << 8 |
                                                 channel(p, image->blue_mask);
      }
    }
    image->f.destroy_image(image);
  }
  dlclose(x11);
  return out;
}

// The window of w x h as it should look: the machine's screen with the pointer over it, in
// the sharp look at 4:3, black around it.
std::vector<uint32_t> WantedPixels(pc::Machine& m, int w, int h) {
  const pc::Snapshot shot = m.vga().Snap();
  std::vector<uint32_t> frame(shot.pixels.size());
  for (size_t i = 0; i < frame.size(); ++i) {
    const uint8_t* c = &shot.rgb[size_t(shot.pixels[i]) * 3];
    frame[i] = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
  }
  if (m.mouse().Visible()) {
    const host::PointerSpot spot = host::PointerPixel(shot, m.mouse().x(), m.mouse().y(),
                                                      m.mouse().CurrentRange().y_max + 1);
    host::DrawPointerArgb(frame.data(), shot.width, shot.width, shot.height, spot.x, spot.y,
                          0xFFFFFF, 0);
  }
  const host::Rect r = host::PictureRect(w, h, shot.width, shot.height, true);
  host::SharpScale scale;
  scale.Layout(shot.width, shot.height, r.w, r.h);
  std::vector<uint32_t> out(size_t(w) * size_t(h), 0);
  scale.Draw(frame.data(), {0, 0, r.w, r.h}, &out[size_t(r.y) * size_t(w) + size_t(r.x)], w);
  return out;
}

// Guards the picture on the display: the screen in the sharp look where the window is, after
// a change of a few pixels and a move of the pointer (each drawn and sent alone) the same as
// the whole picture drawn anew, and after a resize centred with black around it.
TEST_F(WindowTest, TheDisplayShowsTheScreen) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(Open(Muted()));
  pc::Machine& m = *machine_;
  for (int i = 0; i < 256; ++i) m.vga().SetDac(uint8_t(i), uint8_t(i & 63), uint8_t(i >> 2), uint8_t((i * 5) & 63));
  for (uint16_t off = 0; off < 64000; ++off) m.vga().WriteWindow(off, uint8_t(off % 320 + off / 320 * 3));
  m.vga().NoteChange();
  pc::Regs show;
  show.ax = 1;
  m.Int(0x33, show);
  m.mouse().HostMove(320, 100);

  int w = 960, h = 720;
  size_t differ = 0;
  const auto looks_right = [&] {
    const std::vector<uint32_t> shown = ShownPixels(Window(), w, h);
    const std::vector<uint32_t> want = WantedPixels(m, w, h);
    differ = shown.size() == want.size() ? 0 : want.size();
    for (size_t i = 0; i < shown.size() && i < want.size(); ++i) differ += shown[i] != want[i];
    return differ == 0;
  };
  EXPECT_TRUE(Until(looks_right)) << differ << " pixels differ";

  for (uint16_t y = 150; y < 155; ++y) {
    for (uint16_t x = 17; x < 22; ++x) m.vga().WriteWindow(uint16_t(y * 320 + x), 7);
  }
  m.vga().NoteChange();
  EXPECT_TRUE(Until(looks_right)) << differ << " pixels differ after a small change";
  m.mouse().HostMove(100, 150);
  EXPECT_TRUE(Until(looks_right)) << differ << " pixels differ after the pointer moved";

  SDL_SetWindowSize(Window(), 1000, 800);
  int ww = 0, wh = 0;
  Until([&] {
    SDL_GetWindowSize(Window(), &ww, &wh);
    return ww == 1000 && wh == 800;
  });
  if (ww != 1000 || wh != 800) GTEST_SKIP() << "the display kept the window at " << ww << "x" << wh;
  w = ww;
  h = wh;
  EXPECT_TRUE(Until(looks_right)) << differ << " pixels differ after the resize";
}

// Guards buttons and keys: they reach the driver's state and the key buffer; a window that
// loses the focus lets the buttons go.
TEST_F(WindowTest, ButtonsAndKeysReachTheMachine) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(Open(Muted()));
  Button(SDL_BUTTON_LEFT, true);
  EXPECT_EQ(machine_->mouse().buttons(), pc::Mouse::kLeft);
  Button(SDL_BUTTON_RIGHT, true);
  EXPECT_EQ(machine_->mouse().buttons(), pc::Mouse::kLeft | pc::Mouse::kRight);
  Button(SDL_BUTTON_LEFT, false);
  EXPECT_EQ(machine_->mouse().buttons(), pc::Mouse::kRight);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  EXPECT_EQ(machine_->mouse().buttons(), 0);

  Key(SDLK_a);
  Key(SDLK_a, KMOD_LSHIFT);
  Key(SDLK_RETURN);
  for (uint16_t want : {uint16_t(0x1E61), uint16_t(0x1E41), uint16_t(0x1C0D)}) {
    const auto key = machine_->keyboard().TakeKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, want);
  }
  EXPECT_FALSE(machine_->keyboard().HasKey());
}

// Guards the window's own keys: F12 saves the screen as a PNG (and is no key of the
// machine's), F11 and Alt+Enter switch fullscreen and back.
TEST_F(WindowTest, WindowKeys) {
  NEED_DISPLAY();
  const fs::path shots = dir_ / "shots";
  fs::create_directories(shots);
  ASSERT_NO_FATAL_FAILURE(Open(Muted(shots)));
  Key(SDLK_F12);
  const auto pngs = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(shots)) {
      n += entry.path().extension() == ".png" &&
           entry.path().filename().string().starts_with("orvane-");
    }
    return n;
  };
  EXPECT_TRUE(Until([&] { return pngs() == 1; })) << pngs();
  EXPECT_FALSE(machine_->keyboard().HasKey());

  SDL_Window* w = Window();
  ASSERT_NE(w, nullptr);
  const auto fullscreen = [&] { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  Key(SDLK_F11);
  EXPECT_TRUE(Until(fullscreen));
  Key(SDLK_RETURN, KMOD_LALT);
  EXPECT_TRUE(Until([&] { return !fullscreen(); }));
  EXPECT_FALSE(machine_->keyboard().HasKey());
}

// Guards closing: the machine switches off, and the program ends at its next poll.
TEST_F(WindowTest, ClosingSwitchesOff) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(Open(Muted()));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(Until([&] { return machine_->state().power_off.load(); }));
  EXPECT_THROW(machine_->Poll(), pc::PowerOff);
}

// Guards how the desktop knows the window: its class is the one the desktop entry names
// (StartupWMClass), whatever the program file is called, and it carries the game's icon at
// its size, with the corners the icon's frame leaves free transparent and its middle
// opaque. Read from the display server with its own library, as a task bar reads them.
TEST_F(WindowTest, TheDesktopKnowsTheWindow) {
  NEED_DISPLAY();
  unsetenv("SDL_VIDEO_X11_WMCLASS");
  ASSERT_NO_FATAL_FAILURE(Open(Muted()));
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(Window(), &info)) << SDL_GetError();
  if (info.subsystem != SDL_SYSWM_X11) GTEST_SKIP() << "not on X11";
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(x11, nullptr);
  auto get_class = reinterpret_cast<Status (*)(::Display*, ::Window, XClassHint*)>(
      dlsym(x11, "XGetClassHint"));
  auto intern = reinterpret_cast<Atom (*)(::Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
  auto get_property = reinterpret_cast<int (*)(::Display*, ::Window, Atom, long, long, Bool, Atom,
                                               Atom*, int*, unsigned long*, unsigned long*,
                                               unsigned char**)>(
      dlsym(x11, "XGetWindowProperty"));
  auto x_free = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFree"));
  ASSERT_TRUE(get_class && intern && get_property && x_free);
  ::Display* display = info.info.x11.display;
  const ::Window window = info.info.x11.window;

  XClassHint hint{};
  ASSERT_NE(get_class(display, window, &hint), 0);
  const std::string name = hint.res_name ? hint.res_name : "";
  const std::string klass = hint.res_class ? hint.res_class : "";
  if (hint.res_name) x_free(hint.res_name);
  if (hint.res_class) x_free(hint.res_class);
  EXPECT_EQ(klass, host::kWindowClass);
  EXPECT_EQ(name, host::kWindowClass);
  std::ifstream entry(std::string(ORVANE_SOURCE_DIR) + "/assets/desktop/orvane.desktop");
  std::string wm_class;
  for (std::string l; std::getline(entry, l);) {
    if (l.starts_with("StartupWMClass=")) wm_class = l.substr(15);
  }
  EXPECT_EQ(wm_class, klass) << "the desktop entry would not find its window";

  // _NET_WM_ICON: width, height, then a word 0xAARRGGBB for each pixel.
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(get_property(display, window, intern(display, "_NET_WM_ICON", False), 0, 1 << 16,
                         False, AnyPropertyType, &type, &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr) << "the window has no icon";
  const std::vector<unsigned long> words(reinterpret_cast<unsigned long*>(data),
                                         reinterpret_cast<unsigned long*>(data) + count);
  x_free(data);
  ASSERT_GE(words.size(), 2u);
  const unsigned long n = unsigned(host::kWindowIconSize);
  EXPECT_EQ(words[0], n);
  EXPECT_EQ(words[1], n);
  ASSERT_EQ(words.size(), 2 + n * n);
  const auto alpha = [&](unsigned long x, unsigned long y) { return words[2 + y * n + x] >> 24 & 0xFF; };
  for (const auto& [x, y] : {std::pair{0ul, 0ul}, {n - 1, 0ul}, {0ul, n - 1}, {n - 1, n - 1}}) {
    EXPECT_EQ(alpha(x, y), 0u) << "corner " << x << "," << y;
  }
  EXPECT_EQ(alpha(n / 2, n / 2), 255u);
  dlclose(x11);
}

// Guards the window's owner waiting for a child program: the child draws on the shared
// screen and runs the script in real time while the owner keeps the window; the run ends
// with the script's quit.
TEST_F(WindowTest, DemoWithChildInAWindow) {
  NEED_DISPLAY();
  const std::string dir = dir_.string();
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
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " ORVANE_BINARY_DIR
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
}

// Guards the audio stream: SDL's file-writing audio driver stands in for a sound card, so
// the stream's callback, the machine's mixer and the speaker's queue all run as they would
// with one. The demo's beep button plays 1200 Hz for three clock ticks.
TEST_F(WindowTest, AudioStreamPlaysTheSpeaker) {
  NEED_DISPLAY();
  const std::string dir = dir_.string();
  {
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("idle\nclick 300 155\nwait 1\nquit\n", f);
    std::fclose(f);
  }
  const std::string cmd =
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=disk "
      "SDL_DISKAUDIOFILE=" +
      dir + "/audio.raw " ORVANE_BINARY_DIR "/pcdemo --script " + dir +
      "/s.script >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::FILE* f = std::fopen((dir + "/audio.raw").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<int16_t> samples(44100 * 10);
  samples.resize(std::fread(samples.data(), 2, samples.size(), f));
  std::fclose(f);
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

// Guards the sound keys: M switches the sound off and on, - and + step the volume (the
// keypad's and the US keyboard's = too), the title says what is set, and none of them
// reaches the machine as a key. --mute starts with the sound off.
TEST_F(WindowTest, SoundKeys) {
  NEED_DISPLAY();
  // SDL's file-writing audio driver stands in for a sound card.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir_ / "audio.raw").c_str(), 1);
  bool audio = false;
  ASSERT_NO_FATAL_FAILURE(Open(host::HostOptions{}, &audio));
  if (!audio) GTEST_SKIP() << "no audio device, not even SDL's file driver";
  EXPECT_EQ(Title(), "Orvane");
  const struct {
    SDL_Keycode key;
    const char* title;
  } steps[] = {
      {SDLK_m, "Orvane - Ton aus"},      {SDLK_m, "Orvane"},
      {SDLK_MINUS, "Orvane - Ton 90 %"}, {SDLK_KP_MINUS, "Orvane - Ton 80 %"},
      {SDLK_MINUS, "Orvane - Ton 70 %"}, {SDLK_m, "Orvane - Ton aus"},
      {SDLK_PLUS, "Orvane - Ton 80 %"},  {SDLK_KP_PLUS, "Orvane - Ton 90 %"},
      {SDLK_EQUALS, "Orvane"},           {SDLK_PLUS, "Orvane"},
  };
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_TRUE(Until([&] { return Title() == s.title; }))
        << SDL_GetKeyName(s.key) << ": " << Title();
  }
  EXPECT_FALSE(machine_->keyboard().HasKey());
  // With Ctrl the key is no sound key.
  Key(SDLK_m, KMOD_LCTRL);
  EXPECT_EQ(Title(), "Orvane");
}

// Guards --mute in a window: the sound starts off, but the device opens, so that M can
// switch it on. (A test of its own: a second window in one test would reconnect to the
// display server, which may be resetting itself after the first one left.)
TEST_F(WindowTest, MutedStart) {
  NEED_DISPLAY();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir_ / "audio.raw").c_str(), 1);
  host::HostOptions muted;
  muted.machine.mute = true;
  bool audio = false;
  ASSERT_NO_FATAL_FAILURE(Open(muted, &audio));
  ASSERT_TRUE(audio) << "the device opens also for a muted start";
  EXPECT_EQ(Title(), "Orvane - Ton aus");
  Key(SDLK_m);
  EXPECT_TRUE(Until([&] { return Title() == "Orvane"; })) << Title();
}

// The loudest sample pcdemo's beep gives in the audio stream, run in a window with `options`.
int BeepPeak(const fs::path& dir, const std::string& options) {
  const fs::path script = dir / "beep.script";
  std::ofstream(script) << "idle\nclick 300 155\nwait 1\nquit\n";
  const fs::path raw = dir / "audio.raw";
  fs::remove(raw);
  const std::string cmd =
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
      raw.string() + "' " ORVANE_BINARY_DIR "/pcdemo " + options +
      " --script '" + script.string() + "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  std::ifstream in(raw, std::ios::binary);
  if (!in) return -2;
  int peak = 0;
  int16_t s = 0;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Guards the volume in the stream itself: --volume 50 plays the beep at a quarter of the
// full amplitude, --mute plays silence (but plays: the stream runs, so M can let it out);
// --clicks and --music balance the speaker and the FM chip.
TEST_F(WindowTest, VolumeInTheAudioStream) {
  NEED_DISPLAY();
  const int full = BeepPeak(dir_, "");
  ASSERT_GT(full, 4000) << "the beep at full volume";
  const int half = BeepPeak(dir_, "--volume 50");
  EXPECT_NEAR(half, full / 4, 2);
  EXPECT_EQ(BeepPeak(dir_, "--volume 0"), 0);
  EXPECT_EQ(BeepPeak(dir_, "--mute"), 0);
  // The beep is the speaker's: the clicks' share scales it, the music's leaves it.
  EXPECT_NEAR(BeepPeak(dir_, "--clicks 50"), full / 4, 2);
  EXPECT_EQ(BeepPeak(dir_, "--clicks 0"), 0);
  EXPECT_EQ(BeepPeak(dir_, "--music 0"), full);
}

// Guards F12 for a player: into ~/Pictures when it exists, numbered from 0001; into the data
// directory when there is no pictures folder.
TEST_F(WindowTest, ScreenshotsWhereThePlayerLooks) {
  NEED_DISPLAY();
  const fs::path home = dir_ / "home";
  const fs::path data = dir_ / "data";
  fs::create_directories(home / "Pictures");
  fs::create_directories(data);
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("XDG_CONFIG_HOME");
  host::HostOptions o;
  o.machine.mute = true;
  o.player_screenshots = true;
  std::snprintf(o.machine.write_dir, sizeof o.machine.write_dir, "%s", data.c_str());
  ASSERT_NO_FATAL_FAILURE(Open(o));
  Key(SDLK_F12);
  Key(SDLK_F12);
  const std::set<std::string> two{"orvane-0001.png", "orvane-0002.png"};
  EXPECT_TRUE(Until([&] { return Names(home / "Pictures") == two; }));
  EXPECT_TRUE(Names(data).empty());
  fs::remove_all(home / "Pictures");
  Key(SDLK_F12);
  const std::set<std::string> one{"orvane-0001.png"};
  EXPECT_TRUE(Until([&] { return Names(data) == one; }));
}

// Guards the pointer leaving the window: on each side the game's pointer goes to that edge,
// at the height or column it left at, and comes back with the pointer.
TEST_F(WindowTest, PointerHeldAtTheEdgeItLeftBy) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(Open(Muted()));
  const SDL_Rect w = Placed();
  ASSERT_EQ(w.w, 960);
  ASSERT_EQ(w.h, 720);
  const int mid_x = w.x + 480, mid_y = w.y + 360;
  const struct {
    int sx, sy;  // on the screen
    std::pair<int, int> want;
  } exits[] = {
      {w.x - 40, w.y + 360, {0, 100}}, {w.x + 960 + 40, w.y + 360, {639, 100}},
      {w.x + 480, w.y - 40, {320, 0}}, {w.x + 480, w.y + 720 + 40, {320, 199}},
      {w.x - 40, w.y - 40, {0, 0}},    {w.x + 1000, w.y + 760, {639, 199}},
  };
  for (const auto& e : exits) {
    EXPECT_TRUE(WarpTo(mid_x, mid_y, {320, 100})) << Mouse().first << "," << Mouse().second;
    EXPECT_TRUE(WarpTo(e.sx, e.sy, e.want))
        << "left to " << e.sx - w.x << "," << e.sy - w.y << ": " << Mouse().first << ","
        << Mouse().second;
  }
  EXPECT_TRUE(WarpTo(w.x + 240, w.y + 180, {160, 50})) << "back in the window";
}

// Guards a button let go outside the window: whether the window hears the release (the
// display server's own press and release, the pointer moved out in between) or not (a press
// the window was told of, and a pointer that leaves with no button down), the game sees the
// button released, and the press it saw before.
TEST_F(WindowTest, ButtonLetGoOutside) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(Open(Muted()));
  const SDL_Rect w = Placed();

  const auto buttons = [&] { return machine_->mouse().buttons(); };
  // Unheard: the window is told of a press, the system's pointer has no button down.
  ASSERT_TRUE(WarpTo(w.x + 480, w.y + 360, {320, 100}));
  Button(SDL_BUTTON_LEFT, true);
  ASSERT_EQ(buttons(), pc::Mouse::kLeft);
  EXPECT_TRUE(WarpTo(w.x - 30, w.y + 360, {0, 100}));
  EXPECT_TRUE(Until([&] { return buttons() == 0; })) << "released when the pointer left";

  // Heard: real presses through the display server's test extension.
  FakeInput input;
  if (!input.ok()) GTEST_SKIP() << "no test extension of the display server";
  const auto at = [&](int x, int y) { return Until([&] { return Mouse() == std::make_pair(x, y); }); };
  input.MoveTo(w.x + 480, w.y + 360);
  ASSERT_TRUE(at(320, 100));
  input.Press(1, true);
  ASSERT_TRUE(Until([&] { return buttons() == pc::Mouse::kLeft; }));
  input.MoveTo(w.x + 480, w.y + 720 + 50);
  EXPECT_TRUE(at(320, 199)) << "the drag holds the bottom edge";
  EXPECT_EQ(buttons(), pc::Mouse::kLeft) << "held while dragged out";
  input.MoveTo(w.x + 960 + 50, w.y + 720 + 50);
  EXPECT_TRUE(at(639, 199)) << "and follows along it";
  input.Press(1, false);
  EXPECT_TRUE(Until([&] { return buttons() == 0; })) << "let go outside";
  input.MoveTo(w.x + 240, w.y + 180);
  EXPECT_TRUE(at(160, 50));
  EXPECT_EQ(buttons(), 0);
}

}  // namespace
