// The resident FM music driver, hooked at INT 80h, playing a Creative Music File from memory.
#include "pc/fm_driver.h"

#include "pc/machine.h"

namespace pc {

void FmDriver::Install(bool fresh) {}

}  // namespace pc
