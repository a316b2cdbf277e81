// orvane-save: shows and edits a save game ("Score.dat") or a hand-off file ("Daten.tmp"):
// 47 single-precision values, little-endian, from offset 0. Bytes after offset 188 are kept.
// It is as careful with the file as the game: only a regular file is read (never a link, a
// directory, a pipe or a device), and only the bytes it needs are held; a write goes to a
// fresh temporary file beside it, with the old file's mode, which is flushed and renamed over
// the old one, and the directory is flushed after the rename, so the file is never torn.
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
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A request the tool refuses: what it says, and its exit code (2 for the command line, 1 for
// the file).
struct Refusal {
  std::string message;
  int code = 1;
  bool usage = false;  // the usage follows the message
};

[[noreturn]] void Refuse(const std::string& message, int code = 1) { throw Refusal{message, code}; }

[[noreturn]] void RefuseErrno(const std::string& what, const std::string& path) {
  Refuse(what + " " + path + ": " + std::strerror(errno));
}

void PrintUsage(FILE* to) {
  std::fprintf(to,
               "usage: orvane-save [--give NAMES] [--take NAMES] [--set SLOT=VALUE]... FILE\n"
               "Shows a save game (Score.dat) or hand-off file (Daten.tmp) slot by slot;\n"
               "with --give/--take/--set writes it (creating FILE when it is missing).\n"
               "NAMES are inventory names separated by commas, e.g. Brecheisen,Powerpaeckchen.\n");
}

struct Request {
  std::vector<const Item*> give, take;
  std::vector<std::pair<int, float>> sets;
  std::string path;
  bool help = false;
  bool writing() const { return !give.empty() || !take.empty() || !sets.empty(); }
};

std::vector<const Item*> Items(const std::string& list) {
  std::vector<const Item*> items;
  for (const std::string& name : SplitList(list)) {
    const Item* item = FindItem(name);
    if (!item) Refuse("no item called \"" + name + "\"", 2);
    items.push_back(item);
  }
  return items;
}

std::pair<int, float> SlotValue(const std::string& v) {
  int slot = 0;
  float value = 0;
  char extra = 0;
  if (std::sscanf(v.c_str(), "%d=%f%c", &slot, &value, &extra) != 2 || slot < 1 ||
      slot > kSlots) {
    Refuse("--set wants SLOT=VALUE with SLOT 1..47: " + v, 2);
  }
  return {slot, value};
}

Request ParseArguments(int argc, char** argv) {
  Request r;
  const Refusal usage{"", 2, true};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--give" || a == "--take" || a == "--set") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--give") {
        for (const Item* item : Items(v)) r.give.push_back(item);
      } else if (a == "--take") {
        for (const Item* item : Items(v)) r.take.push_back(item);
      } else {
        r.sets.push_back(SlotValue(v));
      }
    } else if (a == "-h" || a == "--help") {
      r.help = true;
      return r;
    } else if ((!a.empty() && a[0] == '-') || !r.path.empty()) {
      throw usage;
    } else {
      r.path = a;
    }
  }
  if (r.path.empty()) throw usage;
  return r;
}

// A FAT file ends before 2 GiB, and so does every file the game can keep.
constexpr uint64_t kMaxFileBytes = 0x7FFFFFFF;

// The file as the tool holds it: its first bytes, its length, its mode, and (while it is
// open) the descriptor its tail is copied from.
struct SaveFile {
  std::vector<unsigned char> head;  // bytes 0..187, or fewer
  uint64_t size = 0;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  int fd = -1;
  bool exists = false;
  SaveFile() = default;
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;
  ~SaveFile() {
    if (fd >= 0) ::close(fd);
  }
};

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// Opens `path` for reading when it is a regular file, and reads its first bytes. A missing
// file is none (refused unless the tool is to write one); a link, a directory, a pipe or a
// device is refused before anything could wait on it or read it whole.
void OpenSave(const std::string& path, bool writing, SaveFile& save) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) RefuseErrno("cannot read", path);
    if (!writing) Refuse(path + ": no such file");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    save.mode = 0666 & ~mask;
    return;
  }
  if (S_ISLNK(st.st_mode)) {
    Refuse(path + " is a symbolic link; give the save game it points to");
  }
  if (!S_ISREG(st.st_mode)) Refuse(path + " is " + KindOf(st.st_mode) + ", not a save game");
  save.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (save.fd < 0) RefuseErrno("cannot read", path);
  if (::fstat(save.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Refuse(path + " changed while it was opened; nothing was done");
  }
  if (uint64_t(st.st_size) > kMaxFileBytes) {
    Refuse(path + " is " + std::to_string(st.st_size) +
           " bytes long, more than any file of the game can be: no save game");
  }
  save.exists = true;
  save.size = uint64_t(st.st_size);
  save.mode = st.st_mode & 0777;
  save.owner = st.st_uid;
  save.group = st.st_gid;
  save.head.resize(size_t(std::min<uint64_t>(save.size, kRecordBytes)));
  size_t done = 0;
  while (done < save.head.size()) {
    const ssize_t n = ::pread(save.fd, save.head.data() + done, save.head.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RefuseErrno("cannot read", path);
    if (n == 0) break;
    done += size_t(n);
  }
  save.head.resize(done);
}

std::array<float, kSlots + 1> SlotsOf(const std::vector<unsigned char>& bytes) {
  std::array<float, kSlots + 1> slots{};
  for (int k = 1; k <= kSlots; ++k) {
    const size_t at = size_t(k - 1) * 4;
    if (at + 4 > bytes.size()) break;
    const uint32_t bits = uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) |
                          (uint32_t(bytes[at + 2]) << 16) | (uint32_t(bytes[at + 3]) << 24);
    std::memcpy(&slots[size_t(k)], &bits, 4);
  }
  return slots;
}

