// Making the machine and its host, and running a program on it.
#include "host/run.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "host/basic_host.h"
#include "host/options.h"
#include "host/save_slots.h"
#include "host/settings.h"
#include "host/script.h"
#include "host/shown_host.h"
#include "host/single_start.h"
#include "host/start_problem.h"
#include "pc/dos_roots.h"
#include "pc/machine.h"

namespace host {

namespace {

std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

// mkdir -p; an empty string, or what went wrong.
std::string MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const std::string part = path.substr(0, i);
    // A directory that is there stays (the browser's file system answers mkdir of "/" or
    // "." with EINVAL, not EEXIST).
    struct stat there {};
    if (stat(part.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) continue;
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      return "cannot make the directory " + part + ": " + std::strerror(errno);
    }
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return path + " is not a directory";
  return {};
}

// A game directory the player named: empty, or what is wrong with it. It holds a game when
// it has the pictures' folder DATEN00 (in any capitals, as DOS finds it).
std::string CheckGameDir(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "the game directory " + path + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "the game directory " + path + " is not a directory";
  DIR* dir = opendir(path.c_str());
  if (!dir) return "the game directory " + path + ": " + std::strerror(errno);
  bool game = false;
  while (const dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, "DATEN00") != 0) continue;
    struct stat sub {};
    game = stat((path + "/" + e->d_name).c_str(), &sub) == 0 && S_ISDIR(sub.st_mode);
    if (game) break;
  }
  closedir(dir);
  if (!game) return path + " holds no game (no DATEN00 folder)";
  return {};
}

bool SetPath(char* dst, size_t size, const std::string& value) {
  if (value.size() >= size) return false;
  std::memcpy(dst, value.c_str(), value.size() + 1);
  return true;
}

int Run(pc::Machine& machine, const std::function<int(pc::Machine&)>& program) {
  try {
    return program(machine);
  } catch (const pc::ProgramExit& e) {
    return e.code;
  } catch (const pc::PowerOff&) {
    return machine.state().script.failed ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvane: the program stopped: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int RunChild(pc::Machine& machine, const std::function<int(pc::Machine&)>& program) {
  const int code = Run(machine, program);
  // The child's stretch of sound goes into the recording before its parent goes on: the
  // stream is cut at the child's end, on every host alike.
  if (machine.clock().virtual_time()) machine.mixer().CatchUp(machine.clock().NowNs());
  return code;
}

std::string ExecutableDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return Absolute(".");
  std::string path(buf, size_t(n));
  const size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// Why a start ends before the program runs: its exit code, what standard error is told, and
// the problem a player at the desktop sees in a box as well (start_problem.h), or the usage
// after a command line that is wrong.
struct Refusal {
  int code = 2;
  std::string message;
  std::optional<StartProblem> problem{};
  bool usage = false;
};
// A step of the start: nothing, or why the start ends there.
using Step = std::optional<Refusal>;

// Every refusal is told here, once.
int Refuse(const std::string& name, const Refusal& refusal, const HostOptions& o) {
  if (refusal.problem) {
    TellStartProblem(name, refusal.message, *refusal.problem, o, std::getenv,
                     [](const std::string& text) { ShowStartProblem(text); });
  } else {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), refusal.message.c_str());
  }
  if (refusal.usage) std::fprintf(stderr, "%s", Usage(name).c_str());
  return refusal.code;
}

const Refusal kPathTooLong{2, "a path is too long"};

// --version and --help are answered, and the program does not start.
std::optional<int> Answer(const HostOptions& o, const std::string& name, const std::string& data) {
  if (o.version) {
    // The project's version (the top CMakeLists.txt), as the launcher says it.
    std::printf("orvane %s\n", ORVANE_VERSION_TEXT);
    return 0;
  }
  if (!o.help) return std::nullopt;
  std::printf("%s", Usage(name).c_str());
  if (!data.empty()) {
    std::printf("The saved game and the files the game writes are kept in %s.\n", data.c_str());
  }
  return 0;
}

