// Sound card at 220h: DSP reset and commands, the FM chip's ports at base+8/+9 and 388h/389h.
#include "pc/sound_card.h"

#include "pc/machine.h"

namespace pc {

void SoundCard::Install(bool fresh) {}

}  // namespace pc
