#pragma once
// The window's comforts around the game: the menu (menu.h) with the question before a quit
// that would lose the game (save_watch.h), the notices (notices.h), the save slots and the
// automatic one (save_slots.h), the settings kept between starts (settings.h) and the
// gamepad (pad_pointer.h, through SDL's game controllers; one may come and go while the game
// runs). They take the window's events before the machine does, and draw over the picture
// the window shows.
//
// The menu holds the machine: the clock stands (pc/clock.h), the audio stream plays silence
// without taking the machine's sound further, and a child program waits at its next poll.
// The window runs the menu's own loop at the program's poll point where the menu opened
// (RunMenuIfOpen), so the program does not go on until the menu closes.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "host/menu.h"
#include "host/notices.h"
#include "host/options.h"
#include "host/overlay.h"
#include "host/pad_pointer.h"
#include "host/save_watch.h"
#include "host/settings.h"
#include "host/sound_control.h"
#include "pc/host_link.h"

namespace pc {
class Machine;
}

namespace host {

// What the comforts need of the window.
class ComfortWindow {
 public:
  virtual ~ComfortWindow() = default;
  // Takes the window's events, waiting up to wait_ms for one, and presents what changed.
  virtual void PumpAndShow(int wait_ms) = 0;
  virtual bool Fullscreen() = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual void SetScale(int scale) = 0;
  // The largest scale whose window fits the display.
  virtual int MaxScale() = 0;
  // The volume, mute or balance changed: the title and the mix follow.
  virtual void SoundChanged() = 0;
  // The gamepad's buttons changed: the mouse's buttons are the window's and the pad's.
  virtual void ButtonsChanged() = 0;
  // A window position (SDL's coordinates) in the overlay's layer coordinates.
  virtual void ToLayer(int window_x, int window_y, int* lx, int* ly) = 0;
};

class Comforts {
 public:
  Comforts(ComfortWindow& window, const HostOptions& options, SoundControl& sound);
  ~Comforts();
  Comforts(const Comforts&) = delete;
  Comforts& operator=(const Comforts&) = delete;

  void Attach(pc::Machine& machine);

  // An event of the window; true when the comforts took it and the machine must not see it.
  bool Handle(const SDL_Event& e);
  // HostLink::FileUsed of the window's own programs.
  void FileUsed(const std::string& dos_name, pc::FileUse use);
  // The window's own keys did something.
  void SoundKeyed();
  void FullscreenSwitched(bool on);
  void ScreenshotTaken(const std::string& path);

  // At the program's poll points: the gamepad's pointer.
  void Service();
  // The longest the window may sleep before the comforts have something to do, or -1.
  int WakeMs() const;
  // The menu's loop, while it is open (the program waits).
  void RunMenuIfOpen();
  // Without the loop (for a test that drives the window from outside, one Service at a
  // time): the menu stays open and holds the machine all the same.
  void SetModal(bool modal) { modal_ = modal; }

  bool menu_open() const { return menu_.open(); }
  // The audio stream plays silence meanwhile (read by the audio thread).
  bool paused() const { return paused_.load(); }
  // Moves whenever what the comforts draw changes.
  uint32_t Version();
  // Draws the notices and the menu (with the host's own pointer while it is open) over a
  // frame of 32-bit pixels.
  void Compose(uint32_t* pixels, int stride_px, int frame_w, int frame_h, const InkTable& inks,
               uint32_t white, uint32_t black);
  // The gamepad's buttons as the mouse driver's bits.
  uint16_t pad_buttons() const { return pad_buttons_; }

  const Menu& menu() const { return menu_; }
  const SaveWatch& watch() const { return watch_; }
  void Notice(const std::string& text);

 private:
  void OpenMenu(MenuPage page);
  void CloseMenu();
  void Apply(MenuAction action);
  void Quit();
  void PowerOff();
  void SaveSettings();
  bool MenuKeyDown(const SDL_Keysym& key);
  // The steps of Handle, each true where the event is the comforts' own.
  bool KeyDown(const SDL_KeyboardEvent& e);
  bool MenuPointer(const SDL_Event& e);
  void PadAdded(int device);
  void PadRemoved(SDL_JoystickID id);
  // The slots as they are on the disk now, when the menu has just turned to them.
  void ReadSlotsOnArrival(bool was_open, MenuPage before);
  void PadButton(Uint8 button, bool down);
  void PadAxis(Uint8 axis, Sint16 value);

  ComfortWindow& window_;
  HostOptions options_;
  SoundControl& sound_;
  pc::Machine* machine_ = nullptr;
  bool english_ = false;
  Menu menu_;
  Notices notices_;
  SaveWatch watch_;
  Settings settings_;  // the file's, with the player's changes
  PadPointer pad_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  uint16_t pad_buttons_ = 0;
  int stick_row_ = 0;  // the stick's last push up (-1) or down (1) in the menu
  std::atomic<bool> paused_{false};
  bool in_menu_loop_ = false;
  bool modal_ = true;
  int pointer_x_ = -1, pointer_y_ = -1;  // the host's pointer in the menu (layer)
  uint32_t pointer_moves_ = 0;
};

}  // namespace host
