// Every message of the game, cut short and damaged, shown through the message box of the
// part programs on a machine built here: the box with its 13 lines as the file gives them,
// or the runtime's German error on the screen and the program's end; never a crash, never a
// "juhu.txt" left behind, never a file handle or a memory block lost.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/descramble.h"
#include "engine/message_box.h"
#include "engine/mouse.h"
#include "pc/machine.h"
#include "pc/screen_read.h"
#include "rt/runtime.h"
#include "tests/support/robust_damage.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNumber = 500;  // the message number the cases are shown under
constexpr const char* kEndOfFile = "Eingabe nach Dateiende";
constexpr const char* kNotFound = "Datei nicht gefunden";

// What the box must show for a message file's bytes, read as the program reads it: lines up
// to CR LF (or a lone CR or LF) until the end or a 26 byte, each de-scrambled into
// "juhu.txt" with CR LF; then 13 times 30 characters and the 2 of the line end, counted, not
// split at line ends. Nothing when that count runs past the end or meets a 26 byte.
std::optional<std::vector<std::string>> BoxLines(const std::string& file) {
  const size_t end = std::min(file.find('\x1a'), file.size());
  std::string plain;
  for (size_t i = 0; i < end;) {
    std::string line;
    while (i < end && file[i] != '\r' && file[i] != '\n') {
      line.push_back(char(engine::Descramble(uint8_t(file[i++]))));
    }
    if (i < end) i += (file[i] == '\r' && i + 1 < end && file[i + 1] == '\n') ? 2 : 1;
    plain += line + "\r\n";
  }
  constexpr size_t kRead = engine::kMessageLines * (engine::kMessageColumns + 2);
  if (plain.size() < kRead || plain.substr(0, kRead).find('\x1a') != std::string::npos) {
    return std::nullopt;
  }
  std::vector<std::string> lines;
  for (int k = 0; k < engine::kMessageLines; ++k) {
    lines.push_back(plain.substr(size_t(k) * (engine::kMessageColumns + 2), engine::kMessageColumns));
  }
  return lines;
}

struct Figures {
  uint64_t cases = 0;
  uint64_t boxes = 0;
  uint64_t errors = 0;
  double seconds = 0;
};
Figures& Totals() {
  static Figures f;
  return f;
}

constexpr engine::Program kPrograms[] = {engine::Program::kFolga3, engine::Program::kFolga5,
                                         engine::Program::kFolga7};

