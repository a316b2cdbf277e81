// The machine's sound for the host's audio stream.
#include "host/audio.h"

#include "pc/machine.h"

namespace host {

void MixAudio(pc::Machine& machine, int16_t* out, int frames, int rate_hz) {
  if (machine.mixer().rate_hz() != uint32_t(rate_hz)) machine.mixer().SetRate(uint32_t(rate_hz));
  machine.mixer().Render(out, size_t(frames));
}

}  // namespace host
