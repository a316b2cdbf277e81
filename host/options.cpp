// The host's command line.
#include "host/options.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace host {

namespace {

// Turns the command line into HostOptions, or into one message about the first argument that does
// not fit. ParseOptions goes through the arguments in order and offers each to TakeFlag, then to
// TakeValue together with the argument after it. The small parsers check a value before they store
// it, and the tables of words and numbers supply both the accepted values and the messages.
// Options the player named leave a bit in `given`, which lets a default for language or realm
// yield whatever the order. Two further functions read the environment for the edition and for the
// player's data directory.
bool ParseInt(std::string_view s, int base, long min, long max, long* out) {
  if (s.empty()) return false;
  // strtol needs a terminated string, which a view into the middle of a date is not.
  std::string text(s);
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, base);
  // Text left after the number is refused. A number too large for long comes back as the largest
  // long and so fails the range check too. On failure *out is not written.
  if (*end != '\0' || v < min || v > max) return false;
  *out = v;
  return true;
}

bool ParseDate(std::string_view s, pc::MachineOptions& o) {
  long y = 0, m = 0, d = 0;
  // The fixed length and dashes force leading zeros: a month written as one digit is refused here.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  if (!ParseInt(s.substr(0, 4), 10, 1980, 2099, &y) || !ParseInt(s.substr(5, 2), 10, 1, 12, &m) ||
      !ParseInt(s.substr(8, 2), 10, 1, 31, &d)) {
    return false;
  }
  // The day must exist in that month.
  const pc::Date back =
      pc::Clock::CivilFromDays(pc::Clock::DaysFromCivil(int(y), unsigned(m), unsigned(d)));
  // The date is turned into a day count and back. A day the month lacks comes back changed, as
  // April 31 does as May 1, and is refused.
  if (back.month != m || back.day != d) return false;
  // Written only after the last check, so a refused date leaves the options as they were.
  o.date_year = uint16_t(y);
  o.date_month = uint8_t(m);
  o.date_day = uint8_t(d);
  return true;
}

bool CopyPath(const std::string& value, char* dst, size_t size) {
  // A value as long as the buffer is refused rather than cut, since the ending zero needs a place
  // too; the copy below takes that zero along. A refused value leaves dst untouched.
  if (value.empty() || value.size() >= size) return false;
  std::memcpy(dst, value.c_str(), value.size() + 1);
  return true;
}

// A language is a short code of small letters (it names a folder of the game directory).
// German is the game as it came: no folder lies over its data.
bool ParseLanguage(const std::string& value, pc::MachineOptions& o) {
  if (value.size() < 2 || value.size() >= sizeof o.language) return false;
  // Small letters only, so the code can hold no slash or dot that would lead to another folder.
  for (char c : value) {
    if (c < 'a' || c > 'z') return false;
  }
  if (value == kGerman) {
    // German is stored as the empty code, which EnglishEdition also reads as German.
    o.language[0] = 0;
    return true;
  }
  return CopyPath(value, o.language, sizeof o.language);
}

}  // namespace

// The first variable that is set and not empty decides alone, even if its language is neither of
// the two. "de_AT.UTF-8" gives German, "C.UTF-8" gives English, and with none set the answer is
// German.
std::string EditionFromLocale(const Environment& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    if (value == nullptr || value[0] == '\0') continue;
    // A locale is language[_territory][.codeset][@modifier]: the language is what stands
    // before the first of those marks.
    const std::string_view locale = value;
    // Without any of the marks the search returns npos, and substr then takes the whole text.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == kGerman ? kGerman : kEnglish;
  }
  return kGerman;
}