class MessageRobustness : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = robust::ScratchRoot() /
           ("robust_messages_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "DATEN00");
    fs::create_directories(dir_ / "DATEN02");
    fs::copy_file(fs::path(ORVANE_GAME_DIR) / "DATEN00" / "Daten122.kav",
                  dir_ / "DATEN00" / "Daten122.kav");
    pc::MachineOptions options = test_machine::Headless(dir_.string());
    options.mute = true;
    machine_ = pc::Machine::Create(options);
    ASSERT_TRUE(machine_);
    // The error report waits for a key or a button: the player holds one down.
    machine_->mouse().HostButtons(2);
    free_ = Largest();
    start_ = std::chrono::steady_clock::now();
  }

  void TearDown() override {
    figures_.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    Totals().cases += figures_.cases;
    Totals().boxes += figures_.boxes;
    Totals().errors += figures_.errors;
    Totals().seconds += figures_.seconds;
    machine_.reset();
    fs::remove_all(dir_);
  }

  static void TearDownTestSuite() {
    const Figures& f = Totals();
    std::printf("messages: %llu cases (%llu boxes, %llu runtime errors) in %.1f s\n",
                static_cast<unsigned long long>(f.cases), static_cast<unsigned long long>(f.boxes),
                static_cast<unsigned long long>(f.errors), f.seconds);
  }

  uint16_t Largest() { return test_machine::LargestBlock(*machine_); }

  // The first handle DOS gives now: 5 when no file is left open.
  uint16_t NextHandle() {
    const fs::path probe = dir_ / "probe.txt";
    robust::Spill(probe, "x");
    pc::Regs a;
    a.ax = 0x4800;
    a.bx = 1;
    machine_->Int(0x21, a);
    machine_->memory().Write(a.ax, 0, "PROBE.TXT", 10);
    pc::Regs r;
    r.ax = 0x3D00;
    r.ds = a.ax;
    r.dx = 0;
    machine_->Int(0x21, r);
    const uint16_t handle = r.carry() ? 0 : r.ax;
    pc::Regs c;
    c.ax = 0x3E00;
    c.bx = handle;
    if (handle) machine_->Int(0x21, c);
    pc::Regs f;
    f.ax = 0x4900;
    f.es = a.ax;
    machine_->Int(0x21, f);
    fs::remove(probe);
    return handle;
  }

  // The part program's step: message kNumber opened as file 1, the pointer hidden, the box.
  // Whether the program got past the box, and what it ended with.
  struct Run {
    bool past_box = false;
    int exit_code = -1;
  };
  Run Show(engine::Program program) {
    Run run;
    run.exit_code = rt::Runtime::Main(*machine_, [&](rt::Runtime& rt) {
      engine::Context ctx(rt, program);
      rt.Screen(13);
      rt.Open(engine::MessageFile(kNumber), rt::FileMode::kInput, 1);
      engine::MouseHide(ctx);
      engine::MessageBox(ctx);
      run.past_box = true;
    });
    return run;
  }

  fs::path MessagePath() const { return dir_ / "DATEN02" / "Kav500.msg"; }

  // Whether text row `row`, columns 6..35, show `line` in colour 200 on index 0, pixel for
  // pixel as the font draws it.
  bool RowShows(int row, const std::string& line) {
    const pc::Font font = pc::MachineFont8x8(*machine_);
    const uint8_t* screen = machine_->memory().raw() + 0xA0000;
    for (int i = 0; i < engine::kMessageColumns; ++i) {
      const uint8_t code = uint8_t(line[size_t(i)]);
      const int x0 = 8 * (5 + i), y0 = 8 * (row - 1);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const bool set = (font.rows[code][size_t(y)] >> (7 - x)) & 1;
          if (screen[(y0 + y) * 320 + x0 + x] != (set ? engine::kMessageColour : 0)) return false;
        }
      }
    }
    return true;
  }

  // One case: the bytes as message kNumber in one of the programs, then everything the test
  // guards. `where` names the case in a failure.
  void Check(const std::string& bytes, size_t n, const std::string& where) {
    const engine::Program program = kPrograms[n % std::size(kPrograms)];
    if (n % 5 == 0) {
      // A "juhu.txt" of an earlier run, longer than any text: it is overwritten and removed.
      robust::Spill(dir_ / "juhu.txt", std::string(3000, 'j'));
    }
    robust::Spill(MessagePath(), bytes);
    const Run run = Show(program);
    ++figures_.cases;
    const std::optional<std::vector<std::string>> lines = BoxLines(bytes);
    EXPECT_EQ(run.exit_code, 0) << where;
    EXPECT_FALSE(fs::exists(dir_ / "juhu.txt")) << where << ": juhu.txt left behind";
    EXPECT_EQ(NextHandle(), 5) << where << ": a file left open";
    EXPECT_EQ(Largest(), free_) << where << ": memory not given back";
    if (!lines) {
      ++figures_.errors;
      EXPECT_FALSE(run.past_box) << where << ": the program went on after a short message";
      EXPECT_TRUE(pc::FindText(*machine_, kEndOfFile).has_value()) << where;
      return;
    }
    ++figures_.boxes;
    EXPECT_TRUE(run.past_box) << where;
    // Damaged bytes may de-scramble to control codes, which the grid does not draw as glyphs.
    bool text = true;
    for (const std::string& line : *lines) {
      for (char c : line) text = text && engine::IsTextCode(uint8_t(c));
    }
    if (!text) return;
    for (int k = 0; k < engine::kMessageLines; ++k) {
      EXPECT_TRUE(RowShows(k + 5, (*lines)[size_t(k)])) << where << ": row " << k + 5
                                                        << " should show \"" << (*lines)[size_t(k)] << "\"";
    }
  }

  fs::path dir_;
  std::unique_ptr<pc::Machine> machine_;
  uint16_t free_ = 0;
  Figures figures_;
  std::chrono::steady_clock::time_point start_;
};

std::vector<fs::path> Messages() { return robust::GameFiles("DATEN02", ".msg"); }

std::string Name(const fs::path& p) { return p.filename().string(); }

