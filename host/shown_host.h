#pragma once
// The host that shows the machine to a player: the SDL2 window, or in the browser build the
// web host. Both open before the machine exists and attach to it (run.cpp).
// ShowStartProblem tells a player who sees no terminal why the game did not start.
#include <string>

#include <memory>

#include "host/options.h"

#ifdef __EMSCRIPTEN__
#include "host/web_host.h"
namespace host {
using ShownHost = WebHost;
inline std::unique_ptr<ShownHost> OpenShownHost(const HostOptions& options, std::string* error,
                                                bool* audio) {
  return WebHost::Open(options, error, audio);
}
// The page shows the program's standard error until the first picture.
inline void ShowStartProblem(const std::string&) {}
}  // namespace host
#else
// The window lives in a module of its own that only a program opening it loads (window.h).
#include "host/window.h"
namespace host {
using ShownHost = Window;
inline std::unique_ptr<ShownHost> OpenShownHost(const HostOptions& options, std::string* error,
                                                bool* audio) {
  return OpenWindow(options, error, audio);
}
inline void ShowStartProblem(const std::string& message) { ShowErrorBox(message); }
}  // namespace host
#endif
