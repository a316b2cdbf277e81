// The game directory and the write directory of an installed game.
#include "pc/dos_roots.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

namespace {

// The write directory is the game's own; it is made when it is not there yet.
void MakeWriteDirectory(const std::string& path) {
  // Makes each prefix in turn, parents first: "/a/b" makes "/a", then "/a/b". Starting at 1 skips
  // a leading slash, and an empty path makes nothing. Results are not looked at, since mkdir fails
  // for each prefix that already exists.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
  }
}

DosError HostWriteError(int err) {
  switch (err) {
    case EROFS: return DosError::kWriteProtect;
    case ENOENT:
    case ENOTDIR: return DosError::kPathNotFound;
    case EIO: return DosError::kWriteFault;
    default: return DosError::kAccessDenied;
  }
}

DosStatus CopyFile(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return DosError::kAccessDenied;
  struct stat st;
  fstat(in, &st);
  // With O_NOFOLLOW a link standing at `to` makes the open fail, so the copy is not written
  // through it to some other place.
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                       st.st_mode & 0777);
  if (out < 0) {
    // Kept before close, which may change errno.
    const int err = errno;
    close(in);
    return HostWriteError(err);
  }
  char buf[16384];
  DosError error = DosError::kNone;
  for (;;) {
    const ssize_t n = read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0 || write(out, buf, size_t(n)) != n) {
      error = n < 0 ? DosError::kReadFault : HostWriteError(errno);
      break;
    }
  }
  close(in);
  close(out);
  if (error != DosError::kNone) {
    // A partial copy left in the write directory would hide the game's whole file from later
    // reads.
    unlink(to.c_str());
    return error;
  }
  return DosOk();
}

// The edition's folder as a tree of the game directory's: none for the German game.
HostTree EditionTree(const HostTree& game, const std::string& language) {
  // An empty root gives an unusable tree, which ReadOrder leaves out.
  if (language.empty()) return HostTree(std::string());
  return HostTree(game, {"lang", language});
}

}  // namespace

std::string EditionFolder(const std::string& game_dir, const std::string& language) {
  return EditionTree(HostTree(game_dir), language).root();
}

// The comma expression makes the write directory before write_ resolves it, as HostTree accepts
// only a directory that exists. language_ is built from game_, so game_ must stay declared before
// it in the class.
DosRoots::DosRoots(const std::string& game_dir, const std::string& write_dir,
                   const std::string& language)
    : game_(game_dir), write_((MakeWriteDirectory(write_dir), write_dir)),
      language_(EditionTree(game_, language)), separate_(!write_dir.empty()) {}

// The pointers lead to this object's own members and hold only while it lives. An unusable write
// tree may be among them; its Directory call then fails and the callers pass on to the next tree.
std::vector<const HostTree*> DosRoots::ReadOrder() const {
  std::vector<const HostTree*> order;
  if (separate_) order.push_back(&write_);
  if (language_.usable()) order.push_back(&language_);
  order.push_back(&game_);
  return order;
}

DosResult<std::optional<DosRoots::Located>> DosRoots::Find(const DosPath& path) const {
  bool some_directory = false;
  for (const HostTree* tree : ReadOrder()) {
    auto dir = tree->Directory(path.dirs);
    if (!dir) continue;
    some_directory = true;
    if (path.name.empty()) {
      // The name was a directory alone, so the first tree that has it answers. Without a separate
      // write directory, writable() is the game tree, and in_write_dir is then true for the game's
      // own files.
      return std::optional<Located>(Located{{"", *dir, true}, tree == &writable()});
    }
    auto found = tree->Find(*dir, path.name);
    // An error, such as a link that leads out, ends the search; later trees are not asked.
    if (!found) return found.error();
    if (*found) return std::optional<Located>(Located{**found, tree == &writable()});
  }
  if (!some_directory) return DosError::kPathNotFound;
  return std::optional<Located>();
}

DosResult<DosRoots::Target> DosRoots::ForWriting(const DosPath& path, bool copy_game_file) const {
  const HostTree& tree = writable();
  auto dir = tree.Directory(path.dirs);
  if (!dir && separate_) {
    // The directory may be one of the game's that the write directory does not have yet:
    // it is made there, spelled as the game spells it.
    std::vector<std::string> spelled;
    std::string game_dir = game_.root();
    for (const std::string& d : path.dirs) {
      auto found = game_.Find(game_dir, d);
      // Reports the write tree's error, whatever stopped the walk through the game directory.
      if (!found || !*found || !(*found)->directory) return dir.error();
      spelled.push_back((*found)->host_name);
      game_dir = (*found)->path;
    }
    dir = tree.MakeDirectories(spelled);
  }
  if (!dir) return dir.error();
  auto found = tree.Find(*dir, path.name);
  if (!found) return found.error();
  Target target{*dir, *found};
  // No copy is needed when the file is already there, when one directory serves for everything, or
  // when the caller creates the file anew.
  if (target.existing || !separate_ || !copy_game_file) return target;

  // The file the game would read under that name: the language's, else the game's own.
  std::optional<HostTree::Entry> game_file;
  for (const HostTree* tree : ReadOrder()) {
    if (tree == &write_) continue;
    auto game_dir = tree->Directory(path.dirs);
    if (!game_dir) continue;
    auto found = tree->Find(*game_dir, path.name);
    if (!found) return found.error();
    if (*found) {
      game_file = **found;
      break;
    }
  }
  if (!game_file || game_file->directory) return target;
  // Named as the program spelled it, already cut to 8.3, so that a later Find with this spelling
  // hits it directly.
  const std::string copy = *dir + "/" + path.name;
  DosStatus copied = CopyFile(game_file->path, copy);
  if (!copied) return copied.error();
  target.existing = HostTree::Entry{path.name, copy, false};
  return target;
}

DosResult<std::vector<HostTree::Entry>> DosRoots::List(const std::vector<std::string>& dirs) const {
  std::vector<HostTree::Entry> entries;
  std::vector<FcbName> seen;
  bool some_directory = false;
  for (const HostTree* tree : ReadOrder()) {
    auto dir = tree->Directory(dirs);
    if (!dir) continue;
    some_directory = true;
    for (HostTree::Entry& e : tree->List(*dir)) {
      const FcbName fcb = HostFcb(e.host_name);
      bool hidden = false;
      // Compares DOS forms, so "a.txt" in the write directory hides "A.TXT" of the game.
      for (const FcbName& s : seen) hidden = hidden || s == fcb;
      if (hidden) continue;
      seen.push_back(fcb);
      entries.push_back(std::move(e));
    }
  }
  if (!some_directory) return DosError::kPathNotFound;
  return entries;
}

}  // namespace pc
