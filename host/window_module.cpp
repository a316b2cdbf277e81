// The window module's entry points (window.h): what a program that opens a window looks up.
#include <SDL.h>

#include "host/window.h"
#include "host/window_host.h"

extern "C" {

__attribute__((visibility("default"))) host::Window* OrvaneOpenWindow(
    const host::HostOptions& options, std::string* error, bool* audio) {
  return host::WindowHost::Open(options, error, audio).release();
}

__attribute__((visibility("default"))) bool OrvaneShowErrorBox(const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvane", message.c_str(), nullptr) == 0;
}

}  // extern "C"
