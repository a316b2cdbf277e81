// The FM chip (OPL2) behind the card's ports, emulated.
#include "pc/fm_chip.h"

#include "pc/machine.h"

namespace pc {

void FmChip::Install(bool fresh) {}

}  // namespace pc
