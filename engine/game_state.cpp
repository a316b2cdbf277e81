// The GameState's record files.
#include "engine/game_state.h"

#include "rt/runtime.h"

namespace engine {

namespace {
int32_t SlotPosition(int slot) { return 1 + 4 * (slot - 1); }
}  // namespace

int FreeFileNumber(const rt::Runtime& rt) {
  for (int n = 1; n <= 255; ++n) {
    if (!rt.IsOpen(n)) return n;
  }
  throw rt::RuntimeError{rt::ErrorCode::kTooManyFiles};
}

void PutRecord(rt::Runtime& rt, int file_number, const GameState& state) {
  for (int k = 1; k <= kSlotCount; ++k) rt.PutSingle(file_number, SlotPosition(k), state[k]);
}

void GetRecord(rt::Runtime& rt, int file_number, GameState& state) {
  for (int k = 1; k <= kSlotCount; ++k) state[k] = rt.GetSingle(file_number, SlotPosition(k));
}

void WriteHandOff(rt::Runtime& rt, const GameState& state) {
  const int f = FreeFileNumber(rt);
  rt.Open(kHandOffFile, rt::FileMode::kBinary, f);
  PutRecord(rt, f, state);
  rt.Close(f);
}

void ReadHandOff(rt::Runtime& rt, GameState& state) {
  const int f = FreeFileNumber(rt);
  rt.Open(kHandOffFile, rt::FileMode::kBinary, f);
  // A file of 0 or 1 byte is what a journey leaves when the part program ended without
  // handing anything back; the hub keeps its own state then.
  if (rt.Lof(f) > 1) GetRecord(rt, f, state);
  rt.Close(f);
  rt.Kill("daten.tmp");
}

void TakeHandOffAtStart(rt::Runtime& rt, GameState& state) {
  constexpr int kFile = 2;
  if (rt.IsOpen(kFile)) rt.Close(kFile);
  rt.Open(kHandOffFile, rt::FileMode::kBinary, kFile);
  if (rt.Lof(kFile) < 1) {
    rt.CloseAll();
    rt.Beep();
    rt.End(0);
  }
  GetRecord(rt, kFile, state);
  rt.Close(kFile);
  rt.Kill(kHandOffFile);
}

}  // namespace engine
