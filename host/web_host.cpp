// The browser's host: the page's canvas, input and WebAudio, through emscripten.
#include "host/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/audio.h"
#include "host/host_texts.h"
#include "host/overlay.h"
#include "host/save_slots.h"
#include "pc/machine.h"
#include "pc/screen_read.h"

// What the page gives the host (web/page.js): the calls below go to its `Module.page`.
EM_JS(void, web_present, (const uint8_t* rgba, int width, int height), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(int, web_frame_due, (), { return Module.page.frameDue() ? 1 : 0; });
// The download's number.
EM_JS(int, web_save_picture, (const uint8_t* rgba, int width, int height), {
  return Module.page.savePicture(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});
// A setting the page keeps for the next start (its browser storage).
EM_JS(void, web_setting, (const char* key, const char* value), {
  Module.page.setting(UTF8ToString(key), UTF8ToString(value));
});
EM_JS(void, web_sound_shown, (const char* text), { Module.page.showSound(UTF8ToString(text)); });
EM_JS(int, web_touching, (), { return Module.page.touching() ? 1 : 0; });
EM_JS(double, web_now_ms, (), { return performance.now(); });
// Sleeps `ms` at most: the page's input (a pointer, a button, a key) ends the sleep at once.
EM_ASYNC_JS(void, web_idle, (int ms), {
  await new Promise(function (wake) {
    var timer = setTimeout(wake, ms);
    Module.page.wake = function () {
      clearTimeout(timer);
      wake();
    };
  });
  Module.page.wake = null;
});
// Stores the files the game changed in the browser's storage and waits until they are
// there; 0 when the browser refused (the page has said why).
EM_ASYNC_JS(int, web_store_writes, (), { return (await Module.page.storeWrites()) ? 1 : 0; });

namespace host {

namespace {
WebHost* g_host = nullptr;  // the page's events go to the one host of the module
}  // namespace

namespace {
// The inks in the canvas's byte order (R, G, B, A in memory).
InkTable CanvasInks() {
  InkTable inks = ArgbInks();
  for (uint32_t& c : inks) c = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  return inks;
}
}  // namespace

WebHost::WebHost(const HostOptions& options)
    : options_(options), sound_(options.volume, options.machine.mute),
      english_(EnglishEdition(options.machine.language)), menu_(english_) {
  MenuValues& v = menu_.values();
  v.music = options.music;
  v.clicks = options.clicks;
  v.english_next = english_;
  v.realm_next = options.machine.realm;
  v.slot = options.slot;
  v.window = false;
}

std::unique_ptr<WebHost> WebHost::Open(const HostOptions& options, std::string*, bool* audio) {
  *audio = true;
  std::unique_ptr<WebHost> host(new WebHost(options));
  g_host = host.get();
  return host;
}

WebHost::~WebHost() {
  if (g_host == this) g_host = nullptr;
}

WebHost* WebHost::Current() { return g_host; }

void WebHost::Attach(pc::Machine& machine) {
  machine_ = &machine;
  script_ = std::make_unique<Script>(machine);
  web_sound_shown(sound_.Title().c_str());
  machine.mixer().SetGains(VolumeGain(options_.music), VolumeGain(options_.clicks));
  if (options_.slot != 1) {
    Notice(SlotName(options_.slot, english_) + Say(Words::kNoticeSlot, english_));
  }
  touching_ = web_touching() != 0;
  last_yield_ms_ = web_now_ms();
  PresentIfDue();
}

void WebHost::Yield(int ms) {
  emscripten_sleep(unsigned(ms));
  last_yield_ms_ = web_now_ms();
}

void WebHost::Idle(int ms) {
  web_idle(ms);
  last_yield_ms_ = web_now_ms();
}

void WebHost::Service() {
  if (auto buttons = press_.Due(web_now_ms(), machine_->mouse().polls())) {
    machine_->mouse().HostButtons(*buttons);
  }
  ServiceSound();
  PresentIfDue();
  if (turns_held_ > 0) return;
  if (web_now_ms() - last_yield_ms_ >= kBusyYieldMs) Yield(0);
  RunMenuIfOpen();
}

void WebHost::HoldTurns(bool held) { turns_held_ += held ? 1 : -1; }

void WebHost::IdlePoll() {
  if (turns_held_ > 0) return Service();
  if (idle_watch_.Changed(*machine_)) {
    pacer_.Busy();
    return;
  }
  // Asleep until the page's input, the clock's next tick at the latest, as the window sleeps
  // on its events.
  const uint32_t activity = machine_->mouse().events() + machine_->keyboard().pressed();
  int sleep_ms = IdleWaitMs(*machine_, pacer_.SleepMs(MonotonicNs(), activity));
  // A kept press is let go on time, whether or not the page has more input.
  if (press_.Waiting()) sleep_ms = std::min(sleep_ms, int(PressHold::kMinHoldMs / 4));
  // A notice goes on time.
  if (const uint64_t ends = notices_.EndsNs()) {
    const uint64_t now = MonotonicNs();
    sleep_ms = std::max(1, std::min(sleep_ms, now >= ends ? 1 : int((ends - now) / 1'000'000) + 1));
  }
  // A picture held back for the next animation frame goes up with it.
  if (PresentPending()) sleep_ms = std::min(sleep_ms, int(kFrameNs / 1'000'000));
  // The worklet gets its next stretch of music before its lead runs out.
  ServiceSound();
  sleep_ms = std::max(1, std::min(sleep_ms, web_sound_.WakeMs()));
  Idle(sleep_ms);
  Service();
}

void WebHost::OnMousePoll() {
  script_->OnMousePoll();
  // The program waits for input when it polls again and again while nothing changes: no
  // input from the page and no drawing (the script's `idle` asks the same), and the host has
  // no press or release left for it (a tap's kept press is not over yet).
  const uint32_t changes = machine_->vga().change_count();
  const uint32_t events = machine_->mouse().events() + machine_->keyboard().pressed();
  if (changes == quiet_changes_ && events == quiet_events_ && !press_.Waiting()) {
    ++quiet_polls_;
  } else {
    quiet_changes_ = changes;
    quiet_events_ = events;
    quiet_polls_ = 0;
  }
}
void WebHost::OnClockPoll() { script_->OnClockPoll(); }

bool WebHost::FilesChanged() {
  const bool stored = web_store_writes() != 0;
  // The save game the browser did not keep is not saved: its rename fails, and the hub
  // says "Spielstand nicht gesichert!" with the reason, as on a disk that cannot be written
  // (the page has put the stored save back). Any other file goes on in memory.
  const bool save_game = NamesRootFile(last_written_, kSaveGameName);
  last_written_.clear();
  return stored || !save_game;
}

bool WebHost::PresentPending() {
  pc::Mouse& mouse = machine_->mouse();
  return dirty_ || machine_->vga().change_count() != presented_changes_ ||
         ComfortsVersion() != presented_comforts_ || mouse.Visible() != presented_visible_ ||
         (mouse.Visible() && (mouse.x() != presented_x_ || mouse.y() != presented_y_));
}

void WebHost::PresentIfDue() {
  if (!PresentPending() || !web_frame_due()) return;
  Present();
}

void WebHost::Present() {
  pc::Machine& m = *machine_;
  pc::Mouse& mouse = m.mouse();
  presented_changes_ = m.vga().change_count();
  const uint32_t comforts = ComfortsVersion();
  const bool comforts_changed = comforts != presented_comforts_;
  presented_comforts_ = comforts;
  const pc::Snapshot shot = m.vga().Snap();
  if (shot.width <= 0 || shot.height <= 0) return;
  frame_w_ = shot.width;
  frame_h_ = shot.height;
  // A program that writes what is already there has not changed the picture.
  const uint64_t hash = ScreenHash(shot);
  if (!dirty_ && !comforts_changed && hash == presented_hash_ && mouse.Visible() == presented_visible_ &&
      (!presented_visible_ || (mouse.x() == presented_x_ && mouse.y() == presented_y_))) {
    return;
  }
  presented_hash_ = hash;
  presented_visible_ = mouse.Visible();
  presented_x_ = mouse.x();
  presented_y_ = mouse.y();
  const size_t n = size_t(shot.width) * size_t(shot.height);
  rgba_.resize(n * 4);
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    // Canvas pixels are R, G, B, A in memory.
    palette[i] = 0xFF000000u | uint32_t(shot.rgb[size_t(i) * 3 + 2]) << 16 |
                 uint32_t(shot.rgb[size_t(i) * 3 + 1]) << 8 | shot.rgb[size_t(i) * 3];
  }
  auto* px = reinterpret_cast<uint32_t*>(rgba_.data());
  for (size_t i = 0; i < n; ++i) px[i] = palette[shot.pixels[i]];
  pointer_drawn_ = false;
  if (presented_visible_ && !menu_.open() && !touching_) {
    // The arrow is white and black, the same in either byte order.
    const pc::Mouse::Range range = mouse.CurrentRange();
    const PointerSpot spot = PointerPixel(shot, presented_x_, presented_y_, range.y_max + 1);
    DrawPointerArgb(px, shot.width, shot.width, shot.height, spot.x, spot.y);
    pointer_drawn_ = true;
  }
  const uint64_t now = MonotonicNs();
  if (menu_.open() || notices_.Current(now)) {
    // The host's own layer: in this upload only, as the pointer.
    Canvas canvas(px, shot.width, shot.width, shot.height, CanvasInks());
    menu_.Draw(canvas);
    notices_.Draw(canvas, now);
    if (menu_.open() && pointer_x_ >= 0 && !touching_) {
      const LayerPlace& p = canvas.place();
      DrawPointerArgb(px, shot.width, shot.width, shot.height, p.x + pointer_x_ * p.sx,
                      p.y + pointer_y_ * p.sy);
      pointer_drawn_ = true;
    }
  }
  dirty_ = false;
  web_present(rgba_.data(), shot.width, shot.height);
}

void WebHost::PointerAt(double x_rel, double y_rel) {
  if (!machine_) return;
  if (menu_.open()) {
    MenuPointer(x_rel, y_rel, 0);
    return;
  }
  quiet_polls_ = 0;  // the program has not seen this input yet
  pc::Mouse& mouse = machine_->mouse();
  const pc::Mouse::Range r = mouse.CurrentRange();
  auto unit = [](double rel, int lo, int hi) {
    const int v = lo + int(std::floor(rel * double(hi - lo + 1)));
    return std::clamp(v, lo, hi);
  };
  mouse.HostMove(unit(x_rel, r.x_min, r.x_max), unit(y_rel, r.y_min, r.y_max));
}

void WebHost::Buttons(uint16_t held) {
  if (!machine_) return;
  if (menu_.open()) {
    // A button that went down now, at the pointer's place.
    const uint16_t pressed = held & uint16_t(~menu_held_);
    menu_held_ = held;
    if (pressed) {
      Apply(menu_.Pointer(pointer_x_, pointer_y_, (pressed & pc::Mouse::kLeft) ? 1 : 2));
    }
    return;
  }
  menu_held_ = held;
  quiet_polls_ = 0;  // the program has not seen this input yet
  machine_->mouse().HostButtons(press_.Set(held, web_now_ms(), machine_->mouse().polls()));
}

void WebHost::Tap(uint16_t buttons) {
  if (!machine_) return;
  if (menu_.open()) {
    Apply(menu_.Pointer(pointer_x_, pointer_y_, (buttons & pc::Mouse::kLeft) ? 1 : 2));
    return;
  }
  quiet_polls_ = 0;  // the program has not seen this input yet
  machine_->mouse().HostButtons(press_.Tap(buttons, web_now_ms(), machine_->mouse().polls()));
}

void WebHost::Touching(bool on) {
  if (on == touching_) return;
  touching_ = on;
  dirty_ = true;
}

void WebHost::Key(const std::string& name) {
  if (!machine_) return;
  if (menu_.open()) {
    // Every key is the menu's while it is open.
    const struct {
      const char* name;
      MenuKey key;
    } keys[] = {{"up", MenuKey::kUp},       {"down", MenuKey::kDown},   {"left", MenuKey::kLeft},
                {"right", MenuKey::kRight}, {"enter", MenuKey::kEnter}, {"space", MenuKey::kEnter},
                {" ", MenuKey::kEnter},     {"escape", MenuKey::kBack}, {"backspace", MenuKey::kBack}};
    for (const auto& k : keys) {
      if (name == k.name) Apply(menu_.Key(k.key));
    }
    return;
  }
  if (name == "escape") {
    OpenMenu();
    return;
  }
  quiet_polls_ = 0;  // the program has not seen this input yet
  auto word = name.size() == 1 ? pc::Keyboard::KeyForChar(name[0]) : pc::Keyboard::KeyForName(name);
  if (word) machine_->keyboard().Press(*word);
}

std::string WebHost::SoundKey(int step) {
  if (step == 0) {
    sound_.ToggleMute();
  } else if (step > 0) {
    sound_.Louder();
  } else {
    sound_.Softer();
  }
  MenuValues& v = menu_.values();
  v.volume = sound_.volume();
  v.muted = sound_.muted();
  web_setting("volume", std::to_string(v.volume).c_str());
  web_setting("mute", v.muted ? "1" : "0");
  Notice(v.muted ? std::string(Say(Words::kNoticeMuted, english_))
                 : Say(Words::kNoticeVolume, english_) + std::to_string(v.volume) + " %");
  return sound_.Title();
}

void WebHost::StartAudio(int rate_hz, bool worklet, bool reference) {
  if (!machine_ || audio_started_ || web_sound_.started()) return;
  if (worklet) {
    if (reference) {
      // What the module's own mixer makes of the stretches the worklet is sent, as the
      // player set the volume.
      machine_->mixer().SetSink([this](const int16_t* samples, size_t frames) {
        if (reference_left_ <= 0) return;
        const uint64_t at = machine_->mixer().frames() - frames;
        if (reference_.empty()) reference_ = {int32_t(uint32_t(at)), int32_t(uint32_t(at >> 32)), 0};
        const uint32_t gain = sound_.muted() ? 0 : VolumeGain(sound_.volume());
        for (size_t i = 0; i < frames && reference_left_ > 0; ++i, --reference_left_) {
          reference_.push_back(gain >= 65536 ? samples[i] : int32_t(int64_t(samples[i]) * gain / 65536));
        }
        reference_[2] = int32_t(reference_.size() - 3);
      });
    }
    web_sound_.Start(*machine_, rate_hz);
    ServiceSound();
    return;
  }
  // From here on the audio node's pulls are the music's time, as the window's stream's are.
  machine_->mixer().SetRate(uint32_t(rate_hz));
  machine_->speaker().SetCursor(machine_->clock().NowNs());
  audio_started_ = true;
}

const int16_t* WebHost::Audio(int frames) {
  audio_.assign(size_t(std::max(frames, 0)), 0);
  // While the menu holds the machine its sound stands where it is.
  if (machine_ && audio_started_ && !paused_) {
    MixAudio(*machine_, audio_.data(), frames, int(machine_->mixer().rate_hz()));
    sound_.Apply(audio_.data(), audio_.size());
  }
  return audio_.data();
}

void WebHost::ServiceSound() {
  if (!web_sound_.started()) return;
  web_sound_.Service(*machine_, !sound_.muted() && !paused_, VolumeGain(sound_.volume()), web_now_ms());
}

void WebHost::PageShown(bool shown) {
  web_sound_.SetVisible(shown);
  if (machine_) ServiceSound();
}

void WebHost::RecordReference(int frames) {
  reference_.clear();
  reference_left_ = std::max(frames, 0);
}

std::string WebHost::Find(const std::string& text) {
  if (!machine_) return {};
  if (auto place = pc::FindText(*machine_, text)) {
    return "found " + text + " at " + std::to_string(place->x) + " " + std::to_string(place->y);
  }
  return "not found " + text;
}

std::string WebHost::Text() {
  std::string grid;
  if (!machine_) return grid;
  for (const std::string& row : pc::ReadTextGrid(*machine_)) grid += row + "\n";
  return grid;
}

void WebHost::Screenshot() {
  if (!machine_) return;
  const RgbImage image = ToRgb(machine_->vga().Snap());
  if (image.width <= 0) return;
  std::vector<uint8_t> rgba(size_t(image.width) * size_t(image.height) * 4);
  for (size_t i = 0, j = 0; i < image.rgb.size(); i += 3, j += 4) {
    rgba[j] = image.rgb[i];
    rgba[j + 1] = image.rgb[i + 1];
    rgba[j + 2] = image.rgb[i + 2];
    rgba[j + 3] = 0xFF;
  }
  const int number = web_save_picture(rgba.data(), image.width, image.height);
  char name[32];
  std::snprintf(name, sizeof name, "orvane-%04d.png", number);
  Notice(std::string(Say(Words::kNoticeShot, english_)) + name);
}

}  // namespace host

// The page's calls into the host. They only fill queues and set state; none of them sleeps.
extern "C" {

EMSCRIPTEN_KEEPALIVE void orvane_web_pointer(double x_rel, double y_rel) {
  if (host::g_host) host::g_host->PointerAt(x_rel, y_rel);
}
EMSCRIPTEN_KEEPALIVE void orvane_web_buttons(int held) {
  if (host::g_host) host::g_host->Buttons(uint16_t(held));
}
EMSCRIPTEN_KEEPALIVE void orvane_web_tap(int buttons) {
  if (host::g_host) host::g_host->Tap(uint16_t(buttons));
}
EMSCRIPTEN_KEEPALIVE void orvane_web_touching(int on) {
  if (host::g_host) host::g_host->Touching(on != 0);
}
EMSCRIPTEN_KEEPALIVE void orvane_web_key(const char* name) {
  if (host::g_host) host::g_host->Key(name);
}
EMSCRIPTEN_KEEPALIVE void orvane_web_sound(int step) {
  if (host::g_host) web_sound_shown(host::g_host->SoundKey(step).c_str());
}
EMSCRIPTEN_KEEPALIVE void orvane_web_audio_start(int rate_hz, int worklet, int reference) {
  if (host::g_host) host::g_host->StartAudio(rate_hz, worklet != 0, reference != 0);
}
// The page is shown (1) or hidden (0): hidden, the sound is not live, the game plays on.
EMSCRIPTEN_KEEPALIVE void orvane_web_audio_shown(int shown) {
  if (host::g_host) host::g_host->PageShown(shown != 0);
}
EMSCRIPTEN_KEEPALIVE const int16_t* orvane_web_audio(int frames) {
  static int16_t silence[8192];
  if (!host::g_host || frames > 8192) return silence;
  return host::g_host->Audio(frames);
}
EMSCRIPTEN_KEEPALIVE void orvane_web_screenshot() {
  if (host::g_host) host::g_host->Screenshot();
}
EMSCRIPTEN_KEEPALIVE void orvane_web_menu() {
  if (host::g_host) host::g_host->OpenMenu();
}
// Whether leaving the page now would lose the game: the page's leave warning asks then.
EMSCRIPTEN_KEEPALIVE int orvane_web_changed() {
  return host::g_host && host::g_host->Changed() ? 1 : 0;
}
// The game went to another tab: every program of the machine ends at its next poll.
EMSCRIPTEN_KEEPALIVE void orvane_web_power_off() {
  if (host::g_host) host::g_host->PowerOff();
}
EMSCRIPTEN_KEEPALIVE int orvane_web_menu_open() {
  return host::g_host && host::g_host->menu_open() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void orvane_web_redraw() {
  if (host::g_host) host::g_host->Redraw();
}

}  // extern "C"
