#pragma once
// Where DOS files live. Normally one directory, the game directory, holds everything. An
// installed game keeps the game directory read-only and gives DOS a second one, the write
// directory: every file the game creates, writes or deletes is there, and a read looks in
// the write directory first, then in the game directory. A directory that exists in the game
// directory is made in the write directory the first time something is written into it; a
// game file opened for writing is copied there first.
#include <optional>
#include <string>
#include <vector>

#include "pc/dos_errors.h"
#include "pc/dos_names.h"

namespace pc {

class DosRoots {
 public:
  DosRoots(const std::string& game_dir, const std::string& write_dir);

  struct Located {
    HostTree::Entry entry;
    bool in_write_dir = false;  // false: the game directory's own (read-only) file
  };
  // An existing file or directory: the write directory's, else the game directory's. None
  // when neither has it; error 3 when its directory exists in neither.
  DosResult<std::optional<Located>> Find(const DosPath& path) const;

  struct Target {
    std::string dir;                          // host directory in the write directory
    std::optional<HostTree::Entry> existing;  // the file already there
  };
  // Where the file `path` is written. With `copy_game_file`, a file that only the game
  // directory has is copied into the write directory first (an open for writing); without,
  // the new file simply hides the game's (a create).
  DosResult<Target> ForWriting(const DosPath& path, bool copy_game_file) const;

  // The entries DOS sees in a directory: the write directory's, then the game directory's
  // that it does not hide. Error 3 when the directory exists in neither.
  DosResult<std::vector<HostTree::Entry>> List(const std::vector<std::string>& dirs) const;

  bool separate() const { return separate_; }
  const HostTree& game() const { return game_; }
  const HostTree& writable() const { return separate_ ? write_ : game_; }

 private:
  HostTree game_;
  HostTree write_;
  bool separate_ = false;
};

}  // namespace pc
