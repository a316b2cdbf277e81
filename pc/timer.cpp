// PIT (ports 40h..43h) and interrupt controller (20h/21h): the INT 8 a program installs is called at the rate it programmed.
#include "pc/timer.h"

#include "pc/machine.h"

namespace pc {

void Timer::Install(bool fresh) {}

}  // namespace pc
