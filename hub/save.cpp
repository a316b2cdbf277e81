// The one save game, "Score.dat": the GameState's 188-byte record, as "Daten.tmp" holds it.
//
// Saving must lose nothing if the machine dies halfway: the new content (the record, then
// whatever an older, longer file held after byte 188) is written to "Score.tmp" first and
// then renamed over "Score.dat" in one step, so the directory holds the old save or the new
// one, never a torn one.
#include <cstring>
#include <string>

#include "engine/game_state.h"
#include "engine/text_renderer.h"
#include "engine/timing.h"
#include "hub/orvane.h"

namespace hub {

namespace {

constexpr const char* kSaveFile = "Score.dat";
constexpr const char* kSaveScratch = "Score.tmp";

void MessageLine(Hub& hub, const std::string& message) {
  rt::Runtime& rt = hub.ctx.rt;
  hub.text_mode = 1;
  rt.Locate(22, 2);
  rt.Print(std::string(31, ' '));
  DrawText(hub, message, 10, 168, 55);
  SleepOrKey(hub, 1.0f);
  for (int column = 32; column >= 3; --column) {
    rt.Locate(22, column);
    rt.Print(" ", false);
    engine::Delay(rt, 0.01f);
  }
}

void WriteSaveGame(rt::Runtime& rt, const engine::GameState& state) {
  engine::WriteRecordWhole(rt, kSaveFile, kSaveScratch, state);
}

}  // namespace

void LoadGame(Hub& hub) {
  rt::Runtime& rt = hub.ctx.rt;
  int f = engine::FreeFileNumber(rt);
  rt.Open(kSaveFile, rt::FileMode::kBinary, f);
  const int32_t length = rt.Lof(f);
  rt.Close(f);
  if (length > 1) {
    MessageLine(hub, "Alter Spielstand wird geladen!");
    f = engine::FreeFileNumber(rt);
    rt.Open(kSaveFile, rt::FileMode::kBinary, f);
    engine::GetRecord(rt, f, hub.ctx.state);
    rt.Close(f);
  } else {
    MessageLine(hub, "Kein Spielstand vorhanden!");
  }
}

void SaveGame(Hub& hub) {
  MessageLine(hub, "Spielstand wird gesichert!");
  WriteSaveGame(hub.ctx.rt, hub.ctx.state);
}

}  // namespace hub
