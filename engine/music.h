// The program's music module on the context: background music from DATEN01 through the
// resident FM driver, and the hub's checks for the card and the driver. Nothing is reported:
// without a card, a driver or a readable file the game simply runs silent.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct Context;

void StartMusic(Context& ctx, const std::string& name);
void StopMusic(Context& ctx);
// 1 when a card with DSP and FM chip answers at 220h, else 0.
int16_t SoundCardPresent(Context& ctx);
// 1 when the resident FM music driver is installed, else 0.
int16_t FmDriverPresent(Context& ctx);

}  // namespace engine
