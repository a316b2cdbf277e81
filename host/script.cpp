// Input scripts: parsing, and running them at the programs' polls.
#include "host/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/frame.h"
#include "pc/machine.h"
#include "pc/screen_read.h"

namespace host {

namespace {

// What a line asks for. Blank and comment-only lines get kEmpty, so they still count as lines and
// the numbers in error messages match the file.
enum class Kind {
  kEmpty,
  kMove,
  kDown,
  kUp,
  kClick,
  kIdle,
  kWait,
  kShot,
  kText,
  kFind,
  kKey,
  kQuit
};

// One parsed line; Parse resets it first, so the defaults hold for whatever the line leaves out.
// "click 10 20" therefore presses the left button.
struct Command {
  Kind kind = Kind::kEmpty;
  int x = 0;
  int y = 0;
  uint16_t buttons = pc::Mouse::kLeft;
  double seconds = 0;
  uint16_t key = 0;
  std::string arg;
};

std::string StripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    // A '#' inside a word is text: "find A#1" searches for "A#1", while "find #1" is cut to "find"
    // and refused for having no TEXT.
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

// Dropping '\r' as well lets scripts with CRLF line ends parse, since getline and the loop in Run
// split at '\n' only.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool ParseCoordinate(const std::string& word, int max, int* out) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  // An empty word would leave end at the terminator with v = 0 and pass as zero, hence its own
  // test. Trailing characters ("12x") are refused, and a number too large for long comes back as
  // LONG_MAX or LONG_MIN, outside the range.
  if (word.empty() || *end != '\0' || v < 0 || v > max) return false;
  *out = int(v);
  return true;
}

bool ParseButtons(const std::string& word, bool allow_both, uint16_t* out) {
  if (word == "left") {
    *out = pc::Mouse::kLeft;
  } else if (word == "right") {
    *out = pc::Mouse::kRight;
  } else if (word == "both" && allow_both) {
    *out = pc::Mouse::kLeft | pc::Mouse::kRight;
  } else {
    return false;
  }
  return true;
}

// One line into a command; an empty string when it is fine, else what is wrong with it.
std::string Parse(const std::string& raw, Command* cmd) {
  const std::string line = Trim(StripComment(raw));
  *cmd = Command{};
  if (line.empty()) return {};
  std::istringstream in(line);
  std::string word;
  in >> word;
  std::vector<std::string> args;
  for (std::string a; in >> a;) args.push_back(a);
  auto count = [&](size_t lo, size_t hi) { return args.size() >= lo && args.size() <= hi; };
  // Mouse units reach 479 in the 640x480 mode.
  auto position = [&]() {
    // Indexes args directly, so callers must test count() first; their || stops before this call
    // when the number of words is wrong.
    return ParseCoordinate(args[0], 639, &cmd->x) && ParseCoordinate(args[1], 479, &cmd->y);
  };
  if (word == "move") {
    cmd->kind = Kind::kMove;
    if (!count(2, 2) || !position()) return "move needs X Y (x 0..639, y 0..479)";
  } else if (word == "down") {
    cmd->kind = Kind::kDown;
    if (!count(1, 1) || !ParseButtons(args[0], true, &cmd->buttons)) {
      return "down needs left, right or both";
    }
  } else if (word == "up") {
    cmd->kind = Kind::kUp;
    if (!args.empty()) return "up takes nothing after it";
  } else if (word == "click") {
    cmd->kind = Kind::kClick;
    if (!count(2, 3) || !position()) return "click needs X Y [left|right] (x 0..639, y 0..479)";
    if (args.size() == 3 && !ParseButtons(args[2], false, &cmd->buttons)) {
      return "click presses left or right, not '" + args[2] + "'";
    }
  } else if (word == "idle") {
    cmd->kind = Kind::kIdle;
    if (!args.empty()) return "idle takes nothing after it";
  } else if (word == "wait") {
    cmd->kind = Kind::kWait;
    char* end = nullptr;
    if (count(1, 1)) cmd->seconds = std::strtod(args[0].c_str(), &end);
    // The order matters: with the wrong number of words end is still null, and the count test
    // keeps it from being dereferenced. A NaN would slip through both comparisons, so isfinite has
    // to catch it. The upper bound keeps the nanoseconds Execute computes (at most 8.64e13) well
    // inside 64 bits.
    if (!count(1, 1) || *end != '\0' || !std::isfinite(cmd->seconds) || cmd->seconds < 0 ||
        cmd->seconds > 86400) {
      return "wait needs a number of seconds (0 to 86400)";
    }
  } else if (word == "shot") {
    cmd->kind = Kind::kShot;
    if (!count(1, 1)) return "shot needs one NAME";
    // Execute puts the name between the shot folder and ".png"; without a slash the file stays in
    // that folder.
    if (args[0].find('/') != std::string::npos || args[0] == "." || args[0] == "..") {
      return "shot takes a plain NAME, not a path";
    }
    cmd->arg = args[0];
  } else if (word == "text") {
    cmd->kind = Kind::kText;
    if (!args.empty()) return "text takes nothing after it";
  } else if (word == "find") {
    cmd->kind = Kind::kFind;
    // Taken from the line, not from args, so that runs of blanks within the text survive. The line
    // is trimmed and starts with the four letters of "find", so the text lies behind them.
    cmd->arg = Trim(line.substr(4));
    if (cmd->arg.empty()) return "find needs a TEXT";
    if (!pc::Utf8ToCp437(cmd->arg)) return "find: the machine's font has no '" + cmd->arg + "'";
    bool blank = true;
    for (char c : cmd->arg) blank = blank && c == ' ';
    if (blank) return "find needs a TEXT that is not all blanks";
  } else if (word == "key") {
    cmd->kind = Kind::kKey;
    std::optional<uint16_t> key;
    // With the wrong number of words key stays empty, so the one test below covers that and an
    // unknown name.
    if (count(1, 1)) key = pc::Keyboard::KeyForName(args[0]);
    if (!key) return "key needs a key name (a character, space, enter, escape, f1..f10, ...)";
    cmd->key = *key;
  } else if (word == "quit") {
    cmd->kind = Kind::kQuit;
    if (!args.empty()) return "quit takes nothing after it";
  } else {
    return "unknown command '" + word + "'";
  }
  return {};
}

// Clears the flag however the scope is left, also when PowerOff's exception passes through Run;
// otherwise inside_ would stay set and later polls would do nothing.
struct Leave {
  bool& flag;
  ~Leave() { flag = false; }
};

}  // namespace

