// orvane-save: shows and edits a save game ("Score.dat") or a hand-off file ("Daten.tmp"):
// 47 single-precision values, little-endian, from offset 0. Bytes after offset 188 are kept.
// Writes go to a temporary file that is synced and then renamed over the old one, so the
// file is never torn.
//
//   orvane-save FILE                          show every slot with its meaning
//   orvane-save --give Brecheisen,Axt FILE    give items (by their inventory names)
//   orvane-save --take Axt FILE               take them away
//   orvane-save --set 19=1 FILE               set any slot
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Slots are numbered from 1, and slot k lies at byte offset (k - 1) * 4: slot 1 at 0, slot 47 at
// 184, which makes a record of 188 bytes.
constexpr int kSlots = 47;
constexpr size_t kRecordBytes = kSlots * 4;

// Ties a slot number to its text for the listing. The table may leave numbers out, because it is
// searched by the slot field and not by position.
struct SlotInfo {
  int slot;
  const char* meaning;
};

// What each slot of the game state means.
constexpr SlotInfo kMeanings[] = {
    {1, "item \"Axt\""},
    {2, "item \"Magnetkarte\""},
    {4, "item \"Kleeblatt\""},
    {5, "the cup holds the corrosive substance"},
    {6, "the cellar grille in the courtyard forced open"},
    {9, "item \"Kristall\""},
    {11, "the notice-board switch combination solved"},
    {12, "item \"Uv - Lampe\""},
    {13, "item \"Einladung\" (the letter)"},
    {14, "the letter delivered"},
    {15, "item \"Gelber Schluessel\""},
    {16, "item \"Kabel\""},
    {17, "item \"Pokal\""},
    {18, "item \"Salzkoerner\""},
    {19, "condition for the notice-board combination"},
    {20, "the lamp is fitted with the cable"},
    {21, "the salt grating is open, the salt heap lies below the silo"},
    {22, "the pond has turned into fish soup"},
    {23, "item \"Powerpaeckchen\" obtained"},
    {24, "the fish soup is salted into the corrosive substance"},
    {25, "item \"Blaue Murmel\""},
    {30, "item \"Roter Schluessel\""},
    {31, "item \"Wassereimer\""},
    {32, "the bucket is gone from the house front"},
    {37, "item \"Brecheisen\""},
    {38, "the \"Powerpaeckchen\" is fitted into the time machine"},
    {39, "item \"Blauer Schluessel\""},
    {41, "item \"Spraydose\""},
    {42, "the \"Spraydose\" lies in the tree fork"},
    {43, "music available (the FM driver was found)"},
    {45, "the hint picture looked at"},
};

struct Item {
  const char* name;
  int slot;
  int also;  // a second slot set with it (0: none)
};

// The inventory's items in the panel's order, with the slots that show them.
constexpr Item kItems[] = {
    {"Kristall", 9, 0},          {"Roter Schluessel", 30, 0}, {"Blauer Schluessel", 39, 0},
    {"Axt", 1, 0},               {"Spraydose", 41, 0},        {"Kabel", 16, 0},
    {"Pokal", 17, 0},            {"Pokal mit Saeure", 17, 5}, {"Brecheisen", 37, 0},
    {"Gelber Schluessel", 15, 0}, {"Wassereimer", 31, 0},     {"Blaue Murmel", 25, 0},
    {"Uv - Lampe", 12, 0},       {"Magnetkarte", 2, 0},       {"Salzkoerner", 18, 0},
    {"Powerpaeckchen", 23, 0},   {"Einladung", 13, 0},        {"Kleeblatt", 4, 0},
};

// A slot without a table entry, such as 3, comes back as "free", so the result is never null.
const char* MeaningOf(int slot) {
  for (const auto& m : kMeanings) {
    if (m.slot == slot) return m.meaning;
  }
  return "free";
}

// Names compare without case, blanks and hyphens: "uv-lampe" is "Uv - Lampe".
std::string Fold(const std::string& s) {
  std::string out;
  // The characters are taken as unsigned because tolower is undefined for negative values, which
  // bytes above 7Fh would be where char is signed.
  for (unsigned char c : s) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out.push_back(char(std::tolower(c)));
  }
  return out;
}

