// FOLGA5, the part program of the "Turm": the entrance of a round tower, whose door knocker
// calls a grumpy spirit, and the device room inside, reached once the spirit has the letter.
// While the letter is not delivered, an apparition rises before the door every 30 seconds.
// The hub starts it for the map's tower and takes the GameState back when the player chooses
// "Plan", which works in the entrance room only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/room.h"
#include "rt/timer_trap.h"

namespace part5 {

// The two rooms, by the number the room loop returns.
enum RoomId : int16_t {
  kEntrance = 1,
  kDeviceRoom = 2,
};

namespace slot = engine::slot;

// The apparition's interval.
inline constexpr double kEventIntervalSeconds = 30.0;

// The program's module-level variables. Everything here is 0 (or empty) when the program
// starts and none of it is part of the GameState: every start finds the privy shut and the
// timer not armed.
struct Folga5 : engine::PartProgramState {
  explicit Folga5(rt::Runtime& rt)
      : PartProgramState(rt, engine::Program::kFolga5),
        timer(ctx.m, [this] { event_flag = true; }) {}

  // The privy's door in the entrance room: kept across room changes.
  bool door_open = false;
  // The apparition's timer: armed once a run; the handler only raises the flag, which the
  // entrance room acts on at the end of a pass.
  bool timer_armed = false;
  bool event_flag = false;
  // The knocker's dialogue menu: the three player lines, and which line was highlighted last
  // by hovering. Both keep their values from one scene to the next.
  std::array<std::string, 3> dialogue_line{};
  std::array<bool, 3> hover_line{};

  rt::TimerTrap timer;
};

using Room = engine::Room<Folga5>;
using Hotspot = engine::Hotspot<Folga5>;

// The program: start-up from the hand-off file, then the rooms until "Plan" ends it.
void Folga5Main(rt::Runtime& rt);
// Its two steps: the start (text screen cleared, "Daten.tmp" taken over or the bell and the
// end, the music, the graphics mode), and the rooms from `first` on, which end only with the
// program.
void Folga5Start(Folga5& p);
[[noreturn]] void PlayRooms(Folga5& p, int16_t first);

// --- Shared by the rooms (folga5.cpp) ---

// Picture NNN into the window, through the program's picture call.
void ShowPictureIn(Folga5& p, int number, const engine::Window& window);
// The entrance room's picture for the door as it is: 112 open, 115 shut.
int EntrancePicture(const Folga5& p);
// A whole-second pause on the clock; a key press ends it early.
void Pause(Folga5& p, float seconds);

// --- The rooms ---
const Room& EntranceRoom();  // entrance_room.cpp
const Room& DeviceRoom();    // device_room.cpp
// The table of room `room`; a number the program has no room for is the entrance.
const Room& TableOf(int16_t room);

// The knocker's scene (knocker_dialogue.cpp): the rings, the spirit, the menu until the
// player says goodbye; it may hand the letter over (slots 13 and 14).
void KnockerDialogue(Folga5& p);
// 46 rings around (cx, cy), radius 1 to 46 in colours 56 to 101, 0.01 s apart.
void RingBurst(Folga5& p, int cx, int cy);

// The apparition (timed_event.cpp), played by the entrance room when the flag is up.
void ArmTimer(Folga5& p);
void TimedEvent(Folga5& p);

// The device's keypad (keypad.cpp): modal until its return key; the room redraws itself.
void KeypadScreen(Folga5& p);

}  // namespace part5
