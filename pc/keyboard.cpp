// Keyboard buffer: a key press only ends pauses.
#include "pc/keyboard.h"

#include "pc/machine.h"

namespace pc {

void Keyboard::Install(bool fresh) {}

}  // namespace pc
