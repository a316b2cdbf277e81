// The host's command line.
#include "host/options.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "pc/clock.h"

namespace host {

namespace {

bool ParseInt(std::string_view s, int base, long min, long max, long* out) {
  if (s.empty()) return false;
  std::string text(s);
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, base);
  if (*end != '\0' || v < min || v > max) return false;
  *out = v;
  return true;
}

bool ParseDate(std::string_view s, pc::MachineOptions& o) {
  long y = 0, m = 0, d = 0;
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  if (!ParseInt(s.substr(0, 4), 10, 1980, 2099, &y) || !ParseInt(s.substr(5, 2), 10, 1, 12, &m) ||
      !ParseInt(s.substr(8, 2), 10, 1, 31, &d)) {
    return false;
  }
  // The day must exist in that month.
  const pc::Date back =
      pc::Clock::CivilFromDays(pc::Clock::DaysFromCivil(int(y), unsigned(m), unsigned(d)));
  if (back.month != m || back.day != d) return false;
  o.date_year = uint16_t(y);
  o.date_month = uint8_t(m);
  o.date_day = uint8_t(d);
  return true;
}

bool CopyPath(const std::string& value, char* dst, size_t size) {
  if (value.empty() || value.size() >= size) return false;
  std::memcpy(dst, value.c_str(), value.size() + 1);
  return true;
}

// A language is a short code of small letters (it names a folder of the game directory).
// German is the game as it came: no folder lies over its data.
bool ParseLanguage(const std::string& value, pc::MachineOptions& o) {
  if (value.size() < 2 || value.size() >= sizeof o.language) return false;
  for (char c : value) {
    if (c < 'a' || c > 'z') return false;
  }
  if (value == kGerman) {
    o.language[0] = 0;
    return true;
  }
  return CopyPath(value, o.language, sizeof o.language);
}

}  // namespace

