// FOLGA7, the part program of the "Salzsilo": a pond in front of a stone house, the salt silo
// east of it, and the notice board on the tree between them. The hub starts it for the map's
// salt silo and takes the GameState back when the player chooses "Plan", which works in both
// rooms.
//
// The puzzle chain: the cable on the lamp turns the pond into fish soup, the silo's grating
// opened gives salt, the salted soup turns corrosive, and the cup is filled with it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/room.h"

namespace part7 {

namespace slot = engine::slot;

// The two rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kPondRoom = 1,
  kSiloRoom = 2,
};

// The program's module-level variables. Everything here is 0 when the program starts; none of
// it is part of the GameState.
struct Folga7 : engine::PartProgramState {
  explicit Folga7(rt::Runtime& rt) : PartProgramState(rt, engine::Program::kFolga7) {}

  // The notice board's eight switches (BoardSwitch 1..8 at index 0..7), true for on. They are
  // turned off again whenever the panel closes.
  std::array<bool, 8> board_switch{};
};

using Room = engine::Room<Folga7>;
using Hotspot = engine::Hotspot<Folga7>;

// The program: start-up from the hand-off file, then the pond room and the silo room in turn
// until "Plan" ends it.
void Folga7Main(rt::Runtime& rt);
// Its two steps: the start (screen cleared, "Daten.tmp" taken over or the bell and the end,
// the music, the graphics mode), and the rooms from `first` on, which end only with the
// program.
void Folga7Start(Folga7& p);
[[noreturn]] void PlayRooms(Folga7& p, int16_t first);

// The room tables (pond_room.cpp, silo_room.cpp).
const Room& PondRoom();
const Room& SiloRoom();
// The table of room `room`; a number the program has no room for is the pond room.
const Room& TableOf(int16_t room);

// The notice board close-up (board_panel.cpp): modal until the right button closes it or the
// switches are accepted. The calling room redraws its picture afterwards.
void BoardPanel(Folga7& p);

// "Benutze" on the notice board, the same in both rooms: the panel, then the room redrawn.
bool UseNoticeBoard(Folga7& p);

}  // namespace part7
