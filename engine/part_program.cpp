// A part program's start and end.
#include "engine/part_program.h"

#include "engine/context.h"
#include "engine/music.h"

namespace engine {

// Brackets a part program's run: the hand-off is read before the music flag is tested, because
// that flag is part of it, and written back before the program ends.
void PartProgramStart(Context& ctx, const char* music) {
  ctx.rt.Cls();
  TakeHandOffAtStart(ctx.rt, ctx.state);
  if (ctx.state.Is(slot::kMusicAvailable)) StartMusic(ctx, music);
  ctx.rt.Screen(13);
}

void PartProgramEnd(Context& ctx) {
  WriteHandOff(ctx.rt, ctx.state);
  if (ctx.state.Is(slot::kMusicAvailable)) StopMusic(ctx);
  MouseHide(ctx);
  ctx.rt.Cls();
  ctx.rt.End(0);
}

}  // namespace engine
