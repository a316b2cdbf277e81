// The program's music module, as the engine's routines call it.
#include "engine/music.h"

#include "engine/context.h"

namespace engine {

void StartMusic(Context& ctx, const std::string& name) { ctx.music.StartMusic(name); }
void StopMusic(Context& ctx) { ctx.music.StopMusic(); }
int16_t SoundCardPresent(Context& ctx) { return ctx.music.SoundCardPresent(); }
int16_t FmDriverPresent(Context& ctx) { return ctx.music.FmDriverPresent(); }

}  // namespace engine
