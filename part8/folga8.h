// FOLGA8, the part program of the "Kristallwald": the forest of time crystals, with Konrad frozen at its heart beside his time anchor.
// The hub starts it for the map's "Kristallwald" in the full realm and takes the GameState back
// when the player chooses "Plan", which leaves from every room.
#pragma once

#include <cstdint>

#include "engine/room.h"

namespace part8 {

namespace slot = engine::slot;

// The rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kForestEdge = 1,
};

// The program's module-level variables. Everything here is 0 when the program starts; none of
// it is part of the GameState.
struct Folga8 : engine::PartProgramState {
  explicit Folga8(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga8) {}
};

using Room = engine::Room<Folga8>;
using Hotspot = engine::Hotspot<Folga8>;

// The program: start-up from the hand-off file, then its rooms until "Plan" ends it.
void Folga8Main(rt::Runtime& rt);
// Its two steps: the start (screen cleared, "Daten.tmp" taken over or the bell and the end,
// the music, the graphics mode), and the rooms from `first` on, which end only with the
// program.
void Folga8Start(Folga8& p);
[[noreturn]] void PlayRooms(Folga8& p, int16_t first);

// The room tables (first_room.cpp: the "Waldrand", where the program starts).
const Room& ForestEdge();
// The table of room `room`; a number the program has no room for is the first room.
const Room& TableOf(int16_t room);

}  // namespace part8
