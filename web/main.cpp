// The browser's module: the programs of the game linked into one. ORVANE runs as the
// machine's first program; EXEC finds a part program's file in the game directory as it
// always does and runs the program of that name from the table of linked programs
// (hub/part_programs.h, pc/exec.h), as the native ORVANE does.
//
// The release (players' build) takes only the options a player's address can carry (the
// page passes the write and shot folders itself); the test build (ORVANE_WEB_TEST) takes
// the host's whole command line: scripts, headless runs, recordings, the sound card's
// models.
#include <emscripten.h>

#include <cstdio>
#include <string_view>

#include "host/run.h"
#include "hub/orvane.h"
#include "hub/part_programs.h"

// The page learns the exit code (and under node it becomes the process's).
EM_JS(void, web_ended, (int code), {
  if (Module.onGameEnded) Module.onGameEnded(code);
  if (ENVIRONMENT_IS_NODE) process.exitCode = code;
  if (Module.page) Module.page.ended(code);
});

namespace {

#ifndef ORVANE_WEB_TEST
// The options of a test run, which a player's game never takes.
constexpr std::string_view kTestOptions[] = {"--script", "--headless", "--wav",     "--card",
                                             "--opl",    "--fm-driver", "--game-dir"};

// The first test option in the command line, or null.
const char* TestOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (std::string_view option : kTestOptions) {
      if (option == argv[i]) return argv[i];
    }
  }
  return nullptr;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef ORVANE_WEB_TEST
  if (const char* option = TestOption(argc, argv)) {
    std::fprintf(stderr, "ORVANE: %s is an option of the test build only\n", option);
    web_ended(2);
    return 2;
  }
#endif
  hub::LinkPartPrograms();
  const int code = host::RunProgram(
      argc, argv, [](pc::Machine& m) { return rt::Runtime::Main(m, hub::Orvane); }, "/game");
  web_ended(code);
  return code;
}
