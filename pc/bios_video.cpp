// Video BIOS (INT 10h): modes, cursor, text output on the grid of the graphics modes, scrolling.
#include "pc/bios_video.h"

#include "pc/machine.h"

namespace pc {

void BiosVideo::Install(bool fresh) {}

}  // namespace pc
