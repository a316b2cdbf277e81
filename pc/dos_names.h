#pragma once
// DOS names on the host file system.
//
// A program names a file as DOS knows it: backslashes (or slashes), any capitals, an optional
// drive "C:", components of at most eight characters and a three-character extension (DOS
// cuts longer ones silently). The machine's only drive C: is a directory of the host, the
// root; the current directory is that root. A host file is visible to DOS when its name is a
// valid 8.3 name; the comparison ignores capitals, as DOS compares upper-cased names.
//
// Nothing may leave the root: ".." above it, an absolute name, another drive, or a symbolic
// link whose target lies outside all end in "path not found" (3), the answer DOS gives for
// a directory that is not there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos_errors.h"

namespace pc {

// One name component in the form DOS compares: 8 characters of name and 3 of extension,
// upper case, padded with spaces ("DATEN128KAV"); '?' matches any character there.
using FcbName = std::string;

struct DosPath {
  std::vector<std::string> dirs;  // the directory components, as the program spelled them
  std::string name;               // the last component, cut to 8.3, as spelled; may be empty
};

// Splits a program's name into components, resolving "." and "..". Wildcards are allowed in
// the last component only when `wildcards`. Errors: 3 for a name that leaves the root or has
// an invalid directory component, 2 for an invalid last component.
DosResult<DosPath> ParseDosName(std::string_view name, bool wildcards);

// The compare form of a component as a program gives it (cut to 8.3, '*' spread to '?').
// Empty when the component is not a valid DOS name.
FcbName ToFcb(std::string_view component, bool wildcards);
// The compare form of a host name when it is a valid 8.3 name as it stands, else empty.
FcbName HostFcb(std::string_view host_name);
bool FcbMatches(const FcbName& pattern, const FcbName& name);
// "NAME.EXT" as DOS reports a found file.
std::string FcbToDisplay(const FcbName& fcb);

// One host directory tree that DOS names resolve in.
class HostTree {
 public:
  explicit HostTree(const std::string& root);
  // The tree of the directory `dirs` of `outer`, found as `outer` finds DOS names: a link on
  // the way is followed only while it stays inside outer's root, and so are the links below
  // it. Unusable when `outer` has no such directory.
  HostTree(const HostTree& outer, const std::vector<std::string>& dirs);
  bool usable() const { return !root_.empty(); }
  const std::string& root() const { return root_; }

  struct Entry {
    std::string host_name;  // the spelling on the host
    std::string path;       // the full host path, symbolic links resolved, inside the root
    bool directory = false;
    bool special = false;  // a named pipe, a device or a socket, as its status said when found
  };
  // The host directory of DOS directory components: error 3 when one is missing, is not a
  // directory or lies outside the root.
  DosResult<std::string> Directory(const std::vector<std::string>& dirs) const;
  // The entry of DOS component `name` in host directory `dir` (a path from Directory()):
  // none when there is no such entry; error 3 when it is a link that leads out of the root
  // (or nowhere). The host spelling equal to `name` wins over other capitals.
  DosResult<std::optional<Entry>> Find(const std::string& dir, const std::string& name) const;
  // The entries of a host directory that DOS can see, in the order of their DOS names.
  std::vector<Entry> List(const std::string& dir) const;
  // Makes the DOS directories below the root that are missing (spelled as in `dirs`);
  // returns the host directory.
  DosResult<std::string> MakeDirectories(const std::vector<std::string>& dirs) const;

 private:
  // The real path of `path` when it lies inside the bound.
  std::optional<std::string> Inside(const std::string& path) const;
  std::string root_;   // real path, no trailing slash
  std::string bound_;  // what links may lead into: the root, or the outer tree's root
};

}  // namespace pc
