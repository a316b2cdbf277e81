// The machine's audio: FM chip and speaker mixed.
#include "pc/mixer.h"

#include "pc/machine.h"

namespace pc {

void Mixer::Install(bool fresh) {}

}  // namespace pc
