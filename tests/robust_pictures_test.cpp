// Every picture of the game, cut short at every length and damaged at random, through the
// picture call of all four programs on a machine built here: never a crash, never a pixel or
// a colour that the file did not supply, always an error code of the decoder's table, and in
// FOLGA5 and FOLGA7 the report of exactly that code on the text screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/program_rules.h"
#include "image/image_display.h"
#include "pc/screen_read.h"
#include "tests/support/image_machine_fixture.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/robust_damage.h"

namespace {

namespace fs = std::filesystem;
using image::ImageOutcome;
using engine::Program;

// The picture options of the program's own rules, as its picture call passes them.
image::ImageOptions OptionsOf(Program p) { return engine::RulesFor(p).picture; }

// The picture calls the programs make: which program, the window and the offsets it passes.
struct Call {
  const char* what;
  Program program;
  float left, top, right, bottom, x_offset, y_offset;
};
constexpr Call kCalls[] = {
    {"ORVANE whole screen", Program::kOrvane, 0, 0, 319, 199, 0, 0},
    {"FOLGA3 room", Program::kFolga3, 7, 6, 312, 158, -40, 9},
    {"FOLGA5 room", Program::kFolga5, 7, 6, 312, 158, 30, 20},
    {"FOLGA7 scene", Program::kFolga7, 0, 0, 319, 160, 0, 0},
    {"ORVANE danger", Program::kOrvane, 83, 66, 260, 142, 0, 0},
    {"FOLGA3 box", Program::kFolga3, 19, 14, 299, 149, 0, 0},
    {"FOLGA5 whole screen", Program::kFolga5, 0, 0, 319, 199, 0, 0},
    {"FOLGA7 shifted", Program::kFolga7, 0, 0, 319, 199, 25, -12},
};
constexpr size_t kCallCount = std::size(kCalls);

bool Reports(Program p) { return p == Program::kFolga5 || p == Program::kFolga7; }

// The error codes the decoder may give.
bool InTable(int16_t e) { return e >= -7; }

// The report's lines for a code, as the player must read them (trailing blanks left out, as
// the screen reader leaves them out).
std::vector<std::string> ReportLines(int16_t e) {
  if (e >= 0 && e <= 99) return {"Critical Error #: " + std::to_string(e)};
  if (e >= 100) return {"DOS Error #: " + std::to_string(e)};
  switch (e) {
    case -1: return {"End of file before GIF terminator."};
    case -2: return {"LZW data stream is corrupted."};
    case -3: return {"Not a GIF file."};
    case -4: return {"Too many colors in GIF file for screen mode."};
    case -5: return {"Bad image descriptor or GIF too big to be processed."};
    case -6: return {"ScrType parameter is bad. Must be 0, 1 or 2."};
    case -7: return {"AdapterType parameter is bad or EGA palette specified for",
                     "a 256 color mode."};
  }
  return {};
}

constexpr uint8_t kSentinel = 0xEE;
constexpr const char* kName = "DATEN00\\P.KAV";
constexpr const char* kFile = "DATEN00/P.kav";
// The bytes right behind the decoder's work area that the test watches.
constexpr uint32_t kGuardBytes = 4096;
constexpr uint8_t kGuard = 0xC7;

// What one call left behind.
struct Seen {
  int16_t code = 0;
  ImageOutcome outcome = ImageOutcome::kDrawn;
  std::vector<uint8_t> screen;  // mode 13h's 64000 bytes; empty after a report
  std::vector<uint8_t> dac;     // 768 bytes
  std::vector<std::string> text;  // the text screen after a report
  bool operator==(const Seen&) const = default;
};

struct Figures {
  uint64_t truncations = 0;
  uint64_t damaged = 0;
  uint64_t faults = 0;
  double seconds = 0;
};
Figures& Totals() {
  static Figures f;
  return f;
}

// Counts the DOS calls of a decode (each is a poll point of the machine) and makes one of
// them fail critically.
class DiskFault {
 public:
  void Attach(pc::Machine& m) { machine_ = &m; }
  void Arm(int at_poll, uint8_t code) {
    polls_ = 0;
    fired_ = false;
    at_ = at_poll;
    code_ = code;
  }
  void Disarm() { at_ = -1; }
  void Service() {
    if (polls_++ == at_) {
      machine_->dos().FailNextDiskAccess(code_);
      fired_ = true;
    }
  }
  int polls() const { return polls_; }
  bool fired() const { return fired_; }

