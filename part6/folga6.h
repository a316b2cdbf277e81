// FOLGA6, the part program of the "Velmoriasee": the misty lake with Konrad's boathouse on the shore and the water mill on its island.
// The hub starts it for the map's "Velmoriasee" in the full realm and takes the GameState back
// when the player chooses "Plan", which leaves from every room.
#pragma once

#include <cstdint>

#include "engine/room.h"

namespace part6 {

namespace slot = engine::slot;

// The rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kShore = 1,
};

// The program's module-level variables. Everything here is 0 when the program starts; none of
// it is part of the GameState.
struct Folga6 : engine::PartProgramState {
  explicit Folga6(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga6) {}
};

using Room = engine::Room<Folga6>;
using Hotspot = engine::Hotspot<Folga6>;

// The program: start-up from the hand-off file, then its rooms until "Plan" ends it.
void Folga6Main(rt::Runtime& rt);
// Its two steps: the start (screen cleared, "Daten.tmp" taken over or the bell and the end,
// the music, the graphics mode), and the rooms from `first` on, which end only with the
// program.
void Folga6Start(Folga6& p);
[[noreturn]] void PlayRooms(Folga6& p, int16_t first);

// The room tables (first_room.cpp: the "Ufer", where the program starts).
const Room& Shore();
// The table of room `room`; a number the program has no room for is the first room.
const Room& TableOf(int16_t room);

}  // namespace part6
