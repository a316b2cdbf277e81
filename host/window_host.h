#pragma once
// The window: SDL2. It shows the machine's screen at 4:3 with a sharp filter (whole-number
// scaling with the nearest pixel, then one smooth step to the window's 4:3 rectangle), draws
// the pointer from the mouse driver's state over it, feeds the mouse and the keys, and plays
// the machine's sound through one audio stream.
//
// It presents only when the screen (video memory or the DAC) changed or the pointer moved,
// at most 60 times a second on average, a few at once after a quiet spell (FramePacer);
// right before it presents it takes the window's newest events,
// so that the pointer is drawn where the system pointer is now, not where it was at the
// program's last poll. A program that polls and finds nothing new sleeps a short quantum in
// IdlePoll; a program that keeps changing its screen does not sleep. Keys of the window
// itself (the machine never sees them): Alt+Enter and F11 fullscreen, F12 a screenshot
// (screenshot.h), M sound off and on, + and - the volume (sound_control.h). Closing the
// window switches the machine off.
//
// The mouse is never lost outside the window: when the system pointer leaves it, the game's
// pointer goes to the edge it left by, and while a button is held outside, the pointer
// follows along the edge and a button let go out there is let go for the game too (read
// from the system's pointer on X11, in case the window hears nothing of it; elsewhere the
// window's own events tell).
//
// The picture is drawn by the presenter (window_presenter.h), the sound played by the audio
// stream (window_audio.h); the window's events are turned into the machine's mouse and keys
// in window_events.cpp, its own keys and what the comforts need of it in window_comforts.cpp.
//
// The window is opened before the machine exists, so that a missing audio device can still
// make the card read absent; Attach() then connects it to the machine.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "host/comforts.h"
#include "host/frame.h"
#include "host/options.h"
#include "host/pacing.h"
#include "host/script.h"
#include "host/sound_control.h"
#include "host/view.h"
#include "host/window.h"
#include "host/window_audio.h"
#include "host/window_presenter.h"
#include "pc/host_link.h"

namespace pc {
class Machine;
}

namespace host {

class WindowHost : public Window, private ComfortWindow {
 public:
  // Opens the window and the audio device. Null when there is no display (`error` says
  // why); `audio` tells whether sound will play.
  static std::unique_ptr<WindowHost> Open(const HostOptions& options, std::string* error,
                                          bool* audio);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void Attach(pc::Machine& machine) override;

  void Service() override;
  void IdlePoll() override;
  void OnMousePoll() override;
  void OnClockPoll() override;
  Comforts& comforts() { return *comforts_; }
  void FileUsed(const std::string& dos_name, pc::FileUse use) override;

 private:
  explicit WindowHost(const HostOptions& options)
      : options_(options),
        sound_(options.volume, options.machine.mute),
        audio_(sound_, [this] { return comforts_->paused(); }) {}
  // The window itself, with its presenter and icon; empty, or what is wrong.
  std::string MakeWindow(const std::string& driver);

  // The window's events (window_events.cpp). Takes the waiting events; with wait_ms > 0
  // first waits that long for one.
  void Pump(int wait_ms);
  void Handle(const SDL_Event& e);
  void HandleButton(const SDL_MouseButtonEvent& e);
  void HandleKey(const SDL_KeyboardEvent& e);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  // A program that set the mouse position (function 04h) takes the system pointer along.
  void FollowProgramMove();
  void PresentIfDue(bool force = false);
  // Something to show: the screen changed, the pointer moved, the window needs drawing.
  bool ShowPending() const;
  // The program is in a burst of drawing (a room's picture coming in row by row): the screen
  // changed within kSettleNs, and the burst began less than a frame ago. The window shows it
  // whole once it stands still, once the program waits for input again, or after a frame.
  bool Drawing(uint64_t now);
  void Present();
  void MoveMouse(int window_x, int window_y);
  // The system pointer, read from the system while it is outside the window.
  void FollowOutside();
  void SoundKey(const SDL_Keysym& key);
  void ToggleFullscreen();
  void Screenshot();
  void Key(const SDL_Keysym& key);
  // The mouse's buttons as the window and the gamepad hold them.
  void SetButtons();

  // What the comforts (comforts.h) need of the window: window_comforts.cpp.
  void PumpAndShow(int wait_ms) override;
  bool Fullscreen() override;
  void SetFullscreen(bool on) override;
  void SetScale(int scale) override;
  int MaxScale() override;
  void SoundChanged() override;
  void ButtonsChanged() override { SetButtons(); }
  void ToLayer(int window_x, int window_y, int* lx, int* ly) override;
  // The comforts' ink colours and the pointer's in a surface's pixel format (null: ARGB).
  InkTable Inks(const SDL_PixelFormat* format) const;

  HostOptions options_;
  SoundControl sound_;
  std::unique_ptr<Comforts> comforts_;  // made with the window
  uint32_t presented_comforts_ = 0;     // what the comforts drew, as its version
  int layer_frame_w_ = 320, layer_frame_h_ = 200;  // the frame the comforts last drew on
  pc::Machine* machine_ = nullptr;
  std::unique_ptr<Script> script_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowPresenter> presenter_;  // made with the window
  WindowAudio audio_;
  ScreenWatch idle_watch_;
  IdlePacer pacer_{kUntilChangeMs};
  uint64_t last_pump_ns_ = 0;
  FramePacer frames_;
  uint32_t presented_changes_ = 0;
  uint32_t burst_count_ = 0;       // the change count when Drawing last looked...
  uint64_t last_change_ns_ = 0;    // ...when it last saw it move
  uint64_t burst_since_ns_ = 0;    // ...and when the burst began
  int presented_x_ = -1, presented_y_ = -1;
  bool presented_visible_ = false;
  uint32_t seen_program_moves_ = 0;
  uint16_t held_ = 0;            // the mouse buttons held, as the window's events told
  bool outside_ = false;         // the system pointer left the window
  bool global_pointer_ = false;  // SDL can tell where the system pointer is outside the window
};

}  // namespace host
