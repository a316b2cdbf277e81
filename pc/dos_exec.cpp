// DOS program execution (INT 21h 4Bh, 4Ch, 4Dh): a program started by another runs on this
// machine and ends; the parent waits for it. The child is the program of that file name linked
// into this one, run by the machine's starter (exec.h).
//
// DOS's own part of the hand-over is what DOS did on one PC: INT 22h..24h are put back as
// they were, the child's memory blocks (and those of anything it started in turn) are freed,
// and its exit code waits for 4Dh.
#include <string>

#include "pc/dos.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr char kMissingProgram[] = "Befehl oder Dateiname nicht gefunden\r\n";

}  // namespace

void Dos::ReportMissingProgram() {
  ConsoleWrite(reinterpret_cast<const uint8_t*>(kMissingProgram), sizeof kMissingProgram - 1);
}

void Dos::EndProgram(uint8_t code, uint8_t type) {
  state_.exit_type = type;
  files_->CloseAll();
  FilesChanged();
  throw ProgramExit{code};
}

void Dos::Execute(Regs& r) {
  if (r.al() != 0x00) return Fail(r, DosError::kInvalidFunction);
  const std::string name = Name(r.ds, r.dx);

  // The program file, in the game directory (never the write directory).
  std::string program;
  DosError missing = DosError::kFileNotFound;
  auto path = ParseDosName(name, false);
  if (!path) {
    missing = path.error();
  } else if (!path->name.empty()) {
    const HostTree& game = roots_->game();
    auto dir = game.Directory(path->dirs);
    if (!dir) {
      missing = dir.error();
    } else if (auto found = game.Find(*dir, path->name); !found) {
      missing = found.error();
    } else if (*found && !(*found)->directory) {
      program = (*found)->path;
    }
  }
  if (program.empty()) {
    // As the command interpreter would, the report goes to the screen as it stands.
    ReportMissingProgram();
    return Fail(r, missing);
  }

  Memory& mem = machine_.memory();
  const FarPtr saved[3] = {mem.ReadVector(0x22), mem.ReadVector(0x23), mem.ReadVector(0x24)};
  const uint16_t first_child_psp = uint16_t(machine_.state().next_psp);
  state_.exit_type = 0;

  const DosResult<int> ran = machine_.starter().Run(machine_, program, roots_->game().root());
  if (!ran) return Fail(r, ran.error());
  const int code = *ran;

  for (int i = 0; i < 3; ++i) mem.WriteVector(uint8_t(0x22 + i), saved[i]);
  arena_.FreeOwnedFrom(first_child_psp);
  state_.current_psp = machine_.psp();
  child_code_ = code < 0 ? 0xFF : uint8_t(code);
  child_type_ = state_.exit_type;
  state_.exit_type = 0;
  r.ax = 0;
  Succeed(r);
}

}  // namespace pc
