// The window's front end with a real display: the sound keys and the volume in the audio
// stream, F12 into the player's pictures folder, and the mouse when the system pointer
// leaves the window (moved by the display server itself, as a hand would move it). Without
// a display each test runs itself again under xvfb-run (and is skipped without it).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/support/xvfb_rerun.h"
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/pacing.h"
#include "host/window_host.h"
#include "pc/machine.h"

// As in the host's window tests: the display's libraries keep allocations to the end.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

namespace fs = std::filesystem;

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

class FrontEnd : public ::testing::Test {
 protected:
  // True when the test can run here; otherwise it has run under xvfb-run already.
  bool Display() {
    const xvfb::Where where = xvfb::RunUnderDisplay(200, (dir_ / "inner.log").string());
    if (where == xvfb::Where::kNowhere) skipped_ = true;
    return where == xvfb::Where::kHere;
  }
  void SetUp() override {
    char templ[] = "/tmp/orvane-frontend-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    if (machine_) machine_->SetHost(nullptr);
    window_.reset();
    machine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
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
    Settle();
  }
  // Lets the window take its events (it does so at most every few milliseconds), and the
  // display server deliver them.
  void Settle(int rounds = 3) {
    const uint64_t until = host::MonotonicNs() + uint64_t(rounds) * host::kPumpNs;
    while (host::MonotonicNs() < until) {
      window_->Service();
      host::SleepMs(1);
    }
  }
  void Key(SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    Settle();
  }
  SDL_Window* Window() {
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
  // Moves the system pointer until the window has heard of it.
  void WarpTo(int screen_x, int screen_y) {
    SDL_WarpMouseGlobal(screen_x, screen_y);
    Settle(6);
  }

  fs::path dir_;
  std::unique_ptr<host::WindowHost> window_;
  std::unique_ptr<pc::Machine> machine_;
  bool skipped_ = false;
};

#define NEED_DISPLAY()                                         \
  do {                                                         \
    if (!Display()) {                                          \
      if (skipped_) GTEST_SKIP() << "no display, no xvfb-run"; \
      return;                                                  \
    }                                                          \
  } while (0)

// Guards the sound keys: M switches the sound off and on, - and + step the volume (the
// keypad's and the US keyboard's = too), the title says what is set, and none of them
// reaches the machine as a key. --mute starts with the sound off.
TEST_F(FrontEnd, SoundKeys) {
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
    EXPECT_EQ(Title(), s.title) << SDL_GetKeyName(s.key);
  }
  EXPECT_FALSE(machine_->keyboard().HasKey());
  // With Ctrl the key is no sound key.
  Key(SDLK_m, KMOD_LCTRL);
  EXPECT_EQ(Title(), "Orvane");
}

// Guards --mute in a window: the sound starts off, but the device opens, so that M can
// switch it on. (A test of its own: a second window in one test would reconnect to the
// display server, which may be resetting itself after the first one left.)
TEST_F(FrontEnd, MutedStart) {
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
  EXPECT_EQ(Title(), "Orvane");
}

