// EXEC natively: the program file runs as a host process of its own that joins the machine;
// the parent waits for it.
//
// The child is the program file as found in the game directory, started directly (no
// command interpreter, no arguments) from the game directory, with ORVANE_MACHINE naming the
// machine's shared memory, whose descriptor it inherits. Everything of the machine carries
// across: the screen, the pointer, the music.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "pc/exec.h"
#include "pc/machine.h"

namespace pc {

namespace {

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

class ProcessStarter : public ProgramStarter {
 public:
  DosResult<int> Run(Machine& parent, const std::string& path,
                     const std::string& game_dir) override {
    std::vector<std::string> env;
    const std::string join_prefix = std::string(Machine::kJoinVariable) + "=";
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind(join_prefix, 0) != 0) env.emplace_back(*e);
    }
    env.push_back(join_prefix + parent.JoinToken());
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, game_dir.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return FromSpawnError(rc);

    HostLink* host = parent.host();
    return host ? host->WaitChild(pid) : WaitPlain(pid);
  }
};

}  // namespace

ProgramStarter& DefaultStarter() {
  static ProcessStarter starter;
  return starter;
}

}  // namespace pc
