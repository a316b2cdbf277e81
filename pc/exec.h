#pragma once
// How EXEC (INT 21h 4Bh) starts the program file that DOS found in the game directory.
//
// Every program the game starts is linked into the program that starts it (natively into
// ORVANE, in the browser into the one module): the program of that file name runs as a nested
// call on a view of the same machine (exec_linked.cpp), while the parent waits, as on one PC.
// Everything around it is DOS's (dos_exec.cpp): the file found in the game directory first,
// the vectors INT 22h..24h put back after, the child's memory freed, its exit code kept for
// 4Dh.
#include <functional>
#include <map>
#include <string>

#include "pc/dos_errors.h"

namespace pc {

class Machine;

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Runs the program file `path` (a host path in the game directory `game_dir`) as a child
  // of `parent` and waits for it. Its exit code (-1 when it ended abnormally), or why it
  // could not start.
  virtual DosResult<int> Run(Machine& parent, const std::string& path,
                             const std::string& game_dir) = 0;
};

// The programs linked into this module, by the name of their program file.
class LinkedPrograms : public ProgramStarter {
 public:
  // A program run on the child's machine: its exit code. It must end on its own edge (a
  // ProgramExit or a PowerOff does not leave it, see host::RunChild).
  using Program = std::function<int(Machine& child)>;

  // `file_name` as DOS would write it ("FOLGA3.EXE"); case does not matter.
  void Add(const std::string& file_name, Program program);
  // A file the module has no program for is not a program: DOS's "bad format".
  DosResult<int> Run(Machine& parent, const std::string& path,
                     const std::string& game_dir) override;

  // The program's own table, which its machines start their children from.
  static LinkedPrograms& Module();

 private:
  std::map<std::string, Program> programs_;
};

// The starter a new machine uses: LinkedPrograms::Module().
ProgramStarter& DefaultStarter();

}  // namespace pc
