// The table of the part programs that the hub starts.
#include "hub/part_programs.h"

#include "host/run.h"
#include "part2/folga2.h"
#include "part3/folga3.h"
#include "part4/folga4.h"
#include "part5/folga5.h"
#include "part6/folga6.h"
#include "part7/folga7.h"
#include "part8/folga8.h"
#include "pc/exec.h"

namespace hub {

namespace {

using Body = void (*)(rt::Runtime&);

// Registers `body` under its file name without running it; both lambdas copy the pointer, because
// Link has returned long before a journey starts the program.
void Link(const char* file_name, Body body) {
  pc::LinkedPrograms::Module().Add(file_name, [body](pc::Machine& child) {
    return host::RunChild(child, [body](pc::Machine& m) { return rt::Runtime::Main(m, body); });
  });
}

}  // namespace

// Called by main before the hub runs, so the table is filled before the first journey; each name
// matches a program in the map's kLocations apart from letter case.
void LinkPartPrograms() {
  Link("FOLGA3.EXE", part3::Folga3Main);
  Link("FOLGA5.EXE", part5::Folga5Main);
  Link("FOLGA7.EXE", part7::Folga7Main);
  Link("FOLGA2.EXE", part2::Folga2Main);
  Link("FOLGA4.EXE", part4::Folga4Main);
  Link("FOLGA6.EXE", part6::Folga6Main);
  Link("FOLGA8.EXE", part8::Folga8Main);
}

}  // namespace hub
