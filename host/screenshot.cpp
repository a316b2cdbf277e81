// The window's screenshots: their folder, their names, and writing one without overwriting.
#include "host/screenshot.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace host {

namespace {

// stat follows symbolic links, so a link to a folder counts as one; the empty string that stands
// for "none" elsewhere here is refused without a system call.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The size check keeps the root: "/" and "//" both give "/", while "/a//" gives "/a".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// XDG_PICTURES_DIR from user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/Bilder" or
// XDG_PICTURES_DIR="/absolute/path", the value in double quotes with backslash escapes.
std::string FromUserDirs(const ShotEnvironment& env) {
  // A relative XDG_CONFIG_HOME is passed over like an empty one, and ~/.config is taken.
  const std::string config = !env.xdg_config_home.empty() && env.xdg_config_home[0] == '/'
                                 ? env.xdg_config_home
                                 : env.home + "/.config";
  // A file that cannot be opened makes the first getline fail, so the result is empty and
  // PicturesDir goes on to ~/Pictures.
  std::ifstream in(config + "/user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value;
    bool closed = false;
    for (size_t i = start + key.size(); i < line.size(); ++i) {
      // The character after a backslash is taken as it is, so an escaped quote does not end the
      // value.
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    // A line without its closing quote is skipped, and a later line may still give the folder.
    if (!closed) continue;
    // substr(5) drops "$HOME" and keeps the rest: "$HOME/Bilder" becomes home + "/Bilder", a bare
    // "$HOME" the home itself. "$HOMEX" matches neither test.
    if (value == "$HOME" || value.starts_with("$HOME/")) return env.home + value.substr(5);
    if (value.starts_with("/")) return value;
  }
  return {};
}

}  // namespace

// getenv gives null for an unset variable, which a std::string must not be assigned from; such a
// field stays empty, the same as a variable set to nothing.
ShotEnvironment ShotEnvironment::FromProcess() {
  ShotEnvironment env;
  if (const char* v = std::getenv("XDG_PICTURES_DIR")) env.xdg_pictures_dir = v;
  if (const char* v = std::getenv("XDG_CONFIG_HOME")) env.xdg_config_home = v;
  if (const char* v = std::getenv("HOME")) env.home = v;
  return env;
}

std::string PicturesDir(const ShotEnvironment& env) {
  const std::string home = WithoutTrailingSlashes(env.home);
  std::vector<std::string> candidates;
  // Only absolute paths: a relative one would depend on where the game was started.
  if (env.xdg_pictures_dir.starts_with("/")) candidates.push_back(env.xdg_pictures_dir);
  if (home.starts_with("/")) {
    const std::string listed = FromUserDirs(env);
    if (!listed.empty()) candidates.push_back(listed);
    candidates.push_back(home + "/Pictures");
  }
  for (const std::string& c : candidates) {
    const std::string dir = WithoutTrailingSlashes(c);
    // Both sides have lost their trailing slashes, so "$HOME/" is also recognised as the home
    // directory.
    if (dir == home) continue;
    if (IsDirectory(dir)) return dir;
  }
  return {};
}

std::vector<std::string> ScreenshotDirs(const ShotEnvironment& env, const std::string& data_dir,
                                        const std::string& current_dir) {
  std::vector<std::string> dirs;
  for (const std::string& d : {PicturesDir(env), data_dir, current_dir}) {
    const std::string dir = WithoutTrailingSlashes(d);
    if (!IsDirectory(dir)) continue;
    bool seen = false;
    // Compared as text after trimming: "/a" and "/a/" are one folder, but two different paths to
    // the same folder both stay.
    for (const std::string& s : dirs) seen = seen || s == dir;
    if (!seen) dirs.push_back(dir);
  }
  return dirs;
}

int ScreenshotNumber(const std::string& name) {
  constexpr const char* kPrefix = "orvane-";
  constexpr const char* kSuffix = ".png";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return 0;
  // The prefix ends in '-' and the suffix begins with '.', so they cannot overlap, the name has at
  // least 11 characters and the length cannot wrap. For "orvane-0042.png" it is 15 - 7 - 4 = 4.
  const std::string digits = name.substr(7, name.size() - 7 - 4);
  // Four digits at least, and no more than a number holds.
  if (digits.size() < 4 || digits.size() > 9) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string ScreenshotName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "orvane-%04d.png", number);
  return name;
}

std::string SaveScreenshot(const std::vector<std::string>& dirs, const RgbImage& image,
                           std::string* error) {
  error->clear();
  if (dirs.empty()) *error = "no folder to save the screenshot in";
  for (const std::string& dir : dirs) {
    // Stays 0 when the folder cannot be listed; numbering then starts at 1 and relies on the
    // exclusive create below to step over taken names.
    int highest = 0;
    if (DIR* d = opendir(dir.c_str())) {
      while (const dirent* e = readdir(d)) highest = std::max(highest, ScreenshotNumber(e->d_name));
      closedir(d);
    }
    // Another screenshot taken at the same moment (a second window) may claim the name
    // first: the next number is tried.
    *error = "no free name for a screenshot in " + dir;
    // With 42 as the highest, 43 to 142 are tried. The upper limit is the largest number of nine
    // digits, the most that ScreenshotNumber reads back.
    for (int n = highest + 1; n <= highest + 100 && n <= 999'999'999; ++n) {
      const std::string path = dir + "/" + ScreenshotName(n);
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (fd < 0) {
        // Only a taken name leads to the next number; any other failure gives up this folder and
        // goes to the next one, whose own error then replaces this message.
        if (errno == EEXIST) continue;
        *error = "cannot write " + path + ": " + std::strerror(errno);
        break;
      }
      std::FILE* f = fdopen(fd, "wb");
      if (!f) {
        close(fd);
        unlink(path.c_str());
        *error = "cannot write " + path;
        break;
      }
      *error = WritePng(f, path, image);
      if (error->empty()) return path;
      // Removes the incomplete file, so that it neither passes for a screenshot nor uses up a
      // number.
      unlink(path.c_str());
      break;
    }
  }
  return {};
}

}  // namespace host
