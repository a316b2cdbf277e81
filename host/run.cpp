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

int RunProgram(int argc, char** argv, const std::function<int(pc::Machine&)>& program,
               const std::string& game_dir) {
  const std::string name = argc > 0 && argv[0] ? argv[0] : "orvane";
  ParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "%s: %s\n%s", name.c_str(), parsed.error.c_str(), Usage(name).c_str());
    return 2;
  }
  HostOptions& o = *parsed.options;
  // A refusal before the game: on standard error, and in a box for a player at the desktop.
  auto refuse = [&](const std::string& message, const StartProblem& problem, int code) {
    TellStartProblem(name, message, problem, o, std::getenv,
                     [](const std::string& text) { ShowStartProblem(text); });
    return code;
  };
  // The launcher's choice of write directory, where no --write-dir names another.
  const bool player_data = o.player_data && !o.machine.write_dir[0];
  const std::string data = player_data ? PlayerDataDir(std::getenv) : std::string();
  if (o.version) {
    // The project's version (the top CMakeLists.txt), as the launcher says it.
    std::printf("orvane %s\n", ORVANE_VERSION_TEXT);
    return 0;
  }
  if (o.help) {
    std::printf("%s", Usage(name).c_str());
    if (!data.empty()) {
      std::printf("The saved game and the files the game writes are kept in %s.\n", data.c_str());
    }
    return 0;
  }
  if (player_data && data.empty()) {
    return refuse("neither XDG_DATA_HOME nor HOME is set: no place for the saved games",
                  {StartProblemKind::kNoDataHome, {}}, 1);
  }
  if (player_data && !SetPath(o.machine.write_dir, sizeof o.machine.write_dir, data)) {
    std::fprintf(stderr, "%s: a path is too long\n", name.c_str());
    return 2;
  }
  const std::string dir = Absolute(!o.game_dir.empty() ? o.game_dir
                                   : !game_dir.empty() ? game_dir
                                                       : ExecutableDir());
  if (!o.game_dir.empty()) {
    const std::string problem = CheckGameDir(dir);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
      return 2;
    }
  }
#ifndef __EMSCRIPTEN__
  // A player's window on the game keeps the player's settings; a headless run (the tests')
  // reads none, nor does a program of no game (the machine's demo). The page keeps its own
  // in the browser's storage.
  if (!o.machine.headless && CheckGameDir(dir).empty()) {
    o.settings_path = SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    ApplySettings(LoadSettings(o.settings_path), &o);
  }
#endif
  if (o.machine.language[0] && pc::EditionFolder(dir, o.machine.language).empty()) {
    // Another edition's data lie over the game's own in lang/LANGUAGE, inside the game.
    std::fprintf(stderr, "%s: the game has no edition in the language '%s' (no folder %s)\n",
                 name.c_str(), o.machine.language,
                 (dir + "/lang/" + o.machine.language).c_str());
    // One the settings named plays the German game; one the player asked for is wrong.
    if (o.given & kGivenLanguage) return 2;
    o.machine.language[0] = 0;
  }
  // Without a shot folder of its own, F12 saves where the player keeps his pictures.
  o.player_screenshots = o.machine.shot_dir[0] == 0;
  const std::string shots = Absolute(o.machine.shot_dir[0] ? o.machine.shot_dir : ".");
  const std::string wav = Absolute(o.machine.wav_path);
  const std::string writes = Absolute(o.machine.write_dir);
  if (!SetPath(o.machine.game_dir, sizeof o.machine.game_dir, dir) ||
      !SetPath(o.machine.shot_dir, sizeof o.machine.shot_dir, shots) ||
      !SetPath(o.machine.wav_path, sizeof o.machine.wav_path, wav) ||
      !SetPath(o.machine.write_dir, sizeof o.machine.write_dir, writes)) {
    std::fprintf(stderr, "%s: a path is too long\n", name.c_str());
    return 2;
  }
  for (const std::string& made : {shots, writes}) {
    if (made.empty()) continue;
    const std::string problem = MakeDirs(made);
    if (!problem.empty() && made == writes) {
      return refuse(problem, {StartProblemKind::kDataDirectory, writes}, 2);
    }
    if (!problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
      return 2;
    }
  }

  // A game's write directory is the game's alone while it runs (see single_start.h); only
  // programs of a game directory that holds the game take the lock, not the machine's demo.
  const std::string write_dir = writes.empty() ? dir : writes;
  if (CheckGameDir(dir).empty() && LockWriteDirectory(write_dir) == StartLock::kHeldByAnother) {
    return refuse(AlreadyRunningMessage(write_dir), {StartProblemKind::kAlreadyRunning, write_dir},
                  1);
  }

  std::unique_ptr<ShownHost> window;
  if (!o.machine.headless && o.machine.wav_path[0]) {
    // In a window the sound goes to the audio device as it is played.
    std::fprintf(stderr, "%s: --wav records headless runs only; ignored\n", name.c_str());
    o.machine.wav_path[0] = 0;
  }
  if (!o.machine.headless) {
    std::string error;
    bool audio = false;
    window = OpenShownHost(o, &error, &audio);
    if (!window) return refuse(error, {StartProblemKind::kNoWindow, error}, 1);
    if (!audio && !o.machine.mute) {
      // Without a device to play on, the card reads absent and the game runs silent.
      std::fprintf(stderr, "%s: no audio device; the game runs silent\n", name.c_str());
      o.machine.card = pc::CardModel::kNone;
    }
    // The window mutes its own stream (and M lets the sound out again): the machine plays.
    if (audio) o.machine.mute = false;
  }
  std::unique_ptr<pc::Machine> machine = pc::Machine::Create(o.machine);
  if (!machine) return 1;
  UseSlot(*machine, SaveSlot{o.slot});
  if (!o.script_path.empty()) {
    const std::string problem = Script::Load(*machine, o.script_path);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
      return 1;
    }
  }
  std::unique_ptr<BasicHost> headless;
  if (window) {
    window->Attach(*machine);
    machine->SetHost(window.get());
  } else {
    headless = std::make_unique<BasicHost>(*machine);
    if (!headless->problem().empty()) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), headless->problem().c_str());
      return 1;
    }
    machine->SetHost(headless.get());
  }
  const int code = Run(*machine, program);
  // Whatever still runs on this machine ends with it.
  machine->state().power_off.store(1);
  machine->SetHost(nullptr);
  if (headless) headless->Finish();
  window.reset();
  headless.reset();
  return machine->state().script.failed ? 1 : code;
}

}  // namespace host