 private:
  pc::Machine* machine_ = nullptr;
  int polls_ = 0;
  int at_ = -1;
  bool fired_ = false;
  uint8_t code_ = 0;
};

class PictureRobustness : public ::testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override {
    pc_.m().SetHost(&host_);
    fault_.Attach(pc_.m());
    host_.on_service = [this] { fault_.Service(); };
    // Where ImageDisplay's work area will lie: DOS gives the first block that fits.
    work_paragraphs_ = uint16_t((2u * (8u * image::kWorkParagraphs + 1u) + 15) / 16);
    work_seg_ = pc_.Allocate(work_paragraphs_);
    pc::Regs r;
    r.ax = 0x4900;
    r.es = work_seg_;
    pc_.m().Int(0x21, r);
    free_paragraphs_ = pc_.Largest();
    vector24_ = pc_.m().memory().ReadVector(0x24);
    original_ = robust::Slurp(GetParam());
    ASSERT_GT(original_.size(), 100u) << GetParam();
  }

  // The figures of a run, for bench/README.md.
  static void TearDownTestSuite() {
    const Figures& f = Totals();
    std::printf("pictures: %llu cuts, %llu damaged copies, %llu disk errors in %.1f s\n",
                static_cast<unsigned long long>(f.truncations),
                static_cast<unsigned long long>(f.damaged),
                static_cast<unsigned long long>(f.faults), f.seconds);
  }

  void TearDown() override {
    pc_.m().SetHost(nullptr);
    Totals().truncations += figures_.truncations;
    Totals().damaged += figures_.damaged;
    Totals().faults += figures_.faults;
    Totals().seconds += figures_.seconds;
  }

  // The work block's unused end, and the free memory behind the next block's control block.
  std::vector<std::pair<uint32_t, uint32_t>> Guarded() const {
    const uint32_t block = pc::Linear(work_seg_, 0);
    const uint32_t next = block + uint32_t(work_paragraphs_) * 16u + 16u;
    return {{block + image::kWorkUsedBytes, next - 16u - block - image::kWorkUsedBytes},
            {next, kGuardBytes}};
  }

  fs::path Path() const { return fs::path(pc_.dir().path()) / kFile; }
  void Put(const std::string& bytes) {
    fs::create_directories(Path().parent_path());
    robust::Spill(Path(), bytes);
  }

  // One picture call as the program makes it, from a known screen, palette and memory.
  Seen Show(const Call& c) {
    pc::Machine& m = pc_.m();
    uint8_t* raw = m.memory().raw();
    if ((m.memory().Read8(0x40, 0x49) & 0x7F) != 0x13) {
      pc::Regs mode;
      mode.ax = 0x0013;
      m.Int(0x10, mode);
    }
    std::memset(raw + 0xA0000, kSentinel, 64000);
    for (int i = 0; i < 256; ++i) m.vga().SetDac(uint8_t(i), uint8_t(i & 63), 7, uint8_t(63 - (i & 63)));
    for (const auto& [from, n] : Guarded()) std::memset(raw + from, kGuard, n);

    pc_.Name(kName);
    const image::ImageCaller caller{OptionsOf(c.program), pc_.data(),
                                    image_test::ImageMachine::kNameOfs,
                                    image_test::ImageMachine::kCountOfs};
    Seen s;
    s.outcome = image::ImageDisplay(pc_.decoder(), caller, c.right, c.bottom, c.left, c.top,
                                    c.x_offset, c.y_offset);
    s.code = pc_.decoder().ImageError();

    // What no picture may touch, whatever its bytes.
    EXPECT_EQ(m.memory().ReadVector(0x24), vector24_) << "the critical-error vector";
    EXPECT_EQ(pc_.Largest(), free_paragraphs_) << "the work area was not given back";
    EXPECT_TRUE(m.dos().arena().Intact());
    for (const auto& [from, n] : Guarded()) {
      for (uint32_t i = 0; i < n; ++i) {
        if (raw[from + i] != kGuard) {
          ADD_FAILURE() << "the decoder wrote at " << i << " of " << n << " bytes behind its work area";
          break;
        }
      }
    }

    for (int i = 0; i < 256; ++i) s.dac.insert(s.dac.end(), m.vga().dac(uint8_t(i)), m.vga().dac(uint8_t(i)) + 3);
    if (s.outcome == ImageOutcome::kEndProgram) {
      s.text = pc::ReadTextGrid(m);
    } else {
      s.screen.assign(raw + 0xA0000, raw + 0xA0000 + 64000);
    }
    return s;
  }

