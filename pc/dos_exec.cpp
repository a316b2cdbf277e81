// DOS program execution (INT 21h 4Bh, 4Ch, 4Dh): a program started by another runs as a
// host process of its own, joins this machine and ends; the parent waits for it.
//
// The child is the program file as found in the game directory, started directly (no
// command interpreter, no arguments) from the game directory, with ORVANE_MACHINE naming the
// machine's shared memory, whose descriptor it inherits. Everything of the machine carries
// across: the screen, the pointer, the music. DOS's own part of the hand-over is what DOS
// did on one PC: INT 22h..24h are put back as they were, the child's memory blocks (and
// those of anything it started in turn) are freed, and its exit code waits for 4Dh.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr char kMissingProgram[] = "Befehl oder Dateiname nicht gefunden\r\n";

DosError FromSpawnError(int err) {
  switch (err) {
    case ENOENT: return DosError::kFileNotFound;
    case ENOEXEC: return DosError::kBadFormat;
    case ENOMEM: return DosError::kNotEnoughMemory;
    default: return DosError::kAccessDenied;
  }
}

int WaitPlain(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void Dos::ReportMissingProgram() {
  ConsoleWrite(reinterpret_cast<const uint8_t*>(kMissingProgram), sizeof kMissingProgram - 1);
}

void Dos::EndProgram(uint8_t code, uint8_t type) {
  state_.exit_type = type;
  files_->CloseAll();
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

  std::vector<std::string> env;
  const std::string join_prefix = std::string(Machine::kJoinVariable) + "=";
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind(join_prefix, 0) != 0) env.emplace_back(*e);
  }
  env.push_back(join_prefix + machine_.JoinToken());
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  char* argv[] = {program.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, roots_->game().root().c_str());

  Memory& mem = machine_.memory();
  const FarPtr saved[3] = {mem.ReadVector(0x22), mem.ReadVector(0x23), mem.ReadVector(0x24)};
  const uint16_t first_child_psp = uint16_t(machine_.state().next_psp);
  state_.exit_type = 0;

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return Fail(r, FromSpawnError(rc));

  HostLink* host = machine_.host();
  const int code = host ? host->WaitChild(pid) : WaitPlain(pid);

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
