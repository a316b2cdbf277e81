// DOS names: parsing a program's name into 8.3 components, and finding them on the host
// inside one root directory, whatever the capitals.
#include "pc/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace pc {

namespace {

// Turns the names programs give into components and 11-character compare forms, then looks those
// up in host directories. A path first goes through ParseDosName, which judges the spelling alone
// and does not touch the host. HostTree then walks the components with Directory, each step being
// a Find in the directory the step before returned. Find and List both judge host names through
// HostFcb, so a file whose name does not fit 8.3 stays invisible to either. A HostTree keeps just
// its root and the bound for links and reads the host anew on each lookup.
bool ValidChar(unsigned char c, bool wildcards) {
  if (c < 0x20) return false;
  if (wildcards && (c == '*' || c == '?')) return true;
  switch (c) {
    case ' ': case '"': case '*': case '+': case ',': case '.': case '/': case ':':
    case ';': case '<': case '=': case '>': case '?': case '[': case '\\': case ']':
    case '|':
      return false;
    default:
      return true;
  }
}

char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); }

// Fills `width` characters of an FCB field from `part`; '*' spreads to '?'.
bool FillField(std::string_view part, size_t width, bool wildcards, std::string& out) {
  size_t used = 0;
  for (size_t i = 0; i < part.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(part[i]);
    if (!ValidChar(c, wildcards)) return false;
    if (c == '*') {
      while (used < width) {
        out.push_back('?');
        ++used;
      }
      continue;  // DOS ignores what follows the star in its field
    }
    if (used < width) {
      out.push_back(Upper(c));
      ++used;
    }
  }
  while (used < width) {
    out.push_back(' ');
    ++used;
  }
  return true;
}

// A component as DOS keeps it: name cut to 8 characters, extension to 3.
std::string Cut(std::string_view component) {
  const size_t dot = component.find('.');
  // Without a dot, find gives npos and min turns it into 8, so "GAMEDATA1" becomes "GAMEDATA".
  // Capitals stay as given, since new host files and directories can take this spelling.
  std::string base(component.substr(0, std::min<size_t>(dot, 8)));
  if (dot == std::string_view::npos) return base;
  std::string_view ext = component.substr(dot + 1);
  if (ext.empty()) return base;
  return base + "." + std::string(ext.substr(0, 3));
}

// Asks lstat, so a link is judged as itself and *directory becomes false for it; List then asks
// about the target. When lstat fails, *directory is left as it was.
bool IsLink(const std::string& path, bool* directory) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  *directory = S_ISDIR(st.st_mode);
  return S_ISLNK(st.st_mode);
}

}  // namespace

FcbName ToFcb(std::string_view component, bool wildcards) {
  if (component.empty() || component == "." || component == "..") return {};
  const size_t dot = component.find('.');
  std::string_view base = component.substr(0, dot);
  std::string_view ext =
      dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
  // Refuses ".X" and "A.B.C"; "A." passes, with three spaces for its extension.
  if (base.empty() || ext.find('.') != std::string_view::npos) return {};
  std::string fcb;
  if (!FillField(base, 8, wildcards, fcb) || !FillField(ext, 3, wildcards, fcb)) return {};
  return fcb;
}

// Refuses what ToFcb would cut: "GAMEDATA1.TXT" has nine characters before the dot, and taking it
// for GAMEDATA.TXT would let two host files answer to one DOS name.
FcbName HostFcb(std::string_view host_name) {
  const size_t dot = host_name.find('.');
  const size_t base_len = std::min(dot, host_name.size());
  if (base_len == 0 || base_len > 8) return {};
  if (dot != std::string_view::npos) {
    const size_t ext_len = host_name.size() - dot - 1;
    if (ext_len == 0 || ext_len > 3) return {};
  }
  // The lengths alone let "A.B.C" through, as its extension counts three characters; ToFcb refuses
  // the second dot and any invalid character.
  return ToFcb(host_name, false);
}

