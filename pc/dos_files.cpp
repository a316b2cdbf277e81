// DOS files by handle and the directory search, on host files.
#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace pc {

namespace {

// A FAT file ends before 2 GiB; a write beyond finds the disk full.
constexpr uint64_t kMaxFileSize = 0x7FFFFFFF;

DosError FromErrno(int err, bool writing) {
  switch (err) {
    case ENOENT: return DosError::kFileNotFound;
    case ENOTDIR:
    case ELOOP: return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE: return DosError::kTooManyOpenFiles;
    case EROFS: return DosError::kWriteProtect;
    case EIO: return writing ? DosError::kWriteFault : DosError::kReadFault;
    default: return DosError::kAccessDenied;
  }
}

// DOS's read-only attribute is the owner's write bit: a property of the file, whoever asks.
bool Writable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

uint8_t AttributesOf(const HostTree::Entry& e) {
  if (e.directory) return kAttrDirectory;
  return uint8_t(kAttrArchive | (Writable(e.path) ? 0 : kAttrReadOnly));
}

void PackTime(time_t t, FoundFile& f) {
  struct tm tm {};
  localtime_r(&t, &tm);
  if (tm.tm_year < 80) {  // DOS dates start in 1980
    f.date = (1 << 5) | 1;
    f.time = 0;
    return;
  }
  f.date = uint16_t(((tm.tm_year - 80) & 0x7F) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
  f.time = uint16_t(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
}

// The bytes of a file on the disk, not only in the host's cache; false when the disk
// reported that it could not keep them. A file system that cannot flush (a special one), or
// a file that cannot be opened to ask, has nothing to flush.
bool Flush(const std::string& path, bool directory) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW |
                                        (directory ? O_DIRECTORY : 0));
  if (fd < 0) return true;
  const bool flushed = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  close(fd);
  return flushed;
}

// Opens a host file without ever waiting in the open (a named pipe waits there for its
// other end, a device may wait for ever); only a regular file is kept. -1 with errno set.
int OpenRegular(const std::string& path, int flags, mode_t mode = 0) {
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = ENOENT;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A name that is there but no regular file or directory: a named pipe, a device, a socket.
bool Special(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

DosFiles::DosFiles(const DosRoots& roots, Console console, const DosAlias* alias)
    : roots_(roots), console_(std::move(console)), alias_(alias) {
  handles_[0] = OpenFile{Kind::kConsoleIn, -1, 0, 0};
  handles_[1] = OpenFile{Kind::kConsoleOut, -1, 1, 0};
  handles_[2] = OpenFile{Kind::kConsoleOut, -1, 1, 0};
  handles_[3] = OpenFile{Kind::kNull, -1, 2, 0};
  handles_[4] = OpenFile{Kind::kNull, -1, 1, 0};
}

DosFiles::~DosFiles() { CloseAll(); }

void DosFiles::CloseAll() {
  for (auto& h : handles_) {
    if (h && h->fd >= 0) {
      close(h->fd);
      h.reset();
    }
  }
}

std::optional<DosFiles::OpenFile>* DosFiles::Slot(uint16_t handle) {
  if (handle >= kHandles || !handles_[handle]) return nullptr;
  return &handles_[handle];
}

bool DosFiles::IsOpen(uint16_t handle) const {
  return handle < kHandles && handles_[handle].has_value();
}

bool DosFiles::IsFile(uint16_t handle) const {
  return IsOpen(handle) && handles_[handle]->kind == Kind::kFile;
}

DosResult<DosPath> DosFiles::Parse(std::string_view name) const {
  auto path = ParseDosName(name, false);
  if (!path || !alias_ || !alias_->name[0] || !path->dirs.empty() || path->name.empty()) {
    return path;
  }
  const std::string_view alias(alias_->name, strnlen(alias_->name, sizeof alias_->name));
  const std::string_view target(alias_->target, strnlen(alias_->target, sizeof alias_->target));
  if (!target.empty() && ToFcb(path->name, false) == ToFcb(alias, false)) {
    path->name = std::string(target);
  }
  return path;
}

DosResult<uint16_t> DosFiles::FreeHandle() const {
  for (uint16_t h = 0; h < kHandles; ++h) {
    if (!handles_[h]) return h;
  }
  return DosError::kTooManyOpenFiles;
}

DosResult<uint16_t> DosFiles::Adopt(int fd, uint8_t access) {
  auto handle = FreeHandle();
  if (!handle) {
    close(fd);
    return handle;
  }
  handles_[*handle] = OpenFile{Kind::kFile, fd, access, 0};
  return handle;
}

DosResult<uint16_t> DosFiles::Create(std::string_view name, uint16_t attributes) {
  if (attributes & (kAttrVolume | kAttrDirectory)) return DosError::kAccessDenied;
  auto path = Parse(name);
  if (!path) return path.error();
  if (path->name.empty()) return DosError::kPathNotFound;
  if (auto handle = FreeHandle(); !handle) return handle;
  auto target = roots_.ForWriting(*path, false);
  if (!target) return target.error();
  std::string host = target->dir + "/" + path->name;
  if (target->existing) {
    if (target->existing->directory || !Writable(target->existing->path) ||
        Special(target->existing->path)) {
      return DosError::kAccessDenied;
    }
    host = target->existing->path;
  }
  const mode_t mode = (attributes & kAttrReadOnly) ? 0444 : 0666;
  const int fd = OpenRegular(host, O_RDWR | O_CREAT | O_TRUNC, mode);
  if (fd < 0) return errno == ENOENT ? DosError::kAccessDenied : FromErrno(errno, true);
  return Adopt(fd, 2);
}

DosResult<uint16_t> DosFiles::Open(std::string_view name, uint8_t access) {
  access &= 0x07;  // the sharing and inheritance bits mean nothing on one machine
  if (access > 2) return DosError::kInvalidAccess;
  auto path = Parse(name);
  if (!path) return path.error();
  if (path->name.empty()) return DosError::kFileNotFound;
  if (auto handle = FreeHandle(); !handle) return handle;
  auto found = roots_.Find(*path);
  if (!found) return found.error();
  if (!*found) return DosError::kFileNotFound;
  if ((*found)->entry.directory) return DosError::kAccessDenied;
  // A named pipe, a device or a socket where a file is looked for is no file of the game:
  // to the program it is missing, and opening it never waits.
  if ((*found)->entry.special) return DosError::kFileNotFound;
  if (access != 0 && !Writable((*found)->entry.path)) return DosError::kAccessDenied;
  std::string host = (*found)->entry.path;
  if (access != 0 && !(*found)->in_write_dir) {
    auto target = roots_.ForWriting(*path, true);
    if (!target) return target.error();
    if (!target->existing) return DosError::kAccessDenied;
    host = target->existing->path;
  }
  const int flags = access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR;
  const int fd = OpenRegular(host, flags);
  if (fd < 0) return FromErrno(errno, access != 0);
  return Adopt(fd, access);
}

DosStatus DosFiles::Close(uint16_t handle) {
  auto* slot = Slot(handle);
  if (!slot) return DosError::kInvalidHandle;
  if ((*slot)->fd >= 0) close((*slot)->fd);
  slot->reset();
  return DosOk();
}

DosResult<size_t> DosFiles::Read(uint16_t handle, uint8_t* dst, size_t n) {
  auto* slot = Slot(handle);
  if (!slot) return DosError::kInvalidHandle;
  OpenFile& f = **slot;
  if (f.access == 1) return DosError::kAccessDenied;
  if (f.kind != Kind::kFile) return size_t(0);  // no line input on this machine's console
  size_t done = 0;
  while (done < n) {
    const ssize_t got = pread(f.fd, dst + done, n - done, off_t(f.position) + off_t(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (done > 0) break;
      return FromErrno(errno, false);
    }
    if (got == 0) break;
    done += size_t(got);
  }
  f.position += uint32_t(done);
  return done;
}

DosResult<size_t> DosFiles::Write(uint16_t handle, const uint8_t* src, size_t n) {
  auto* slot = Slot(handle);
  if (!slot) return DosError::kInvalidHandle;
  OpenFile& f = **slot;
  if (f.access == 0) return DosError::kAccessDenied;
  if (f.kind == Kind::kConsoleOut) {
    if (console_) console_(src, n);
    return n;
  }
  if (f.kind != Kind::kFile) return n;
  if (n == 0) {
    const uint64_t length = std::min<uint64_t>(f.position, kMaxFileSize);
    if (ftruncate(f.fd, off_t(length)) != 0) return FromErrno(errno, true);
    return size_t(0);
  }
  if (f.position >= kMaxFileSize) return size_t(0);
  n = size_t(std::min<uint64_t>(n, kMaxFileSize - f.position));
  size_t done = 0;
  while (done < n) {
    const ssize_t put = pwrite(f.fd, src + done, n - done, off_t(f.position) + off_t(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)) break;  // disk full
    if (put < 0) {
      if (done > 0) break;
      return FromErrno(errno, true);
    }
    if (put == 0) break;
    done += size_t(put);
  }
  f.position += uint32_t(done);
  return done;
}

DosResult<uint32_t> DosFiles::Seek(uint16_t handle, uint8_t whence, int32_t offset) {
  auto* slot = Slot(handle);
  if (!slot) return DosError::kInvalidHandle;
  OpenFile& f = **slot;
  if (whence > 2) return DosError::kInvalidFunction;
  if (f.kind != Kind::kFile) return uint32_t(0);
  int64_t base = 0;
  if (whence == 1) base = f.position;
  if (whence == 2) {
    struct stat st;
    if (fstat(f.fd, &st) != 0) return FromErrno(errno, false);
    base = st.st_size;
  }
  // The position is a 32-bit number: DOS lets it go "below" the start, where it wraps to a
  // position far beyond the end (reads there find nothing).
  f.position = uint32_t(base + offset);
  return f.position;
}

DosStatus DosFiles::Delete(std::string_view name) {
  auto path = Parse(name);
  if (!path) return path.error();
  if (path->name.empty()) return DosError::kFileNotFound;
  auto found = roots_.Find(*path);
  if (!found) return found.error();
  if (!*found) return DosError::kFileNotFound;
  const HostTree::Entry& e = (*found)->entry;
  // The game directory's own files of an installed game cannot go, nor read-only ones.
  if (e.directory || !(*found)->in_write_dir || !Writable(e.path)) {
    return DosError::kAccessDenied;
  }
  if (unlink(e.path.c_str()) != 0) return FromErrno(errno, true);
  return DosOk();
}

DosStatus DosFiles::Rename(std::string_view from, std::string_view to) {
  auto old_path = Parse(from);
  if (!old_path) return old_path.error();
  auto new_path = Parse(to);
  if (!new_path) return new_path.error();
  if (old_path->name.empty()) return DosError::kFileNotFound;
  if (new_path->name.empty()) return DosError::kPathNotFound;
  auto found = roots_.Find(*old_path);
  if (!found) return found.error();
  if (!*found) return DosError::kFileNotFound;
  if (!(*found)->in_write_dir) return DosError::kAccessDenied;
  const HostTree::Entry old_entry = (*found)->entry;
  auto target = roots_.ForWriting(*new_path, false);
  if (!target) return target.error();
  std::string host = target->dir + "/" + new_path->name;
  if (target->existing && target->existing->path != old_entry.path) {
    // Replacing a file is ours (see the header); a directory or a read-only file stays.
    if (target->existing->directory || old_entry.directory ||
        !Writable(target->existing->path)) {
      return DosError::kAccessDenied;
    }
    host = target->existing->path;
  }
  // A replace that outlasts a power cut: the file's bytes reach the disk before its new
  // name does, and the directory that holds the new name after it. Otherwise some file
  // systems come back with an empty file under the new name, or with the old one.
  if (!old_entry.directory && !Flush(old_entry.path, false)) return DosError::kWriteFault;
  if (rename(old_entry.path.c_str(), host.c_str()) != 0) return FromErrno(errno, true);
  Flush(DirectoryOf(host), true);
  return DosOk();
}

DosResult<uint16_t> DosFiles::GetAttributes(std::string_view name) {
  auto path = Parse(name);
  if (!path) return path.error();
  if (path->name.empty()) return DosError::kFileNotFound;
  auto found = roots_.Find(*path);
  if (!found) return found.error();
  if (!*found) return DosError::kFileNotFound;
  return uint16_t(AttributesOf((*found)->entry));
}

DosStatus DosFiles::SetAttributes(std::string_view name, uint16_t attributes) {
  if (attributes & (kAttrVolume | kAttrDirectory)) return DosError::kAccessDenied;
  auto path = Parse(name);
  if (!path) return path.error();
  if (path->name.empty()) return DosError::kFileNotFound;
  auto found = roots_.Find(*path);
  if (!found) return found.error();
  if (!*found) return DosError::kFileNotFound;
  const HostTree::Entry& e = (*found)->entry;
  if (e.directory || !(*found)->in_write_dir) return DosError::kAccessDenied;
  struct stat st;
  if (stat(e.path.c_str(), &st) != 0) return FromErrno(errno, false);
  // Only the read-only bit has a meaning on the host; hidden, system and archive are kept
  // by nothing.
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & kAttrReadOnly) ? (mode & ~mode_t(0222)) : (mode | 0200);
  if (chmod(e.path.c_str(), mode) != 0) return FromErrno(errno, true);
  return DosOk();
}

DosResult<FoundFile> DosFiles::FindFirst(std::string_view pattern, uint8_t attributes,
                                         SearchState* state) {
  auto path = ParseDosName(pattern, true);
  if (!path) return path.error();
  if (path->name.empty()) return DosError::kFileNotFound;
  auto listing = roots_.List(path->dirs);
  if (!listing) return listing.error();
  size_t id = 0;
  while (id < searched_.size() && searched_[id] != path->dirs) ++id;
  if (id == searched_.size()) searched_.push_back(path->dirs);
  state->pattern = ToFcb(path->name, true);
  state->attributes = attributes;
  state->directory = uint16_t(id);
  state->next = 0;
  return Scan(state);
}

DosResult<FoundFile> DosFiles::FindNext(SearchState* state) {
  if (state->directory >= searched_.size() || state->pattern.size() != 11) {
    return DosError::kNoMoreFiles;
  }
  return Scan(state);
}

DosResult<FoundFile> DosFiles::Scan(SearchState* state) {
  // A search for the volume label alone finds nothing: the machine's disk has none.
  if (state->attributes == kAttrVolume) return DosError::kNoMoreFiles;
  auto listing = roots_.List(searched_[state->directory]);
  if (!listing) return DosError::kNoMoreFiles;
  for (size_t i = state->next; i < listing->size(); ++i) {
    const HostTree::Entry& e = (*listing)[i];
    const FcbName fcb = HostFcb(e.host_name);
    if (!FcbMatches(state->pattern, fcb)) continue;
    // Normal files are always found; directories only when the search asks for them.
    if (e.directory && !(state->attributes & kAttrDirectory)) continue;
    struct stat st;
    if (stat(e.path.c_str(), &st) != 0) continue;
    FoundFile f;
    f.fcb = fcb;
    f.attributes = AttributesOf(e);
    f.size = e.directory ? 0 : uint32_t(std::min<uint64_t>(uint64_t(st.st_size), 0xFFFFFFFFu));
    PackTime(st.st_mtime, f);
    state->next = uint16_t(i + 1);
    return f;
  }
  state->next = uint16_t(listing->size());
  return DosError::kNoMoreFiles;
}

}  // namespace pc
