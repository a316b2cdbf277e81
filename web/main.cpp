// The browser's module: the programs of the game linked into one. ORVANE runs as the
// machine's first program; EXEC finds a part program's file in the game directory as it
// always does and runs the program of that name from the module's table (pc/exec.h).
#include <emscripten.h>

#include "host/run.h"
#include "hub/orvane.h"
#include "part2/folga2.h"
#include "part3/folga3.h"
#include "part4/folga4.h"
#include "part5/folga5.h"
#include "part6/folga6.h"
#include "part7/folga7.h"
#include "part8/folga8.h"
#include "pc/exec.h"

// The page learns the exit code (and under node it becomes the process's).
EM_JS(void, web_ended, (int code), {
  if (Module.onGameEnded) Module.onGameEnded(code);
  if (ENVIRONMENT_IS_NODE) process.exitCode = code;
  if (Module.page) Module.page.ended(code);
});

namespace {

using Body = void (*)(rt::Runtime&);

void AddPart(const char* file_name, Body body) {
  pc::LinkedPrograms::Module().Add(file_name, [body](pc::Machine& child) {
    return host::RunChild(child, [body](pc::Machine& m) { return rt::Runtime::Main(m, body); });
  });
}

}  // namespace

int main(int argc, char** argv) {
  AddPart("FOLGA3.EXE", part3::Folga3Main);
  AddPart("FOLGA5.EXE", part5::Folga5Main);
  AddPart("FOLGA7.EXE", part7::Folga7Main);
  AddPart("FOLGA2.EXE", part2::Folga2Main);
  AddPart("FOLGA4.EXE", part4::Folga4Main);
  AddPart("FOLGA6.EXE", part6::Folga6Main);
  AddPart("FOLGA8.EXE", part8::Folga8Main);
  const int code = host::RunProgram(
      argc, argv, [](pc::Machine& m) { return rt::Runtime::Main(m, hub::Orvane); }, "/game");
  web_ended(code);
  return code;
}
