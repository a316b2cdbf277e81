#pragma once
// How the desktop knows the game's window: its class and its icon.
#include <cstdint>

namespace host {

// The window's class on X11 and its application id on Wayland: the name of the desktop
// entry (assets/desktop/orvane.desktop, whose StartupWMClass says the same).
inline constexpr const char* kWindowClass = "orvane";

// The window's icon: the game's icon (assets/desktop/orvane.svg) as kWindowIconSize square
// straight RGBA pixels, row by row, rendered at the build by tools/window_icon.
extern const int kWindowIconSize;
extern const uint8_t kWindowIcon[];

}  // namespace host
