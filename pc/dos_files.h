#pragma once
// DOS files by handle (INT 21h 3Ch..42h, 41h, 43h, 56h) and the directory search (4Eh,
// 4Fh), on the host file system below the DOS roots.
//
// Each program has its own handle table of 20 entries, as DOS gives every process: handles
// 0..4 are the standard devices (0 console input, 1 console output, 2 error output to the
// console, 3 auxiliary, 4 printer), a file gets the lowest free handle, so the first file of
// a program is handle 5 and the sixteenth open file finds no handle (error 4). A handle keeps
// its own position; the host file is read and written at that position.
//
// Our one extension of DOS: renaming onto an existing file (56h) replaces it in one step, as
// the host's rename does, instead of failing with "access denied". The save game writes a new
// file and renames it over the old one, so a save is either the old or the new one, never a
// torn mixture. The renamed file is flushed to the disk before the rename and its directory
// after it, so that the replace also outlasts a power cut; a flush the disk refuses fails
// the rename with a write fault, the old file kept.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos_errors.h"
#include "pc/dos_names.h"
#include "pc/dos_roots.h"

namespace pc {

// File attributes as DOS keeps them.
constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

// One file of the root that the programs open under another name: what they call `name` is
// the file `target` on the disk (both 8.3 names; `name` empty: none). The host sets it (it
// keeps several save games and shows the programs the chosen one under the one name they
// know); the directory search still lists the files as they are.
struct DosAlias {
  char name[13] = {};
  char target[13] = {};
};

// A file that a directory search found, as the disk transfer area reports it.
struct FoundFile {
  FcbName fcb;
  uint8_t attributes = 0;
  uint16_t time = 0;  // DOS packed time: hours << 11 | minutes << 5 | seconds / 2
  uint16_t date = 0;  // DOS packed date: (year - 1980) << 9 | month << 5 | day
  uint32_t size = 0;
};

// Where a search stands, kept in the reserved bytes of the disk transfer area.
struct SearchState {
  FcbName pattern;
  uint8_t attributes = 0;
  uint16_t directory = 0;  // which directory, in this program's table of searched ones
  uint16_t next = 0;       // the index of the entry to look at next
};

class DosFiles {
 public:
  static constexpr int kHandles = 20;
  // Console output (handles 1 and 2).
  using Console = std::function<void(const uint8_t* bytes, size_t n)>;

  // `alias`, where given, is read at every name (it may change while files are open).
  DosFiles(const DosRoots& roots, Console console, const DosAlias* alias = nullptr);
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  DosResult<uint16_t> Create(std::string_view name, uint16_t attributes);
  // Access mode 0 read, 1 write, 2 both (the low three bits of AL).
  DosResult<uint16_t> Open(std::string_view name, uint8_t access);
  DosStatus Close(uint16_t handle);
  DosResult<size_t> Read(uint16_t handle, uint8_t* dst, size_t n);
  // A write of 0 bytes sets the file's length to the handle's position.
  DosResult<size_t> Write(uint16_t handle, const uint8_t* src, size_t n);
  // whence 0 from the start, 1 from the position, 2 from the end; the new position.
  DosResult<uint32_t> Seek(uint16_t handle, uint8_t whence, int32_t offset);
  DosStatus Delete(std::string_view name);
  DosStatus Rename(std::string_view from, std::string_view to);
  DosResult<uint16_t> GetAttributes(std::string_view name);
  DosStatus SetAttributes(std::string_view name, uint16_t attributes);

  DosResult<FoundFile> FindFirst(std::string_view pattern, uint8_t attributes,
                                 SearchState* state);
  DosResult<FoundFile> FindNext(SearchState* state);

  void CloseAll();
  bool IsOpen(uint16_t handle) const;
  // An open handle of a disk file (not one of the devices).
  bool IsFile(uint16_t handle) const;

 private:
  enum class Kind : uint8_t { kFile, kConsoleIn, kConsoleOut, kNull };
  struct OpenFile {
    Kind kind = Kind::kFile;
    int fd = -1;
    uint8_t access = 2;
    uint32_t position = 0;
  };
  std::optional<OpenFile>* Slot(uint16_t handle);
  DosResult<uint16_t> FreeHandle() const;
  DosResult<uint16_t> Adopt(int fd, uint8_t access);
  DosResult<FoundFile> Scan(SearchState* state);
  // A program's name as DosPath, with the alias applied.
  DosResult<DosPath> Parse(std::string_view name) const;

  const DosRoots& roots_;
  Console console_;
  const DosAlias* alias_ = nullptr;
  std::array<std::optional<OpenFile>, kHandles> handles_{};
  std::vector<std::vector<std::string>> searched_;  // the DOS directories searched so far
};

}  // namespace pc
