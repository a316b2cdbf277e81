// FOLGA6, the part program of the "Velmoriasee": the misty lake with Konrad's boathouse on
// the shore and Ottilie's water mill on its island. The hub starts it for the map's
// "Velmoriasee" in the full realm and takes the GameState back when the player chooses
// "Plan", which leaves from every room.
//
// The puzzles: the bucket scoops the blue marble out of the reeds; the red key opens the
// boathouse, where the goblet and the UV lamp wait; the boat rows to the island, and the
// crowbar frees the mill wheel, whose power reaches the notice board at the salt silo.
#pragma once

#include <cstdint>

#include "engine/room.h"

namespace part6 {

namespace slot = engine::slot;

// The free slots of the GameState that this place keeps its progress in. Items taken here
// are not offered again once their slot is 1.
namespace lake_slot {
inline constexpr int kBoathouseOpen = 34;  // the red padlock opened: it stays open
inline constexpr int kCupTaken = 35;       // the goblet taken from the boathouse's shelf
inline constexpr int kLampTaken = 36;      // the UV lamp taken from Konrad's locker
inline constexpr int kMarbleFound = 40;    // the blue marble scooped out of the reeds
}  // namespace lake_slot

// The rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kShore = 1,
  kBoathouse,
  kIsland,
};

// The program's module-level variables. Everything here is 0 when the program starts; none of
// it is part of the GameState.
struct Folga6 : engine::PartProgramState {
  explicit Folga6(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga6) {}

  // Which of her two things Ottilie tells next when the player speaks to her.
  int16_t ottilie_line = 0;
};

using Room = engine::Room<Folga6>;
using Hotspot = engine::Hotspot<Folga6>;
using Exit = engine::Exit<Folga6>;

// The program: start-up from the hand-off file, then its rooms until "Plan" ends it.
void Folga6Main(rt::Runtime& rt);
// Its two steps: the start (screen cleared, "Daten.tmp" taken over or the bell and the end,
// the music, the graphics mode), and the rooms from `first` on, which end only with the
// program.
void Folga6Start(Folga6& p);
[[noreturn]] void PlayRooms(Folga6& p, int16_t first);

// The room tables: shore_room.cpp (the "Ufer", where the program starts), boathouse_room.cpp,
// island_room.cpp.
const Room& Shore();
const Room& Boathouse();
const Room& Island();
// The table of room `room`; a number the program has no room for is the first room.
const Room& TableOf(int16_t room);

// Every room's scene reaches down to row 158: the label line is cleared whenever the pointer
// is over nothing in the picture.
inline constexpr int kLabelLimit = 160;
// The general "that does not work", for the absurd.
inline constexpr int kNothingHappens = 1;

}  // namespace part6
