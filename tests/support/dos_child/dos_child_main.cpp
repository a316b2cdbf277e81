// The child program of the DOS execution tests. It joins the machine that its parent handed
// down (ORVANE_MACHINE), does what DOS_CHILD asks, and ends with an exit code that tells the
// test what it found:
//   90 no machine token, 91 the machine could not be joined, 92 it got arguments,
//   93 it does not run in the game directory; otherwise the code of the task.
// Tasks:
//   draw   teletype "Hallo" in colour 14 on row 2, pixel 0 of mode 13h := 77, and turn the
//          contents of "Daten.tmp" around through its own DOS handles; exit code 7
//   leak   allocate memory, point INT 24h at a handler of its own, and vanish without
//          tidying up (as a crashed program would); exit code 3
//   exit   end through INT 21h 4Ch with code 42
//   peek   find 5Ah at 3000:0000 and answer with A5h at 3000:0001; exit code 10 (11 when
//          the byte is not there)
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "pc/machine.h"

namespace {

void Teletype(pc::Machine& m, const std::string& text, uint8_t colour) {
  for (unsigned char c : text) {
    pc::Regs r;
    r.ax = uint16_t(0x0E00 | c);
    r.bx = colour;
    m.Int(0x10, r);
  }
}

pc::Regs Dos(pc::Machine& m, pc::Regs r) {
  m.Int(0x21, r);
  return r;
}

// Reverses the hand-off file in place, through DOS.
bool TurnHandOff(pc::Machine& m) {
  pc::Regs alloc;
  alloc.ax = 0x4800;
  alloc.bx = 0x100;
  const uint16_t seg = Dos(m, alloc).ax;
  m.memory().Write(seg, 0, "daten.TMP", 10);
  pc::Regs open;
  open.ax = 0x3D02;
  open.ds = seg;
  open.dx = 0;
  open = Dos(m, open);
  if (open.carry()) return false;
  pc::Regs read;
  read.ax = 0x3F00;
  read.bx = open.ax;
  read.cx = 0x100;
  read.ds = seg;
  read.dx = 0x100;
  read = Dos(m, read);
  std::string bytes(read.ax, '\0');
  m.memory().Read(seg, 0x100, bytes.data(), bytes.size());
  std::reverse(bytes.begin(), bytes.end());
  m.memory().Write(seg, 0x100, bytes.data(), bytes.size());
  pc::Regs seek;
  seek.ax = 0x4200;
  seek.bx = open.ax;
  Dos(m, seek);
  pc::Regs write;
  write.ax = 0x4000;
  write.bx = open.ax;
  write.cx = uint16_t(bytes.size());
  write.ds = seg;
  write.dx = 0x100;
  Dos(m, write);
  pc::Regs close;
  close.ax = 0x3E00;
  close.bx = open.ax;
  Dos(m, close);
  return true;
}

int Run(pc::Machine& m, const std::string& task) {
  if (task == "draw") {
    pc::Regs cursor;
    cursor.ax = 0x0200;
    cursor.dx = 0x0200;
    m.Int(0x10, cursor);
    Teletype(m, "Hallo", 14);
    m.memory().Write8(0xA000, 0, 77);
    return TurnHandOff(m) ? 7 : 8;
  }
  if (task == "leak") {
    for (uint16_t size : {0x200, 0x300}) {
      pc::Regs alloc;
      alloc.ax = 0x4800;
      alloc.bx = size;
      if (Dos(m, alloc).carry()) return 4;
    }
    const pc::FarPtr handler = m.AddCallback([](pc::Regs& r) { r.set_al(2); });
    m.memory().WriteVector(0x24, handler);
    _exit(3);
  }
  if (task == "peek") {
    if (m.memory().Read8(0x3000, 0) != 0x5A) return 11;
    m.memory().Write8(0x3000, 1, 0xA5);
    return 10;
  }
  if (task == "exit") {
    pc::Regs end;
    end.ax = 0x4C2A;
    Dos(m, end);
    return 5;  // not reached
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  (void)argv;
  const char* token = getenv(pc::Machine::kJoinVariable);
  if (token == nullptr) return 90;
  std::unique_ptr<pc::Machine> machine = pc::Machine::Join(token);
  if (!machine) return 91;
  if (argc != 1) return 92;
  char here[PATH_MAX], game[PATH_MAX];
  if (getcwd(here, sizeof here) == nullptr ||
      realpath(machine->options().game_dir, game) == nullptr || std::strcmp(here, game) != 0) {
    return 93;
  }
  const char* task = getenv("DOS_CHILD");
  try {
    return Run(*machine, task ? task : "");
  } catch (const pc::ProgramExit& e) {
    return e.code;
  }
}
