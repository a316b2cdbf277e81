// A part program's end.
#include "engine/part_program.h"

#include "engine/context.h"
#include "engine/music.h"

namespace engine {

void PartProgramEnd(Context& ctx) {
  WriteHandOff(ctx.rt, ctx.state);
  if (ctx.state.Is(slot::kMusicAvailable)) StopMusic(ctx);
  MouseHide(ctx);
  ctx.rt.Cls();
  ctx.rt.End(0);
}

}  // namespace engine