// Replaces the machine's script only once the size and all lines have passed; on an error the
// state is left as it was.
std::string Script::LoadText(pc::Machine& machine, const std::string& name,
                             const std::string& text) {
  pc::ScriptState& s = machine.state().script;
  if (text.size() >= sizeof s.text) {
    return name + ": a script may hold at most " + std::to_string(sizeof s.text - 1) + " bytes";
  }
  // Every line is checked before the first one runs.
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    Command cmd;
    const std::string error = Parse(line, &cmd);
    if (!error.empty()) return name + " line " + std::to_string(n) + ": " + error;
  }
  s = pc::ScriptState{};
  std::memcpy(s.text, text.data(), text.size());
  s.length = uint32_t(text.size());
  s.line = 1;
  s.offset = 0;
  std::snprintf(s.name, sizeof s.name, "%s", name.c_str());
  s.quiet_since_ns = machine.clock().NowNs();
  s.loaded = 1;
  return {};
}

std::string Script::Load(pc::Machine& machine, const std::string& path) {
  // Only a regular file, opened without waiting (a named pipe would wait for its writer),
  // and never more of it than a script may hold and one byte to tell that it is longer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "cannot read the script " + path + ": " + std::strerror(errno);
  struct stat st {};
  // Asked of the open descriptor, not of the path, so the answer is about the very file that is
  // read below.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return "the script " + path + " is not a regular file";
  }
  std::string text(sizeof machine.state().script.text, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before close, which may overwrite errno.
      const int err = errno;
      close(fd);
      return "cannot read the script " + path + ": " + std::strerror(err);
    }
    if (n == 0) break;
    got += size_t(n);
  }
  close(fd);
  text.resize(got);
  return LoadText(machine, path, text);
}

