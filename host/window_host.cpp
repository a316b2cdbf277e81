// The window: SDL2 video, input and audio.
#include "host/window_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "host/audio.h"
#include "host/pacing.h"
#include "host/screenshot.h"
#include "host/window_identity.h"
#include "pc/machine.h"

namespace host {

namespace {

// The key word the BIOS would put in its buffer for a window key, if the key has one.
std::optional<uint16_t> BiosKey(const SDL_Keysym& k) {
  const bool shift = (k.mod & KMOD_SHIFT) != 0;
  if (k.sym >= 'a' && k.sym <= 'z') {
    return pc::Keyboard::KeyForChar(char(shift ? k.sym - 'a' + 'A' : k.sym));
  }
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return pc::Keyboard::KeyForName("enter");
    case SDLK_ESCAPE:
      return pc::Keyboard::KeyForName("escape");
    case SDLK_SPACE:
      return pc::Keyboard::KeyForName("space");
    case SDLK_TAB:
      return pc::Keyboard::KeyForName("tab");
    case SDLK_BACKSPACE:
      return pc::Keyboard::KeyForName("backspace");
    case SDLK_UP:
      return pc::Keyboard::KeyForName("up");
    case SDLK_DOWN:
      return pc::Keyboard::KeyForName("down");
    case SDLK_LEFT:
      return pc::Keyboard::KeyForName("left");
    case SDLK_RIGHT:
      return pc::Keyboard::KeyForName("right");
    default:
      break;
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) {
    // Built in two steps: g++ 12 at -O3 warns falsely about "f" + std::string.
    std::string name = "f";
    name += std::to_string(k.sym - SDLK_F1 + 1);
    return pc::Keyboard::KeyForName(name);
  }
  if (k.sym > 32 && k.sym < 127) return pc::Keyboard::KeyForChar(char(k.sym));
  return std::nullopt;
}

uint16_t ButtonsOf(Uint32 sdl_state) {
  return uint16_t(((sdl_state & SDL_BUTTON_LMASK) ? pc::Mouse::kLeft : 0) |
                  ((sdl_state & SDL_BUTTON_RMASK) ? pc::Mouse::kRight : 0));
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(const HostOptions& options, std::string* error,
                                             bool* audio) {
  *audio = false;
  // SDL would fall back to a window nobody sees; without a display there is no window.
  const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    *error =
        "no display to open a window on (DISPLAY is not set); run with --headless to play "
        "without one";
    return nullptr;
  }
  if (!chosen) {
    // Only the displays there are: a broken X display is not worth a try of the others.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  }
  // The window's class (X11) and application id (Wayland), by which the desktop finds the
  // game's entry (its StartupWMClass, orvane.desktop) and so its name and icon. SDL reads
  // them from the environment as the video starts; unset, it would take the program file's
  // name ("ORVANE"). A player's own setting stays.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("no display to open a window on (") + SDL_GetError() +
             "); run with --headless to play without one";
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = "no display to open a window on; run with --headless to play without one";
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost(options));
  // Where SDL cannot ask the system for its pointer, the answer would be the last position
  // in the window, taken for a position on the screen.
  host->global_pointer_ = driver == "x11";
  int bw = 0, bh = 0;
  BaseSize(320, 200, options.aspect, &bw, &bh);
  if (!options.gl) {
    // A 320x200 picture that changes now and then needs no GPU: drawn in software into the
    // window's own pixels and put on the display as it is, the game loads no GL stack (and
    // its threads and tens of MiB).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  host->window_ =
      SDL_CreateWindow(host->sound_.Title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       bw * options.scale, bh * options.scale, flags);
  // Where the window has no surface of its own (a display SDL draws on only through GL), the
  // renderer draws instead.
  const bool own_pixels = host->window_ && !options.gl && SDL_GetWindowSurface(host->window_);
  if (host->window_ && !own_pixels) {
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!host->renderer_) host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
  }
  if (!host->window_ || (!own_pixels && !host->renderer_)) {
    *error = std::string("no display to open a window on (") + SDL_GetError() +
             "); run with --headless to play without one";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(host->window_, 320, 200);
  // The game's own icon for the title bar and the task switcher (SDL copies the pixels).
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<uint8_t*>(kWindowIcon), kWindowIconSize, kWindowIconSize, 32,
          kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(host->window_, icon);
    SDL_FreeSurface(icon);
  }
  SDL_ShowCursor(SDL_DISABLE);
  host->comforts_ =
      std::make_unique<Comforts>(static_cast<ComfortWindow&>(*host), options, host->sound_);

  struct stat sound_devices {};
  if (!std::getenv("SDL_AUDIODRIVER") && stat("/dev/snd", &sound_devices) != 0) {
    // No sound hardware here: only a sound server can play, and ALSA's search would fill
    // standard error with complaints.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
  }
  // Opened also for a game that starts muted: M switches the sound on.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBufferFrames;
    want.callback = &WindowHost::AudioCallback;
    want.userdata = host.get();
    host->audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (host->audio_ != 0) {
      host->audio_rate_ = have.freq;
      *audio = true;
    }
  }
  return host;
}

