#pragma once
// The player's settings, kept between starts in $XDG_CONFIG_HOME/orvane/settings.ini (else
// ~/.config/orvane/settings.ini): the volume and the balance of music and clicks, mute,
// fullscreen, the window's size, the edition, the realm and the save slot. A window start
// takes them where its command line does not say otherwise; the menu and the window's keys
// change them, and each change is written at once.
//
// The file is plain "key=value" lines ('#' or ';' start a comment, a [section] line is
// ignored). Every value is checked against its own small set (numbers in their range, on
// and off, the two realms, the slots, a language code of a few small letters); a key that is
// not known and a value that is wrong are ignored, so a damaged or hostile file gives the
// defaults and nothing else: no value is a path or a command. More than 16 KiB are not read.
// The file is written whole or not at all: a temporary file in the same folder, renamed
// over it.
#include <optional>
#include <string>
#include <string_view>

#include "host/options.h"

namespace host {

struct Settings {
  std::optional<int> volume;  // 0..100
  std::optional<int> music;   // 0..100: the FM chip's share
  std::optional<int> clicks;  // 0..100: the speaker's share
  std::optional<bool> mute;
  std::optional<bool> fullscreen;
  std::optional<int> scale;   // 1..16
  std::optional<std::string> language;  // "de", "en"
  std::optional<pc::Realm> realm;
  std::optional<int> slot;    // 1..9, 0 the automatic one
  bool operator==(const Settings&) const = default;
};

inline constexpr size_t kMostSettingsBytes = 16 * 1024;

// The settings file's path from $XDG_CONFIG_HOME (when absolute) or $HOME; empty when
// neither says where.
std::string SettingsPath(const char* xdg_config_home, const char* home);

Settings ParseSettings(std::string_view text);
std::string FormatSettings(const Settings& settings);

// The file's settings; none when it is missing or no regular file.
Settings LoadSettings(const std::string& path);
// Empty, or what went wrong.
std::string SaveSettings(const std::string& path, const Settings& settings);

// Takes the settings into the options wherever the command line gave none (HostOptions'
// `given`).
void ApplySettings(const Settings& settings, HostOptions* options);

}  // namespace host
