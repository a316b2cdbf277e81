// PC speaker: tones of a frequency and a length, and the bell.
#include "pc/speaker.h"

#include "pc/machine.h"

namespace pc {

void Speaker::Install(bool fresh) {}

}  // namespace pc
