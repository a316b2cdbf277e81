// The player's settings file.
#include "host/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// Turns the settings file into optional values and back, and merges them into the start's options.
// LoadSettings reads the bytes and hands them to ParseSettings, which passes values through small
// checkers that return nothing for a bad one, so the field stays unset. SaveSettings goes the
// other way: FormatSettings makes the text, and a rename puts it in place. Unset differs from zero
// or false throughout: an unset field is neither written by FormatSettings nor applied by
// ApplySettings.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<int> Number(std::string_view v, int lo, int hi) {
  // The length limit keeps n at 999 or below, so the sum below cannot overflow. "050" passes as
  // 50, "0050" is refused.
  if (v.empty() || v.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

std::optional<bool> Flag(std::string_view v) {
  if (v == "1" || v == "on" || v == "yes" || v == "true") return true;
  if (v == "0" || v == "off" || v == "no" || v == "false") return false;
  return std::nullopt;
}

std::optional<std::string> Language(std::string_view v) {
  if (v.size() < 2 || v.size() > 7) return std::nullopt;
  for (char c : v) {
    if (c < 'a' || c > 'z') return std::nullopt;
  }
  return std::string(v);
}

// A null, empty or relative path counts as not set.
bool Absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string SettingsPath(const char* xdg_config_home, const char* home) {
  std::string base;
  if (Absolute(xdg_config_home)) {
    base = xdg_config_home;
  } else if (Absolute(home)) {
    base = std::string(home) + "/.config";
  } else {
    return {};
  }
  return base + "/orvane/settings.ini";
}

Settings ParseSettings(std::string_view text) {
  Settings s;
  // LoadSettings appends whole blocks and can overshoot after a short read; this cut makes the
  // limit exact.
  if (text.size() > kMostSettingsBytes) text = text.substr(0, kMostSettingsBytes);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // Without the npos case, end + 1 would wrap to 0 and the last line would be parsed forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Comment marks count only at the start of a line: "volume=50 ; low" has the value "50 ; low",
    // which Number refuses.
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (key == "volume") {
      // A refused value leaves the field alone, so the last valid line wins: "volume=40" followed
      // by "volume=999" keeps 40.
      if (auto n = Number(value, 0, 100)) s.volume = n;
    } else if (key == "music") {
      if (auto n = Number(value, 0, 100)) s.music = n;
    } else if (key == "clicks") {
      if (auto n = Number(value, 0, 100)) s.clicks = n;
    } else if (key == "scale") {
      if (auto n = Number(value, 1, 16)) s.scale = n;
    } else if (key == "mute") {
      if (auto f = Flag(value)) s.mute = f;
    } else if (key == "fullscreen") {
      if (auto f = Flag(value)) s.fullscreen = f;
    } else if (key == "lang") {
      if (auto l = Language(value)) s.language = l;
    } else if (key == "realm") {
      if (value == "classic") s.realm = pc::Realm::kClassic;
      if (value == "full") s.realm = pc::Realm::kFull;
    } else if (key == "slot") {
      if (value == "auto") {
        // The automatic slot is stored as 0, but a literal "0" in the file is refused, because
        // Number starts at 1 here.
        s.slot = 0;
      } else if (auto n = Number(value, 1, 9)) {
        s.slot = n;
      }
    }
  }
  return s;
}

// Keys and words must match those ParseSettings accepts. The text is built from the fields alone,
// so comments and unknown keys in an earlier file are not carried over.
std::string FormatSettings(const Settings& s) {
  std::string out = "# Orvane's settings, written by the game (the menu: Esc).\n";
  const auto line = [&](const char* key, const std::string& value) {
    out += std::string(key) + "=" + value + "\n";
  };
  if (s.volume) line("volume", std::to_string(*s.volume));
  if (s.music) line("music", std::to_string(*s.music));
  if (s.clicks) line("clicks", std::to_string(*s.clicks));
  if (s.mute) line("mute", *s.mute ? "1" : "0");
  if (s.fullscreen) line("fullscreen", *s.fullscreen ? "1" : "0");
  if (s.scale) line("scale", std::to_string(*s.scale));
  if (s.language) line("lang", *s.language);
  if (s.realm) line("realm", *s.realm == pc::Realm::kFull ? "full" : "classic");
  if (s.slot) line("slot", *s.slot == 0 ? "auto" : std::to_string(*s.slot));
  return out;
}

Settings LoadSettings(const std::string& path) {
  if (path.empty()) return {};
  // Never waits on a named pipe or a device put in the file's place.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  std::string text;
  // The check is on the open descriptor, not the path, so the file checked is the file read.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char buf[4096];
    while (text.size() < kMostSettingsBytes) {
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, size_t(n));
    }
  }
  close(fd);
  return ParseSettings(text);
}

std::string SaveSettings(const std::string& path, const Settings& settings) {
  if (path.empty()) return "no place for the settings";
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "no folder for the settings";
  const std::string dir = path.substr(0, slash);
  // Makes each parent in turn: "/home/a/.config" tries "/home", "/home/a", then the whole. Results
  // are ignored because existing folders fail too; a folder that is really missing shows up at
  // mkstemp.
  for (size_t i = 1; i <= dir.size(); ++i) {
    if (i == dir.size() || dir[i] == '/') mkdir(dir.substr(0, i).c_str(), 0777);
  }
  std::string scratch = path + ".XXXXXX";
  // mkstemp replaces the X's inside scratch itself, so the string then names the real file for
  // rename and unlink.
  const int fd = mkstemp(scratch.data());
  if (fd < 0) return "cannot write in " + dir + ": " + std::strerror(errno);
  const std::string text = FormatSettings(settings);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  // mkstemp creates the file readable by its owner alone; this gives it ordinary permissions.
  fchmod(fd, 0644);
  // The data is flushed before the rename, so that after a crash the final name does not stand for
  // a file whose contents never reached the disk.
  const bool whole = done == text.size() && fsync(fd) == 0;
  close(fd);
  if (!whole || rename(scratch.c_str(), path.c_str()) != 0) {
    // Copied before unlink, which may change errno.
    const std::string why = std::strerror(errno);
    unlink(scratch.c_str());
    return "cannot write " + path + ": " + why;
  }
  return {};
}

void ApplySettings(const Settings& s, HostOptions* o) {
  const auto take = [&](uint32_t bit) { return (o->given & bit) == 0; };
  if (s.volume && take(kGivenVolume)) o->volume = *s.volume;
  if (s.music && take(kGivenMusic)) o->music = *s.music;
  if (s.clicks && take(kGivenClicks)) o->clicks = *s.clicks;
  if (s.mute && take(kGivenMute)) o->machine.mute = *s.mute;
  if (s.fullscreen && take(kGivenFullscreen)) o->fullscreen = *s.fullscreen;
  if (s.scale && take(kGivenScale)) o->scale = *s.scale;
  if (s.language && take(kGivenLanguage)) {
    // The options express German as an empty language, so the code itself is not copied.
    if (*s.language == kGerman) {
      o->machine.language[0] = 0;
    } else if (s.language->size() < sizeof o->machine.language) {
      // The size test above is strict, which leaves room for the terminating zero copied by the +
      // 1. A longer code leaves the option unchanged.
      std::memcpy(o->machine.language, s.language->c_str(), s.language->size() + 1);
    }
  }
  if (s.realm && take(kGivenRealm)) o->machine.realm = *s.realm;
  if (s.slot && take(kGivenSlot)) o->slot = *s.slot;
}

}  // namespace host
