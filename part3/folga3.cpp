// FOLGA3's start: the graphics mode, the GameState from the hub, the music, the first room.
#include "part3/folga3.h"

#include "engine/game_state.h"
#include "engine/music.h"

namespace part3 {

void Folga3Main(rt::Runtime& rt) {
  Folga3 p(rt);
  rt.Screen(13);
  // Started without the hub there is no "Daten.tmp": the bell, and the program ends.
  engine::TakeHandOffAtStart(rt, p.ctx.state);
  if (p.Is(slot::kMusicAvailable)) engine::StartMusic(p.ctx, kMusic);
  PlayScenes(p, kHouseFront);
}

}  // namespace part3