// The flag goes into the shared state before the throw, because the exception unwinds only the
// program that is running here.
void Script::PowerOff() {
  machine_.state().power_off.store(1);
  throw pc::PowerOff{};
}

// Ends the running program by PowerOff's exception, so nothing after a call to it runs. Output
// already printed is flushed first to stand before the error, and failed is set while there is
// still a chance to.
void Script::Fail(const std::string& message) {
  pc::ScriptState& s = machine_.state().script;
  std::fflush(stdout);
  std::fprintf(stderr, "%s line %u: %s\n    %s\n", s.name, current_line_, message.c_str(),
               Trim(current_text_).c_str());
  std::fflush(stderr);
  s.failed = 1;
  PowerOff();
}

void Script::CheckQuiet() {
  if (!machine_.options().headless) return;
  const pc::ScriptState& s = machine_.state().script;
  // Without a script the minute counts from the clock's zero, otherwise from the script's end: one
  // that finished at 10 s switches off at the first poll at 70 s or later.
  const uint64_t since = s.loaded ? s.quiet_since_ns : 0;
  if (machine_.clock().NowNs() - since < kQuietNs) return;
  std::fflush(stdout);
  std::fprintf(stderr, "orvane: a minute of machine time without input; switching off\n");
  PowerOff();
}

bool Script::WaitDone(bool mouse_poll) {
  pc::ScriptState& s = machine_.state().script;
  const uint64_t now = machine_.clock().NowNs();
  switch (s.wait) {
    case pc::ScriptWait::kNone:
      return true;
    case pc::ScriptWait::kTime:
      return now >= s.until_ns;
    case pc::ScriptWait::kClick:
      // Any poll after the one that saw the button down lets it go: a program that went
      // on to wait on the clock (or started a child) has had its click.
      if (machine_.mouse().polls() <= s.click_polls) return false;
      machine_.mouse().HostButtons(0);
      return true;
    case pc::ScriptWait::kIdle: {
      // Tested before clock polls are turned away, so a program that polls only the clock runs
      // into the limit too.
      if (now - s.wait_since_ns > kIdleLimitNs) {
        Fail("idle: the program has not waited for input in a minute of machine time");
      }
      if (!mouse_poll) return false;
      const uint32_t changes = machine_.vga().change_count();
      // The change count is the cheap test; the screen is hashed only when the count moved. A
      // program that redraws the same picture thus keeps its run of polls, while a different
      // picture starts again at 1. Undisturbed, the first mouse poll sets 1 and the eighth returns
      // true.
      if (s.idle_polls == 0 || changes != s.idle_changes) {
        s.idle_changes = changes;
        const uint64_t screen = ScreenHash(machine_.vga().Snap());
        if (s.idle_polls == 0 || screen != s.idle_screen) {
          s.idle_screen = screen;
          s.idle_polls = 1;
          return false;
        }
      }
      return ++s.idle_polls >= uint32_t(kIdlePolls);
    }
  }
  return true;
}

