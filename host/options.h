#pragma once
// The host's command line. Host options come before anything else; the programs themselves
// take no arguments.
//
//   --headless                no window, no audio device, virtual time
//   --script FILE             input script (see script.h)
//   --shot-dir DIR            where the script's shots go (default: the current directory)
//   --wav FILE                record the machine's sound (headless)
//   --date YYYY-MM-DD         the machine's system date
//   --card full|fm|none|latch|latch-fm
//   --fm-driver 80|81|..|BF|none
//   --mute                    no sound
//   --scale N                 window scale (default 3)
//   --fullscreen              start in fullscreen
//   --no-aspect               show 200 lines as 200, not as 240
//   --game-dir DIR            the game directory (default: given by the program)
//   --help
#include <optional>
#include <string>

#include "pc/options.h"

namespace host {

struct HostOptions {
  pc::MachineOptions machine;
  std::string script_path;
  std::string game_dir;  // empty: the program's default
  int scale = 3;
  bool fullscreen = false;
  bool aspect = true;
  bool help = false;
};

struct ParseResult {
  std::optional<HostOptions> options;
  std::string error;  // when there are no options
};

ParseResult ParseOptions(int argc, const char* const* argv);
// The usage text, for --help and for a wrong command line.
std::string Usage(const std::string& program);

}  // namespace host