// Both names are folded before comparison. The pointer leads into the constant table, so it stays
// valid for the whole run; an unknown name gives null.
const Item* FindItem(const std::string& name) {
  for (const auto& item : kItems) {
    if (Fold(item.name) == Fold(name)) return &item;
  }
  return nullptr;
}

// Empty parts are dropped, so "Axt,,Kabel" gives two names. Blanks around a name stay in the part,
// but Fold removes them when FindItem looks it up.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream ss(list);
  std::string part;
  while (std::getline(ss, part, ',')) {
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

// Exact equality is meant: a slot set to 2 or 0.5 does not count as held.
bool IsOne(float v) { return v == 1.0f; }

// Builds the list from the slots alone, in the order of kItems. "Landkarte" has no slot and always
// comes first.
std::vector<std::string> Inventory(const std::array<float, kSlots + 1>& s) {
  std::vector<std::string> names{"Landkarte"};
  for (const auto& item : kItems) {
    const bool held = IsOne(s[size_t(item.slot)]);
    if (!held) continue;
    // "Pokal" and "Pokal mit Saeure" share slot 17, and slot 5 picks one of them. With both slots
    // at 1, the plain entry is skipped (false != true) and the acid entry stays, so the cup is
    // never listed twice.
    if (item.slot == 17) {
      const bool acid = IsOne(s[5]);
      if ((item.also == 5) != acid) continue;
    }
    if (item.slot == 23 && IsOne(s[38])) continue;  // fitted into the time machine
    names.push_back(item.name);
  }
  return names;
}

int Usage() {
  std::fprintf(stderr,
               "usage: orvane-save [--give NAMES] [--take NAMES] [--set SLOT=VALUE]... FILE\n"
               "Shows a save game (Score.dat) or hand-off file (Daten.tmp) slot by slot;\n"
               "with --give/--take/--set writes it (creating FILE when it is missing).\n"
               "NAMES are inventory names separated by commas, e.g. Brecheisen,Powerpaeckchen.\n");
  return 2;
}

// Returns false on failure after removing the temporary file, with the old file still in place.
// The temporary name is the target path plus a suffix, so both lie in the same directory and the
// rename does not cross file systems.
bool WriteAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
  const std::string tmp = path + ".tmp-orvane-save";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  // write may accept fewer bytes than asked, so the loop goes on from where it stopped. A return
  // of 0 counts as failure too, otherwise the loop might never end.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += size_t(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // a file whose contents were never stored.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> give, take;
  std::vector<std::pair<int, float>> sets;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given as the last argument has no value; it fails this test and ends in the usage
    // text through the '-' branch below.
    if ((a == "--give" || a == "--take" || a == "--set") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--give") {
        for (auto& n : SplitList(v)) give.push_back(n);
      } else if (a == "--take") {
        for (auto& n : SplitList(v)) take.push_back(n);
      } else {
        int slot = 0;
        float value = 0;
        char extra = 0;
        // The extra %c catches trailing text: "19=1" converts two fields and passes, "19=1x"
        // converts three and "19" only one, and both are refused. The range check keeps slot a
        // valid index into the array.
        if (std::sscanf(v.c_str(), "%d=%f%c", &slot, &value, &extra) != 2 || slot < 1 ||
            slot > kSlots) {
          std::fprintf(stderr, "orvane-save: --set wants SLOT=VALUE with SLOT 1..47: %s\n",
                       v.c_str());
          return 2;
        }
        sets.emplace_back(slot, value);
      }
    } else if (a == "-h" || a == "--help") {
      Usage();
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (path.empty()) {
      path = a;
    } else {
      return Usage();
    }
  }
  if (path.empty()) return Usage();
  // Names are checked before the file is opened, so one wrong name changes nothing, and the edit
  // loops below can use FindItem's result without a null test.
  for (const auto& n : give) {
    if (!FindItem(n)) {
      std::fprintf(stderr, "orvane-save: no item called \"%s\"\n", n.c_str());
      return 2;
    }
  }
  for (const auto& n : take) {
    if (!FindItem(n)) {
      std::fprintf(stderr, "orvane-save: no item called \"%s\"\n", n.c_str());
      return 2;
    }
  }
  // Without edits the program only reads; a missing file is then an error, while with edits it is
  // created.
  const bool writing = !give.empty() || !take.empty() || !sets.empty();

  std::vector<unsigned char> bytes;
  bool exists = false;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      exists = true;
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (!exists && !writing) {
    std::fprintf(stderr, "orvane-save: %s: no such file\n", path.c_str());
    return 1;
  }
  // One element more than there are slots, so that the slot number is the index; element 0 stays
  // unused. Slots the file does not reach keep the value 0.
  std::array<float, kSlots + 1> slots{};
  for (int k = 1; k <= kSlots; ++k) {
    const size_t at = size_t(k - 1) * 4;
    // Only complete values are read. A file of 10 bytes gives slots 1 and 2, since slot 3 would
    // need bytes 8 to 11.
    if (at + 4 > bytes.size()) break;
    // Assembling the value by shifts makes the result independent of the host's byte order. Bytes
    // 00 00 80 3F become 3F800000h, which memcpy then turns into the float 1.0 without a numeric
    // conversion.
    uint32_t bits = uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) |
                    (uint32_t(bytes[at + 2]) << 16) | (uint32_t(bytes[at + 3]) << 24);
    std::memcpy(&slots[size_t(k)], &bits, 4);
  }

  if (writing) {
    // The edits run in a fixed order, whatever their order on the command line: give, take, then
    // set. An item both given and taken ends up taken, and a --set value has the last word.
    for (const auto& n : give) {
      const Item* item = FindItem(n);
      slots[size_t(item->slot)] = 1;
      if (item->also) slots[size_t(item->also)] = 1;
      // Giving the plain cup must also empty it, or Inventory would go on showing "Pokal mit
      // Saeure".
      if (item->slot == 17 && !item->also) slots[5] = 0;
      if (item->slot == 23) slots[38] = 0;  // back in the pocket, not in the machine
    }
    for (const auto& n : take) {
      const Item* item = FindItem(n);
      slots[size_t(item->slot)] = 0;
      if (item->also) slots[size_t(item->also)] = 0;
    }
    for (const auto& [slot, value] : sets) slots[size_t(slot)] = value;
    // A short or new file grows to the full 188 bytes; a longer one is not cut, so its tail is
    // written back unchanged.
    if (bytes.size() < kRecordBytes) bytes.resize(kRecordBytes, 0);
    for (int k = 1; k <= kSlots; ++k) {
      uint32_t bits;
      std::memcpy(&bits, &slots[size_t(k)], 4);
      const size_t at = size_t(k - 1) * 4;
      for (int b = 0; b < 4; ++b) bytes[at + size_t(b)] = uint8_t(bits >> (8 * b));
    }
    if (!WriteAtomically(path, bytes)) {
      std::fprintf(stderr, "orvane-save: cannot write %s: %s\n", path.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }

  std::printf("%s: %zu bytes%s\n", path.c_str(), bytes.size(),
              bytes.size() <= 1 ? " (the game takes this for no save game)" : "");
  for (int k = 1; k <= kSlots; ++k) {
    const float v = slots[size_t(k)];
    // Slot k is present when the file reaches its last byte, at k * 4 - 1. After a write this
    // holds for all slots, because bytes now has the new contents.
    const bool present = size_t(k) * 4 <= bytes.size();
    char value[32];
    // A NaN gets one fixed spelling here, since printf may add a sign or more text to it.
    if (std::isnan(v)) {
      std::snprintf(value, sizeof value, "nan");
    } else {
      std::snprintf(value, sizeof value, "%g", double(v));
    }
    std::printf("%3d  %-6s %s%s\n", k, present ? value : "-", MeaningOf(k),
                present ? "" : " (not in the file)");
  }
  std::printf("Inventar:");
  const auto names = Inventory(slots);
  for (size_t i = 0; i < names.size(); ++i) {
    std::printf("%s %s", i ? "," : "", names[i].c_str());
  }
  std::printf("\n");
  return 0;
}