bool FcbMatches(const FcbName& pattern, const FcbName& name) {
  // An empty form stands for an invalid name, so it matches nothing, not even another empty one.
  if (pattern.size() != 11 || name.size() != 11) return false;
  for (size_t i = 0; i < 11; ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

// Needs a full 11-character form: substr(8, 3) throws on fewer than 8 characters, so the empty
// answer of ToFcb or HostFcb must be sorted out before.
std::string FcbToDisplay(const FcbName& fcb) {
  auto trim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  std::string base = trim(fcb.substr(0, 8));
  std::string ext = trim(fcb.substr(8, 3));
  return ext.empty() ? base : base + "." + ext;
}

DosResult<DosPath> ParseDosName(std::string_view name, bool wildcards) {
  if (name.size() >= 2 && name[1] == ':') {
    // The machine has one drive.
    if (Upper(static_cast<unsigned char>(name[0])) != 'C') return DosError::kPathNotFound;
    name.remove_prefix(2);
  }
  // Tested after the drive is taken off, so "C:\X" is refused just like "\X".
  if (!name.empty() && (name.front() == '\\' || name.front() == '/')) {
    return DosError::kPathNotFound;
  }
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end so that the last part is stored too: "A\B" gives A and B, "A\"
  // gives A and an empty part, and an empty name gives one empty part.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '\\' || name[i] == '/') {
      parts.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  DosPath path;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const bool last = i + 1 == parts.size();
    if (part == ".") continue;
    if (part == "..") {
      // Works on the text alone: "A\..\B" becomes B without asking whether A exists. With no
      // directory left to drop, the name would climb above the root.
      if (path.dirs.empty()) return DosError::kPathNotFound;
      path.dirs.pop_back();
      continue;
    }
    if (last) {
      if (part.empty()) break;  // "DATEN00\": no file name
      if (ToFcb(part, wildcards).empty()) return DosError::kFileNotFound;
      path.name = Cut(part);
      break;
    }
    // Wildcards are refused here whatever the caller allows, and so is the empty part between two
    // separators in a row.
    if (ToFcb(part, false).empty()) return DosError::kPathNotFound;
    path.dirs.push_back(Cut(part));
  }
  return path;
}

HostTree::HostTree(const std::string& root) {
  // Each early return leaves root_ empty, which is what usable() tests; the constructor has no
  // other way to report failure.
  if (root.empty()) return;
  char buf[PATH_MAX];
  if (realpath(root.c_str(), buf) == nullptr) return;
  struct stat st;
  if (stat(buf, &st) != 0 || !S_ISDIR(st.st_mode)) return;
  root_ = buf;
  // A root of "/" keeps its slash, or root_ would become empty and count as unusable.
  if (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  bound_ = root_;
}

HostTree::HostTree(const HostTree& outer, const std::vector<std::string>& dirs) {
  auto dir = outer.Directory(dirs);
  if (!dir) return;
  root_ = *dir;
  // Links are held to the outer bound and not to root_, so one below this tree may lead to another
  // directory of the outer tree.
  bound_ = outer.bound_;
}

std::optional<std::string> HostTree::Inside(const std::string& path) const {
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf) == nullptr) return std::nullopt;
  const std::string real = buf;
  // The test below wants a slash right after the bound, which a path such as "/a" does not have
  // when the bound is "/" itself.
  if (bound_ == "/") return real;
  // The slash after the prefix matters: with the bound "/g/a", the sibling "/g/ab" has the same
  // beginning but lies outside.
  if (real == bound_ ||
      (real.size() > bound_.size() && real.compare(0, bound_.size(), bound_) == 0 &&
       real[bound_.size()] == '/')) {
    return real;
  }
  return std::nullopt;
}