WindowHost::~WindowHost() {
  // The audio thread asks the comforts whether the menu holds the machine: it ends first.
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  comforts_.reset();
  if (scaled_) SDL_DestroyTexture(scaled_);
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_VIDEO);
  // The last one out lets SDL release what it holds (its session-bus connection).
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void WindowHost::Attach(pc::Machine& machine) {
  machine_ = &machine;
  script_ = std::make_unique<Script>(machine);
  seen_program_moves_ = machine.mouse().program_moves();
  comforts_->Attach(machine);
  if (audio_ != 0) {
    machine.mixer().SetRate(uint32_t(audio_rate_));
    machine.speaker().SetCursor(machine.clock().NowNs());
    audio_machine_.store(&machine);
    SDL_PauseAudioDevice(audio_, 0);
  }
  PresentIfDue(true);
}

void WindowHost::AudioCallback(void* self, Uint8* stream, int len) {
  auto* host = static_cast<WindowHost*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / int(sizeof(int16_t));
  pc::Machine* machine = host->audio_machine_.load();
  // While the menu holds the machine its sound stands where it is.
  if (!machine || host->comforts_->paused()) {
    std::fill(out, out + frames, int16_t(0));
    return;
  }
  MixAudio(*machine, out, frames, host->audio_rate_);
  host->sound_.Apply(out, size_t(frames));
}

void WindowHost::Service() {
  const uint64_t now = MonotonicNs();
  if (now - last_pump_ns_ >= kPumpNs) Pump(0);
  comforts_->Service();
  if (!Drawing(now)) PresentIfDue();
  comforts_->RunMenuIfOpen();
}

bool WindowHost::Drawing(uint64_t now) {
  const uint32_t count = machine_->vga().change_count();
  if (count == presented_changes_) return false;
  if (count != burst_count_) {
    // The first change since the frame shown begins a burst.
    if (burst_count_ == presented_changes_) burst_since_ns_ = now;
    burst_count_ = count;
    last_change_ns_ = now;
  }
  return now - last_change_ns_ < kSettleNs && now - burst_since_ns_ < kFrameNs;
}

