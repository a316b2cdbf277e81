// FOLGA8's start: the screen cleared, the GameState from the hub, the music, the graphics
// mode, then the rooms in turn. The program ends through "Plan" or after the ending.
#include "part8/folga8.h"

#include "engine/part_program.h"

namespace part8 {

void Folga8Start(Folga8& p) { engine::PartProgramStart(p.ctx, kForestMusic); }

bool GateOpen(const Folga8& p) { return p.Is(slot::kBoardSolved); }

// The first room first: the room of a number not listed.
constexpr engine::RoomEntry<Folga8> kRooms[] = {
    {kForestEdge, ForestEdge}, {kClearing, Clearing}, {kHeart, Heart}};

const Room& TableOf(int16_t room) { return engine::TableOf<Folga8>(kRooms, room); }

void PlayRooms(Folga8& p, int16_t first) {
  for (int16_t room = first;;) room = engine::RoomLoop(p, TableOf(room));
}

void Folga8Main(rt::Runtime& rt) {
  Folga8 p(rt);
  Folga8Start(p);
  PlayRooms(p, kForestEdge);
}

}  // namespace part8
