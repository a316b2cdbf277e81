// FOLGA8, the part program of the "Kristallwald": the forest of time crystals, where birds hang
// still in the air and Konrad stands frozen at its heart beside his time anchor. The hub starts
// it for the map's "Kristallwald" in the full realm and takes the GameState back when the
// player chooses "Plan", which leaves from every room, or when the ending has played.
//
// The puzzles: the blue key opens Konrad's field box (the magnetic card); the crystal gate
// lets the player north once the notice board at the salt silo is switched; the axe breaks a
// crystal off the crystal cone; card, crystal and the tower's saying stop the time anchor; the
// acid in the cup dissolves the shell, and the ending plays.
#pragma once

#include <cstdint>

#include "engine/room.h"

namespace part8 {

namespace slot = engine::slot;

// The free slots of the GameState that this place keeps its progress in.
namespace forest_slot {
inline constexpr int kAnchorStopped = 3;   // the time anchor stands still
inline constexpr int kFieldBoxOpen = 7;    // Konrad's field box opened, the card taken
inline constexpr int kCrystalBroken = 8;   // a crystal broken off the crystal cone
inline constexpr int kKonradFree = 47;     // the shell dissolved, the ending played
}  // namespace forest_slot

// The rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kForestEdge = 1,  // "Waldrand", where the program starts
  kClearing = 2,    // "Kristalllichtung"
  kHeart = 3,       // "Herz des Waldes"
};

// The program's module-level variables. Everything here is 0 when the program starts; none of
// it is part of the GameState.
struct Folga8 : engine::PartProgramState {
  explicit Folga8(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga8) {}
};

using Room = engine::Room<Folga8>;
using Hotspot = engine::Hotspot<Folga8>;

// The program: start-up from the hand-off file, then its rooms until "Plan" or the ending
// ends it.
void Folga8Main(rt::Runtime& rt);
// Its two steps: the start (screen cleared, "Daten.tmp" taken over or the bell and the end,
// the music, the graphics mode), and the rooms from `first` on, which end only with the
// program.
void Folga8Start(Folga8& p);
[[noreturn]] void PlayRooms(Folga8& p, int16_t first);

// The room tables (forest_edge.cpp, clearing.cpp, heart.cpp).
const Room& ForestEdge();
const Room& Clearing();
const Room& Heart();
// The table of room `room`; a number the program has no room for is the first room.
const Room& TableOf(int16_t room);

// Whether the crystal gate lets the player north: while the notice board at the salt silo is
// switched, its signal runs down Konrad's cable to the gate.
bool GateOpen(const Folga8& p);

// The forest's music, which the program starts with.
inline constexpr const char* kForestMusic = "DATEN01\\Sound18.dat";

// The ending (ending.cpp): its pictures and pages to the ending's music, paged with the left
// button; then the state handed back to the map as "Plan" hands it back, and the program ends.
// It returns only where the hand-off cannot be written: the player is told, and the room
// loop enters the heart of the forest again (exit_code), slot 47 set.
void EndSequence(Folga8& p);

}  // namespace part8
