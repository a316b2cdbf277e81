// The window's comforts under a real display: Esc's menu holds the machine and is drawn
// over the picture, a close asks first only when the game would be lost, the notices, the
// slots chosen in the menu and kept in the settings, and a (virtual) gamepad that moves the
// pointer and clicks. The window's own pixels are read back and written as PNG files beside
// the test's log for a look. Without a display each test runs itself again under xvfb-run.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/frame.h"
#include "host/overlay.h"
#include "host/save_slots.h"
#include "host/settings.h"
#include "pc/regs.h"
#include "tests/support/window_fixture.h"

extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

namespace fs = std::filesystem;

class ComfortTest : public window_test::WindowFixture {
 protected:
  // A window on a picture of stripes, the program's pointer shown, the menu's loop left to
  // the test's own Service calls.
  void OpenOn(host::HostOptions o) {
    ASSERT_NO_FATAL_FAILURE(Open(o));
    window_->comforts().SetModal(false);
    pc::Machine& m = *machine_;
    for (int i = 0; i < 256; ++i) m.vga().SetDac(uint8_t(i), uint8_t(i & 63), uint8_t(i >> 2), 20);
    for (uint16_t off = 0; off < 64000; ++off) m.vga().WriteWindow(off, uint8_t(off / 320));
    m.vga().NoteChange();
    pc::Regs show;
    show.ax = 1;
    m.Int(0x33, show);
  }
  // The window's own pixels (its surface) as 0xRRGGBB, after the window showed what is due.
  std::vector<uint32_t> Pixels(int* w, int* h) {
    for (int i = 0; i < 20; ++i) {
      window_->Service();
      host::SleepMs(2);
    }
    SDL_Surface* s = SDL_GetWindowSurface(Window());
    std::vector<uint32_t> out;
    if (!s) return out;
    *w = s->w;
    *h = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        Uint32 p = 0;
        std::memcpy(&p, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        out.push_back(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
      }
    }
    SDL_UnlockSurface(s);
    return out;
  }
  // How many of the window's pixels have the colour, and a PNG of them for a look.
  int Count(uint32_t rgb, const std::string& png) {
    int w = 0, h = 0;
    const std::vector<uint32_t> px = Pixels(&w, &h);
    host::RgbImage image{w, h, {}};
    int n = 0;
    for (uint32_t p : px) {
      n += p == rgb;
      image.rgb.push_back(uint8_t(p >> 16));
      image.rgb.push_back(uint8_t(p >> 8));
      image.rgb.push_back(uint8_t(p));
    }
    if (!png.empty()) host::WritePng((fs::path(ORVANE_BINARY_DIR) / (png + ".png")).string(), image);
    return n;
  }
  bool Off() { return machine_->state().power_off.load() != 0; }
  const host::Menu& Menu() { return window_->comforts().menu(); }
  void Quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
  }
};

constexpr uint32_t kPanel = 0x1C2055;
constexpr uint32_t kChosen = 0xFFFF82;

// Guards Esc: the menu opens over the picture, the machine's time stands, keys and the
// mouse stay with the menu; Esc again closes it and the time goes on.
TEST_F(ComfortTest, EscHoldsTheMachine) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOn(Muted()));
  EXPECT_EQ(Count(kPanel, ""), 0);
  const std::pair<int, int> mouse = Mouse();
  Key(SDLK_ESCAPE);
  ASSERT_TRUE(Menu().open());
  EXPECT_TRUE(machine_->clock().held());
  const uint64_t at = machine_->clock().NowNs();
  host::SleepMs(120);
  EXPECT_EQ(machine_->clock().NowNs(), at) << "the program's time stands still";
  Key(SDLK_a);
  Key(SDLK_ESCAPE);  // on the menu's first page: back to the game
  EXPECT_FALSE(machine_->keyboard().HasKey()) << "no key reached the machine";
  EXPECT_FALSE(Menu().open());
  EXPECT_FALSE(machine_->clock().held());
  host::SleepMs(30);
  EXPECT_GT(machine_->clock().NowNs(), at);
  Key(SDLK_ESCAPE);
  Motion(100, 100);
  EXPECT_EQ(Mouse(), mouse) << "the pointer moved the menu's, not the game's";
  EXPECT_GT(Count(kPanel, "comforts-menu"), 100000) << "the menu's box drawn over the picture";
  EXPECT_GT(Count(kChosen, ""), 500) << "the chosen row";
  Key(SDLK_ESCAPE);
  EXPECT_EQ(Count(kPanel, ""), 0) << "gone with the menu";
}

// Guards the close: it asks after a journey's hand-off (the window is told of the file),
// "Weiterspielen" goes on; after "Score.dat" was written it quits at once; the question's
// other row quits.
TEST_F(ComfortTest, CloseAsksWhenTheGameWouldBeLost) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOn(Muted()));
  window_->FileUsed("Daten.tmp", pc::FileUse::kWritten);
  Quit();
  ASSERT_TRUE(Menu().open());
  EXPECT_EQ(Menu().page(), host::MenuPage::kAskQuit);
  EXPECT_FALSE(Off());
  EXPECT_GT(Count(kPanel, "comforts-question"), 50000);
  Key(SDLK_RETURN);  // "Weiterspielen"
  EXPECT_FALSE(Menu().open());
  EXPECT_FALSE(Off());
  Quit();
  Key(SDLK_DOWN);
  Key(SDLK_RETURN);  // "Trotzdem beenden"
  EXPECT_TRUE(Off());
  EXPECT_FALSE(machine_->clock().held()) << "let go, so that every program reaches its end";
}

