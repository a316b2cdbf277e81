// FOLGA4, the part program of the "Zweisiedlerhuette": the hut of the two settlers Jost and
// Wenzel, split down the middle by a chalk line. The hub starts it for the map's
// "Zweisiedlerhuette" in the full realm and takes the GameState back when the player chooses
// "Plan", which leaves from every room.
//
// The puzzles: water from the well revives Wenzel's bed (his cloverleaf), the blue marble from
// the lake makes the two make peace (Jost's crowbar and a length of cable), and the axe splits
// the knotty log in which Konrad hid the key of his field box.
#pragma once

#include <cstdint>

#include "engine/room.h"
#include "engine/slots.h"
#include "part4/speech.h"

namespace part4 {

namespace slot = engine::slot;

// The place's progress, in the free slots the realm's design gives it.
inline constexpr int kBedWatered = 26;  // Wenzel's bed watered, his cloverleaf given
inline constexpr int kPeaceMade = 27;   // the marble back with Jost, the chalk line wiped away
inline constexpr int kLogSplit = 28;    // the knotty log split, the blue key taken from it

// The rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kClearing = 1,
  kWorkshop = 2,
  kGarden = 3,
};

// The program's module-level variables. Everything here is 0 when the program starts; none of
// it is part of the GameState.
struct Folga4 : engine::PartProgramState {
  explicit Folga4(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga4) {}

  // The bucket holds water from the well. It stays full until it is poured out or the
  // program ends (the player walks off with it to the map, and it is just a bucket again).
  int16_t bucket_full = 0;
  // Which of their lines Jost and Wenzel say next.
  int16_t jost_line = 0;
  int16_t wenzel_line = 0;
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

// The room tables: the "Lichtung" before the hut, where the program starts (clearing.cpp),
// Jost's "Werkstatt" (workshop.cpp), Wenzel's "Garten" (garden.cpp).
const Room& Clearing();
const Room& Workshop();
const Room& Garden();
// The table of room `room`; a number the program has no room for is the clearing.
const Room& TableOf(int16_t room);

// The pictures of the rooms by the place's state.
int ClearingPicture(const Folga4& p);
int WorkshopPicture(const Folga4& p);
int GardenPicture(const Folga4& p);

// Every room's label limit: below the room window's last row (158).
inline constexpr int kLabelLimit = 159;

// The places of the speakers' bubbles.
inline constexpr BubblePlace kJostSays{10, 10, 197, 78};
inline constexpr BubblePlace kWenzelSays{122, 10, 108, 70};
// At the well, in the picture of the peace (218).
inline constexpr BubblePlace kWenzelAtTheWell{130, 12, 192, 88};
inline constexpr BubblePlace kJostAtTheWell{12, 12, 133, 96};

}  // namespace part4