  // The outcome and, in FOLGA5 and FOLGA7, the report must follow from the code alone.
  void ExpectConsistent(const Call& c, const Seen& s, const std::string& where) {
    ASSERT_TRUE(InTable(s.code)) << where << ": code " << s.code;
    if (s.outcome == ImageOutcome::kDrawn) {
      EXPECT_EQ(s.code, 0) << where;
      return;
    }
    if (!Reports(c.program)) {
      EXPECT_EQ(s.outcome, ImageOutcome::kFailed) << where;
      return;
    }
    ASSERT_EQ(s.outcome, ImageOutcome::kEndProgram) << where;
    const std::vector<std::string> lines = ReportLines(s.code);
    ASSERT_GE(s.text.size(), lines.size()) << where << ": code " << s.code;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(s.text[i], lines[i]) << where;
    for (size_t i = lines.size(); i < s.text.size(); ++i) EXPECT_EQ(s.text[i], "") << where;
  }

  image_test::ImageMachine pc_;
  test_machine::FakeHost host_;
  DiskFault fault_;
  uint16_t work_seg_ = 0;
  uint16_t work_paragraphs_ = 0;
  uint16_t free_paragraphs_ = 0;
  pc::FarPtr vector24_;
  std::string original_;
  Figures figures_;
};

std::string Where(const fs::path& file, const std::string& how, const Call& c) {
  return file.filename().string() + " " + how + " (" + c.what + ")";
}

// ORVANE_ROBUST_FULL=1: every length of every picture and a hundred damaged copies of each
// kind, for the figures in bench/README.md; otherwise the lengths where a picture's structure
// changes and a fixed-seed sample of the rest.
bool Full() {
  const char* v = std::getenv("ORVANE_ROBUST_FULL");
  return v && *v && *v != '0';
}

// The offsets of the image data's sub-block size bytes, in file order (the last one is the
// block terminator when the file has it).
std::vector<size_t> SizeBytes(const std::string& f) {
  auto at_byte = [&](size_t i) { return uint8_t(f[i]); };
  if (f.size() < 13) return {};
  size_t at = 13;
  if (at_byte(10) & 0x80) at += 3 * (2u << (at_byte(10) & 7));
  while (at < f.size() && at_byte(at) == 0x21) {
    at += 2;
    while (at < f.size() && at_byte(at) != 0) at += 1 + at_byte(at);
    ++at;
  }
  if (at >= f.size() || at_byte(at) != 0x2C) return {};
  at += 1 + 9 + 1;  // the descriptor and the minimum code size
  std::vector<size_t> edges;
  while (at < f.size()) {
    edges.push_back(at);
    if (at_byte(at) == 0) break;
    at += 1 + at_byte(at);
  }
  return edges;
}

