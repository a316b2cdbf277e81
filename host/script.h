#pragma once
// Input scripts: one command a line, `#` starts a comment (at the start of a line or after a
// blank).
//
//   move X Y               the pointer to X, Y in mouse units (x 0..639, y 0..199)
//   down left|right|both   press; up: release
//   click X Y [left|right] move, press, hold until the running program has polled the mouse
//                          once with the button down, release
//   idle                   wait until the running program waits for input: it has polled
//                          the mouse eight times in a row and the screen has not changed
//   wait SECONDS           let that much machine time pass
//   shot NAME              the screen (without the pointer) as NAME.png in the shot folder
//   text                   the screen's text grid to standard output, then a line "--"
//   find TEXT              "found TEXT at X Y" or "not found TEXT" on standard output
//   key NAME               a key press
//   quit                   power off: every program of the machine ends
//
// The text and the place of the next line live in the machine's shared state, so the script
// drives whichever program runs: a child program goes on where its parent stopped. The
// engine runs at the programs' polls of the mouse and the clock. A wrong line names itself on
// standard error and switches the machine off; the machine's owner then ends with exit
// code 1. Headless, a machine whose script has ended (or that has none) switches itself off
// after a minute of machine time without input.
#include <string>

namespace pc {
class Machine;
}

namespace host {

class Script {
 public:
  static constexpr int kIdlePolls = 8;
  static constexpr uint64_t kQuietNs = 60'000'000'000ull;
  // An `idle` that has not seen the program wait after this long is a wrong script.
  static constexpr uint64_t kIdleLimitNs = 60'000'000'000ull;

  explicit Script(pc::Machine& machine) : machine_(machine) {}

  // Puts a script file into the machine. Returns an empty string, or what went wrong.
  static std::string Load(pc::Machine& machine, const std::string& path);
  // Puts script text into the machine (for tests and tools).
  static std::string LoadText(pc::Machine& machine, const std::string& name,
                              const std::string& text);

  // The program polled the mouse (before the driver reads its state) or the clock.
  void OnMousePoll() { Run(true); }
  void OnClockPoll() { Run(false); }

 private:
  void Run(bool mouse_poll);
  // Whether the waiting line is done; runs at every poll while a line waits.
  bool WaitDone(bool mouse_poll);
  // Runs one line; false when it waits.
  bool Execute(const std::string& line);
  [[noreturn]] void Fail(const std::string& message);
  [[noreturn]] void PowerOff();
  void CheckQuiet();

  pc::Machine& machine_;
  bool inside_ = false;  // a command that polls does not run the script again
  uint32_t current_line_ = 0;
  std::string current_text_;
};

}  // namespace host
