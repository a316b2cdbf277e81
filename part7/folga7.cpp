// FOLGA7's start: the screen cleared, the GameState from the hub, the music, the graphics
// mode, then the two rooms in turn. The program ends only through "Plan" (or a picture that
// cannot be shown, whose report ends it).
#include "part7/folga7.h"

#include "engine/game_state.h"
#include "engine/music.h"

namespace part7 {

namespace {
constexpr const char* kMusic = "DATEN01\\Sound02.Dat";
}

void Folga7Start(Folga7& p) {
  rt::Runtime& rt = p.ctx.rt;
  rt.Cls();
  // Started without the hub there is no "Daten.tmp": the bell, and the program ends.
  engine::TakeHandOffAtStart(rt, p.ctx.state);
  if (p.Is(slot::kMusicAvailable)) engine::StartMusic(p.ctx, kMusic);
  rt.Screen(13);
}

void PlayRooms(Folga7& p, int16_t first) {
  for (int16_t room = first;;) {
    room = engine::RoomLoop(p, room == kSiloRoom ? SiloRoom() : PondRoom());
  }
}

void Folga7Main(rt::Runtime& rt) {
  Folga7 p(rt);
  Folga7Start(p);
  PlayRooms(p, kPondRoom);
}

}  // namespace part7
