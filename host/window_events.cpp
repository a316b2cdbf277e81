// The window's events: the system pointer and its buttons into the machine's mouse (also
// outside the window), the keys into the BIOS keyboard buffer or to the window's own keys.
#include <SDL.h>

#include <optional>
#include <string>

#include "host/window_host.h"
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
  FollowProgramMove();
}

void WindowHost::FollowProgramMove() {
  const uint32_t moves = machine_->mouse().program_moves();
  const Rect& picture = presenter_->picture();
  if (moves == seen_program_moves_ || picture.w <= 0) return;
  seen_program_moves_ = moves;
  const pc::Mouse::Range range = machine_->mouse().CurrentRange();
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  presenter_->OutputSize(&out_w, &out_h);
  if (out_w <= 0 || out_h <= 0) return;
  const int units_x = range.x_max - range.x_min + 1;
  const int units_y = range.y_max - range.y_min + 1;
  const int ox = picture.x + (machine_->mouse().x() - range.x_min) * picture.w / units_x +
                 picture.w / units_x / 2;
  const int oy = picture.y + (machine_->mouse().y() - range.y_min) * picture.h / units_y +
                 picture.h / units_y / 2;
  SDL_WarpMouseInWindow(window_, ox * win_w / out_w, oy * win_h / out_h);
}

void WindowHost::Handle(const SDL_Event& e) {
  // The menu, the close question and the gamepad come first (a close is theirs too).
  if (comforts_->Handle(e)) return;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      MoveMouse(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(e.button);
      break;
    case SDL_KEYDOWN:
      HandleKey(e.key);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      break;
    default:
      break;
  }
}

void WindowHost::HandleButton(const SDL_MouseButtonEvent& e) {
  MoveMouse(e.x, e.y);
  const uint16_t bit = e.button == SDL_BUTTON_LEFT    ? pc::Mouse::kLeft
                       : e.button == SDL_BUTTON_RIGHT ? pc::Mouse::kRight
                                                      : 0;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    held_ |= bit;
  } else {
    held_ &= uint16_t(~bit);
  }
  SetButtons();
}

void WindowHost::HandleKey(const SDL_KeyboardEvent& e) {
  const SDL_Keysym& k = e.keysym;
  const bool plain = (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
  if ((k.sym == SDLK_RETURN && (k.mod & KMOD_ALT)) || k.sym == SDLK_F11) {
    if (!e.repeat) ToggleFullscreen();
  } else if (k.sym == SDLK_F12) {
    if (!e.repeat) Screenshot();
  } else if (plain && (k.sym == SDLK_m || k.sym == SDLK_PLUS || k.sym == SDLK_KP_PLUS ||
                       k.sym == SDLK_EQUALS || k.sym == SDLK_MINUS || k.sym == SDLK_KP_MINUS)) {
    if (!e.repeat || k.sym != SDLK_m) SoundKey(k);
  } else {
    Key(k);
  }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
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
      presenter_->Invalidate();
      break;
    default:
      break;
  }
}

void WindowHost::MoveMouse(int window_x, int window_y) {
  const Rect& picture = presenter_->picture();
  if (picture.w <= 0) return;
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  presenter_->OutputSize(&out_w, &out_h);
  if (win_w <= 0 || win_h <= 0) return;
  pc::Mouse& mouse = machine_->mouse();
  const pc::Mouse::Range r = mouse.CurrentRange();
  const MousePoint p = MouseAt(window_x, window_y, win_w, win_h, out_w, out_h, picture,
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

}  // namespace host
