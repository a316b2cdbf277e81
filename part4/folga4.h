// FOLGA4, the part program of the "Zweisiedlerhuette": the hut of the two settlers Jost and Wenzel, split down the middle by a chalk line.
// The hub starts it for the map's "Zweisiedlerhuette" in the full realm and takes the GameState back
// when the player chooses "Plan", which leaves from every room.
#pragma once

#include <cstdint>

#include "engine/room.h"

namespace part4 {

namespace slot = engine::slot;

// The rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kClearing = 1,
};

// The program's module-level variables. Everything here is 0 when the program starts; none of
// it is part of the GameState.
struct Folga4 : engine::PartProgramState {
  explicit Folga4(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga4) {}
};

using Room = engine::Room<Folga4>;
using Hotspot = engine::Hotspot<Folga4>;

// The program: start-up from the hand-off file, then its rooms until "Plan" ends it.
void Folga4Main(rt::Runtime& rt);
// Its two steps: the start (screen cleared, "Daten.tmp" taken over or the bell and the end,
// the music, the graphics mode), and the rooms from `first` on, which end only with the
// program.
void Folga4Start(Folga4& p);
[[noreturn]] void PlayRooms(Folga4& p, int16_t first);

// The room tables (first_room.cpp: the "Lichtung", where the program starts).
const Room& Clearing();
// The table of room `room`; a number the program has no room for is the first room.
const Room& TableOf(int16_t room);

}  // namespace part4
