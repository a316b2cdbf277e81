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
constexpr int kTailChunk = 16384;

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

std::string Record(const engine::GameState& state) {
  std::string bytes(size_t(engine::kRecordBytes), '\0');
  for (int k = 1; k <= engine::kSlotCount; ++k) {
    uint32_t bits;
    const float value = state[k];
    std::memcpy(&bits, &value, 4);
    for (int b = 0; b < 4; ++b) bytes[size_t(4 * (k - 1) + b)] = char(uint8_t(bits >> (8 * b)));
  }
  return bytes;
}

// DOS function 56h: rename, which on this machine replaces an existing target in one step.
// The two names lie in a small memory block of our own.
void ReplaceFile(rt::Runtime& rt, const std::string& from, const std::string& to) {
  pc::Machine& m = rt.machine();
  pc::Regs alloc;
  alloc.ax = 0x4800;
  alloc.bx = 0x0010;  // 256 bytes
  m.Int(0x21, alloc);
  if (alloc.carry()) throw rt::RuntimeError{rt::ErrorCode::kOutOfMemory};
  const uint16_t seg = alloc.ax;
  m.memory().Fill(seg, 0, 0, 256);
  m.memory().Write(seg, 0x00, from.data(), from.size());
  m.memory().Write(seg, 0x80, to.data(), to.size());
  pc::Regs r;
  r.ax = 0x5600;
  r.ds = seg;
  r.dx = 0x00;
  r.es = seg;
  r.di = 0x80;
  m.Int(0x21, r);
  const bool failed = r.carry();
  const uint16_t error = r.ax;
  pc::Regs release;
  release.ax = 0x4900;
  release.es = seg;
  m.Int(0x21, release);
  if (!failed) return;
  switch (error) {
    case 2: throw rt::RuntimeError{rt::ErrorCode::kFileNotFound};
    case 3: throw rt::RuntimeError{rt::ErrorCode::kPathNotFound};
    case 5: throw rt::RuntimeError{rt::ErrorCode::kPermissionDenied};
    default: throw rt::RuntimeError{rt::ErrorCode::kDeviceIo};
  }
}

void WriteSaveGame(rt::Runtime& rt, const engine::GameState& state) {
  const int out = engine::FreeFileNumber(rt);
  rt.Open(kSaveScratch, rt::FileMode::kOutput, out);
  rt.PrintFile(out, Record(state), false);
  // An older file's bytes after the record are kept, as positional writes would keep them.
  const int old = engine::FreeFileNumber(rt);
  rt.Open(kSaveFile, rt::FileMode::kBinary, old);
  int32_t rest = rt.Lof(old) - engine::kRecordBytes;
  if (rest > 0) {
    rt.Input(engine::kRecordBytes, old);
    while (rest > 0) {
      const int chunk = rest < kTailChunk ? int(rest) : kTailChunk;
      rt.PrintFile(out, rt.Input(chunk, old), false);
      rest -= chunk;
    }
  }
  rt.Close(old);
  rt.Close(out);
  ReplaceFile(rt, kSaveScratch, kSaveFile);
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
