// VGA.
#include "pc/vga.h"

#include "pc/machine.h"

namespace pc {

void Vga::Install(bool fresh) {}

}  // namespace pc
