// FOLGA2, the part program of the "Druidenstein": the ring of standing stones on the heath where Mirelda, the druid, keeps her earth hut.
// The hub starts it for the map's "Druidenstein" in the full realm and takes the GameState back
// when the player chooses "Plan", which leaves from every room.
#pragma once

#include <cstdint>

#include "engine/room.h"

namespace part2 {

namespace slot = engine::slot;

// The rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kHeathPath = 1,
};

// The program's module-level variables. Everything here is 0 when the program starts; none of
// it is part of the GameState.
struct Folga2 : engine::PartProgramState {
  explicit Folga2(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga2) {}
};

using Room = engine::Room<Folga2>;
using Hotspot = engine::Hotspot<Folga2>;

// The program: start-up from the hand-off file, then its rooms until "Plan" ends it.
void Folga2Main(rt::Runtime& rt);
// Its two steps: the start (screen cleared, "Daten.tmp" taken over or the bell and the end,
// the music, the graphics mode), and the rooms from `first` on, which end only with the
// program.
void Folga2Start(Folga2& p);
[[noreturn]] void PlayRooms(Folga2& p, int16_t first);

// The room tables (first_room.cpp: the "Heidepfad", where the program starts).
const Room& HeathPath();
// The table of room `room`; a number the program has no room for is the first room.
const Room& TableOf(int16_t room);

}  // namespace part2
