// The save slots.
#include "host/save_slots.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/dos_names.h"
#include "pc/dos_roots.h"
#include "pc/machine.h"

namespace host {

namespace {

// A save game is 188 bytes; a longer file keeps bytes after them that nothing reads. The
// menu reads no more than this of a file that may be anything.
constexpr size_t kMostRead = 64 * 1024;

std::string Text(const char* s, size_t size) { return std::string(s, strnlen(s, size)); }

pc::DosRoots RootsOf(const pc::MachineOptions& o) {
  return pc::DosRoots(Text(o.game_dir, sizeof o.game_dir), Text(o.write_dir, sizeof o.write_dir),
                      Text(o.language, sizeof o.language));
}

// The host file DOS finds under a root name, or empty.
std::string Found(const pc::DosRoots& roots, const std::string& name) {
  auto path = pc::ParseDosName(name, false);
  if (!path) return {};
  auto found = roots.Find(*path);
  if (!found || !*found || (*found)->entry.directory) return {};
  return (*found)->entry.path;
}

// Reads a regular file (never waiting on a pipe or a device); false when it is none.
bool ReadRegular(const std::string& path, std::string* bytes, std::time_t* mtime) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  bytes->clear();
  char buf[4096];
  while (bytes->size() < kMostRead) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    bytes->append(buf, size_t(n));
  }
  close(fd);
  if (mtime) *mtime = st.st_mtime;
  return true;
}

}  // namespace

std::optional<SaveSlot> ParseSlot(std::string_view text) {
  if (text == "auto") return SaveSlot{SaveSlot::kAuto};
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') return SaveSlot{text[0] - '0'};
  return std::nullopt;
}

std::string SlotText(SaveSlot slot) {
  return slot.automatic() ? "auto" : std::to_string(slot.number);
}

std::vector<SaveSlot> AllSlots() {
  std::vector<SaveSlot> slots;
  for (int n = SaveSlot::kFirst; n <= SaveSlot::kLast; ++n) slots.push_back(SaveSlot{n});
  slots.push_back(SaveSlot{SaveSlot::kAuto});
  return slots;
}

std::string SlotFileName(SaveSlot slot) {
  if (slot.automatic()) return "Autosave.dat";
  if (slot.number == 1) return kSaveGameName;
  return "Score-" + std::to_string(slot.number) + ".dat";
}

bool NamesRootFile(const std::string& dos_name, const char* name) {
  auto path = pc::ParseDosName(dos_name, false);
  return path && path->dirs.empty() && !path->name.empty() &&
         pc::ToFcb(path->name, false) == pc::ToFcb(name, false);
}

void UseSlot(pc::Machine& machine, SaveSlot slot) {
  pc::DosAlias& alias = machine.state().dos.alias;
  const std::string target = SlotFileName(slot);
  pc::DosAlias next;
  if (target != kSaveGameName) {
    std::snprintf(next.name, sizeof next.name, "%s", kSaveGameName);
    std::snprintf(next.target, sizeof next.target, "%s", target.c_str());
  }
  // The target first: a program that reads the alias meanwhile sees the old one whole or
  // the new one (the name alone turns it on).
  alias.name[0] = 0;
  std::memcpy(alias.target, next.target, sizeof alias.target);
  std::memcpy(alias.name, next.name, sizeof alias.name);
}

std::string SlotPath(const pc::MachineOptions& options, SaveSlot slot) {
  return Found(RootsOf(options), SlotFileName(slot));
}

std::string CopyHandOffToAuto(const pc::MachineOptions& options) {
  const pc::DosRoots roots = RootsOf(options);
  const std::string from = Found(roots, kHandOffName);
  if (from.empty()) return "no hand-off to copy";
  std::string bytes;
  if (!ReadRegular(from, &bytes, nullptr)) return "cannot read " + from;
  // Only a hand-off with a game in it: an empty one is a journey that handed nothing back.
  if (bytes.size() <= 1) return {};
  auto path = pc::ParseDosName(SlotFileName(SaveSlot{SaveSlot::kAuto}), false);
  auto target = roots.ForWriting(*path, false);
  if (!target) return "no place for the automatic save";
  const std::string to = target->existing ? target->existing->path : target->dir + "/" + path->name;
  // Not an 8.3 name: the programs never see the half-written file.
  const std::string scratch = target->dir + "/.autosave.new";
  const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return "cannot write " + scratch + ": " + std::strerror(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  const bool whole = done == bytes.size() && fsync(fd) == 0;
  close(fd);
  if (!whole || rename(scratch.c_str(), to.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    unlink(scratch.c_str());
    return "cannot write " + to + ": " + why;
  }
  // The new name on the disk as well, as DOS's rename keeps the game's own files.
  const int dir = open(target->dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return {};
}

SlotSummary ReadSlot(const pc::MachineOptions& options, SaveSlot slot, bool english) {
  SlotSummary summary;
  summary.slot = slot;
  const std::string path = SlotPath(options, slot);
  std::string bytes;
  if (path.empty() || !ReadRegular(path, &bytes, &summary.saved)) return summary;
  // 0 or 1 byte: what the hub leaves when it looked for a save game that was not there.
  summary.used = bytes.size() > 1;
  if (summary.used) summary.carried = Carried(RecordOf(bytes), english);
  return summary;
}

}  // namespace host
