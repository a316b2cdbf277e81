// FOLGA2, the part program of the "Druidenstein": the heath path, the ring of standing stones
// on the hill and the earth hut of Mirelda, the druid. The hub starts it for the map's
// "Druidenstein" in the full realm and takes the GameState back when the player chooses
// "Plan", which leaves from every room.
//
// Its puzzles: Mirelda gives Konrad's red key for a four-leaf clover; the crowbar shifts the
// altar stone's lid, under which lies the power pack; the ultraviolet lamp shows the menhir's
// numerals, the combination of the board at the salt silo.
#pragma once

#include <cstdint>

#include "engine/room.h"

namespace part2 {

namespace slot = engine::slot;

// The progress of the place, in the GameState's free slots the realm gives it.
inline constexpr int kAltarOpened = 29;  // the altar stone's lid shifted, the power pack taken
inline constexpr int kCloverGiven = 33;  // Mirelda has the clover and gave the red key

// The rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kHeathPath = 1,
  kStoneRing = 2,
  kEarthHut = 3,
};

// The pictures of the rooms.
inline constexpr int kHeathPathPicture = 200;
inline constexpr int kStoneRingPicture = 201;    // the lid on the altar stone
inline constexpr int kAltarOpenPicture = 202;    // the lid shoved aside, the hollow empty
inline constexpr int kRunesPicture = 203;        // the menhir in the lamp's light
inline constexpr int kEarthHutPicture = 204;     // the red key on its nail
inline constexpr int kCloverGivenPicture = 205;  // the nail empty, the clover in the wreath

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

// The room tables: heath_path.cpp (where the program starts), stone_ring.cpp, earth_hut.cpp.
const Room& HeathPath();
const Room& StoneRing();
const Room& EarthHut();
// The table of room `room`; a number the program has no room for is the first room.
const Room& TableOf(int16_t room);

}  // namespace part2
