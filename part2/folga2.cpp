// FOLGA2's start: the screen cleared, the GameState from the hub, the music, the graphics
// mode, then the rooms in turn. The program ends only through "Plan".
#include "part2/folga2.h"

#include "engine/part_program.h"

namespace part2 {

namespace {
constexpr const char* kMusic = "DATEN01\\Sound12.dat";
}

void Folga2Start(Folga2& p) { engine::PartProgramStart(p.ctx, kMusic); }

// The first room first: the room of a number not listed.
constexpr engine::RoomEntry<Folga2> kRooms[] = {
    {kHeathPath, HeathPath}, {kStoneRing, StoneRing}, {kEarthHut, EarthHut}};

const Room& TableOf(int16_t room) { return engine::TableOf<Folga2>(kRooms, room); }

void PlayRooms(Folga2& p, int16_t first) {
  for (int16_t room = first;;) room = engine::RoomLoop(p, TableOf(room));
}

void Folga2Main(rt::Runtime& rt) {
  Folga2 p(rt);
  Folga2Start(p);
  PlayRooms(p, kHeathPath);
}

}  // namespace part2
