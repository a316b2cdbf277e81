// The browser host's comforts, as the window's (comforts.h): the menu, which holds the
// machine while the program sleeps, the notices, the automatic save slot, the question before
// a quit and the page's leave warning; the menu's settings go to the page's storage (the
// picture's size and fullscreen as well: the page applies them).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "host/host_texts.h"
#include "host/overlay.h"
#include "host/save_slots.h"
#include "host/sound_control.h"
#include "host/web_host.h"
#include "pc/machine.h"

// web_host.cpp's calls to the page.
extern "C" void web_sound_shown(const char* text);
extern "C" void web_setting(const char* key, const char* value);

EM_JS(void, web_fullscreen, (int on), { Module.page.fullscreen(on !== 0); });
EM_JS(int, web_is_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });
// The picture's size on the page: 0 as large as the page allows, else a whole multiple of
// 320x240 CSS pixels; and the largest multiple the page has room for now.
EM_JS(int, web_page_scale, (), { return Module.page.scale(); });
EM_JS(int, web_page_max_scale, (), { return Module.page.maxScale(); });

namespace host {

void WebHost::Notice(const std::string& text) { notices_.Show(text, MonotonicNs()); }

uint32_t WebHost::ComfortsVersion() {
  return menu_.version() * 7919u + notices_.Version(MonotonicNs()) * 104729u + pointer_moves_;
}

void WebHost::FileUsed(const std::string& dos_name, pc::FileUse use) {
  watch_.FileUsed(dos_name, use);
  if (use == pc::FileUse::kWritten) last_written_ = dos_name;
  if (use == pc::FileUse::kWritten && NamesRootFile(dos_name, kHandOffName) && machine_) {
    const std::string problem = CopyHandOffToAuto(machine_->options());
    if (!problem.empty()) std::fprintf(stderr, "orvane: automatic save: %s\n", problem.c_str());
  }
}

bool WebHost::Changed() { return machine_ && watch_.AskBeforeQuit(*machine_); }

void WebHost::PowerOff() {
  if (!machine_) return;
  machine_->state().power_off.store(1);
  CloseMenu();
}

void WebHost::OpenMenu() {
  if (!machine_ || menu_.open()) return;
  MenuValues& v = menu_.values();
  v.volume = sound_.volume();
  v.muted = sound_.muted();
  v.fullscreen = web_is_fullscreen() != 0;
  v.max_scale = std::max(1, web_page_max_scale());
  v.scale = std::clamp(web_page_scale(), 0, v.max_scale);
  menu_.Open(MenuPage::kMain);
  if (!paused_) {
    machine_->clock().Hold();
    paused_ = true;
  }
}

void WebHost::CloseMenu() {
  if (menu_.open()) menu_.Close();
  if (paused_ && machine_) {
    machine_->clock().Release();
    paused_ = false;
  }
}

void WebHost::Apply(MenuAction action) {
  const MenuValues& v = menu_.values();
  switch (action) {
    case MenuAction::kNone: break;
    case MenuAction::kScale: web_setting("scale", std::to_string(v.scale).c_str()); break;
    case MenuAction::kResume: CloseMenu(); break;
    case MenuAction::kQuit:
      if (Changed()) {
        menu_.Open(MenuPage::kAskQuit);
        break;
      }
      [[fallthrough]];
    case MenuAction::kQuitNow:
      machine_->state().power_off.store(1);
      CloseMenu();
      break;
    case MenuAction::kSound:
      sound_.SetVolume(v.volume);
      sound_.SetMuted(v.muted);
      machine_->mixer().SetGains(VolumeGain(v.music), VolumeGain(v.clicks));
      web_sound_shown(sound_.Title().c_str());
      web_setting("volume", std::to_string(v.volume).c_str());
      web_setting("mute", v.muted ? "1" : "0");
      web_setting("music", std::to_string(v.music).c_str());
      web_setting("clicks", std::to_string(v.clicks).c_str());
      break;
    case MenuAction::kFullscreen: web_fullscreen(v.fullscreen ? 1 : 0); break;
    case MenuAction::kNextStart:
      web_setting("lang", v.english_next ? "en" : kGerman);
      web_setting("realm", v.realm_next == pc::Realm::kFull ? "full" : "classic");
      Notice(Say(Words::kNoticeNextStart, english_));
      break;
    case MenuAction::kSlot:
      UseSlot(*machine_, SaveSlot{v.slot});
      web_setting("slot", SlotText(SaveSlot{v.slot}).c_str());
      Notice(SlotName(v.slot, english_) + Say(Words::kNoticeSlot, english_));
      break;
  }
  if (menu_.open() && menu_.page() == MenuPage::kSlots) {
    std::vector<SlotSummary> slots;
    for (SaveSlot s : AllSlots()) slots.push_back(ReadSlot(machine_->options(), s, english_));
    menu_.SetSlots(std::move(slots));
  }
}

void WebHost::RunMenuIfOpen() {
  if (in_menu_loop_ || !machine_) return;
  in_menu_loop_ = true;
  // The program waits here; the page's input comes in meanwhile and wakes the wait.
  while (menu_.open() && !machine_->state().power_off.load()) {
    ServiceSound();  // the machine is held: its sound is not live
    PresentIfDue();
    Idle(100);
  }
  in_menu_loop_ = false;
  PresentIfDue();
}

void WebHost::MenuPointer(double x_rel, double y_rel, int pressed) {
  int lx = 0, ly = 0;
  const int fx = int(x_rel * frame_w_), fy = int(y_rel * frame_h_);
  LayerPlace::On(frame_w_, frame_h_).ToLayer(fx, fy, &lx, &ly);
  if (lx != pointer_x_ || ly != pointer_y_) {
    pointer_x_ = lx;
    pointer_y_ = ly;
    ++pointer_moves_;
  }
  Apply(menu_.Pointer(lx, ly, pressed));
}

}  // namespace host