// Guards the cut message: at 0, at every line end, between CR and LF, before the CR, in the
// middle of each line, and 1 byte short. A file that still holds 13 lines of 30 (a last
// line without its CR LF counts) is a box; any shorter one ends with "Eingabe nach
// Dateiende".
TEST_F(MessageRobustness, CutShort) {
  const std::vector<fs::path> files = Messages();
  ASSERT_GE(files.size(), 100u) << ORVANE_GAME_DIR;
  size_t n = 0;
  for (const fs::path& file : files) {
    const std::string bytes = robust::Slurp(file);
    std::vector<size_t> cuts = {0, bytes.size() - 1};
    size_t line_start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\n') continue;
      cuts.push_back(i - 1);                 // before the CR
      cuts.push_back(i);                     // between CR and LF
      cuts.push_back((line_start + i) / 2);  // mid-line
      cuts.push_back(i + 1);                 // at the line's end
      line_start = i + 1;
    }
    for (size_t cut : cuts) {
      if (cut > bytes.size()) continue;
      Check(bytes.substr(0, cut), n++, Name(file) + " cut at " + std::to_string(cut));
    }
  }
}

// Guards the damaged message: a line of 31 characters (the lines after it shift), lines
// removed (too few lines end the program), a 26 byte (the file ends there for the reader),
// and random damage (bytes flipped, runs inserted and lost).
TEST_F(MessageRobustness, Damaged) {
  const std::vector<fs::path> files = Messages();
  ASSERT_GE(files.size(), 100u) << ORVANE_GAME_DIR;
  size_t n = 0;
  for (const fs::path& file : files) {
    const std::string bytes = robust::Slurp(file);
    std::vector<size_t> starts = {0};  // where each line begins
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
      if (bytes[i] == '\n') starts.push_back(i + 1);
    }
    const size_t lines = starts.size();
    auto line_end = [&](size_t k) { return k + 1 < lines ? starts[k + 1] : bytes.size(); };
    struct Case {
      std::string what;
      std::string bytes;
    };
    std::vector<Case> cases;
    for (size_t k : {size_t(0), size_t(6), lines - 1}) {
      std::string longer = bytes;
      longer.insert(starts[k] + 3, 1, char(*engine::Scramble('#')));
      cases.push_back({"line " + std::to_string(k + 1) + " of 31", longer});
    }
    for (size_t k : {size_t(0), size_t(6), lines - 1}) {
      std::string fewer = bytes;
      fewer.erase(starts[k], line_end(k) - starts[k]);
      cases.push_back({"line " + std::to_string(k + 1) + " removed", fewer});
    }
    cases.push_back({"last three lines removed", bytes.substr(0, starts[lines - 3])});
    cases.push_back({"every other line removed", [&] {
                       std::string out;
                       for (size_t k = 0; k < lines; k += 2) out += bytes.substr(starts[k], line_end(k) - starts[k]);
                       return out;
                     }()});
    for (size_t at : {size_t(0), starts[6] + 10, starts[lines - 1] + 29, bytes.size()}) {
      std::string marked = bytes;
      marked.insert(at, 1, '\x1a');
      cases.push_back({"26 byte at " + std::to_string(at), marked});
    }
    cases.push_back({"a 14th line after a 26 byte", bytes + "\x1a" + bytes.substr(0, 32)});
    for (robust::Damage kind : robust::kAllDamage) {
      for (uint32_t seed = 1; seed <= 2; ++seed) {
        cases.push_back({std::string(robust::DamageName(kind)) + ", seed " + std::to_string(seed),
                         robust::Damaged(bytes, kind, seed)});
      }
    }
    cases.push_back({"random bytes", robust::RandomBytes(416, uint32_t(n))});
    for (const Case& c : cases) Check(c.bytes, n++, Name(file) + ", " + c.what);
  }
}

// Guards the missing message: the open fails with "Datei nicht gefunden" and the program
// ends, in each part program, with nothing left behind.
TEST_F(MessageRobustness, MissingMessageEndsTheProgram) {
  for (size_t n = 0; n < std::size(kPrograms); ++n) {
    fs::remove(MessagePath());
    const Run run = Show(kPrograms[n]);
    ++figures_.cases;
    ++figures_.errors;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_FALSE(run.past_box);
    EXPECT_TRUE(pc::FindText(*machine_, kNotFound).has_value()) << n;
    EXPECT_FALSE(fs::exists(dir_ / "juhu.txt"));
    EXPECT_EQ(NextHandle(), 5);
    EXPECT_EQ(Largest(), free_);
  }
}

}  // namespace
