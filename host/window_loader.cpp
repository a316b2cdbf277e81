// Loading the window module: beside the program, one folder up (a part program in DATEN00),
// or in a game folder below or beside the program's (the build's demo and benchmarks).
#include <dlfcn.h>

#include <cstdlib>

#include "host/run.h"
#include "host/window.h"

namespace host {

namespace {

void* Module(std::string* problem) {
  static void* module = nullptr;
  static std::string why;
  if (module || !why.empty()) {
    *problem = why;
    return module;
  }
  const std::string dir = ExecutableDir();
  for (const std::string& place : {dir, dir + "/..", dir + "/game", dir + "/../game"}) {
    const std::string path = place + "/" + kWindowModule;
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) return module;
    const char* error = dlerror();
    // A module that is there but does not load says more than the places it is not.
    if (why.empty() || (error && std::string(error).find("No such file") == std::string::npos)) {
      why = error ? error : path;
    }
  }
  *problem = why;
  return nullptr;
}

template <class Entry>
Entry Find(const char* name, std::string* problem) {
  void* module = Module(problem);
  if (!module) return nullptr;
  auto entry = reinterpret_cast<Entry>(dlsym(module, name));
  if (!entry) *problem = std::string(kWindowModule) + " has no " + name;
  return entry;
}

}  // namespace

std::unique_ptr<Window> OpenWindow(const HostOptions& options, std::string* error, bool* audio) {
  *audio = false;
  // Without a display there is no window, and no need to load one.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    *error =
        "no display to open a window on (DISPLAY is not set); run with --headless to play "
        "without one";
    return nullptr;
  }
  std::string problem;
  const auto open = Find<OpenWindowEntry>(kOpenWindowEntry, &problem);
  if (!open) {
    *error = "cannot load the window (" + problem + "); run with --headless to play without one";
    return nullptr;
  }
  return std::unique_ptr<Window>(open(options, error, audio));
}

bool ShowErrorBox(const std::string& message) {
  std::string problem;
  const auto show = Find<ShowErrorEntry>(kShowErrorEntry, &problem);
  return show && show(message);
}

}  // namespace host
