// The browser's module: the programs of the game linked into one. ORVANE runs as the
// machine's first program; EXEC finds a part program's file in the game directory as it
// always does and runs the program of that name from the table of linked programs
// (hub/part_programs.h, pc/exec.h), as the native ORVANE does.
#include <emscripten.h>

#include "host/run.h"
#include "hub/orvane.h"
#include "hub/part_programs.h"

// The page learns the exit code (and under node it becomes the process's).
EM_JS(void, web_ended, (int code), {
  if (Module.onGameEnded) Module.onGameEnded(code);
  if (ENVIRONMENT_IS_NODE) process.exitCode = code;
  if (Module.page) Module.page.ended(code);
});

int main(int argc, char** argv) {
  hub::LinkPartPrograms();
  const int code = host::RunProgram(
      argc, argv, [](pc::Machine& m) { return rt::Runtime::Main(m, hub::Orvane); }, "/game");
  web_ended(code);
  return code;
}
