#pragma once
// The host's command line. Host options come before anything else; the programs themselves
// take no arguments.
//
//   --headless                no window, no audio device, virtual time
//   --script FILE             input script (see script.h)
//   --shot-dir DIR            where the script's shots go (default: the current directory)
//   --wav FILE                record the machine's sound (headless)
//   --date YYYY-MM-DD         the machine's system date
//   --card full|fm|none|latch|latch-fm
//   --fm-driver 80|81|..|BF|none
//   --opl fast|exact          the FM chip's emulator (default fast)
//   --lang de|en              the edition's language (see pc/options.h)
//   --lang-default de|en|locale  the edition when neither --lang nor the settings name one;
//                             locale: EditionFromLocale (the launcher's)
//   --realm classic|full      which realm the map opens (default classic; see pc/options.h)
//   --realm-default classic|full  the realm when neither --realm nor the settings name one
//                             (the launcher's: full)
//   --slot 1..9|auto          the save slot "Sichern" and "Laden" use (save_slots.h)
//   --write-dir DIR           where the files the game writes go (default: the game directory)
//   --player-data             the write directory is the player's data directory (the launcher's)
//   --volume N                sound volume 0..100 (default 100)
//   --mute                    start with the sound off (M in the window turns it on)
//   --music N, --clicks N     the FM music's and the speaker's share, 0..100 (default 100)
//   --scale N                 window scale (default 3)
//   --fullscreen              start in fullscreen
//   --no-aspect               show 200 lines as 200, not as 240
//   --renderer software|gl    the window's renderer (default software)
//   --game-dir DIR            the game directory (default: given by the program)
//   --help, --version
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pc/options.h"

namespace host {

// The game's own language; any other has its data in lang/LANGUAGE of the game directory.
inline constexpr const char* kGerman = "de";
inline constexpr const char* kEnglish = "en";

// The options the command line gave, which the player's settings (settings.h) leave alone.
inline constexpr uint32_t kGivenVolume = 1u << 0;
inline constexpr uint32_t kGivenMute = 1u << 1;
inline constexpr uint32_t kGivenFullscreen = 1u << 2;
inline constexpr uint32_t kGivenScale = 1u << 3;
inline constexpr uint32_t kGivenLanguage = 1u << 4;
inline constexpr uint32_t kGivenRealm = 1u << 5;
inline constexpr uint32_t kGivenSlot = 1u << 6;
inline constexpr uint32_t kGivenMusic = 1u << 7;
inline constexpr uint32_t kGivenClicks = 1u << 8;

struct HostOptions {
  pc::MachineOptions machine;
  std::string script_path;
  std::string game_dir;  // empty: the program's default
  // F12 puts its pictures where the player keeps his (screenshot.h), not into the shot
  // folder: RunProgram says so when there is no --shot-dir.
  bool player_screenshots = false;
  int volume = 100;  // percent
  int music = 100;   // the FM chip's share of the mix, percent
  int clicks = 100;  // the speaker's share, percent
  int slot = 1;      // the save slot: 1..9, 0 the automatic one
  uint32_t given = 0;  // kGiven... of the options on the command line
  // Where a window keeps the player's settings (settings.h); empty: nowhere (headless, tests).
  std::string settings_path;
  int scale = 3;
  bool fullscreen = false;
  bool aspect = true;
  bool gl = false;  // the window draws through OpenGL rather than in software
  // Without --write-dir, the game writes into the player's data directory (PlayerDataDir).
  bool player_data = false;
  bool help = false;
  bool version = false;  // --version: the game's version, nothing started
};

// The environment as the host reads it (std::getenv in the game, a table in the tests).
using Environment = std::function<const char*(const char*)>;

// The player's data directory for the game, where the installed launcher keeps the saved
// games: $XDG_DATA_HOME/orvane when XDG_DATA_HOME is an absolute path (the XDG rule), else
// $HOME/.local/share/orvane; empty when there is neither.
std::string PlayerDataDir(const Environment& env);

// The edition the player's locale asks for, read as POSIX reads it for messages: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty. German ("de") for a German locale
// ("de", "de_DE.UTF-8", "de_AT", "de@euro"), English ("en") for any other ("C", "POSIX",
// "en_GB.UTF-8", "fr_FR"); with none of them set the game's own German.
std::string EditionFromLocale(const Environment& env);

struct ParseResult {
  std::optional<HostOptions> options;
  std::string error;  // when there are no options
};

// The command line; the environment is the process's, or `env` (for --lang-default locale).
ParseResult ParseOptions(int argc, const char* const* argv);
ParseResult ParseOptions(int argc, const char* const* argv, const Environment& env);
// The usage line and every option with its meaning, for --help and for a wrong command line.
std::string Usage(const std::string& program);

}  // namespace host