TEST_F(ComfortTest, CloseAfterASaveQuitsAtOnce) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOn(Muted()));
  window_->FileUsed("Daten.tmp", pc::FileUse::kWritten);
  window_->FileUsed("SCORE.DAT", pc::FileUse::kWritten);
  Quit();
  EXPECT_FALSE(Menu().open());
  EXPECT_TRUE(Off());
}

// Guards the menu's quit on a changed game: the question, then the quit.
TEST_F(ComfortTest, MenuQuitAsksToo) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOn(Muted()));
  window_->FileUsed("Daten.tmp", pc::FileUse::kWritten);
  Key(SDLK_ESCAPE);
  Key(SDLK_UP);  // "Beenden"
  Key(SDLK_RETURN);
  EXPECT_EQ(Menu().page(), host::MenuPage::kAskQuit);
  Key(SDLK_DOWN);
  Key(SDLK_RETURN);
  EXPECT_TRUE(Off());
}

// Guards the notices: the sound keys show the volume over the picture, in the window and in
// fullscreen, for two seconds.
TEST_F(ComfortTest, NoticeOfTheVolume) {
  NEED_DISPLAY();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir_ / "audio.raw").c_str(), 1);
  bool audio = false;
  ASSERT_NO_FATAL_FAILURE(Open(host::HostOptions{}, &audio));
  window_->comforts().SetModal(false);
  if (!audio) GTEST_SKIP() << "no audio device, not even SDL's file driver";
  Key(SDLK_MINUS);
  EXPECT_GT(Count(kChosen, "comforts-notice"), 300) << "Lautstärke 90 %";
  Key(SDLK_F11);
  Until([&] { return (SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; });
  Key(SDLK_m);
  EXPECT_GT(Count(kChosen, "comforts-notice-fullscreen"), 100) << "Ton aus";
  host::SleepMs(2100);
  EXPECT_EQ(Count(kChosen, ""), 0) << "gone after two seconds";
}

// Guards the slots in the menu: choosing slot 2 makes the programs' "Score.dat" that
// slot's file, tells it, and keeps it in the settings; the list shows a slot's items.
TEST_F(ComfortTest, SlotChosenInTheMenu) {
  NEED_DISPLAY();
  host::HostOptions o = Muted();
  const fs::path writes = dir_ / "write";
  fs::create_directories(writes);
  std::snprintf(o.machine.write_dir, sizeof o.machine.write_dir, "%s", writes.c_str());
  o.settings_path = (dir_ / "config" / "settings.ini").string();
  std::string record(188, '\0');
  const float one = 1;
  std::memcpy(&record[4 * (1 - 1)], &one, 4);  // the axe
  std::ofstream(writes / "Score-2.dat", std::ios::binary) << record;
  ASSERT_NO_FATAL_FAILURE(OpenOn(o));
  Key(SDLK_ESCAPE);
  Key(SDLK_DOWN);
  Key(SDLK_RETURN);
  ASSERT_EQ(Menu().page(), host::MenuPage::kSlots);
  Key(SDLK_DOWN);
  EXPECT_GT(Count(kPanel, "comforts-slots"), 100000);
  Key(SDLK_RETURN);
  EXPECT_STREQ(machine_->state().dos.alias.target, "Score-2.dat");
  EXPECT_EQ(host::LoadSettings(o.settings_path).slot, 2);
  EXPECT_EQ(host::SlotPath(machine_->options(), {2}), (writes / "Score-2.dat").string());
}

// Guards the gamepad: one plugged in while the game runs moves the pointer with its stick
// (faster the longer it is held), A and B are the buttons, Start opens the menu; pulled out,
// its buttons let go.
TEST_F(ComfortTest, VirtualGamepad) {
  NEED_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOn(Muted()));
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Orvane test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  SDL_Joystick* joy = SDL_JoystickOpen(index);
  ASSERT_NE(joy, nullptr) << SDL_GetError();
  const auto set_axis = [&](SDL_GameControllerAxis a, Sint16 v) {
    SDL_JoystickSetVirtualAxis(joy, a, v);
    Drain();
  };
  const auto set_button = [&](SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0);
    Drain();
    for (int i = 0; i < 5; ++i) {
      window_->Service();
      host::SleepMs(2);
    }
  };
  machine_->mouse().HostMove(100, 100);
  Drain();
  set_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_TRUE(Until([&] { return Mouse().first > 200; }, 5)) << Mouse().first;
  EXPECT_EQ(Mouse().second, 100);
  set_axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  const int x = Mouse().first;
  host::SleepMs(50);
  window_->Service();
  EXPECT_EQ(Mouse().first, x) << "let go, it stands";
  set_button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(machine_->mouse().buttons(), pc::Mouse::kLeft);
  set_button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(machine_->mouse().buttons(), 0);
  set_button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(machine_->mouse().buttons(), pc::Mouse::kRight);
  SDL_JoystickClose(joy);
  SDL_JoystickDetachVirtual(index);
  EXPECT_TRUE(Until([&] { return machine_->mouse().buttons() == 0; }, 5)) << "pulled out";

  const int again = SDL_JoystickAttachVirtualEx(&desc);
  joy = SDL_JoystickOpen(again);
  ASSERT_NE(joy, nullptr);
  Drain();
  set_button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(Menu().open());
  set_button(SDL_CONTROLLER_BUTTON_START, false);
  set_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(Menu().row(), 1);
  set_button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_FALSE(Menu().open());
  SDL_JoystickClose(joy);
  SDL_JoystickDetachVirtual(again);
}

}  // namespace
