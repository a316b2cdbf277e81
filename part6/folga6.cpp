// FOLGA6's start: the screen cleared, the GameState from the hub, the music, the graphics
// mode, then the rooms in turn. The program ends only through "Plan".
#include "part6/folga6.h"

#include "engine/part_program.h"

namespace part6 {

namespace {
constexpr const char* kMusic = "DATEN01\\Sound16.dat";
}

void Folga6Start(Folga6& p) { engine::PartProgramStart(p.ctx, kMusic); }

// The shore first: the room of a number not listed.
constexpr engine::RoomEntry<Folga6> kRooms[] = {
    {kShore, Shore}, {kBoathouse, Boathouse}, {kIsland, Island}};

const Room& TableOf(int16_t room) { return engine::TableOf<Folga6>(kRooms, room); }

void PlayRooms(Folga6& p, int16_t first) {
  for (int16_t room = first;;) room = engine::RoomLoop(p, TableOf(room));
}

void Folga6Main(rt::Runtime& rt) {
  Folga6 p(rt);
  Folga6Start(p);
  PlayRooms(p, kShore);
}

}  // namespace part6
