// The GameState's record files.
#include "engine/game_state.h"

#include <cstring>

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

void GetRecord(rt::Runtime& rt, int file_number, GameState& state) {
  for (int k = 1; k <= kSlotCount; ++k) state[k] = rt.GetSingle(file_number, SlotPosition(k));
}

void WriteRecordWhole(rt::Runtime& rt, const std::string& name, const std::string& scratch,
                      const GameState& state) {
  constexpr int kTailChunk = 16384;
  std::string record(size_t(kRecordBytes), '\0');
  for (int k = 1; k <= kSlotCount; ++k) {
    uint32_t bits;
    const float value = state[k];
    std::memcpy(&bits, &value, 4);
    for (int b = 0; b < 4; ++b) record[size_t(4 * (k - 1) + b)] = char(uint8_t(bits >> (8 * b)));
  }
  int out = 0;
  int old = 0;
  try {
    out = FreeFileNumber(rt);
    rt.Open(scratch, rt::FileMode::kOutput, out);
    rt.PrintFile(out, record, false);
    // The old file is only read, for its bytes after the record: a write-protected one is
    // read as well, and a missing one has none.
    old = FreeFileNumber(rt);
    try {
      rt.Open(name, rt::FileMode::kBinary, old, rt::FileAccess::kRead);
    } catch (const rt::RuntimeError& e) {
      if (e.code != rt::ErrorCode::kFileNotFound) throw;
      old = 0;
    }
    if (old != 0) {
      int32_t rest = rt.Lof(old) - kRecordBytes;
      if (rest > 0) {
        rt.Input(kRecordBytes, old);
        while (rest > 0) {
          const int chunk = rest < kTailChunk ? int(rest) : kTailChunk;
          rt.PrintFile(out, rt.Input(chunk, old), false);
          rest -= chunk;
        }
      }
      rt.Close(old);
    }
    rt.Close(out);
    rt.Name(scratch, name);
  } catch (const rt::RuntimeError&) {
    // The old file stays as it was; the half-written scratch file must not stay beside it.
    for (int n : {old, out}) {
      if (n != 0 && rt.IsOpen(n)) rt.Close(n);
    }
    try {
      rt.Kill(scratch);
    } catch (const rt::RuntimeError&) {
      // Not made (the create itself failed), or not ours to remove.
    }
    throw;
  }
}

void WriteHandOff(rt::Runtime& rt, const GameState& state) {
  WriteRecordWhole(rt, kHandOffFile, kHandOffScratch, state);
}

void ReadHandOff(rt::Runtime& rt, GameState& state) {
  const int f = FreeFileNumber(rt);
  try {
    rt.Open(kHandOffFile, rt::FileMode::kBinary, f);
  } catch (const rt::RuntimeError&) {
    // Where the empty file cannot be made (a write directory that cannot be written), a
    // missing one is simply no hand-off, and the map goes on; one that is there is read.
    try {
      rt.Open(kHandOffFile, rt::FileMode::kBinary, f, rt::FileAccess::kRead);
    } catch (const rt::RuntimeError& e) {
      if (e.code == rt::ErrorCode::kFileNotFound) return;
      throw;
    }
  }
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