void WindowHost::IdlePoll() {
  // A program that keeps changing its screen is busy, not waiting.
  if (idle_watch_.Changed(*machine_)) {
    pacer_.Busy();
    return;
  }
  // Asleep on the window's events: the player's hand wakes the program at once, the clock's
  // next tick at the latest.
  const uint32_t activity = machine_->mouse().events() + machine_->keyboard().pressed();
  const uint64_t now = MonotonicNs();
  int wait_ms = IdleWaitMs(*machine_, pacer_.SleepMs(now, activity));
  if (const int comfort_ms = comforts_->WakeMs(); comfort_ms >= 0) {
    wait_ms = std::max(1, std::min(wait_ms, comfort_ms));
  }
  if (ShowPending()) {
    // Held back by the frame rate: wake when the next frame is due.
    const uint64_t due = frames_.DueNs();
    wait_ms = now >= due ? 0 : std::min(wait_ms, std::max(1, int((due - now + 999'999) / 1'000'000)));
  }
  Pump(wait_ms);
  // Back at its input with the screen as at its last look: what the program drew is whole.
  comforts_->Service();
  PresentIfDue();
  comforts_->RunMenuIfOpen();
}

void WindowHost::OnMousePoll() { script_->OnMousePoll(); }
void WindowHost::OnClockPoll() { script_->OnClockPoll(); }

bool WindowHost::ShowPending() const {
  const pc::Mouse& mouse = machine_->mouse();
  return dirty_ || machine_->vga().change_count() != presented_changes_ ||
         comforts_->Version() != presented_comforts_ ||
         mouse.Visible() != presented_visible_ ||
         (mouse.Visible() && (mouse.x() != presented_x_ || mouse.y() != presented_y_));
}

void WindowHost::Pump(int wait_ms) {
  // One look at the display's connection a wake: the wait takes what came in (or the pump
  // does), and the events are then taken from SDL's queue without asking the display again
  // (each SDL_PollEvent would).
  SDL_Event e;
  if (wait_ms > 0) {
    if (SDL_WaitEventTimeout(&e, wait_ms)) Handle(e);
  } else {
    SDL_PumpEvents();
  }
  last_pump_ns_ = MonotonicNs();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(e);
  // Outside the window the events may stop: the system's pointer tells where it is.
  if (outside_ && held_ != 0) FollowOutside();
  // A program that set the mouse position (function 04h) takes the system pointer along.
  const uint32_t moves = machine_->mouse().program_moves();
  if (moves != seen_program_moves_ && picture_.w > 0) {
    seen_program_moves_ = moves;
    const pc::Mouse::Range range = machine_->mouse().CurrentRange();
    int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &win_w, &win_h);
    OutputSize(&out_w, &out_h);
    if (out_w > 0 && out_h > 0) {
      const int units_x = range.x_max - range.x_min + 1;
      const int units_y = range.y_max - range.y_min + 1;
      const int ox = picture_.x + (machine_->mouse().x() - range.x_min) * picture_.w / units_x +
                     picture_.w / units_x / 2;
      const int oy = picture_.y + (machine_->mouse().y() - range.y_min) * picture_.h / units_y +
                     picture_.h / units_y / 2;
      SDL_WarpMouseInWindow(window_, ox * win_w / out_w, oy * win_h / out_h);
    }
  }
}

void WindowHost::Handle(const SDL_Event& e) {
  // The menu, the close question and the gamepad come first (a close is theirs too).
  if (comforts_->Handle(e)) return;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      MoveMouse(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MoveMouse(e.button.x, e.button.y);
      const uint16_t bit = e.button.button == SDL_BUTTON_LEFT    ? pc::Mouse::kLeft
                           : e.button.button == SDL_BUTTON_RIGHT ? pc::Mouse::kRight
                                                                 : 0;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        held_ |= bit;
      } else {
        held_ &= uint16_t(~bit);
      }
      SetButtons();
      break;
    }
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      const bool plain = (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
      if ((k.sym == SDLK_RETURN && (k.mod & KMOD_ALT)) || k.sym == SDLK_F11) {
        if (!e.key.repeat) ToggleFullscreen();
      } else if (k.sym == SDLK_F12) {
        if (!e.key.repeat) Screenshot();
      } else if (plain && (k.sym == SDLK_m || k.sym == SDLK_PLUS || k.sym == SDLK_KP_PLUS ||
                           k.sym == SDLK_EQUALS || k.sym == SDLK_MINUS || k.sym == SDLK_KP_MINUS)) {
        if (!e.key.repeat || k.sym != SDLK_m) SoundKey(k);
      } else {
        Key(k);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A button let go outside the window would otherwise stay down.
          held_ = 0;
          SetButtons();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          outside_ = true;
          FollowOutside();
          break;
        case SDL_WINDOWEVENT_ENTER:
          outside_ = false;
          // A button let go while the pointer was away is let go now at the latest.
          if (held_ != 0) FollowOutside();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          dirty_ = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void WindowHost::MoveMouse(int window_x, int window_y) {
  if (picture_.w <= 0) return;
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  OutputSize(&out_w, &out_h);
  if (win_w <= 0 || win_h <= 0) return;
  pc::Mouse& mouse = machine_->mouse();
  const pc::Mouse::Range r = mouse.CurrentRange();
  const MousePoint p = MouseAt(window_x, window_y, win_w, win_h, out_w, out_h, picture_,
                               {r.x_min, r.x_max, r.y_min, r.y_max});
  mouse.HostMove(p.x, p.y);
}

void WindowHost::FollowOutside() {
  if (!global_pointer_) return;
  int gx = 0, gy = 0, wx = 0, wy = 0;
  const Uint32 state = SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(window_, &wx, &wy);
  MoveMouse(gx - wx, gy - wy);
  // Only ever a release: a press outside the window belongs to another window.
  const uint16_t held = held_ & ButtonsOf(state);
  if (held != held_) {
    held_ = held;
    SetButtons();
  }
}

void WindowHost::Key(const SDL_Keysym& key) {
  if (auto word = BiosKey(key)) machine_->keyboard().Press(*word);
}

void WindowHost::PresentIfDue(bool force) {
  if (!machine_) return;
  const uint64_t now = MonotonicNs();
  if (!force && now < frames_.DueNs()) return;
  // The newest events first: the pointer is drawn where the player's hand has it now (the
  // events of this very moment are in already when the wait or the poll just took them).
  if (now - last_pump_ns_ >= kFreshPumpNs) Pump(0);
  if (!ShowPending() && !force) return;
  frames_.Shown(now);
  Present();
}

void WindowHost::OutputSize(int* w, int* h) const {
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, w, h);
  } else {
    SDL_GetWindowSizeInPixels(window_, w, h);
  }
}

void WindowHost::UpdateLayout(int frame_w, int frame_h) {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  picture_ = PictureRect(out_w, out_h, frame_w, frame_h, options_.aspect);
  if (frame_w != frame_w_ || frame_h != frame_h_ || !frame_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               frame_w, frame_h);
    if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    frame_w_ = frame_w;
    frame_h_ = frame_h;
  }
  // The whole multiple at or just above the picture's size: the smooth step after it only
  // ever shrinks, by less than one source pixel.
  const int sw = frame_w * std::max(1, (picture_.w + frame_w - 1) / frame_w);
  const int sh = frame_h * std::max(1, (picture_.h + frame_h - 1) / frame_h);
  if ((sw != scaled_w_ || sh != scaled_h_ || !scaled_) && SDL_RenderTargetSupported(renderer_)) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sw, sh);
    if (scaled_) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    scaled_w_ = sw;
    scaled_h_ = sh;
  }
}

