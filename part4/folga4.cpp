// FOLGA4's start: the screen cleared, the GameState from the hub, the music, the graphics
// mode, then the rooms in turn. The program ends only through "Plan".
#include "part4/folga4.h"

#include "engine/part_program.h"

namespace part4 {

namespace {
constexpr const char* kMusic = "DATEN01\\Sound14.dat";
}

void Folga4Start(Folga4& p) { engine::PartProgramStart(p.ctx, kMusic); }

// The clearing first: the room of a number not listed.
constexpr engine::RoomEntry<Folga4> kRooms[] = {
    {kClearing, Clearing}, {kWorkshop, Workshop}, {kGarden, Garden}};

const Room& TableOf(int16_t room) { return engine::TableOf<Folga4>(kRooms, room); }

void PlayRooms(Folga4& p, int16_t first) {
  for (int16_t room = first;;) room = engine::RoomLoop(p, TableOf(room));
}

void Folga4Main(rt::Runtime& rt) {
  Folga4 p(rt);
  Folga4Start(p);
  PlayRooms(p, kClearing);
}

}  // namespace part4