// The request's changes to the slots, and the record they make (at least 188 bytes).
void Apply(const Request& r, SaveFile& save) {
  std::array<float, kSlots + 1> slots = SlotsOf(save.head);
  for (const Item* item : r.give) {
    slots[size_t(item->slot)] = 1;
    if (item->also) slots[size_t(item->also)] = 1;
    if (item->slot == 17 && !item->also) slots[5] = 0;
    if (item->slot == 23) slots[38] = 0;  // back in the pocket, not in the machine
  }
  for (const Item* item : r.take) {
    slots[size_t(item->slot)] = 0;
    if (item->also) slots[size_t(item->also)] = 0;
  }
  for (const auto& [slot, value] : r.sets) slots[size_t(slot)] = value;
  save.head.assign(kRecordBytes, 0);
  for (int k = 1; k <= kSlots; ++k) {
    uint32_t bits;
    std::memcpy(&bits, &slots[size_t(k)], 4);
    for (int b = 0; b < 4; ++b) save.head[size_t(k - 1) * 4 + size_t(b)] = uint8_t(bits >> (8 * b));
  }
}

// Writes all of `bytes`; false with errno set when the disk refused.
bool WriteAll(int fd, const unsigned char* bytes, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    bytes += w;
    n -= size_t(w);
  }
  return true;
}

// The new content into `fd`: the record, then the old file's bytes after it, in pieces.
bool WriteContent(int fd, const SaveFile& save) {
  if (!WriteAll(fd, save.head.data(), save.head.size())) return false;
  std::vector<unsigned char> piece(65536);
  for (uint64_t at = kRecordBytes; save.fd >= 0 && at < save.size;) {
    const size_t want = size_t(std::min<uint64_t>(piece.size(), save.size - at));
    const ssize_t n = ::pread(save.fd, piece.data(), want, off_t(at));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // the old file grew shorter while it was copied
    if (n <= 0 || !WriteAll(fd, piece.data(), size_t(n))) return false;
    at += uint64_t(n);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A fresh temporary file in the save's directory (made by mkstemp: a new name, never a link
// followed), the content with the old file's mode, flushed, renamed over the save game; then
// the directory flushed, so that the new name outlasts a power cut.
void WriteSave(const std::string& path, const SaveFile& save) {
  const std::string dir = DirectoryOf(path);
  const size_t slash = path.rfind('/');
  std::string temp = dir + "/." + path.substr(slash == std::string::npos ? 0 : slash + 1) +
                     "-orvane-save-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) RefuseErrno("cannot make a temporary file beside", path);
  std::string failed;  // why the new file did not take the old one's place
  // Edited by another user (root, say), the save game stays its owner's where that may be;
  // where it may not, it is the editor's, as every file he makes.
  const bool other_owner = save.exists && (save.owner != ::geteuid() || save.group != ::getegid());
  if (other_owner && ::fchown(fd, save.owner, save.group) != 0 && errno != EPERM) {
    failed = std::strerror(errno);
  }
  if (failed.empty() &&
      (!WriteContent(fd, save) || ::fchmod(fd, save.mode) != 0 || ::fsync(fd) != 0)) {
    failed = std::strerror(errno);
  }
  if (::close(fd) != 0 && failed.empty()) failed = std::strerror(errno);
  if (failed.empty() && ::rename(temp.c_str(), path.c_str()) != 0) failed = std::strerror(errno);
  if (!failed.empty()) {
    ::unlink(temp.c_str());
    Refuse("cannot write " + path + ": " + failed);
  }
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    // As the game's DOS: a file system that cannot flush a directory has nothing to flush.
    const bool flushed = ::fsync(dir_fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(dir_fd);
    if (!flushed) RefuseErrno("wrote, but could not flush the directory of", path);
  }
}

void Show(const std::string& path, const SaveFile& save, uint64_t size) {
  const std::array<float, kSlots + 1> slots = SlotsOf(save.head);
  std::printf("%s: %llu bytes%s\n", path.c_str(), static_cast<unsigned long long>(size),
              size <= 1 ? " (the game takes this for no save game)" : "");
  for (int k = 1; k <= kSlots; ++k) {
    const float v = slots[size_t(k)];
    const bool present = size_t(k) * 4 <= save.head.size();
    char value[32];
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
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Request request = ParseArguments(argc, argv);
    if (request.help) {
      PrintUsage(stdout);
      return 0;
    }
    SaveFile save;
    OpenSave(request.path, request.writing(), save);
    uint64_t size = save.size;
    if (request.writing()) {
      Apply(request, save);
      WriteSave(request.path, save);
      size = std::max<uint64_t>(size, kRecordBytes);
    }
    Show(request.path, save, size);
    return 0;
  } catch (const Refusal& refusal) {
    if (!refusal.message.empty()) std::fprintf(stderr, "orvane-save: %s\n", refusal.message.c_str());
    if (refusal.usage) PrintUsage(stderr);
    return refusal.code;
  }
}