void WindowHost::Present() {
  pc::Machine& m = *machine_;
  presented_changes_ = m.vga().change_count();
  presented_comforts_ = comforts_->Version();
  const pc::Snapshot shot = m.vga().Snap();
  if (shot.width <= 0 || shot.height <= 0) return;
  layer_frame_w_ = shot.width;
  layer_frame_h_ = shot.height;
  if (renderer_) {
    PresentRendered(shot);
  } else {
    PresentOnSurface(shot);
  }
}

void WindowHost::PresentOnSurface(const pc::Snapshot& shot) {
  // Made anew by SDL when the window's size changed.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  pc::Mouse& mouse = machine_->mouse();
  const Rect picture = PictureRect(surface->w, surface->h, shot.width, shot.height,
                                   options_.aspect);
  const bool whole = dirty_ || surface != surface_ || shot.width != shown_w_ ||
                     shot.height != shown_h_ || picture != picture_;
  picture_ = picture;
  scale_.Layout(shot.width, shot.height, picture_.w, picture_.h);
  surface_ = surface;
  dirty_ = false;

  // The screen in the surface's own pixels where it has 32 bits a pixel (any order of the
  // channels: the blends work channel by channel), else in ARGB for a conversion at the end.
  const bool direct = surface->format->BytesPerPixel == 4;
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = &shot.rgb[size_t(i) * 3];
    palette[i] = direct ? SDL_MapRGB(surface->format, c[0], c[1], c[2])
                        : 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
  }
  const size_t n = size_t(shot.width) * size_t(shot.height);
  screen_.resize(n);
  for (size_t i = 0; i < n; ++i) screen_[i] = palette[shot.pixels[i]];
  presented_visible_ = mouse.Visible();
  presented_x_ = mouse.x();
  presented_y_ = mouse.y();
  const uint32_t white = direct ? SDL_MapRGB(surface->format, 255, 255, 255) : 0xFFFFFFFFu;
  const uint32_t black = direct ? SDL_MapRGB(surface->format, 0, 0, 0) : 0xFF000000u;
  if (presented_visible_ && !comforts_->menu_open()) {
    // The pointer goes into this picture only, never into video memory.
    const PointerSpot spot =
        PointerPixel(shot, presented_x_, presented_y_, mouse.CurrentRange().y_max + 1);
    DrawPointerArgb(screen_.data(), shot.width, shot.width, shot.height, spot.x, spot.y, white,
                    black);
  }
  comforts_->Compose(screen_.data(), shot.width, shot.width, shot.height,
                     Inks(direct ? surface->format : nullptr), white, black);

  // What changed since the last frame: the rows and the columns between the first and the
  // last differing pixel.
  Rect changed{0, 0, shot.width, shot.height};
  if (!whole && shown_.size() == n) {
    changed = ChangedArea(screen_.data(), shown_.data(), shot.width, shot.height);
    if (changed.w <= 0) return;
  }
  const Rect area = whole ? Rect{0, 0, picture_.w, picture_.h} : scale_.Reach(changed);
  shown_.swap(screen_);
  shown_w_ = shot.width;
  shown_h_ = shot.height;
  if (area.w <= 0 || area.h <= 0) return;

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (whole) {
    // The borders around the picture are black.
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect borders[4] = {
        {0, 0, surface->w, picture_.y},
        {0, picture_.y + picture_.h, surface->w, surface->h - picture_.y - picture_.h},
        {0, picture_.y, picture_.x, picture_.h},
        {picture_.x + picture_.w, picture_.y, surface->w - picture_.x - picture_.w, picture_.h},
    };
    for (const SDL_Rect& r : borders) {
      if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, black);
    }
  }
  auto* base = static_cast<uint8_t*>(surface->pixels) + size_t(picture_.y) * size_t(surface->pitch);
  if (direct) {
    scale_.Draw(shown_.data(), area,
                reinterpret_cast<uint32_t*>(base) + picture_.x, surface->pitch / 4);
  } else {
    staging_.resize(size_t(picture_.w) * size_t(picture_.h));
    scale_.Draw(shown_.data(), area, staging_.data(), picture_.w);
    const int bpp = surface->format->BytesPerPixel;
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888,
                      &staging_[size_t(area.y) * size_t(picture_.w) + size_t(area.x)],
                      picture_.w * 4, surface->format->format,
                      base + size_t(area.y) * size_t(surface->pitch) +
                          size_t(picture_.x + area.x) * size_t(bpp),
                      surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect r{picture_.x + area.x, picture_.y + area.y, area.w, area.h};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
  }
}

