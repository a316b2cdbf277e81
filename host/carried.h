#pragma once
// What a save game says the player carries, for the host's list of save slots. A save game
// (and the hand-off) is the GameState's record: 47 little-endian singles, slot k at byte
// 4(k-1), 188 bytes; an item is carried when its slot is exactly 1. The names are the
// inventory panel's (engine/inventory.cpp), German and English as the editions show them.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr int kRecordSlots = 47;
inline constexpr size_t kRecordBytes = kRecordSlots * 4;

using Record = std::array<float, kRecordSlots>;  // slot k at [k - 1]

// The record of a file's bytes; a short file reads 0 for the missing slots, as the hub's
// load does.
Record RecordOf(std::string_view bytes);

// One item of the inventory: its slot, and slots that change its name.
struct CarriedItem {
  int slot = 0;
  int unless = 0;  // the name stands only while this slot is 0 (0: always)
  int also = 0;    // ...and only while this slot is 1 (0: always)
  const char* german = "";
  const char* english = "";
};
// The items in the inventory's order (a function, not a global: the window module carries
// its own copy of this file beside the program's).
std::span<const CarriedItem> CarriedItems();

// The names of the items the record's player carries, in the inventory's order, in the
// edition's language (`english`), trimmed.
std::vector<std::string> Carried(const Record& record, bool english);

}  // namespace host
