#pragma once
// The window as the rest of the host sees it. The window itself (window_host.h, on SDL2)
// lives in a module of its own, orvane-window.so in the game directory, that a program loads
// only when it opens a window: a part program, which runs as a child of the window's owner,
// loads no window library (and starts the faster for it), nor does a headless run.
#include <memory>
#include <string>

#include "host/options.h"
#include "pc/host_link.h"

namespace pc {
class Machine;
}

namespace host {

class Window : public pc::HostLink {
 public:
  // Connects the window, opened before the machine was made, to the machine.
  virtual void Attach(pc::Machine& machine) = 0;
};

// Opens the window and its audio device (WindowHost::Open). Null with `error` saying why when
// there is no display or the module cannot be loaded; `audio` tells whether sound will play.
std::unique_ptr<Window> OpenWindow(const HostOptions& options, std::string* error, bool* audio);
// A message box over the desktop, for a game that cannot start in its window; false when
// there is none to show it in.
bool ShowErrorBox(const std::string& message);

// The module's entry points, by these names.
inline constexpr char kWindowModule[] = "orvane-window.so";
using OpenWindowEntry = Window* (*)(const HostOptions& options, std::string* error, bool* audio);
inline constexpr char kOpenWindowEntry[] = "OrvaneOpenWindow";
using ShowErrorEntry = bool (*)(const std::string& message);
inline constexpr char kShowErrorEntry[] = "OrvaneShowErrorBox";

}  // namespace host
