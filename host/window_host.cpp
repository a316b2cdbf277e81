// The window: opening it and its sound, and the program's pace through it: the service at
// every poll, the sleep of a waiting program, when a frame is shown.
#include "host/window_host.h"

#include <algorithm>
#include <cstdlib>

#include "host/pacing.h"
#include "host/window_identity.h"
#include "pc/machine.h"

namespace host {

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
  *error = host->MakeWindow(driver);
  if (!error->empty()) return nullptr;
  *audio = host->audio_.Open();
  return host;
}

std::string WindowHost::MakeWindow(const std::string& driver) {
  // Where SDL cannot ask the system for its pointer, the answer would be the last position
  // in the window, taken for a position on the screen.
  global_pointer_ = driver == "x11";
  int bw = 0, bh = 0;
  BaseSize(320, 200, options_.aspect, &bw, &bh);
  if (!options_.gl) {
    // A 320x200 picture that changes now and then needs no GPU: drawn in software into the
    // window's own pixels and put on the display as it is, the game loads no GL stack (and
    // its threads and tens of MiB).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(sound_.Title().c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, bw * options_.scale, bh * options_.scale,
                             flags);
  if (window_) {
    presenter_ = std::make_unique<WindowPresenter>(window_, options_.aspect);
    if (!presenter_->Open(options_.gl)) presenter_.reset();
  }
  if (!presenter_) {
    return std::string("no display to open a window on (") + SDL_GetError() +
           "); run with --headless to play without one";
  }
  SDL_SetWindowMinimumSize(window_, 320, 200);
  // The game's own icon for the title bar and the task switcher (SDL copies the pixels).
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<uint8_t*>(kWindowIcon), kWindowIconSize, kWindowIconSize, 32,
          kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  SDL_ShowCursor(SDL_DISABLE);
  comforts_ = std::make_unique<Comforts>(static_cast<ComfortWindow&>(*this), options_, sound_);
  return {};
}

WindowHost::~WindowHost() {
  // The audio thread asks the comforts whether the menu holds the machine: it ends first.
  audio_.Close();
  comforts_.reset();
  presenter_.reset();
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
  audio_.Start(machine);
  PresentIfDue(true);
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
  return presenter_->dirty() || machine_->vga().change_count() != presented_changes_ ||
         comforts_->Version() != presented_comforts_ ||
         mouse.Visible() != presented_visible_ ||
         (mouse.Visible() && (mouse.x() != presented_x_ || mouse.y() != presented_y_));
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

void WindowHost::Present() {
  pc::Machine& m = *machine_;
  presented_changes_ = m.vga().change_count();
  presented_comforts_ = comforts_->Version();
  const pc::Snapshot shot = m.vga().Snap();
  if (shot.width <= 0 || shot.height <= 0) return;
  layer_frame_w_ = shot.width;
  layer_frame_h_ = shot.height;
  pc::Mouse& mouse = m.mouse();
  presented_visible_ = mouse.Visible();
  presented_x_ = mouse.x();
  presented_y_ = mouse.y();
  std::optional<PointerSpot> pointer;
  if (presented_visible_ && !comforts_->menu_open()) {
    pointer = PointerPixel(shot, presented_x_, presented_y_, mouse.CurrentRange().y_max + 1);
  }
  presenter_->Show(shot, pointer,
                   [this](uint32_t* pixels, int stride_px, int frame_w, int frame_h,
                          const SDL_PixelFormat* format, uint32_t white, uint32_t black) {
                     comforts_->Compose(pixels, stride_px, frame_w, frame_h, Inks(format), white,
                                        black);
                   });
}

}  // namespace host
