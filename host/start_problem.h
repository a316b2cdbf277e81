#pragma once
// Why a start ends before the game begins: no place for the saved games, a folder for them
// that cannot be made, the game already running on them, no window. The terminal is told in
// English, as every message of the host; a player who started the game from the desktop sees
// no terminal, so a run in a window also shows the problem in a message box, in the edition's
// language. A headless or scripted run, and one without a display, never gets a box: nothing
// may wait there for a click that no one can give.
#include <functional>
#include <string>

#include "host/options.h"

namespace host {

enum class StartProblemKind {
  kNoDataHome,      // neither XDG_DATA_HOME nor HOME: no place for the saved games
  kDataDirectory,   // the folder for the saved games cannot be made (detail: the folder)
  kAlreadyRunning,  // another start plays on the same saved games (detail: their folder)
  kNoWindow,        // the window cannot be opened (detail: why, in the window's words)
};

struct StartProblem {
  StartProblemKind kind;
  std::string detail;
};

// The box's text in the edition's language: German for the German game (`language` empty
// or "de"), English for every other edition.
std::string StartProblemText(const StartProblem& problem, const std::string& language);

// Whether the problem is shown in a box as well: a run in a window (not headless, no script)
// with a display to show the box on (DISPLAY or WAYLAND_DISPLAY, and no SDL video driver that
// shows nothing).
bool ShowsStartProblemBox(const HostOptions& options, const Environment& env);

// Tells the problem: `message` on standard error after the program's name, and the box
// through `show_box` where ShowsStartProblemBox says so.
void TellStartProblem(const std::string& program, const std::string& message,
                      const StartProblem& problem, const HostOptions& options,
                      const Environment& env,
                      const std::function<void(const std::string&)>& show_box);

}  // namespace host
