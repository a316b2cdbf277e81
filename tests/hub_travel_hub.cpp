// A hub for the journey tests: the real ORVANE's hub with a stand-in linked under every part
// program's name, put in a test game directory in ORVANE's place. The stand-in starts as a
// part program starts (the hand-off taken over and deleted, or a bell and the end without
// one), shows "TESTTEIL" and below it the realm it was started in ("REICH KLASSISCH" or
// "REICH VOLL"), waits for the right button, marks its visit (slot 44 counts the visits,
// slot 31 gives the bucket) and hands the state back. With slot 47 set it ends without
// handing anything back, as a part program that fails.
#include "engine/context.h"
#include "engine/game_state.h"
#include "engine/part_program.h"
#include "host/run.h"
#include "hub/orvane.h"
#include "pc/exec.h"

namespace {

void Part(rt::Runtime& rt) {
  engine::Context ctx(rt, engine::Program::kFolga3);
  rt.Screen(13);
  engine::TakeHandOffAtStart(rt, ctx.state);
  rt.Color(15);
  rt.Locate(3, 3);
  rt.Print("TESTTEIL");
  rt.Locate(4, 3);
  rt.Print(rt.realm() == pc::Realm::kFull ? "REICH VOLL" : "REICH KLASSISCH");
  engine::MouseWaitRight(ctx);
  ctx.state[44] += 1;
  ctx.state[31] = 1;
  if (ctx.state.Is(47)) {
    rt.Cls();
    rt.End(0);
  }
  engine::PartProgramEnd(ctx);
}

}  // namespace

int main(int argc, char** argv) {
  for (int n = 2; n <= 8; ++n) {
    pc::LinkedPrograms::Module().Add("FOLGA" + std::to_string(n) + ".EXE", [](pc::Machine& child) {
      return host::RunChild(child, [](pc::Machine& m) { return rt::Runtime::Main(m, Part); });
    });
  }
  return host::RunProgram(argc, argv, [](pc::Machine& m) { return rt::Runtime::Main(m, hub::Orvane); });
}
