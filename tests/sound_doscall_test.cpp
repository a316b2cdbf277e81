// DOSCALL: the register-block call, far reads and writes in chunks, the file tests and
// helpers, and the voice driver loader with the SOUND variable.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "sound/doscall.h"
#include "tests/support/dos_fixture.h"
#include "tests/support/machine_fixture.h"

namespace {

using dostest::TempDir;

// Sits in front of DOS on INT 21h: sees every call and can make one fail.
class Int21Spy {
 public:
  explicit Int21Spy(pc::Machine& m) : m_(m), dos_(m.memory().ReadVector(0x21)) {
    hook_ = m.AddCallback([this](pc::Regs& r) {
      calls.push_back(r);
      if (fail && fail(r)) {
        r.ax = 5;  // access denied
        r.set_carry(true);
        return;
      }
      m_.memory().WriteVector(0x21, dos_);
      m_.CallVector(0x21, r);
      m_.memory().WriteVector(0x21, hook_);
    });
    m.memory().WriteVector(0x21, hook_);
  }
  ~Int21Spy() {
    m_.memory().WriteVector(0x21, dos_);
    m_.RemoveCallback(hook_);
  }
  // The CX of each call of function `ah`.
  std::vector<uint16_t> Counts(uint8_t ah) const {
    std::vector<uint16_t> out;
    for (const auto& r : calls) {
      if (r.ah() == ah) out.push_back(r.cx);
    }
    return out;
  }
  std::string Printed() const {
    std::string s;
    for (const auto& r : calls) {
      if (r.ah() == 0x02) s.push_back(char(r.dl()));
    }
    return s;
  }

  std::vector<pc::Regs> calls;
  std::function<bool(const pc::Regs&)> fail;

 private:
  pc::Machine& m_;
  pc::FarPtr dos_;
  pc::FarPtr hook_;
};

class DosCallTest : public ::testing::Test {
 protected:
  DosCallTest() : m(pc::Machine::Create(test_machine::Headless(dir.path()))), dos(*m), spy(*m) {
    uint16_t paragraphs = 0x1000;
    block = dos.DosAlloc(paragraphs);
  }
  std::string Pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char((i * 7 + i / 251) & 0xFF);
    return s;
  }
  std::string Bytes(uint16_t seg, uint16_t off, size_t n) {
    std::string s(n, '\0');
    m->memory().Read(seg, off, s.data(), n);
    return s;
  }

  TempDir dir;
  std::unique_ptr<pc::Machine> m;
  sound::DosCall dos;
  Int21Spy spy;
  uint16_t block = 0;
};

// --- Far reads in chunks ---

struct ChunkCase {
  const char* name;
  uint32_t count;
  uint16_t offset;
  std::vector<uint16_t> chunks;
};
void PrintTo(const ChunkCase& c, std::ostream* os) { *os << c.name; }
class ReadFar : public DosCallTest, public ::testing::WithParamInterface<ChunkCase> {};