// The loudest sample pcdemo's beep gives in the audio stream, run in a window with `options`.
int BeepPeak(const fs::path& dir, const std::string& options) {
  const fs::path script = dir / "beep.script";
  std::ofstream(script) << "idle\nclick 300 155\nwait 1\nquit\n";
  const fs::path raw = dir / "audio.raw";
  fs::remove(raw);
  const std::string cmd =
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
      raw.string() + "' env -u ORVANE_MACHINE " ORVANE_BINARY_DIR "/pcdemo " + options +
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
// full amplitude, --mute plays silence (but plays: the stream runs, so M can let it out).
TEST_F(FrontEnd, VolumeInTheAudioStream) {
  NEED_DISPLAY();
  const int full = BeepPeak(dir_, "");
  ASSERT_GT(full, 4000) << "the beep at full volume";
  const int half = BeepPeak(dir_, "--volume 50");
  EXPECT_NEAR(half, full / 4, 2);
  EXPECT_EQ(BeepPeak(dir_, "--volume 0"), 0);
  EXPECT_EQ(BeepPeak(dir_, "--mute"), 0);
}

// Guards F12 for a player: into ~/Pictures when it exists, numbered from 0001; into the data
// directory when there is no pictures folder.
TEST_F(FrontEnd, ScreenshotsWhereThePlayerLooks) {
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
  EXPECT_EQ(Names(home / "Pictures"),
            (std::set<std::string>{"orvane-0001.png", "orvane-0002.png"}));
  EXPECT_TRUE(Names(data).empty());
  fs::remove_all(home / "Pictures");
  Key(SDLK_F12);
  EXPECT_EQ(Names(data), std::set<std::string>{"orvane-0001.png"});
}

// Guards the pointer leaving the window: on each side the game's pointer goes to that edge,
// at the height or column it left at, and comes back with the pointer.
TEST_F(FrontEnd, PointerHeldAtTheEdgeItLeftBy) {
  NEED_DISPLAY();
  host::HostOptions o;
  o.machine.mute = true;
  ASSERT_NO_FATAL_FAILURE(Open(o));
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
    WarpTo(mid_x, mid_y);
    EXPECT_EQ(Mouse(), std::make_pair(320, 100));
    WarpTo(e.sx, e.sy);
    EXPECT_EQ(Mouse(), e.want) << "left to " << e.sx - w.x << "," << e.sy - w.y;
  }
  WarpTo(w.x + 240, w.y + 180);
  EXPECT_EQ(Mouse(), std::make_pair(160, 50)) << "back in the window";
}

// Guards a button let go outside the window: whether the window hears the release (the
// display server's own press and release, the pointer moved out in between) or not (a press
// the window was told of, and a pointer that leaves with no button down), the game sees the
// button released, and the press it saw before.
TEST_F(FrontEnd, ButtonLetGoOutside) {
  NEED_DISPLAY();
  host::HostOptions o;
  o.machine.mute = true;
  ASSERT_NO_FATAL_FAILURE(Open(o));
  const SDL_Rect w = Placed();

  // Unheard: the window is told of a press, the system's pointer has no button down.
  WarpTo(w.x + 480, w.y + 360);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 480;
  press.button.y = 360;
  SDL_PushEvent(&press);
  Settle();
  ASSERT_EQ(machine_->mouse().buttons(), pc::Mouse::kLeft);
  WarpTo(w.x - 30, w.y + 360);
  EXPECT_EQ(machine_->mouse().buttons(), 0) << "released when the pointer left";
  EXPECT_EQ(Mouse(), std::make_pair(0, 100));

  // Heard: real presses through the display server's test extension.
  FakeInput input;
  if (!input.ok()) GTEST_SKIP() << "no test extension of the display server";
  input.MoveTo(w.x + 480, w.y + 360);
  Settle(6);
  input.Press(1, true);
  Settle(6);
  ASSERT_EQ(machine_->mouse().buttons(), pc::Mouse::kLeft);
  input.MoveTo(w.x + 480, w.y + 720 + 50);
  Settle(6);
  EXPECT_EQ(machine_->mouse().buttons(), pc::Mouse::kLeft) << "held while dragged out";
  EXPECT_EQ(Mouse(), std::make_pair(320, 199)) << "the drag holds the bottom edge";
  input.MoveTo(w.x + 960 + 50, w.y + 720 + 50);
  Settle(6);
  EXPECT_EQ(Mouse(), std::make_pair(639, 199)) << "and follows along it";
  input.Press(1, false);
  Settle(6);
  EXPECT_EQ(machine_->mouse().buttons(), 0) << "let go outside";
  input.MoveTo(w.x + 240, w.y + 180);
  Settle(6);
  EXPECT_EQ(machine_->mouse().buttons(), 0);
  EXPECT_EQ(Mouse(), std::make_pair(160, 50));
}

}  // namespace
