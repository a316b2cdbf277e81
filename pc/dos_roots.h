#pragma once
// Where DOS files live. Normally one directory, the game directory, holds everything. An
// installed game keeps the game directory read-only and gives DOS a second one, the write
// directory: every file the game creates, writes or deletes is there, and a read looks in
// the write directory first, then in the game directory. A directory that exists in the game
// directory is made in the write directory the first time something is written into it; a
// game file opened for writing is copied there first.
//
// An edition in another language lays its own data over the game directory's: with a
// language (`--lang en`), a read looks in the write directory, then in the game directory's
// lang/en, then in the game directory. The programs open the same names in every edition.
// The edition's folder is a name inside the game directory like any other: a link there (or
// below it) that leads out of the game directory is not followed.
#include <optional>
#include <string>
#include <vector>

#include "pc/dos_errors.h"
#include "pc/dos_names.h"

namespace pc {

// The host folder of the edition in `language` (lang/LANGUAGE of the game directory, found
// as DOS finds names there); empty when the game has none.
std::string EditionFolder(const std::string& game_dir, const std::string& language);

class DosRoots {
 public:
  // `language` empty: the game's own (German) data alone; otherwise the folder lang/LANGUAGE
  // of the game directory lies over it.
  DosRoots(const std::string& game_dir, const std::string& write_dir,
           const std::string& language = {});

  struct Located {
    HostTree::Entry entry;
    bool in_write_dir = false;  // false: the game directory's own (read-only) file
  };
  // An existing file or directory: the write directory's, else the language's, else the
  // game directory's. None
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

  // The entries DOS sees in a directory: the write directory's, then the language's and the
  // game directory's that the ones before do not hide. Error 3 when the directory exists in
  // neither.
  DosResult<std::vector<HostTree::Entry>> List(const std::vector<std::string>& dirs) const;

  bool separate() const { return separate_; }
  const HostTree& game() const { return game_; }
  const HostTree& writable() const { return separate_ ? write_ : game_; }

 private:
  // The trees a read looks in, first to last.
  std::vector<const HostTree*> ReadOrder() const;

  HostTree game_;
  HostTree write_;
  HostTree language_;
  bool separate_ = false;
};

}  // namespace pc