// The launcher's choice of write directory, the player's data directory `data`, where no
// --write-dir names another.
Step UsePlayerData(HostOptions& o, const std::string& data) {
  if (data.empty()) {
    return Refusal{1, "neither XDG_DATA_HOME nor HOME is set: no place for the saved games",
                   StartProblem{StartProblemKind::kNoDataHome, {}}};
  }
  if (!SetPath(o.machine.write_dir, sizeof o.machine.write_dir, data)) return kPathTooLong;
  return std::nullopt;
}

// The game directory into *dir: --game-dir (which must hold a game), else the program's
// own, else the executable's.
Step FindGame(const HostOptions& o, const std::string& program_dir, std::string* dir) {
  *dir = Absolute(!o.game_dir.empty() ? o.game_dir
                  : !program_dir.empty() ? program_dir
                                         : ExecutableDir());
  if (!o.game_dir.empty()) {
    if (std::string problem = CheckGameDir(*dir); !problem.empty()) return Refusal{2, problem};
  }
  return std::nullopt;
}

// A player's window on the game keeps the player's settings; a headless run (the tests')
// reads none, nor does a program of no game (the machine's demo). The page keeps its own in
// the browser's storage.
void ApplyPlayerSettings(HostOptions& o, const std::string& dir) {
#ifndef __EMSCRIPTEN__
  if (!o.machine.headless && CheckGameDir(dir).empty()) {
    o.settings_path = SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    ApplySettings(LoadSettings(o.settings_path), &o);
  }
#else
  (void)o;
  (void)dir;
#endif
}

// The folder of the edition the options ask for: another edition's data lie over the game's
// own in lang/LANGUAGE, inside the game. One the player asked for must be there; one the
// settings named plays the German game where it is not.
Step CheckEdition(HostOptions& o, const std::string& dir, const std::string& name) {
  if (!o.machine.language[0] || !pc::EditionFolder(dir, o.machine.language).empty()) {
    return std::nullopt;
  }
  const std::string message = std::string("the game has no edition in the language '") +
                              o.machine.language + "' (no folder " + dir + "/lang/" +
                              o.machine.language + ")";
  if (o.given & kGivenLanguage) return Refusal{2, message};
  std::fprintf(stderr, "%s: %s\n", name.c_str(), message.c_str());
  o.machine.language[0] = 0;
  return std::nullopt;
}

// Every path of the machine's options made absolute (the game directory `dir` among them),
// and the folders the game writes into made.
Step MakePaths(HostOptions& o, const std::string& dir) {
  // Without a shot folder of its own, F12 saves where the player keeps his pictures.
  o.player_screenshots = o.machine.shot_dir[0] == 0;
  const std::string shots = Absolute(o.machine.shot_dir[0] ? o.machine.shot_dir : ".");
  const std::string wav = Absolute(o.machine.wav_path);
  const std::string writes = Absolute(o.machine.write_dir);
  if (!SetPath(o.machine.game_dir, sizeof o.machine.game_dir, dir) ||
      !SetPath(o.machine.shot_dir, sizeof o.machine.shot_dir, shots) ||
      !SetPath(o.machine.wav_path, sizeof o.machine.wav_path, wav) ||
      !SetPath(o.machine.write_dir, sizeof o.machine.write_dir, writes)) {
    return kPathTooLong;
  }
  for (const std::string& made : {shots, writes}) {
    if (made.empty()) continue;
    const std::string problem = MakeDirs(made);
    if (problem.empty()) continue;
    // No folder for the saved games is the player's problem; the others are the command's.
    if (made != writes) return Refusal{2, problem};
    return Refusal{2, problem, StartProblem{StartProblemKind::kDataDirectory, writes}};
  }
  return std::nullopt;
}

// A game's write directory is the game's alone while it runs (see single_start.h); only
// programs of a game directory that holds the game take the lock, not the machine's demo.
Step LockWrites(const HostOptions& o) {
  const std::string dir = o.machine.game_dir;
  const std::string write_dir = o.machine.write_dir[0] ? o.machine.write_dir : dir;
  if (CheckGameDir(dir).empty() && LockWriteDirectory(write_dir) == StartLock::kHeldByAnother) {
    return Refusal{1, AlreadyRunningMessage(write_dir),
                   StartProblem{StartProblemKind::kAlreadyRunning, write_dir}};
  }
  return std::nullopt;
}

