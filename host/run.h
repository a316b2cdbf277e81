#pragma once
// A program's main hands itself to RunProgram, which makes the machine, makes the host, runs
// the program and returns its exit code:
//
//   int main(int argc, char** argv) {
//     return host::RunProgram(argc, argv, [](pc::Machine& m) { return Orvane(m); });
//   }
//
// A program started alone reads the host options (options.h) and makes a machine of its own:
// a window, or headless. A program started by another program of the machine (EXEC) does not
// come here: it is linked into its parent and runs through RunChild on the parent's machine
// and host (pc/exec.h).
//
// The game directory is --game-dir, else `game_dir` as the program passes it (the part
// programs pass the hub's directory), else the directory of the executable.
#include <functional>
#include <string>

namespace pc {
class Machine;
}

namespace host {

int RunProgram(int argc, char** argv, const std::function<int(pc::Machine&)>& program,
               const std::string& game_dir = {});

// A program started by another on the same machine (exec.h's linked programs): it ends at
// its own edge, with an exit code, and its parent goes on.
int RunChild(pc::Machine& machine, const std::function<int(pc::Machine&)>& program);

// The directory the running executable lives in.
std::string ExecutableDir();

}  // namespace host
