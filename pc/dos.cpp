// DOS (INT 21h): files by handle on the host file system, memory blocks, vectors, date and time, program execution.
#include "pc/dos.h"

#include "pc/machine.h"

namespace pc {

void Dos::Install(bool fresh) {}

}  // namespace pc