DosResult<std::optional<HostTree::Entry>> HostTree::Find(const std::string& dir,
                                                         const std::string& name) const {
  const FcbName want = ToFcb(name, false);
  if (want.empty() || !usable()) return std::optional<Entry>();
  std::string host_name;
  struct stat st;
  // The entry's own lstat, when the exact spelling found it (else made below).
  bool have_st = false;
  // The direct lookup is only for a name that is valid 8.3 uncut. "GAMEDATA1" has the compare form
  // of GAMEDATA, so a host file spelled with all nine characters must not be found through it.
  if (HostFcb(name) == want && lstat((dir + "/" + name).c_str(), &st) == 0) {
    host_name = name;
    have_st = true;
  } else {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return std::optional<Entry>();
    while (dirent* e = readdir(d)) {
      const std::string candidate = e->d_name;
      if (HostFcb(candidate) != want) continue;
      // readdir promises no order, so the first spelling in byte order is taken, which makes the
      // choice repeatable.
      if (host_name.empty() || candidate < host_name) host_name = candidate;
    }
    closedir(d);
    if (host_name.empty()) return std::optional<Entry>();
  }
  Entry entry;
  entry.host_name = host_name;
  entry.path = dir + "/" + host_name;
  if (!have_st) have_st = lstat(entry.path.c_str(), &st) == 0;
  if (have_st && S_ISLNK(st.st_mode)) {
    // A link is followed only while it stays inside the root; a dangling one leads nowhere
    // that could be checked.
    std::optional<std::string> real = Inside(entry.path);
    if (!real) return DosError::kPathNotFound;
    entry.path = *real;
    // From here st describes the target, so directory and special below tell about it and not
    // about the link.
    have_st = stat(real->c_str(), &st) == 0;
  }
  if (have_st) {
    entry.directory = S_ISDIR(st.st_mode);
    entry.special = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
  }
  return std::optional<Entry>(entry);
}

DosResult<std::string> HostTree::Directory(const std::vector<std::string>& dirs) const {
  if (!usable()) return DosError::kPathNotFound;
  std::string current = root_;
  // With no components the answer is the root itself; otherwise each found path, links resolved,
  // is where the next component is looked up.
  for (const std::string& d : dirs) {
    auto found = Find(current, d);
    if (!found) return found.error();
    if (!*found || !(*found)->directory) return DosError::kPathNotFound;
    current = (*found)->path;
  }
  return current;
}

std::vector<HostTree::Entry> HostTree::List(const std::string& dir) const {
  std::vector<Entry> entries;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return entries;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    // This also drops "." and "..", which have nothing before their first dot.
    if (!HostFcb(e->d_name).empty()) names.push_back(e->d_name);
  }
  closedir(d);
  // In the order of the names DOS sees; of names that differ only in capitals, the first in
  // the host's byte order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const FcbName fa = HostFcb(a), fb = HostFcb(b);
    return fa != fb ? fa < fb : a < b;
  });
  FcbName previous;
  for (const std::string& n : names) {
    const FcbName fcb = HostFcb(n);
    if (fcb == previous) continue;
    // Noted before the link test, so a link that is left out still hides later spellings of its
    // name.
    previous = fcb;
    Entry entry;
    entry.host_name = n;
    entry.path = dir + "/" + n;
    if (IsLink(entry.path, &entry.directory)) {
      std::optional<std::string> real = Inside(entry.path);
      if (!real) continue;  // a link out of the root is not there for DOS
      struct stat st;
      entry.path = *real;
      entry.directory = stat(real->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back(entry);
  }
  return entries;
}

DosResult<std::string> HostTree::MakeDirectories(const std::vector<std::string>& dirs) const {
  if (!usable()) return DosError::kPathNotFound;
  std::string current = root_;
  for (const std::string& d : dirs) {
    auto found = Find(current, d);
    if (!found) return found.error();
    if (*found) {
      if (!(*found)->directory) return DosError::kPathNotFound;
      current = (*found)->path;
      continue;
    }
    const std::string made = current + "/" + d;
    // EEXIST is no failure: something else may have made the directory since Find looked.
    if (mkdir(made.c_str(), 0777) != 0 && errno != EEXIST) {
      return errno == EROFS ? DosError::kWriteProtect : DosError::kPathNotFound;
    }
    current = made;
  }
  return current;
}

}  // namespace pc
