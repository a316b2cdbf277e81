// FOLGA7's start: the screen cleared, the GameState from the hub, the music, the graphics
// mode, then the two rooms in turn. The program ends only through "Plan" (or a picture that
// cannot be shown, whose report ends it).
#include "part7/folga7.h"

#include "engine/game_state.h"
#include "engine/music.h"
#include "engine/part_program.h"

namespace part7 {

namespace {
constexpr const char* kMusic = "DATEN01\\Sound02.Dat";
}

void Folga7Start(Folga7& p) { engine::PartProgramStart(p.ctx, kMusic); }

// The pond room first: the room of a number not listed.
constexpr engine::RoomEntry<Folga7> kRooms[] = {{kPondRoom, PondRoom}, {kSiloRoom, SiloRoom}};

const Room& TableOf(int16_t room) { return engine::TableOf<Folga7>(kRooms, room); }

void PlayRooms(Folga7& p, int16_t first) {
  for (int16_t room = first;;) room = engine::RoomLoop(p, TableOf(room));
}

void Folga7Main(rt::Runtime& rt) {
  Folga7 p(rt);
  Folga7Start(p);
  PlayRooms(p, kPondRoom);
}

}  // namespace part7
