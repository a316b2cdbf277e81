// The GameState: all progress of a game in 47 single-precision slots, and the hand-off file
// "Daten.tmp" through which the hub and the part programs pass it to each other. "Score.dat",
// the save game, has the same layout: slot k as a little-endian single at byte 4(k-1), 188
// bytes, no header. A longer file keeps its bytes after 188; nothing reads them.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/slots.h"

namespace rt {
class Runtime;
}

namespace engine {

inline constexpr int kSlotCount = 47;
inline constexpr int kRecordBytes = kSlotCount * 4;

inline constexpr const char* kHandOffFile = "Daten.tmp";
// What "Daten.tmp" is written as before it replaces the old one.
inline constexpr const char* kHandOffScratch = "Daten.new";

class GameState {
 public:
  // Slot k, numbered 1 to 47 (their names are in engine/slots.h).
  float& operator[](int slot) { return slots_.at(Index(slot)); }
  float operator[](int slot) const { return slots_.at(Index(slot)); }
  // A flag slot that is exactly 1 (an item held, a door open). Any other value, NaN from a
  // damaged file included, counts as not set.
  bool Is(int slot) const { return (*this)[slot] == 1.0f; }
  bool operator==(const GameState&) const = default;
  void Clear() { slots_.fill(0.0f); }

 private:
  static size_t Index(int slot) {
    if (slot < 1 || slot > kSlotCount) throw std::out_of_range("GameState slot");
    return size_t(slot - 1);
  }
  std::array<float, kSlotCount> slots_{};
};

// A file number that is not open, for the short-lived record files.
int FreeFileNumber(const rt::Runtime& rt);

// Slots 1..47 read from offset 0 of an open binary file. Reading past the end of a short
// file gives 0 for the missing bytes.
void GetRecord(rt::Runtime& rt, int file_number, GameState& state);

// Writes a record file whole: the record, then whatever an older, longer file held after byte
// 188, into `scratch`, which then replaces `name` in one step. A program killed halfway leaves
// the old file or the new one, never a torn one (a leftover scratch file is harmless).
void WriteRecordWhole(rt::Runtime& rt, const std::string& name, const std::string& scratch,
                      const GameState& state);

// Writes the GameState to "Daten.tmp", whole: the record from offset 0, an older file's bytes
// after 188 kept.
void WriteHandOff(rt::Runtime& rt, const GameState& state);
// The hub's side: takes "Daten.tmp" over when it holds more than 1 byte, then deletes it.
// Opening makes an empty file when there is none, so the delete always finds one.
void ReadHandOff(rt::Runtime& rt, GameState& state);

// A part program's first step: reads "Daten.tmp" and deletes it. Without a usable file
// (missing or empty) it closes all files, sounds the bell and ends the program at once,
// leaving behind the empty "Daten.tmp" that opening made.
void TakeHandOffAtStart(rt::Runtime& rt, GameState& state);

}  // namespace engine
