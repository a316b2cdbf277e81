#pragma once
// The browser's host, in the window's place: the machine's screen on the page's canvas, the
// page's mouse, touch and keys, and the sound through WebAudio. Our own page (web/) draws
// and listens; this side decides, as the window does.
//
// The programs are loops that poll and wait. The module is built with ASYNCIFY, and the
// host gives the browser its turn at the programs' wait points (IdlePoll sleeps until the
// page's input or the clock's next tick) and, in a program that is busy, at least every
// kBusyYieldMs at a poll.
// While the program sleeps the page's events come in (they only fill the mouse's and the
// keyboard's queues, as interrupts would). The sound plays in the page's audio worklet
// (web_sound.h); a waiting program wakes in time to send it more. A page without worklets
// pulls the mixer from a node on its own thread (Audio).
//
// It presents only a changed picture (video memory, the DAC or the pointer), at most once an
// animation frame: the page says when a frame is due. The pointer is drawn over the picture
// in the upload only, and not while the player plays with a finger. A screenshot (F12 or the page's button) is the picture without the
// pointer, as the page's own PNG. Every file the game changes in its write directory is
// stored before the program goes on (FilesChanged), so that "gesichert" is never shown
// before the save game is in the browser's storage.
//
// The host's comforts are the window's (comforts.h): Esc or the page's button opens the menu,
// which holds the machine while the program sleeps; the notices; the save slots and the
// automatic one; the question before a quit, and the page's own leave warning under the
// same rule (Changed). The page keeps the settings in the browser's storage and passes
// them as options at the next start; the menu's changes go to it (Module.page.setting).
#include <memory>
#include <string>

#include "host/frame.h"
#include "host/menu.h"
#include "host/notices.h"
#include "host/options.h"
#include "host/pacing.h"
#include "host/press_hold.h"
#include "host/save_watch.h"
#include "host/script.h"
#include "host/sound_control.h"
#include "host/web_sound.h"
#include "pc/host_link.h"

namespace pc {
class Machine;
}

namespace host {

class WebHost : public pc::HostLink {
 public:
  static constexpr double kBusyYieldMs = 10;

  // The page is there from the start and the sound starts with the first click or key, as
  // browsers require; `audio` is therefore always true.
  static std::unique_ptr<WebHost> Open(const HostOptions& options, std::string* error,
                                       bool* audio);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void Attach(pc::Machine& machine);

  void Service() override;
  void IdlePoll() override;
  void OnMousePoll() override;
  void OnClockPoll() override;
  bool FilesChanged() override;
  void FileUsed(const std::string& dos_name, pc::FileUse use) override;
  void HoldTurns(bool held) override;

  // From the page (web_host.cpp's exported functions).
  void PointerAt(double x_rel, double y_rel);
  void Buttons(uint16_t held);
  void Tap(uint16_t buttons);
  // While the last input was a finger the pointer is not drawn (it would stand where the
  // finger was and cover the text there); the mouse's next move shows it again.
  void Touching(bool on);
  void Key(const std::string& name);
  // 0 mute on/off, 1 louder, -1 softer; the sound's state for the page to show.
  std::string SoundKey(int step);
  // The page's sound began at `rate_hz`: through its audio worklet (web_sound.h), or else
  // through a node on the page's thread that pulls Audio(). `reference`: a test's, the
  // module also renders what the worklet is sent, for ReferenceSound.
  void StartAudio(int rate_hz, bool worklet, bool reference);
  const int16_t* Audio(int frames);
  void PageShown(bool shown);
  // A test's: the module's own rendering of the next `frames` frames the worklet is sent;
  // then [stream frame low, high, count, the samples...].
  void RecordReference(int frames);
  const std::vector<int32_t>& ReferenceSound() const { return reference_; }
  void Screenshot();
  void Redraw() { dirty_ = true; }
  // The script's `find` and `text`, for a test.
  std::string Find(const std::string& text);
  std::string Text();
  // Mouse polls in a row with no input and no drawing between them.
  uint32_t QuietPolls() const { return quiet_polls_; }
  // The page's menu button.
  void OpenMenu();
  // Whether leaving the page would lose the game (save_watch.h).
  bool Changed();
  bool menu_open() const { return menu_.open(); }
  // The page gave the game to another tab.
  void PowerOff();
  bool pointer_drawn() const { return pointer_drawn_; }

  // The module's one host while the game runs (null before and after): the page's calls go
  // to it.
  static WebHost* Current();

 private:
  explicit WebHost(const HostOptions& options);
  void Yield(int ms);
  // The sound through the worklet, at the programs' polls and in the menu's loop.
  void ServiceSound();
  bool PresentPending();
  void Idle(int ms);
  void PresentIfDue();
  void Present();
  // The menu (comforts.h's, on the page).
  void Apply(MenuAction action);
  void CloseMenu();
  void RunMenuIfOpen();
  void MenuPointer(double x_rel, double y_rel, int pressed);
  void Notice(const std::string& text);
  uint32_t ComfortsVersion();

  HostOptions options_;
  SoundControl sound_;
  pc::Machine* machine_ = nullptr;
  std::unique_ptr<Script> script_;
  ScreenWatch idle_watch_;
  // Asleep until the next moment the program could see a change (IdleWaitMs), as the window.
  IdlePacer pacer_{kUntilChangeMs};
  std::vector<uint8_t> rgba_;
  std::vector<int16_t> audio_;
  bool audio_started_ = false;
  WebSound web_sound_;
  std::vector<int32_t> reference_;
  int reference_left_ = 0;
  double last_yield_ms_ = 0;
  // HoldTurns: while above 0 no poll sleeps.
  int turns_held_ = 0;
  uint64_t presented_hash_ = 0;
  uint32_t presented_changes_ = 0;
  int presented_x_ = -1, presented_y_ = -1;
  bool presented_visible_ = false;
  bool dirty_ = true;
  // A tap's or a short click's button is let go once a poll has seen it and a click's
  // time has passed.
  PressHold press_;
  uint32_t quiet_polls_ = 0;
  uint32_t quiet_changes_ = 0;
  uint32_t quiet_events_ = 0;
  bool english_ = false;
  Menu menu_;
  Notices notices_;
  SaveWatch watch_;
  std::string last_written_;  // the DOS name of the file written last (FileUsed)
  bool paused_ = false;
  bool in_menu_loop_ = false;
  uint16_t menu_held_ = 0;  // the page's buttons as the menu last saw them
  int pointer_x_ = -1, pointer_y_ = -1;  // the menu's pointer, in layer coordinates
  uint32_t pointer_moves_ = 0;
  uint32_t presented_comforts_ = 0;
  int frame_w_ = 320, frame_h_ = 200;
  bool touching_ = false;
  bool pointer_drawn_ = false;  // in the picture last presented
};

}  // namespace host