// Guards the chunking and the normalisation: at most 16384 bytes a call, the address moved
// on and normalised before each, every byte where it belongs, the caller's count 0 and its
// address just past the data at the end.
TEST_P(ReadFar, ChunksAndEndAddress) {
  const ChunkCase& c = GetParam();
  const std::string data = Pattern(c.count);
  dostest::WriteFile(dir / "DATA.BIN", data);
  ASSERT_NE(block, 0);
  std::string name = "DATA.BIN";
  uint16_t handle = dos.DosOpen(name);
  ASSERT_NE(handle, 0);
  spy.calls.clear();
  uint16_t offset = c.offset, segment = block;
  uint32_t count = c.count;
  EXPECT_EQ(dos.DosReadFar(handle, offset, segment, count), 1);
  EXPECT_EQ(spy.Counts(0x3F), c.chunks);
  EXPECT_EQ(count, 0u);
  const uint32_t end = uint32_t(block) * 16 + c.offset + c.count;
  EXPECT_EQ(pc::Linear(segment, offset), end);
  if (c.count > 0) {
    EXPECT_LT(offset, 16 + 16384u);
  }
  EXPECT_EQ(Bytes(block, c.offset, c.count), data);
  dos.DosClose(handle);
}
INSTANTIATE_TEST_SUITE_P(
    Counts, ReadFar,
    ::testing::Values(ChunkCase{"Nothing", 0, 0, {}},
                      ChunkCase{"OneOver", 16385, 0, {16384, 1}},
                      ChunkCase{"MusicFile", 40000, 2, {16384, 16384, 7232}},
                      ChunkCase{"Exact", 16384, 5, {16384}}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the failure: a read that meets the end early gives 0, leaves the address at the
// start of the failed chunk and the count 0; the next call starts with a clear flag.
TEST_F(DosCallTest, ShortReadFailsNextSucceeds) {
  dostest::WriteFile(dir / "SHORT.BIN", Pattern(20000));
  std::string name = "SHORT.BIN";
  uint16_t handle = dos.DosOpen(name);
  ASSERT_NE(handle, 0);
  uint16_t offset = 0, segment = block;
  uint32_t count = 30000;
  EXPECT_EQ(dos.DosReadFar(handle, offset, segment, count), 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(pc::Linear(segment, offset), uint32_t(block) * 16 + 16384);
  pc::Regs seek;
  seek.ax = 0x4200;
  seek.bx = handle;
  m->Int(0x21, seek);
  offset = 0;
  segment = block;
  count = 20000;
  EXPECT_EQ(dos.DosReadFar(handle, offset, segment, count), 1);
  EXPECT_EQ(Bytes(block, 0, 20000), Pattern(20000));
  dos.DosClose(handle);
}

// Guards a DOS error in the middle: the carry ends the transfer with 0.
TEST_F(DosCallTest, DosErrorEndsTheTransfer) {
  dostest::WriteFile(dir / "DATA.BIN", Pattern(40000));
  std::string name = "DATA.BIN";
  uint16_t handle = dos.DosOpen(name);
  int reads = 0;
  spy.fail = [&](const pc::Regs& r) { return r.ah() == 0x3F && ++reads == 2; };
  uint16_t offset = 0, segment = block;
  uint32_t count = 40000;
  EXPECT_EQ(dos.DosReadFar(handle, offset, segment, count), 0);
  EXPECT_EQ(reads, 2) << "no third chunk after the failure";
  EXPECT_EQ(count, 0u);
}

// Guards the write side: the same chunks, the bytes on the disk as they were in memory.
TEST_F(DosCallTest, WriteFarInChunks) {
  const std::string data = Pattern(40000);
  m->memory().Write(block, 2, data.data(), data.size());
  std::string name = "OUT.BIN";
  uint16_t handle = dos.DosCreate(name);
  ASSERT_NE(handle, 0);
  spy.calls.clear();
  uint16_t offset = 2, segment = block;
  uint32_t count = 40000;
  EXPECT_EQ(dos.DosWriteFar(handle, offset, segment, count), 1);
  EXPECT_EQ(spy.Counts(0x40), (std::vector<uint16_t>{16384, 16384, 7232}));
  dos.DosClose(handle);
  EXPECT_EQ(dostest::ReadFile(dir / "OUT.BIN"), data);
}

// --- Files and helpers ---

// Guards the name handling and the find-first test: files count, directories and missing
// names do not; the caller's string keeps the 0 that went to DOS.
TEST_F(DosCallTest, FileExists) {
  dostest::WriteFile(dir / "DATEN01/Sound00.dat", "x");
  std::filesystem::create_directories(dir / "DATEN02");
  std::string file = "daten01\\SOUND00.DAT";
  EXPECT_EQ(dos.DosFileExists(file), 1);
  EXPECT_EQ(file, std::string("daten01\\SOUND00.DAT\0", 20));
  std::string directory = "DATEN02";
  EXPECT_EQ(dos.DosFileExists(directory), 0);
  std::string missing = "DATEN01\\Sound99.dat";
  EXPECT_EQ(dos.DosFileExists(missing), 0);
  // A string that already carries its 0 still names the same file.
  EXPECT_EQ(dos.DosFileExists(file), 1);
}

TEST_F(DosCallTest, OpenSizeClose) {
  dostest::WriteFile(dir / "TEN.BIN", "0123456789");
  std::string name = "TEN.BIN";
  uint16_t h = dos.DosOpen(name);
  ASSERT_NE(h, 0);
  EXPECT_EQ(dos.DosFileSize(h), 10u);
  // The size put the file back at its start.
  uint16_t offset = 0, segment = block;
  uint32_t count = 10;
  EXPECT_EQ(dos.DosReadFar(h, offset, segment, count), 1);
  EXPECT_EQ(Bytes(block, 0, 10), "0123456789");
  dos.DosClose(h);
  EXPECT_EQ(dos.DosFileSize(h), 0u) << "a closed handle has no size";
  std::string missing = "NONE.BIN";
  EXPECT_EQ(dos.DosOpen(missing), 0);
}

TEST_F(DosCallTest, AllocAndFree) {
  uint16_t too_many = 0xFFFF;
  EXPECT_EQ(dos.DosAlloc(too_many), 0);
  uint16_t paragraphs = 0x100;
  uint16_t seg = dos.DosAlloc(paragraphs);
  EXPECT_NE(seg, 0);
  dos.DosFree(seg);
  uint16_t again = 0x100;
  EXPECT_EQ(dos.DosAlloc(again), seg) << "the freed block is the first fit again";
}

struct NormCase {
  uint16_t seg, off, want_seg, want_off;
};
// Guards the normalisation helpers, up to the largest offset.
TEST(Norm, SegmentAndOffset) {
  const NormCase cases[] = {{0x1000, 0x0000, 0x1000, 0x0},
                            {0x1000, 0x0002, 0x1000, 0x2},
                            {0x1000, 0x4002, 0x1400, 0x2},
                            {0x1234, 0xFFFF, 0x2233, 0xF}};
  for (const auto& c : cases) {
    EXPECT_EQ(sound::DosCall::NormSeg(c.seg, c.off), c.want_seg);
    EXPECT_EQ(sound::DosCall::NormOfs(c.off), c.want_off);
    EXPECT_EQ(pc::Linear(c.seg, c.off), pc::Linear(c.want_seg, c.want_off));
  }
}

// Guards the register block: the ten words come back, the carry among them.
TEST_F(DosCallTest, DosInt21StoresAllWords) {
  sound::DosRegs in, out;
  in.ax = 0x3000;  // DOS version
  in.si = 0x1111;
  in.di = 0x2222;
  in.bp = 0x3333;
  dos.DosInt21(in, out);
  EXPECT_NE(out.ax, 0);
  EXPECT_EQ(out.si, 0x1111);
  EXPECT_EQ(out.di, 0x2222);
  EXPECT_EQ(out.bp, 0x3333);
  EXPECT_FALSE(out.carry());
  in = sound::DosRegs{};
  in.ax = 0x3E00;
  in.bx = 99;  // no such handle
  dos.DosInt21(in, out);
  EXPECT_TRUE(out.carry());
}

// --- The voice driver ---

class VoiceDriver : public DosCallTest {
 protected:
  VoiceDriver() {
    const char* old = std::getenv("SOUND");
    if (old) saved_ = old;
    had_ = old != nullptr;
  }
  ~VoiceDriver() override {
    if (had_) {
      setenv("SOUND", saved_.c_str(), 1);
    } else {
      unsetenv("SOUND");
    }
  }
  std::string saved_;
  bool had_ = false;
};

// Guards the search order: SOUND's DRV directory lacks the driver, so the copy in the
// current directory is loaded, whole, into a block of its own.
TEST_F(VoiceDriver, CopyInCurrentDirectory) {
  std::filesystem::create_directories(dir / "SB/DRV");
  dostest::WriteFile(dir / "CT-VOICE.DRV", Pattern(3000));
  setenv("SOUND", "SB", 1);
  const uint16_t seg = dos.LoadVoiceDriver();
  ASSERT_NE(seg, 0);
  EXPECT_EQ(Bytes(seg, 0, 3000), Pattern(3000));
  EXPECT_EQ(spy.Printed(), "");
}

// Guards the card's directory: with the driver under SOUND\DRV, that one is loaded.
TEST_F(VoiceDriver, CardDirectoryFirst) {
  dostest::WriteFile(dir / "SB/DRV/CT-VOICE.DRV", "card's own");
  dostest::WriteFile(dir / "CT-VOICE.DRV", "the copy");
  setenv("SOUND", "SB", 1);
  const uint16_t seg = dos.LoadVoiceDriver();
  ASSERT_NE(seg, 0);
  EXPECT_EQ(Bytes(seg, 0, 10), "card's own");
}

// Guards the quiet failure: no variable and no driver give 0 and print nothing.
TEST_F(VoiceDriver, NothingFound) {
  unsetenv("SOUND");
  EXPECT_EQ(dos.LoadVoiceDriver(), 0);
  EXPECT_EQ(spy.Printed(), "");
}

// Guards the loud failure: a driver that is there but cannot be opened prints the message,
// as it always read, and gives 0.
TEST_F(VoiceDriver, OpenFailurePrintsTheName) {
  unsetenv("SOUND");
  dostest::WriteFile(dir / "CT-VOICE.DRV", "x");
  spy.fail = [](const pc::Regs& r) { return r.ah() == 0x3D; };
  EXPECT_EQ(dos.LoadVoiceDriver(), 0);
  EXPECT_EQ(spy.Printed(), "Error in openning CT-VOICE.DRV\r\n");
}

}  // namespace
