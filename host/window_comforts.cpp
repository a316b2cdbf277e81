// The window's own keys (the sound, fullscreen, the screenshot), which the comforts tell of,
// and what the comforts (comforts.h) need of the window: its events and presents for the
// menu's loop, fullscreen and size, the sound's title, the buttons, the pointer in the layer.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "host/screenshot.h"
#include "host/view.h"
#include "host/window_host.h"
#include "pc/machine.h"

namespace host {

// HandleKey sends just M and the plus, equals and minus keys here, so what is neither M nor a
// minus raises the volume. It drops the auto-repeat of M, which would flip the mute back and
// forth, but a held plus or minus keeps stepping.
void WindowHost::SoundKey(const SDL_Keysym& key) {
  if (!audio_.open()) return;  // nothing plays that could change
  if (key.sym == SDLK_m) {
    sound_.ToggleMute();
  } else if (key.sym == SDLK_MINUS || key.sym == SDLK_KP_MINUS) {
    sound_.Softer();
  } else {
    sound_.Louder();
  }
  SDL_SetWindowTitle(window_, sound_.Title().c_str());
  comforts_->SoundKeyed();
}

void WindowHost::ToggleFullscreen() {
  const bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  presenter_->Invalidate();
  // `on` was read before the switch, so the new state is its opposite.
  comforts_->FullscreenSwitched(!on);
}

void WindowHost::Screenshot() {
  std::vector<std::string> dirs;
  if (options_.player_screenshots) {
    char cwd[PATH_MAX];
    dirs = ScreenshotDirs(ShotEnvironment::FromProcess(), options_.machine.write_dir,
                          getcwd(cwd, sizeof cwd) ? cwd : ".");
  } else {
    // An empty shot directory means the current one.
    dirs.push_back(options_.machine.shot_dir[0] ? options_.machine.shot_dir : ".");
  }
  std::string problem;
  // The picture comes from the machine's video, not from the window: its size does not depend on
  // the scale, and the pointer and menu that Present lays over the frame are not in it.
  const std::string path = SaveScreenshot(dirs, ToRgb(machine_->vga().Snap()), &problem);
  comforts_->ScreenshotTaken(path);
  if (!path.empty()) {
    std::printf("screenshot: %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "orvane: screenshot: %s\n", problem.c_str());
  }
  std::fflush(stdout);
}

void WindowHost::FileUsed(const std::string& dos_name, pc::FileUse use) {
  comforts_->FileUsed(dos_name, use);
}

// A button counts as down while either the window or the gamepad holds it, so letting go of one
// does not release the other. Before Attach there is no mouse to tell.
void WindowHost::SetButtons() {
  if (machine_) machine_->mouse().HostButtons(uint16_t(held_ | comforts_->pad_buttons()));
}

void WindowHost::PumpAndShow(int wait_ms) {
  Pump(wait_ms);
  PresentIfDue();
}

bool WindowHost::Fullscreen() {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Unlike ToggleFullscreen, this does not report the switch back to the comforts.
void WindowHost::SetFullscreen(bool on) {
  if (Fullscreen() == on) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  presenter_->Invalidate();
}

void WindowHost::SetScale(int scale) {
  options_.scale = scale;
  if (Fullscreen()) return;  // the size it goes back to
  int bw = 0, bh = 0;
  BaseSize(320, 200, options_.aspect, &bw, &bh);
  SDL_SetWindowSize(window_, bw * scale, bh * scale);
  presenter_->Invalidate();
}

int WindowHost::MaxScale() {
  int bw = 0, bh = 0;
  BaseSize(320, 200, options_.aspect, &bw, &bh);
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0) {
    return std::max(1, options_.scale);
  }
  // The tighter side decides: a 320x240 base on a usable 1920x1040 gives min(6, 4) = 4. A desktop
  // smaller than the base still gets 1.
  return std::clamp(std::min(usable.w / bw, usable.h / bh), 1, 16);
}

void WindowHost::SoundChanged() { SDL_SetWindowTitle(window_, sound_.Title().c_str()); }

// Gives -1, -1 while there is no picture to measure against. Window units and output pixels differ
// on high-DPI displays, hence two steps: with a window 800 wide, an output of 1600 and a 1280-wide
// picture at 160, x = 400 becomes 800, then (800 - 160) * 320 / 1280 = 160 in a 320-wide frame.
void WindowHost::ToLayer(int window_x, int window_y, int* lx, int* ly) {
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  presenter_->OutputSize(&out_w, &out_h);
  const Rect& picture = presenter_->picture();
  *lx = *ly = -1;
  if (win_w <= 0 || win_h <= 0 || picture.w <= 0 || picture.h <= 0) return;
  // The window position in the frame's pixels, then in the layer over the frame.
  const int ox = window_x * out_w / win_w, oy = window_y * out_h / win_h;
  const int fx = (ox - picture.x) * layer_frame_w_ / picture.w;
  const int fy = (oy - picture.y) * layer_frame_h_ / picture.h;
  LayerPlace::On(layer_frame_w_, layer_frame_h_).ToLayer(fx, fy, lx, ly);
}

InkTable WindowHost::Inks(const SDL_PixelFormat* format) const {
  InkTable inks = ArgbInks();
  if (!format) return inks;
  // The ink's top byte is dropped; SDL_MapRGB makes the colour opaque where the format has alpha.
  for (uint32_t& ink : inks) ink = SDL_MapRGB(format, uint8_t(ink >> 16), uint8_t(ink >> 8), uint8_t(ink));
  return inks;
}

}  // namespace host
