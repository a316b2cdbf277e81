#pragma once
// The input script of a headless run, kept in the machine's shared state so that it drives
// whichever program of the machine is running: a child program goes on where its parent
// left it. The host's script engine reads and steps it at the programs' polls.
#include <cstdint>

namespace pc {

// What the current script line waits for before the next one runs.
enum class ScriptWait : uint32_t {
  kNone,
  kTime,   // wait: until machine time reaches until_ns
  kClick,  // click: until the program has polled the mouse once with the button down
  kIdle,   // idle: until the program has polled the mouse eight times on a still screen
};

struct ScriptState {
  uint32_t loaded = 0;
  uint32_t length = 0;    // bytes of text
  uint32_t line = 0;      // the next line to run (1-based)
  uint32_t offset = 0;    // byte offset of that line
  uint32_t finished = 0;  // every line has run
  uint32_t failed = 0;    // a line was wrong; the machine's owner ends with exit code 1
  uint32_t running = 0;   // a program is inside the engine (no nested runs)
  ScriptWait wait = ScriptWait::kNone;
  uint32_t wait_line = 0;       // the line that waits, for messages
  uint64_t until_ns = 0;        // kTime
  uint32_t click_polls = 0;     // kClick: the mouse's poll count when the button went down
  uint32_t idle_polls = 0;      // kIdle: polls in a row that saw the same screen
  uint64_t idle_screen = 0;     // kIdle: the screen those polls saw (a hash)
  uint32_t idle_changes = 0;    // kIdle: the VGA's change count at the last poll
  uint64_t wait_since_ns = 0;   // when the waiting line began
  uint64_t quiet_since_ns = 0;  // when input last came: headless, a minute later it ends
  char name[256] = {};          // the script's file name, for messages
  char text[1 << 20] = {};
};

}  // namespace pc
