#pragma once
// The host that shows the machine to a player: the SDL2 window, or in the browser build the
// web host. Both open before the machine exists and attach to it (run.cpp).
// ShowStartProblem tells a player who sees no terminal why the game did not start.
#include <string>

#ifdef __EMSCRIPTEN__
#include "host/web_host.h"
namespace host {
using ShownHost = WebHost;
// The page shows the program's standard error until the first picture.
inline void ShowStartProblem(const std::string&) {}
}  // namespace host
#else
#include <SDL.h>

#include "host/window_host.h"
namespace host {
using ShownHost = WindowHost;
inline void ShowStartProblem(const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvane", message.c_str(), nullptr);
}
}  // namespace host
#endif
