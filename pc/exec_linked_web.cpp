// The browser build starts its children from the programs linked into the module.
#include "pc/exec.h"

namespace pc {

ProgramStarter& DefaultStarter() { return LinkedPrograms::Module(); }

}  // namespace pc