std::string PlayerDataDir(const Environment& env) {
  const char* data_home = env("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/orvane";
  const char* home = env("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::string(home) + "/.local/share/orvane";
}

std::string Usage(const std::string& program) {
  return "usage: " + program +
         " [HOST OPTIONS]\n"
         "Host options come before anything else; the game's programs take no arguments.\n"
         "  --headless              no window and no sound device; a virtual clock\n"
         "  --script FILE           feed input from a script\n"
         "  --shot-dir DIR          where the script's shots and the F12 screenshots go\n"
         "  --wav FILE              record what the machine plays (headless)\n"
         "  --date YYYY-MM-DD       the machine's system date\n"
         "  --card full|fm|none|latch|latch-fm\n"
         "                          which sound card answers at 220h\n"
         "  --fm-driver 80..BF|none where the resident FM music driver hooks in, or none\n"
         "  --opl fast|exact        the FM chip's emulator: fast (default) or cycle-exact\n"
         "  --volume N              sound volume 0..100 (default 100); keys + and - in the window\n"
         "  --mute                  start with the sound off; M in the window switches it\n"
         "  --music N               the music's share of the sound, 0..100 (default 100)\n"
         "  --clicks N              the speaker's share: its tones and clicks, 0..100\n"
         "  --scale N               window scale 1..16 (default 3)\n"
         "  --fullscreen            start in fullscreen (Alt+Enter or F11 switches)\n"
         "  --no-aspect             show 200 lines as 200, not as 240\n"
         "  --renderer software|gl  how the window draws: software (default, no GL stack)\n"
         "                          or the GPU through OpenGL\n"
         "  --game-dir DIR          the game directory (default: where the program lies)\n"
         "  --lang de|en            the edition's language (default de, the German game)\n"
         "  --realm classic|full    the realm: classic (default) opens three places of the\n"
         "                          map, full all seven, with the game's ending\n"
         "  --realm-default classic|full\n"
         "                          the realm when neither --realm nor the settings name one\n"
         "  --slot 1..9|auto        the save slot that Save and Load on the map use (default\n"
         "                          the one chosen last; slot 1 is Score.dat); auto loads the\n"
         "                          game as it was at the last journey\n"
         "  --write-dir DIR         where the files the game writes go (default: the game\n"
         "                          directory); reads look there first, then in the game's\n"
         "  --player-data           without --write-dir: write into $XDG_DATA_HOME/orvane,\n"
         "                          else ~/.local/share/orvane (the launcher's choice)\n"
         "  --help                  this text\n"
         "  --version               the game's version\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
  HostOptions o;
  ParseResult result;
  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.machine.headless = true;
    } else if (arg == "--mute") {
      o.machine.mute = true;
      o.given |= kGivenMute;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
      o.given |= kGivenFullscreen;
    } else if (arg == "--no-aspect") {
      o.aspect = false;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--player-data") {
      o.player_data = true;
    } else if (arg == "--script") {
      if (!value(&v) || v.empty()) return fail("--script needs a file");
      o.script_path = v;
    } else if (arg == "--shot-dir") {
      if (!value(&v) || !CopyPath(v, o.machine.shot_dir, sizeof o.machine.shot_dir)) {
        return fail("--shot-dir needs a directory");
      }
    } else if (arg == "--wav") {
      if (!value(&v) || !CopyPath(v, o.machine.wav_path, sizeof o.machine.wav_path)) {
        return fail("--wav needs a file");
      }
    } else if (arg == "--game-dir") {
      if (!value(&v) || v.empty() || v.size() >= sizeof o.machine.game_dir) {
        return fail("--game-dir needs a directory");
      }
      o.game_dir = v;
    } else if (arg == "--write-dir") {
      if (!value(&v) || !CopyPath(v, o.machine.write_dir, sizeof o.machine.write_dir)) {
        return fail("--write-dir needs a directory");
      }
    } else if (arg == "--lang") {
      if (!value(&v) || !ParseLanguage(v, o.machine)) {
        return fail("--lang needs a language such as de or en");
      }
      o.given |= kGivenLanguage;
    } else if (arg == "--realm" || arg == "--realm-default") {
      const std::string option(arg);
      if (!value(&v)) return fail(option + " needs classic or full");
      pc::Realm realm = pc::Realm::kClassic;
      if (v == "classic") {
        realm = pc::Realm::kClassic;
      } else if (v == "full") {
        realm = pc::Realm::kFull;
      } else {
        return fail(option + " needs classic or full, not '" + v + "'");
      }
      // A default yields to a realm the player named, before it or after it.
      if (arg == "--realm") {
        o.machine.realm = realm;
        o.given |= kGivenRealm;
      } else if ((o.given & kGivenRealm) == 0) {
        o.machine.realm = realm;
      }
    } else if (arg == "--slot") {
      if (!value(&v) || !(v == "auto" || (v.size() == 1 && v[0] >= '1' && v[0] <= '9'))) {
        return fail("--slot needs a slot 1..9 or auto");
      }
      o.slot = v == "auto" ? 0 : v[0] - '0';
      o.given |= kGivenSlot;
    } else if (arg == "--volume") {
      long n = 0;
      if (!value(&v) || !ParseInt(v, 10, 0, 100, &n)) return fail("--volume needs a number 0..100");
      o.volume = int(n);
      o.given |= kGivenVolume;
    } else if (arg == "--music" || arg == "--clicks") {
      long n = 0;
      if (!value(&v) || !ParseInt(v, 10, 0, 100, &n)) {
        return fail(std::string(arg) + " needs a number 0..100");
      }
      (arg == "--music" ? o.music : o.clicks) = int(n);
      o.given |= arg == "--music" ? kGivenMusic : kGivenClicks;
    } else if (arg == "--date") {
      if (!value(&v) || !ParseDate(v, o.machine)) {
        return fail("--date needs a date from 1980-01-01 to 2099-12-31 as YYYY-MM-DD");
      }
    } else if (arg == "--card") {
      if (!value(&v)) return fail("--card needs full, fm, none, latch or latch-fm");
      if (v == "full") {
        o.machine.card = pc::CardModel::kFull;
      } else if (v == "fm") {
        o.machine.card = pc::CardModel::kFmOnly;
      } else if (v == "none") {
        o.machine.card = pc::CardModel::kNone;
      } else if (v == "latch") {
        o.machine.card = pc::CardModel::kLatching;
      } else if (v == "latch-fm") {
        o.machine.card = pc::CardModel::kLatchingFm;
      } else {
        return fail("--card needs full, fm, none, latch or latch-fm, not '" + v + "'");
      }
    } else if (arg == "--fm-driver") {
      long n = 0;
      if (!value(&v)) return fail("--fm-driver needs a vector 80..BF or none");
      if (v == "none") {
        o.machine.fm_driver_vector = 0;
      } else if (ParseInt(v, 16, 0x80, 0xBF, &n)) {
        o.machine.fm_driver_vector = uint8_t(n);
      } else {
        return fail("--fm-driver needs a vector 80..BF or none, not '" + v + "'");
      }
    } else if (arg == "--opl") {
      if (!value(&v)) return fail("--opl needs fast or exact");
      if (v == "fast") {
        o.machine.opl = pc::OplCore::kFast;
      } else if (v == "exact") {
        o.machine.opl = pc::OplCore::kExact;
      } else {
        return fail("--opl needs fast or exact, not '" + v + "'");
      }
    } else if (arg == "--renderer") {
      if (!value(&v)) return fail("--renderer needs software or gl");
      if (v == "software") {
        o.gl = false;
      } else if (v == "gl") {
        o.gl = true;
      } else {
        return fail("--renderer needs software or gl, not '" + v + "'");
      }
    } else if (arg == "--scale") {
      long n = 0;
      if (!value(&v) || !ParseInt(v, 10, 1, 16, &n)) return fail("--scale needs a number 1..16");
      o.scale = int(n);
      o.given |= kGivenScale;
    } else {
      return fail(arg.starts_with("-")
                      ? "unknown option '" + std::string(arg) + "'"
                      : "the program takes no arguments, not '" + std::string(arg) + "'");
    }
  }
  result.options = o;
  return result;
}

}  // namespace host
