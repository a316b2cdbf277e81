// ORVANE, the hub: title, main menu, quit dialog and farewell, the prologue, the world map
// with its journeys to the part programs, save and load, the inventory.
#pragma once

#include <cstdint>
#include <string>

#include "engine/context.h"

namespace hub {

namespace slot = engine::slot;

// The hub's module-level variables.
struct Hub {
  explicit Hub(rt::Runtime& rt) : ctx(rt, engine::Program::kOrvane) {}
  engine::Context ctx;
  // 0 at start; 1 after the first menu button, 2 after the third.
  int16_t menu_choice = 0;
  // Yes clicks in the open quit dialog.
  int16_t quit_stage = 0;
  // The mode of every hub text: 0 at once, 1 typewriter (0.01 s a character, silent).
  int16_t text_mode = 0;
  // The location clicked last, 1..7.
  int16_t destination = 0;
  // Set by the danger picture: the next map entry redraws only rows 0..150.
  int16_t map_restore_flag = 0;
  // Set after every journey: the next map entry waits 0.05 s before its first poll.
  int16_t return_pause = 0;
};

// The program: runs until the farewell ends it.
void Orvane(rt::Runtime& rt);

// --- title.cpp: start-up, title, main menu ---
// A mouse rectangle of the hub's own screens, inclusive at both ends (mouse units).
bool Within(const engine::MouseState& mouse, int x1, int x2, int y1, int y2);
// Pressed picture in the window, the interval, the normal picture back.
void ButtonFlash(Hub& hub, const std::string& pressed, const std::string& normal, float x1,
                 float y1, float x2, float y2, float seconds);
// Starts "DATEN01\Sound00.dat" when the flag is 1.
void PlayMusic(Hub& hub, const float& flag);
// The hub's text: the renderer with step 8, no box, no shadow, in the hub's text mode; the
// text is the German one, shown in the edition's language (rt::Tr).
void DrawText(Hub& hub, const std::string& text, int x, int y, int colour);
// Waits the seconds, or until a key is pressed.
void SleepOrKey(Hub& hub, float seconds);

enum class MenuResult { kMap, kPrologue, kTitle };
// Steps 1..10 of the start-up and the menu loop; returns the path the player took.
MenuResult TitleScreen(Hub& hub);
// The prologue pages from page 0, then the arrival picture and the bar.
void PrologueLoop(Hub& hub);

// --- quit.cpp ---
// Returns when the player declines; ends the program after the fourth yes.
void QuitConfirmation(Hub& hub);
[[noreturn]] void FarewellScreen(Hub& hub);

// --- map.cpp ---
void MapBar(Hub& hub, int selection);
// The map entry and the map loop, until a journey brings the player back to the entry.
void MapScreen(Hub& hub);
// The journey to the destination, or its danger picture. False when it could not start (the
// hand-off not written, told on the map's line): the player is still on the map.
bool TravelTo(Hub& hub);
void DangerScreen(Hub& hub);

// --- save.cpp ---
// At the start: removes the scratch files and the message text that a program killed
// halfway left in the write directory ("Score.tmp", "Daten.new", "juhu.txt").
void RemoveLeftovers(Hub& hub);
void LoadGame(Hub& hub);
void SaveGame(Hub& hub);
// A journey's hand-off that cannot be written, told on the map's line as a failed save is.
void TravelFailed(Hub& hub, rt::ErrorCode code);

// --- the hub's inventory ---
void InventoryScreen(Hub& hub);

}  // namespace hub
