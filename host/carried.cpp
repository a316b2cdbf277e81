// What a save game says the player carries.
#include "host/carried.h"

#include <cstring>

namespace host {

namespace {

// The inventory's items but the map, which every player holds (slots as engine/slots.h
// names them).
const CarriedItem kCarriedItems[18] = {
    {9, 0, 0, "Kristall", "Crystal"},
    {30, 0, 0, "Roter Schluessel", "Red key"},
    {39, 0, 0, "Blauer Schluessel", "Blue key"},
    {1, 0, 0, "Axt", "Axe"},
    {41, 0, 0, "Spraydose", "Spray can"},
    {16, 0, 0, "Kabel", "Cable"},
    {17, 5, 0, "Pokal", "Goblet"},
    {17, 0, 5, "Pokal mit Saeure", "Goblet of acid"},
    {37, 0, 0, "Brecheisen", "Crowbar"},
    {15, 0, 0, "Gelber Schluessel", "Yellow key"},
    {31, 0, 0, "Wassereimer", "Bucket"},
    {25, 0, 0, "Blaue Murmel", "Blue marble"},
    {12, 0, 0, "Uv - Lampe", "UV lamp"},
    {2, 0, 0, "Magnetkarte", "Magnetic card"},
    {18, 0, 0, "Salzkoerner", "Salt grains"},
    {23, 38, 0, "Powerpaeckchen", "Power pack"},
    {13, 0, 0, "Einladung", "Invitation"},
    {4, 0, 0, "Kleeblatt", "Cloverleaf"},
};

}  // namespace

std::span<const CarriedItem> CarriedItems() { return kCarriedItems; }

Record RecordOf(std::string_view bytes) {
  Record record{};
  for (int k = 0; k < kRecordSlots; ++k) {
    uint8_t b[4] = {};
    for (size_t i = 0; i < 4; ++i) {
      const size_t at = size_t(k) * 4 + i;
      if (at < bytes.size()) b[i] = uint8_t(bytes[at]);
    }
    const uint32_t bits = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                          uint32_t(b[3]) << 24;
    std::memcpy(&record[size_t(k)], &bits, 4);
  }
  return record;
}

std::vector<std::string> Carried(const Record& record, bool english) {
  // A flag is exactly 1; NaN and every other value of a damaged file count as not set.
  const auto is = [&](int slot) { return record[size_t(slot - 1)] == 1.0f; };
  const auto clear = [&](int slot) { return record[size_t(slot - 1)] == 0.0f; };
  std::vector<std::string> names;
  for (const CarriedItem& item : CarriedItems()) {
    if (!is(item.slot)) continue;
    if (item.unless != 0 && !clear(item.unless)) continue;
    if (item.also != 0 && !is(item.also)) continue;
    names.push_back(english ? item.english : item.german);
  }
  return names;
}

}  // namespace host