// The hosts the machine can run under: a window with its audio, or headless.
struct Hosts {
  std::unique_ptr<ShownHost> window;
  std::unique_ptr<BasicHost> headless;
};

// The window, unless the run is headless; without an audio device the card reads absent.
Step OpenWindow(HostOptions& o, const std::string& name, Hosts* hosts) {
  if (o.machine.headless) return std::nullopt;
  if (o.machine.wav_path[0]) {
    // In a window the sound goes to the audio device as it is played.
    std::fprintf(stderr, "%s: --wav records headless runs only; ignored\n", name.c_str());
    o.machine.wav_path[0] = 0;
  }
  std::string error;
  bool audio = false;
  hosts->window = OpenShownHost(o, &error, &audio);
  if (!hosts->window) return Refusal{1, error, StartProblem{StartProblemKind::kNoWindow, error}};
  if (!audio && !o.machine.mute) {
    // Without a device to play on, the card reads absent and the game runs silent.
    std::fprintf(stderr, "%s: no audio device; the game runs silent\n", name.c_str());
    o.machine.card = pc::CardModel::kNone;
  }
  // The window mutes its own stream (and M lets the sound out again): the machine plays.
  if (audio) o.machine.mute = false;
  return std::nullopt;
}

// The machine's save slot and input script, and its host: the window, or a headless one
// made here.
Step Prepare(pc::Machine& machine, const HostOptions& o, Hosts* hosts) {
  UseSlot(machine, SaveSlot{o.slot});
  if (!o.script_path.empty()) {
    if (std::string problem = Script::Load(machine, o.script_path); !problem.empty()) {
      return Refusal{1, problem};
    }
  }
  if (hosts->window) {
    hosts->window->Attach(machine);
    machine.SetHost(hosts->window.get());
    return std::nullopt;
  }
  hosts->headless = std::make_unique<BasicHost>(machine);
  if (!hosts->headless->problem().empty()) return Refusal{1, hosts->headless->problem()};
  machine.SetHost(hosts->headless.get());
  return std::nullopt;
}

// Runs the program to its end, then ends whatever still runs on the machine with it.
int RunToTheEnd(pc::Machine& machine, Hosts& hosts,
                const std::function<int(pc::Machine&)>& program) {
  const int code = Run(machine, program);
  machine.state().power_off.store(1);
  machine.SetHost(nullptr);
  if (hosts.headless) hosts.headless->Finish();
  hosts.window.reset();
  hosts.headless.reset();
  return machine.state().script.failed ? 1 : code;
}

}  // namespace

int RunProgram(int argc, char** argv, const std::function<int(pc::Machine&)>& program,
               const std::string& game_dir) {
  const std::string name = argc > 0 && argv[0] ? argv[0] : "orvane";
  ParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.options) return Refuse(name, {2, parsed.error, std::nullopt, true}, HostOptions{});
  HostOptions& o = *parsed.options;
  const bool player_data = o.player_data && !o.machine.write_dir[0];
  const std::string data = player_data ? PlayerDataDir(std::getenv) : std::string();
  if (const std::optional<int> answered = Answer(o, name, data)) return *answered;

  std::string dir;
  // The machine outlives its hosts, which hold it.
  std::unique_ptr<pc::Machine> machine;
  Hosts hosts;
  Step refused = player_data ? UsePlayerData(o, data) : std::nullopt;
  if (!refused) refused = FindGame(o, game_dir, &dir);
  if (!refused) {
    ApplyPlayerSettings(o, dir);
    refused = CheckEdition(o, dir, name);
  }
  if (!refused) refused = MakePaths(o, dir);
  if (!refused) refused = LockWrites(o);
  if (!refused) refused = OpenWindow(o, name, &hosts);
  if (!refused) {
    machine = pc::Machine::Create(o.machine);
    refused = Prepare(*machine, o, &hosts);
  }
  if (refused) return Refuse(name, *refused, o);
  return RunToTheEnd(*machine, hosts, program);
}

}  // namespace host