void WindowHost::PresentRendered(const pc::Snapshot& shot) {
  pc::Machine& m = *machine_;
  pc::Mouse& mouse = m.mouse();
  UpdateLayout(shot.width, shot.height);
  if (!frame_) return;
  const pc::Mouse::Range range = mouse.CurrentRange();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) return;
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    palette[i] = 0xFF000000u | uint32_t(shot.rgb[size_t(i) * 3]) << 16 |
                 uint32_t(shot.rgb[size_t(i) * 3 + 1]) << 8 | shot.rgb[size_t(i) * 3 + 2];
  }
  for (int y = 0; y < shot.height; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch));
    const uint8_t* src = &shot.pixels[size_t(y) * size_t(shot.width)];
    for (int x = 0; x < shot.width; ++x) row[x] = palette[src[x]];
  }
  presented_visible_ = mouse.Visible();
  presented_x_ = mouse.x();
  presented_y_ = mouse.y();
  if (presented_visible_ && !comforts_->menu_open()) {
    // The pointer goes into this upload only, never into video memory.
    const PointerSpot spot = PointerPixel(shot, presented_x_, presented_y_, range.y_max + 1);
    DrawPointerArgb(static_cast<uint32_t*>(pixels), pitch / 4, shot.width, shot.height, spot.x,
                    spot.y);
  }
  comforts_->Compose(static_cast<uint32_t*>(pixels), pitch / 4, shot.width, shot.height,
                     Inks(nullptr), 0xFFFFFFFFu, 0xFF000000u);
  SDL_UnlockTexture(frame_);
  dirty_ = false;

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dst{picture_.x, picture_.y, picture_.w, picture_.h};
  if (scaled_ && SDL_SetRenderTarget(renderer_, scaled_) == 0) {
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, scaled_, nullptr, &dst);
  } else {
    SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace host