void Script::Run(bool mouse_poll) {
  if (inside_) return;
  pc::ScriptState& s = machine_.state().script;
  // Most polls find the script waiting. WaitDone polls nothing, so it is asked before the
  // guard against a command's own polls is set up, which costs the browser's module a round
  // trip through JavaScript for every call behind it.
  if (s.loaded && !s.finished && s.wait != pc::ScriptWait::kNone) {
    // The waiting line may have been started by another program, whose own current_line_ is not
    // visible here; the shared wait_line lets Fail name the right line.
    current_line_ = s.wait_line;
    if (!WaitDone(mouse_poll)) return;
    s.wait = pc::ScriptWait::kNone;
  }
  inside_ = true;
  Leave leave{inside_};
  if (!s.loaded || s.finished) {
    CheckQuiet();
    return;
  }
  // Runs lines until one has to wait, so all commands between two waits take effect within a
  // single poll.
  while (s.offset < s.length) {
    const char* begin = s.text + s.offset;
    const void* nl = std::memchr(begin, '\n', s.length - s.offset);
    const uint32_t end = nl ? uint32_t(static_cast<const char*>(nl) - s.text) : s.length;
    current_text_.assign(begin, size_t(s.text + end - begin));
    current_line_ = s.line;
    // Moved on before the line runs, so whichever program polls next continues behind it and no
    // line runs twice. In "move 1 2\nidle" the first line ends at 8 and sets offset to 9; the
    // second has no newline and sets it to the length, 13.
    s.offset = nl ? end + 1 : end;
    ++s.line;
    if (!Execute(current_text_)) {
      s.wait_line = current_line_;
      s.wait_since_ns = machine_.clock().NowNs();
      return;
    }
  }
  // Reached only after a wait on the last line is over; the quiet minute starts here.
  s.finished = 1;
  s.quiet_since_ns = machine_.clock().NowNs();
}

bool Script::Execute(const std::string& line) {
  Command cmd;
  // Parsed anew from the shared text, since only the text is stored. Fail does not return, so the
  // switch sees valid commands only.
  const std::string error = Parse(line, &cmd);
  if (!error.empty()) Fail(error);
  pc::ScriptState& s = machine_.state().script;
  pc::Mouse& mouse = machine_.mouse();
  switch (cmd.kind) {
    case Kind::kEmpty:
      return true;
    case Kind::kMove:
      mouse.HostMove(cmd.x, cmd.y);
      return true;
    case Kind::kDown:
      // Adds to the buttons already held: "down left" and then "down right" hold both, until "up"
      // releases them together.
      mouse.HostButtons(uint16_t(mouse.buttons() | cmd.buttons));
      return true;
    case Kind::kUp:
      mouse.HostButtons(0);
      return true;
    case Kind::kClick:
      mouse.HostMove(cmd.x, cmd.y);
      mouse.HostButtons(cmd.buttons);
      // The count at the press; WaitDone releases the button once the mouse's count has gone past
      // it.
      s.click_polls = mouse.polls();
      s.wait = pc::ScriptWait::kClick;
      return false;
    case Kind::kIdle:
      s.idle_polls = 0;
      s.wait = pc::ScriptWait::kIdle;
      return false;
    case Kind::kWait:
      // An absolute machine time, so any program can finish the wait. "wait 0.5" ends 500,000,000
      // ns from now, and "wait 0" still lasts until the next poll.
      s.until_ns = machine_.clock().NowNs() + uint64_t(std::llround(cmd.seconds * 1e9));
      s.wait = pc::ScriptWait::kTime;
      return false;
    case Kind::kShot: {
      const std::string dir = machine_.options().shot_dir[0] ? machine_.options().shot_dir : ".";
      const std::string problem =
          WritePng(dir + "/" + cmd.arg + ".png", ToRgb(machine_.vga().Snap()));
      if (!problem.empty()) Fail("shot: " + problem);
      return true;
    }
    case Kind::kText:
      for (const std::string& row : pc::ReadTextGrid(machine_)) std::printf("%s\n", row.c_str());
      std::printf("--\n");
      std::fflush(stdout);
      return true;
    case Kind::kFind: {
      if (auto place = pc::FindText(machine_, cmd.arg)) {
        std::printf("found %s at %d %d\n", cmd.arg.c_str(), place->x, place->y);
      } else {
        std::printf("not found %s\n", cmd.arg.c_str());
      }
      // Flushed at once, so the line is out before another program of the machine prints its own.
      std::fflush(stdout);
      return true;
    }
    case Kind::kKey:
      // A full buffer drops the key, as the BIOS does.
      machine_.keyboard().Press(cmd.key);
      return true;
    case Kind::kQuit:
      std::fflush(stdout);
      PowerOff();
  }
  return true;
}

}  // namespace host
