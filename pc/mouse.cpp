// Mouse driver (INT 33h) with its show/hide counter; x 0..639 in 320-wide modes.
#include "pc/mouse.h"

#include "pc/machine.h"

namespace pc {

void Mouse::Install(bool fresh) {}

}  // namespace pc