std::string PlayerDataDir(const Environment& env) {
  const char* data_home = env("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over as if it were not set, and HOME is tried instead.
  if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/orvane";
  const char* home = env("HOME");
  // The empty result means that no directory could be worked out; the caller has to check for it.
  if (home == nullptr || home[0] == '\0') return {};
  return std::string(home) + "/.local/share/orvane";
}

// The text is kept by hand: a new option, range or default in the parsers below has to be written
// here as well.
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
         "  --lang-default de|en|locale\n"
         "                          the edition when neither --lang nor the settings name one;\n"
         "                          locale: German for a German locale (LC_ALL, LC_MESSAGES,\n"
         "                          LANG, the first one set), else English; none set: German\n"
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

namespace {

// The options without a value; false for any other argument.
bool TakeFlag(std::string_view arg, HostOptions& o) {
  struct Flag {
    std::string_view name;
    bool* flag;
    uint32_t given;  // the kGiven... bit, for the player's settings to leave alone
  };
  // Built anew on each call because the entries point into the HostOptions passed in. A 0 in the
  // last column records nothing in `given`.
  const Flag flags[] = {
      {"--headless", &o.machine.headless, 0},
      {"--mute", &o.machine.mute, kGivenMute},
      {"--fullscreen", &o.fullscreen, kGivenFullscreen},
      {"--help", &o.help, 0},
      {"-h", &o.help, 0},
      {"--version", &o.version, 0},
      {"--player-data", &o.player_data, 0},
  };
  for (const Flag& f : flags) {
    if (arg != f.name) continue;
    *f.flag = true;
    o.given |= f.given;
    return true;
  }
  // Stands outside the table because it clears its field, while the table's flags set theirs.
  if (arg != "--no-aspect") return false;
  o.aspect = false;
  return true;
}

// An option whose value is one of a few words.
template <class T>
struct Word {
  const char* word;
  T value;
};
// The order of the words in these tables is the order in which an error message lists them.
constexpr Word<pc::Realm> kRealms[] = {{"classic", pc::Realm::kClassic},
                                       {"full", pc::Realm::kFull}};
constexpr Word<pc::CardModel> kCards[] = {{"full", pc::CardModel::kFull},
                                          {"fm", pc::CardModel::kFmOnly},
                                          {"none", pc::CardModel::kNone},
                                          {"latch", pc::CardModel::kLatching},
                                          {"latch-fm", pc::CardModel::kLatchingFm}};
constexpr Word<pc::OplCore> kCores[] = {{"fast", pc::OplCore::kFast},
                                        {"exact", pc::OplCore::kExact}};
constexpr Word<bool> kRenderers[] = {{"software", false}, {"gl", true}};  // through OpenGL

// "--opl needs fast or exact", and after a wrong word "..., not 'slow'".
template <class T, size_t N>
std::string NeedsOneOf(std::string_view option, const Word<T> (&words)[N], const char* given) {
  std::string text = std::string(option) + " needs ";
  for (size_t k = 0; k < N; ++k) {
    // The last word is joined with " or " and those between with commas: "--card needs full, fm,
    // none, latch or latch-fm".
    text += (k == 0 ? "" : k + 1 == N ? " or " : ", ") + std::string(words[k].word);
  }
  if (given) text += ", not '" + std::string(given) + "'";
  return text;
}

// The word `value` among `words` into *out: empty, or what is wrong.
template <class T, size_t N>
std::string Choose(std::string_view option, const char* value, const Word<T> (&words)[N],
                   T* out) {
  // With no value there is no wrong word to quote, so the message ends after the choices.
  if (!value) return NeedsOneOf(option, words, nullptr);
  for (const Word<T>& w : words) {
    if (std::strcmp(w.word, value) == 0) {
      *out = w.value;
      return {};
    }
  }
  // No word matched, and *out still holds what it held before.
  return NeedsOneOf(option, words, value);
}

// The options with a value: nothing where `arg` is none of them, else what is wrong with
// `value` (null: there is none), empty where it was taken.
std::optional<std::string> TakeValue(std::string_view arg, const char* value, HostOptions& o,
                                     const Environment& env) {
  // A missing value becomes the empty string, so one check for emptiness covers both. Where the
  // message differs or a parser is skipped, `value` itself is tested.
  const std::string v = value ? value : "";
  pc::MachineOptions& m = o.machine;
  long n = 0;
  // Gives the empty string, which means taken, when ok holds, else a message such as "--wav needs
  // a file".
  auto need = [&](bool ok, const std::string& what) {
    return ok ? std::string() : std::string(arg) + " needs " + what;
  };
  if (arg == "--script") {
    o.script_path = v;
    return need(!v.empty(), "a file");
  }
  if (arg == "--shot-dir") return need(CopyPath(v, m.shot_dir, sizeof m.shot_dir), "a directory");
  if (arg == "--wav") return need(CopyPath(v, m.wav_path, sizeof m.wav_path), "a file");
  if (arg == "--write-dir") {
    return need(CopyPath(v, m.write_dir, sizeof m.write_dir), "a directory");
  }
  if (arg == "--game-dir") {
    o.game_dir = v;
    // Only the length is checked here, against the machine's field; the path itself is kept in the
    // host's options.
    return need(!v.empty() && v.size() < sizeof m.game_dir, "a directory");
  }
  if (arg == "--lang") {
    if (!value || !ParseLanguage(v, m)) return need(false, "a language such as de or en");
    o.given |= kGivenLanguage;
    return std::string();
  }
  if (arg == "--lang-default") {
    // Like --realm-default: it yields to a --lang before it or after it, and to the settings.
    const std::string language = v == "locale" ? EditionFromLocale(env) : v;
    // Parsed into a copy, so a wrong code is reported even when --lang has already settled the
    // language and the copy is dropped.
    pc::MachineOptions chosen = m;
    if (!value || !ParseLanguage(language, chosen)) {
      return need(false, "a language such as de or en, or locale");
    }
    // No bit is set in `given`, so a --lang that comes later simply writes over this.
    if ((o.given & kGivenLanguage) == 0) m = chosen;
    return std::string();
  }
  if (arg == "--date") {
    return need(value && ParseDate(v, m), "a date from 1980-01-01 to 2099-12-31 as YYYY-MM-DD");
  }
  // An option with a whole number, its inclusive range and its bit in `given`. The range is used
  // both for the check and for the message, as in "--scale needs a number 1..16".
  struct Number {
    std::string_view name;
    int* out;
    long min, max;
    uint32_t given;
  };
  const Number numbers[] = {
      {"--volume", &o.volume, 0, 100, kGivenVolume},
      {"--music", &o.music, 0, 100, kGivenMusic},
      {"--clicks", &o.clicks, 0, 100, kGivenClicks},
      {"--scale", &o.scale, 1, 16, kGivenScale},
  };
  for (const Number& k : numbers) {
    if (arg != k.name) continue;
    if (!ParseInt(v, 10, k.min, k.max, &n)) {
      return need(false, "a number " + std::to_string(k.min) + ".." + std::to_string(k.max));
    }
    *k.out = int(n);
    o.given |= k.given;
    return std::string();
  }
  if (arg == "--slot") {
    // Exactly one digit from 1 to 9, so "0", "10" and "03" are refused; the automatic slot is
    // asked for by its word and stored as 0.
    if (!(v == "auto" || (v.size() == 1 && v[0] >= '1' && v[0] <= '9'))) {
      return need(false, "a slot 1..9 or auto");
    }
    o.slot = v == "auto" ? 0 : v[0] - '0';
    o.given |= kGivenSlot;
    return std::string();
  }
  if (arg == "--fm-driver") {
    const char* needs = "a vector 80..BF or none";
    if (!value) return need(false, needs);
    if (v == "none") {
      // 0 stands for no driver; it lies outside 80..BF, so no vector can be mistaken for it.
      m.fm_driver_vector = 0;
    } else if (ParseInt(v, 16, 0x80, 0xBF, &n)) {
      m.fm_driver_vector = uint8_t(n);
    } else {
      return need(false, needs) + ", not '" + v + "'";
    }
    return std::string();
  }
  if (arg == "--realm" || arg == "--realm-default") {
    pc::Realm realm = pc::Realm::kClassic;
    // The word is checked before the precedence, so a misspelt default is an error even if --realm
    // has been given.
    if (std::string problem = Choose(arg, value, kRealms, &realm); !problem.empty()) return problem;
    // A default yields to a realm the player named, before it or after it.
    if (arg == "--realm") {
      m.realm = realm;
      o.given |= kGivenRealm;
    } else if ((o.given & kGivenRealm) == 0) {
      m.realm = realm;
    }
    return std::string();
  }
  if (arg == "--card") return Choose(arg, value, kCards, &m.card);
  if (arg == "--opl") return Choose(arg, value, kCores, &m.opl);
  if (arg == "--renderer") return Choose(arg, value, kRenderers, &o.gl);
  // No value at all, unlike an empty string: the argument is not an option known here, and the
  // caller words that error.
  return std::nullopt;
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  // The process's own environment; the other overload takes a lookup function, so a caller can
  // supply different variables.
  return ParseOptions(argc, argv, [](const char* name) -> const char* { return std::getenv(name); });
}

ParseResult ParseOptions(int argc, const char* const* argv, const Environment& env) {
  // Filled on the side and handed over only at the end, so an error returns without the options
  // read up to then.
  HostOptions o;
  ParseResult result;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Flags go first, as they use up one argument; the options below use two.
    if (TakeFlag(arg, o)) continue;
    // Null when the option is the last argument, which TakeValue reports as a missing value.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    const std::optional<std::string> problem = TakeValue(arg, value, o, env);
    if (!problem) {
      // A leading dash tells a mistyped option from a stray word, and each gets its own message.
      result.error = arg.starts_with("-")
                         ? "unknown option '" + std::string(arg) + "'"
                         : "the program takes no arguments, not '" + std::string(arg) + "'";
      return result;
    }
    if (!problem->empty()) {
      result.error = *problem;
      return result;
    }
    // Steps over the value just taken, so it is not read as an option in the next round.
    ++i;
  }
  result.options = o;
  return result;
}

}  // namespace host
