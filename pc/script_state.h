#pragma once
// The input script of a headless run, kept in the machine's shared state so that it drives
// whichever program of the machine is running. The host's script engine reads and steps it.
#include <cstdint>

namespace pc {

struct ScriptState {
  uint32_t loaded = 0;
  uint32_t length = 0;  // bytes of text
  uint32_t line = 0;    // the next line to run (1-based)
  uint32_t offset = 0;  // byte offset of that line
  char text[1 << 20] = {};
};

}  // namespace pc
