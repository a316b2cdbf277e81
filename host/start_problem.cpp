// A start's problem on the terminal and, for a player at the desktop, in a message box.
#include "host/start_problem.h"

#include <cstdio>
#include <cstring>

namespace host {

namespace {

// Words a failed start for the player and decides where it is shown. TellStartProblem writes the
// caller's message to standard error, asks ShowsStartProblemBox, and only on a yes builds the text
// with StartProblemText and passes it to show_box. The environment and the box both come in as
// functions, so nothing here reads the process's variables or opens a window directly.
bool German(const std::string& language) { return language.empty() || language == kGerman; }

// A variable set to an empty string counts as not set, so DISPLAY="" alone gives no box.
bool Set(const Environment& env, const char* name) {
  const char* value = env(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string StartProblemText(const StartProblem& problem, const std::string& language) {
  // A desktop's message box does not wrap its lines: each stays short.
  const bool de = German(language);
  const std::string& d = problem.detail;
  switch (problem.kind) {
    case StartProblemKind::kNoDataHome:
      return de ? "Orvane kann nicht starten.\nWeder XDG_DATA_HOME noch HOME ist gesetzt,\n"
                  "es gibt also keinen Ort für die Spielstände."
                : "Orvane cannot start.\nNeither XDG_DATA_HOME nor HOME is set,\n"
                  "so there is no place for the saved games.";
    case StartProblemKind::kDataDirectory:
      return de ? "Orvane kann nicht starten.\nDer Ordner für die Spielstände lässt sich nicht "
                  "anlegen:\n" + d + "\nLiegt dort eine Datei im Weg, oder fehlt das Recht zu schreiben?"
                : "Orvane cannot start.\nThe folder for the saved games cannot be made:\n" + d +
                      "\nIs a file in the way there, or is writing not allowed?";
    case StartProblemKind::kAlreadyRunning:
      return de ? "Orvane läuft schon, mit den Spielständen in\n" + d +
                      "\nNur ein Spiel kann sie zur selben Zeit benutzen,\ndarum endet dieser Start."
                : "Orvane is already running, with the saved games in\n" + d +
                      "\nOnly one game can use them at a time,\nso this start ends.";
    case StartProblemKind::kNoWindow:
      return de ? "Orvane kann sein Fenster nicht öffnen:\n" + d
                : "Orvane cannot open its window:\n" + d;
  }
  // Each case above returns, so this is reached only by a kind outside the enumerators.
  return d;
}

bool ShowsStartProblemBox(const HostOptions& options, const Environment& env) {
  if (options.machine.headless || !options.script_path.empty()) return false;
  if (!Set(env, "DISPLAY") && !Set(env, "WAYLAND_DISPLAY")) return false;
  const char* driver = env("SDL_VIDEODRIVER");
  // An unset driver leaves the choice to SDL and allows the box. Only the exact names "dummy" and
  // "offscreen" rule it out; "x11" does not.
  return driver == nullptr || (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0);
}

void TellStartProblem(const std::string& program, const std::string& message,
                      const StartProblem& problem, const HostOptions& options,
                      const Environment& env,
                      const std::function<void(const std::string&)>& show_box) {
  // Printed first, so the terminal has the message even while show_box waits for a click.
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
  if (ShowsStartProblemBox(options, env)) {
    show_box(StartProblemText(problem, options.machine.language));
  }
}

}  // namespace host