// The lengths to cut a picture at, longest first: all of them for a small picture (or with
// ORVANE_ROBUST_FULL); otherwise the header and colour table byte by byte, each sub-block
// edge (the size byte missing, alone, with one and two data bytes), the decoder's 8192-byte
// reads, the end of the file, and a fixed-seed sample of the rest. A cut costs what the
// decoder gets through before the cut; every length of all the pictures takes minutes.
std::vector<size_t> CutLengths(const std::string& f) {
  std::vector<size_t> cuts;
  if (Full() || f.size() <= 5000) {
    for (size_t n = 0; n < f.size(); ++n) cuts.push_back(n);
  } else {
    const std::vector<size_t> edges = SizeBytes(f);
    // The header byte by byte, the colour table at its ends and in steps, then everything
    // from there to the first sub-block's end: extensions, descriptor, code size.
    const size_t data = edges.empty() ? 1024 : edges.front();
    for (size_t n = 0; n < 24; ++n) cuts.push_back(n);
    for (size_t n = 24; n + 8 < data; n += 29) cuts.push_back(n);
    const size_t first_end = edges.size() > 1 ? edges[1] + 8 : data + 264;
    for (size_t n = data > 40 ? data - 40 : 0; n < first_end; ++n) cuts.push_back(n);
    for (size_t i = 0; i < edges.size(); ++i) {
      cuts.push_back(edges[i]);      // the size byte missing
      cuts.push_back(edges[i] + 1);  // the size byte the file's last
      if (i % 4 == 0) {
        cuts.push_back(edges[i] - 1);
        cuts.push_back(edges[i] + 2);
      }
    }
    for (size_t k = 8192; k < f.size(); k += 8192) {
      for (size_t n = k - 4; n <= k + 4; ++n) cuts.push_back(n);
    }
    for (size_t n = f.size() - 24; n < f.size(); ++n) cuts.push_back(n);
    std::mt19937 rng(uint32_t(f.size()));
    for (int i = 0; i < 40; ++i) cuts.push_back(rng() % f.size());
  }
  std::sort(cuts.begin(), cuts.end(), std::greater<>());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  while (!cuts.empty() && cuts.front() >= f.size()) cuts.erase(cuts.begin());
  return cuts;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Guards the end of the file: cut anywhere, a picture is either whole (the cut lies after
// what the call needed) or ends with -1, and never draws a pixel or sets a colour that the
// whole file would not have given. Which of the two, changes once, at the shortest length
// that still holds what the call needs: a decoder that reads past the bytes it was given
// (the size byte of a sub-block as the file's last byte) breaks that. The lengths go
// through the programs' calls in turn.
TEST_P(PictureRobustness, CutShort) {
  const auto start = std::chrono::steady_clock::now();
  Put(original_);
  std::vector<Seen> whole;
  for (const Call& c : kCalls) {
    whole.push_back(Show(c));
    ASSERT_EQ(whole.back().code, 0) << GetParam() << " " << c.what;
  }
  std::vector<uint8_t> untouched(768);
  for (int i = 0; i < 256; ++i) {
    untouched[size_t(3 * i)] = uint8_t(i & 63);
    untouched[size_t(3 * i + 1)] = 7;
    untouched[size_t(3 * i + 2)] = uint8_t(63 - (i & 63));
  }
  // Cuts go from long to short: once a call has failed, every shorter cut must fail too.
  bool failed[kCallCount] = {};
  for (size_t length : CutLengths(original_)) {
    fs::resize_file(Path(), length);
    const size_t which = length % kCallCount;
    const Call& c = kCalls[which];
    const Seen s = Show(c);
    ++figures_.truncations;
    const std::string where = Where(GetParam(), "cut at " + std::to_string(length), c);
    ExpectConsistent(c, s, where);
    if (s.code == 0) {
      ASSERT_FALSE(failed[which]) << where << ": whole, although a longer cut failed";
      ASSERT_EQ(s.screen, whole[which].screen) << where;
      ASSERT_EQ(s.dac, whole[which].dac) << where;
      continue;
    }
    ASSERT_EQ(s.code, -1) << where;
    failed[which] = true;
    // The report's text mode brings its own palette and screen.
    if (s.outcome == ImageOutcome::kEndProgram) continue;
    ASSERT_TRUE(s.dac == whole[which].dac || s.dac == untouched) << where << ": a torn palette";
    for (size_t i = 0; i < s.screen.size(); ++i) {
      if (s.screen[i] != kSentinel && s.screen[i] != whole[which].screen[i]) {
        FAIL() << where << ": pixel (" << i % 320 << ", " << i / 320 << ") is "
               << int(s.screen[i]) << ", the whole file has " << int(whole[which].screen[i]);
      }
    }
  }
  figures_.seconds = SecondsSince(start);
}

// Guards damage inside the file: flipped bytes and bits, runs inserted and lost. Any code of
// the table may come, but the call must answer the same twice, and a call that did not run
// out of file (any code but -1) must not change when bytes follow the file's end: what it
// did depended only on bytes the file gave.
TEST_P(PictureRobustness, Damaged) {
  const auto start = std::chrono::steady_clock::now();
  const uint32_t copies = Full() ? 100 : 10;
  uint32_t n = 0;
  for (robust::Damage kind : robust::kAllDamage) {
    for (uint32_t seed = 1; seed <= copies; ++seed, ++n) {
      const Call& c = kCalls[n % kCallCount];
      const std::string bytes = robust::Damaged(original_, kind, seed);
      const std::string where =
          Where(GetParam(), std::string(robust::DamageName(kind)) + ", seed " + std::to_string(seed), c);
      Put(bytes);
      const Seen first = Show(c);
      ++figures_.damaged;
      ExpectConsistent(c, first, where);
      ASSERT_EQ(Show(c), first) << where << ": a second call answers otherwise";
      if (first.code == -1) continue;
      Put(bytes + robust::RandomBytes(300, seed));
      ASSERT_EQ(Show(c), first) << where << ": the bytes after the file's end changed it";
    }
  }
  figures_.seconds = SecondsSince(start);
}

// Guards the disk failing under the decoder: a critical error at any of its DOS calls (the
// open, each read) ends the call with that error's code, 0 included (-1 returned, 0
// reported), and in FOLGA5 and FOLGA7 with its report. An error armed after the last disk
// access is not met: the picture is whole and the error still waits for the next access.
TEST_P(PictureRobustness, DiskFailsAtEveryCall) {
  const auto start = std::chrono::steady_clock::now();
  Put(original_);
  const size_t file_index = std::hash<std::string>{}(GetParam().filename().string());
  int polls = 0;
  {
    fault_.Arm(-1, 0);
    Show(kCalls[0]);
    polls = fault_.polls();
  }
  ASSERT_GT(polls, 2);
  for (int at = 0; at <= polls; ++at) {
    const uint8_t code = uint8_t((size_t(at) * 5 + file_index) % 13);
    const Call& c = kCalls[size_t(at) % kCallCount];
    fault_.Arm(at, code);
    const Seen s = Show(c);
    ++figures_.faults;
    const std::string where = Where(GetParam(), "critical error " + std::to_string(code) +
                                                    " at poll " + std::to_string(at), c);
    ExpectConsistent(c, s, where);
    // Spend an error that no access met, and learn whether it was still waiting.
    pc_.Name("DATEN00\\P.KAV");
    pc::Regs probe;
    probe.ax = 0x4300;
    probe.ds = pc_.data();
    probe.dx = image_test::ImageMachine::kNameOfs;
    pc_.m().Int(0x21, probe);
    fault_.Disarm();
    const bool met = fault_.fired() && !probe.carry();
    if (met) {
      EXPECT_NE(s.outcome, ImageOutcome::kDrawn) << where << ": the error was met, but the picture is whole";
      EXPECT_EQ(s.code, code) << where;
    } else {
      EXPECT_EQ(s.outcome, ImageOutcome::kDrawn) << where;
    }
  }
  figures_.seconds = SecondsSince(start);
}

// Guards the missing picture: 102 for a missing file, 103 for a missing folder, in every
// program's call, and the report's "DOS Error #:" line in FOLGA5 and FOLGA7.
TEST(PictureMissing, DosErrorInEveryCall) {
  image_test::ImageMachine pc;
  pc.Put("DATEN00/Daten060.kav", {'K', 'A', 'V'});
  struct Case {
    const char* name;
    int16_t code;
  } cases[] = {{"DATEN00\\NICHTDA.KAV", 102}, {"DATEN09\\Daten060.kav", 103}};
  for (const Case& k : cases) {
    for (const Call& c : kCalls) {
      if ((pc.m().memory().Read8(0x40, 0x49) & 0x7F) != 0x13) {
        pc::Regs mode;
        mode.ax = 0x0013;
        pc.m().Int(0x10, mode);
      }
      pc.Name(k.name);
      const image::ImageCaller caller{OptionsOf(c.program), pc.data(),
                                      image_test::ImageMachine::kNameOfs,
                                      image_test::ImageMachine::kCountOfs};
      const ImageOutcome outcome = image::ImageDisplay(pc.decoder(), caller, c.right, c.bottom,
                                                       c.left, c.top, c.x_offset, c.y_offset);
      EXPECT_EQ(pc.decoder().ImageError(), k.code) << k.name << " " << c.what;
      if (!Reports(c.program)) {
        EXPECT_EQ(outcome, ImageOutcome::kFailed) << k.name << " " << c.what;
        continue;
      }
      ASSERT_EQ(outcome, ImageOutcome::kEndProgram) << k.name << " " << c.what;
      const std::vector<std::string> rows = pc::ReadTextGrid(pc.m());
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows[0], "DOS Error #: " + std::to_string(k.code));
    }
  }
}

// Guards the sweep itself: the build made the game's pictures, so there is something to
// damage.
TEST(PictureFiles, TheGameHasItsPictures) {
  EXPECT_GE(robust::GameFiles("DATEN00", ".kav").size(), 20u) << ORVANE_GAME_DIR;
  EXPECT_GE(SizeBytes(robust::Slurp(fs::path(ORVANE_GAME_DIR) / "DATEN00" / "Daten060.kav")).size(), 10u);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(GamePictures, PictureRobustness,
                         ::testing::ValuesIn(robust::GameFiles("DATEN00", ".kav")),
                         [](const auto& info) { return info.param.stem().string(); });
