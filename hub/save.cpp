// The one save game, "Score.dat": the GameState's 188-byte record, as "Daten.tmp" holds it.
//
// Saving must lose nothing if the machine dies halfway: the new content (the record, then
// whatever an older, longer file held after byte 188) is written to "Score.tmp" first and
// then renamed over "Score.dat" in one step, so the directory holds the old save or the new
// one, never a torn one. A save or load that fails is told on the map and the game goes on.
// What a hub or part program killed halfway leaves behind is removed at the next start.
#include <cstring>
#include <string>

#include "engine/game_state.h"
#include "engine/message_box.h"
#include "engine/text_renderer.h"
#include "engine/timing.h"
#include "hub/orvane.h"
#include "rt/catalogue.h"

namespace hub {

namespace {

constexpr const char* kSaveFile = "Score.dat";
constexpr const char* kSaveScratch = "Score.tmp";

// The message line's texts. A save or a load that fails is told in the same line as its own
// message, then the reason in a second one (the runtime's German error text, such as
// "Zugriff verweigert" or "Datentraeger voll"); the game goes on at the map. DrawText shows
// them in the edition's language.
constexpr const char* kLoading = rt::N_("Alter Spielstand wird geladen!");
constexpr const char* kNoSaveGame = rt::N_("Kein Spielstand vorhanden!");
constexpr const char* kSaving = rt::N_("Spielstand wird gesichert!");
constexpr const char* kNotSaved = rt::N_("Spielstand nicht gesichert!");
constexpr const char* kNotLoaded = rt::N_("Spielstand nicht geladen!");
// A journey whose hand-off cannot be written ("Daten.tmp": the game goes with the player).
constexpr const char* kNotTravelled = rt::N_("Reise nicht moeglich!");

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

void Failed(Hub& hub, const char* what, rt::ErrorCode code) {
  MessageLine(hub, what);
  MessageLine(hub, rt::ErrorText(code));
}

// The save game's length; a missing one is made empty, as opening it for binary access
// always did, and has none. Only read: a write-protected save game loads.
int32_t SaveGameLength(rt::Runtime& rt) {
  const int f = engine::FreeFileNumber(rt);
  try {
    rt.Open(kSaveFile, rt::FileMode::kBinary, f, rt::FileAccess::kRead);
  } catch (const rt::RuntimeError& e) {
    if (e.code != rt::ErrorCode::kFileNotFound) throw;
    try {
      rt.Open(kSaveFile, rt::FileMode::kBinary, f);
      rt.Close(f);
    } catch (const rt::RuntimeError&) {
      // Where nothing can be written, there is simply no save game.
    }
    return 0;
  }
  const int32_t length = rt.Lof(f);
  rt.Close(f);
  return length;
}

// The record of the save game, taken over only when it was read whole.
void ReadSaveGame(rt::Runtime& rt, engine::GameState& state) {
  const int f = engine::FreeFileNumber(rt);
  rt.Open(kSaveFile, rt::FileMode::kBinary, f, rt::FileAccess::kRead);
  engine::GameState loaded = state;
  try {
    engine::GetRecord(rt, f, loaded);
  } catch (const rt::RuntimeError&) {
    rt.Close(f);
    throw;
  }
  rt.Close(f);
  state = loaded;
}

}  // namespace

void RemoveLeftovers(Hub& hub) {
  // A program killed halfway leaves what it meant to remove a moment later: the scratch file
  // of a save or of the hand-off, the plain text of a message. No program of this game runs
  // on the write directory while the hub starts, so none of them is in use.
  for (const char* name : {kSaveScratch, engine::kHandOffScratch, engine::kPlainTextFile}) {
    try {
      hub.ctx.rt.Kill(name);
    } catch (const rt::RuntimeError&) {
      // Not there, or not the write directory's to remove (the game directory's own).
    }
  }
}

void LoadGame(Hub& hub) {
  rt::Runtime& rt = hub.ctx.rt;
  int32_t length = 0;
  try {
    length = SaveGameLength(rt);
  } catch (const rt::RuntimeError& e) {
    Failed(hub, kNotLoaded, e.code);
    return;
  }
  if (length > 1) {
    MessageLine(hub, kLoading);
    try {
      ReadSaveGame(rt, hub.ctx.state);
    } catch (const rt::RuntimeError& e) {
      Failed(hub, kNotLoaded, e.code);
    }
  } else {
    MessageLine(hub, kNoSaveGame);
  }
}

void TravelFailed(Hub& hub, rt::ErrorCode code) { Failed(hub, kNotTravelled, code); }

void SaveGame(Hub& hub) {
  MessageLine(hub, kSaving);
  try {
    engine::WriteRecordWhole(hub.ctx.rt, kSaveFile, kSaveScratch, hub.ctx.state);
  } catch (const rt::RuntimeError& e) {
    Failed(hub, kNotSaved, e.code);
  }
}

}  // namespace hub
