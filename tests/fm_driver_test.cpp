// The resident FM driver: where it sits, its functions, and what it plays: the register
// writes of a score's notes in order, the clock rate, the start again at the end, rhythm
// mode, markers, transposition, and music that would make it loop for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pc/cmf.h"
#include "pc/machine.h"
#include "tests/support/dos_fixture.h"
#include "tests/support/machine_fixture.h"

namespace {

pc::MachineOptions Headless(uint8_t driver_vector = 0x80) {
  pc::MachineOptions o = test_machine::Headless();
  o.fm_driver_vector = driver_vector;
  return o;
}

// A Creative Music File: header, `instruments` records, then `music`.
std::vector<uint8_t> MakeCmf(const std::vector<std::array<uint8_t, 16>>& instruments,
                             const std::vector<uint8_t>& music, uint16_t ticks_per_second = 96) {
  std::vector<uint8_t> f(pc::cmf::kHeaderSize, 0);
  auto put16 = [&](size_t at, size_t v) {
    f[at] = uint8_t(v);
    f[at + 1] = uint8_t(v >> 8);
  };
  f[0] = 'C', f[1] = 'T', f[2] = 'M', f[3] = 'F';
  put16(pc::cmf::kOffVersion, 0x0101);
  put16(pc::cmf::kOffInstruments, f.size());
  put16(pc::cmf::kOffTicksPerQuarter, 48);
  put16(pc::cmf::kOffTicksPerSecond, ticks_per_second);
  put16(pc::cmf::kOffInstrumentCount, instruments.size());
  for (const auto& i : instruments) f.insert(f.end(), i.begin(), i.end());
  put16(pc::cmf::kOffMusic, f.size());
  f.insert(f.end(), music.begin(), music.end());
  return f;
}

constexpr std::array<uint8_t, 16> kOrgan = {0x21, 0x21, 0x10, 0x04, 0xF2, 0xF2, 0x33, 0x33,
                                            0x00, 0x01, 0x06};
constexpr std::array<uint8_t, 16> kPluck = {0x21, 0x21, 0x10, 0x04, 0xF2, 0xF2, 0x37, 0x37,
                                            0x00, 0x00, 0x06};
constexpr std::array<uint8_t, 16> kDrum = {0x01, 0x00, 0x05, 0x00, 0xF8, 0xF6, 0xF8, 0xF8,
                                           0x02, 0x00, 0x00};

struct Write {
  uint8_t reg;
  uint8_t value;
  uint64_t frame;  // where the mixer stood when it was made
};

// A machine with the driver and a file in memory, handed over as a program would.
class Driver : public ::testing::Test {
 protected:
  explicit Driver(uint8_t vector = 0x80) : m(pc::Machine::Create(Headless(vector))) {
    m->fm_chip().SetWriteTap([this](uint8_t r, uint8_t v) {
      writes.push_back({r, v, m->mixer().frames()});
    });
    pc::Regs r;
    r.ax = 0x4800;
    r.bx = 0x1000;
    m->Int(0x21, r);
    buffer = r.ax;
  }

  pc::Regs Call(uint16_t function, uint16_t ax = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.bx = function;
    r.ax = ax;
    r.cx = cx;
    r.dx = dx;
    m->Int(vector, r);
    return r;
  }

  // Functions 8, 4, 2 and 6, as the music module calls them.
  void Play(const std::vector<uint8_t>& file) {
    m->memory().Write(buffer, 0, file.data(), file.size());
    const auto h = *pc::cmf::ReadHeader(file);
    Call(8);
    Call(4, uint16_t((1193180 + h.ticks_per_second / 2) / h.ticks_per_second));
    Call(2, h.instrument_offset, h.instrument_count, buffer);
    Call(6, h.music_offset, 0, buffer);
  }

  // Lets machine time pass, the mixer following as the headless host makes it.
  void Pass(double seconds) {
    m->clock().Advance(uint64_t(seconds * 1e9));
    m->mixer().CatchUp(m->clock().NowNs());
  }

  // The writes that key a voice on, as indices into `writes`.
  std::vector<size_t> KeyOns() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < writes.size(); ++i) {
      if (writes[i].reg >= 0xB0 && writes[i].reg <= 0xB8 && (writes[i].value & 0x20)) {
        out.push_back(i);
      }
    }
    return out;
  }
  double SecondsOf(size_t i) const { return double(writes[i].frame) / 44100.0; }
  // The frequency of voice v as the chip was last told before write `upto`.
  double FrequencyAt(size_t upto, int v) const {
    int a = -1, b = -1;
    for (size_t i = 0; i <= upto && i < writes.size(); ++i) {
      if (writes[i].reg == 0xA0 + v) a = writes[i].value;
      if (writes[i].reg == 0xB0 + v) b = writes[i].value;
    }
    const int fnum = ((b & 3) << 8) | a;
    const int block = (b >> 2) & 7;
    return fnum * 49716.0 / std::pow(2.0, 20 - block);
  }
  uint8_t StatusByte() { return m->memory().Read8(pc::FmDriver::kSegment, pc::FmDriver::kOwnStatus); }

  std::unique_ptr<pc::Machine> m;
  uint8_t vector = 0x80;
  uint16_t buffer = 0;
  std::vector<Write> writes;
};

double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// --- Where it sits ---

class DriverPlacement : public ::testing::TestWithParam<uint8_t> {};

// Guards the resident segment: the vector the host chose leads to a segment with "FMDRV"
// and a 0 at offset 103h; no other vector of 80h..BFh does; without a driver none does.
TEST_P(DriverPlacement, SignatureBehindItsVectorOnly) {
  const uint8_t option = GetParam();
  auto m = pc::Machine::Create(Headless(option));
  for (int n = 0x80; n <= 0xBF; ++n) {
    const pc::FarPtr v = m->memory().ReadVector(uint8_t(n));
    char sig[6];
    m->memory().Read(v.seg, 0x103, sig, 6);
    const bool found = std::string(sig, 6) == std::string("FMDRV\0", 6);
    EXPECT_EQ(found, n == option) << "vector " << std::hex << n;
  }
  EXPECT_EQ(m->fm_driver().vector(), option);
}
INSTANTIATE_TEST_SUITE_P(Vectors, DriverPlacement, ::testing::Values(0x80, 0x81, 0xBF, 0x00));

// --- Functions ---

// Guards function 1: it answers the address it used before, and the byte it then keeps up
// to date is the new one (FFh while playing, 0 once stopped).
TEST_F(Driver, StatusByteAddressAndValues) {
  pc::Regs r = Call(1, 0x0010, 0, buffer);
  EXPECT_EQ(r.dx, pc::FmDriver::kSegment);
  EXPECT_EQ(r.ax, pc::FmDriver::kOwnStatus);
  r = Call(1, 0x0020, 0, buffer);
  EXPECT_EQ(r.dx, buffer);
  EXPECT_EQ(r.ax, 0x0010);
  const auto file = MakeCmf({kOrgan}, {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
  m->memory().Write(buffer, 0x100, file.data(), file.size());
  Call(2, 0x100 + pc::cmf::kHeaderSize, 1, buffer);
  Call(6, uint16_t(0x100 + pc::cmf::kHeaderSize + 16), 0, buffer);
  EXPECT_EQ(m->memory().Read8(buffer, 0x20), 0xFF);
  EXPECT_TRUE(m->fm_driver().playing());
  EXPECT_EQ(Call(7).ax, 0);
  EXPECT_EQ(m->memory().Read8(buffer, 0x20), 0x00);
  EXPECT_FALSE(m->fm_driver().playing());
  EXPECT_EQ(Call(7).ax, 1) << "nothing was playing";
  EXPECT_EQ(Call(0).ax, 0x010A);
  EXPECT_EQ(Call(42).ax, 0xFFFF);
}

// Guards the driver's own vector: a driver behind 81h answers there, 80h stays an IRET.
class DriverAt81 : public Driver {
 protected:
  DriverAt81() : Driver(0x81) { vector = 0x81; }
};
TEST_F(DriverAt81, AnswersThroughItsVector) {
  EXPECT_EQ(Call(0).ax, 0x010A);
  pc::Regs r;
  r.bx = 0;
  r.ax = 0x1234;
  m->Int(0x80, r);
  EXPECT_EQ(r.ax, 0x1234);
}

// --- What it plays ---

// Guards the playing of a score: the key-ons come in the score's order, on its channels,
// at the notes' frequencies and times; the chords go to their channels at once.
TEST_F(Driver, RegisterWritesFollowTheScore) {
  dostest::TempDir dir;
  const std::string score = dir / "t.score";
  const std::string out = dir / "t.cmf";
  dostest::WriteFile(score,
                     "tempo 120\nquarter 48\n"
                     "instrument organ\n"
                     "  modulator multiple 1 level 16 attack 15 decay 2 sustain 3 release 3\n"
                     "  carrier multiple 1 level 4 attack 15 decay 2 sustain 3 release 3\n"
                     "  feedback 3\nend\n"
                     "pattern tune\n  c4/4 e4 g4 <c5 e5>/4\nend\n"
                     "pattern low\n  c3/2 g2/2\nend\n"
                     "track tune channels 0 1 instrument organ\n  tune\nend\n"
                     "track bass channel 2 instrument organ\n  low\nend\n");
  ASSERT_EQ(std::system((std::string(CMFC_PATH) + " " + score + " " + out).c_str()), 0);
  const std::string bytes = dostest::ReadFile(out);
  Play(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  Pass(2.2);

  struct Expected {
    int voice;
    int note;
    double at_s;
  };
  // 96 ticks a second, a quarter is 48 ticks: half a second.
  const Expected want[] = {{0, 60, 0.0}, {2, 48, 0.0}, {0, 64, 0.5}, {0, 67, 1.0},
                           {2, 43, 1.0}, {0, 72, 1.5}, {1, 76, 1.5}, {0, 60, 2.0},
                           {2, 48, 2.0}};
  const auto ons = KeyOns();
  ASSERT_EQ(ons.size(), std::size(want));
  for (size_t i = 0; i < ons.size(); ++i) {
    SCOPED_TRACE("key-on " + std::to_string(i));
    EXPECT_EQ(writes[ons[i]].reg, 0xB0 + want[i].voice);
    EXPECT_NEAR(FrequencyAt(ons[i], want[i].voice), NoteHz(want[i].note),
                NoteHz(want[i].note) * 0.003);
    EXPECT_NEAR(SecondsOf(ons[i]), want[i].at_s, 1.5 / 96);
  }
  EXPECT_EQ(m->fm_driver().state().rounds, 1u) << "began again after two seconds";
  // The instrument reached voice 0's operators before its first note.
  EXPECT_EQ(m->fm_chip().Register(0x20), 0x21);
  EXPECT_EQ(m->fm_chip().Register(0x23), 0x21);
  EXPECT_EQ(m->fm_chip().Register(0x60), 0xF2);
  EXPECT_EQ(m->fm_chip().Register(0xC0), 0x06);
}

// Guards function 4: the same music at another clock rate takes its time accordingly.
TEST_F(Driver, ClockRateSetsTheTempo) {
  // A note at tick 0, the next at tick 96.
  const auto file = MakeCmf({kOrgan}, {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0x90, 62,
                                       100, 0x20, 0xFF, 0x2F, 0x00}, 48);
  Play(file);
  Pass(1.5);
  EXPECT_EQ(KeyOns().size(), 1u) << "at 48 ticks a second the second note comes at 2 s";
  Pass(0.6);
  ASSERT_EQ(KeyOns().size(), 2u);
  EXPECT_NEAR(SecondsOf(KeyOns()[1]), 2.0, 1.0 / 48);
}

// Guards the end of a piece: the driver begins again at once, with the same notes, and the
// status byte stays FFh.
TEST_F(Driver, BeginsAgainAtTheEnd) {
  const auto file = MakeCmf({kOrgan}, {0x00, 0x90, 60, 100, 0x30, 0x90, 64, 100, 0x30, 0x80,
                                       64, 0, 0x00, 0xFF, 0x2F, 0x00});
  Play(file);
  Pass(3.05);  // 96 ticks a round: three rounds and the start of a fourth
  const auto ons = KeyOns();
  ASSERT_EQ(ons.size(), 7u);
  for (size_t i = 0; i < ons.size(); ++i) {
    EXPECT_NEAR(FrequencyAt(ons[i], 0), NoteHz(i % 2 ? 64 : 60), 2.0);
    EXPECT_NEAR(SecondsOf(ons[i]), double(i) * 0.5, 1.5 / 96);
  }
  EXPECT_EQ(StatusByte(), 0xFF);
}

// Guards music that would loop for ever within one tick (no length at all) and data with
// no end: the driver stops or begins again, and the machine goes on.
TEST_F(Driver, MusicWithoutLengthStops) {
  Play(MakeCmf({kOrgan}, {0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00}));
  Pass(0.5);
  EXPECT_FALSE(m->fm_driver().playing());
  EXPECT_EQ(StatusByte(), 0x00);
}

TEST_F(Driver, DataWithoutEndBeginsAgain) {
  // Nothing after the last note: the reader takes the zeros behind it as note offs (running
  // status) up to the end of the segment, then begins again.
  Play(MakeCmf({kOrgan}, {0x00, 0x90, 60, 100, 0x40, 0x80, 60, 0}));
  Pass(2.0);
  EXPECT_TRUE(m->fm_driver().playing());
  EXPECT_GE(m->fm_driver().state().rounds, 1u);
  EXPECT_GE(KeyOns().size(), 2u);
}

// Guards rhythm mode: controller 67h sets the rhythm bit, a drum's program goes to its own
// operator, a drum note sets its key bit in BDh (after clearing it, so that it strikes).
TEST_F(Driver, RhythmModeDrums) {
  const auto file = MakeCmf(
      {kOrgan, kDrum}, {0x00, 0xB0, 0x67, 1,        // rhythm mode
                        0x00, 0xCC, 1,              // snare (channel 12) plays instrument 1
                        0x00, 0x9C, 60, 127,        // snare note
                        0x10, 0x8C, 60, 0,          // and off
                        0x10, 0x9B, 36, 127,        // bass drum, instrument 0
                        0x10, 0xFF, 0x2F, 0x00});
  Play(file);
  Pass(0.4);
  EXPECT_EQ(m->fm_chip().Register(0xBD) & 0x20, 0x20);
  // The snare is the carrier of voice 7 (operator 14h); it takes the modulator half.
  EXPECT_EQ(m->fm_chip().Register(0x34), kDrum[0]);
  EXPECT_EQ(m->fm_chip().Register(0x74), kDrum[4]);
  EXPECT_EQ(m->fm_chip().Register(0xF4), kDrum[8]);
  std::vector<uint8_t> bd;
  for (const Write& w : writes) {
    if (w.reg == 0xBD) bd.push_back(w.value);
  }
  // Rhythm on, snare cleared and struck, snare off, bass drum cleared and struck.
  const std::vector<uint8_t> want = {0x20, 0x20, 0x28, 0x20, 0x20, 0x30};
  ASSERT_GE(bd.size(), want.size()) << ::testing::PrintToString(bd);
  EXPECT_EQ(std::vector<uint8_t>(bd.end() - long(want.size()), bd.end()), want);
}

// Guards markers (controller 66h): the value lands in the status byte.
TEST_F(Driver, MarkerWritesTheStatusByte) {
  Play(MakeCmf({kOrgan}, {0x00, 0xB0, 0x66, 7, 0x30, 0x90, 60, 100, 0x30, 0xFF, 0x2F, 0x00}));
  EXPECT_EQ(StatusByte(), 7);
}

// Guards the transpositions: function 5 in semitones, controllers 68h/69h in 1/128 of one.
struct Shift {
  const char* name;
  uint16_t transpose;      // function 5
  uint8_t controller;      // 0: none
  uint8_t value;
  double semitones;
};
void PrintTo(const Shift& c, std::ostream* os) { *os << c.name; }
class Transpose : public Driver, public ::testing::WithParamInterface<Shift> {};
TEST_P(Transpose, ShiftsThePitch) {
  const Shift& s = GetParam();
  std::vector<uint8_t> music;
  if (s.controller) music = {0x00, 0xB0, s.controller, s.value};
  music.insert(music.end(), {0x00, 0x90, 69, 100, 0x30, 0x80, 69, 0, 0x00, 0xFF, 0x2F, 0x00});
  const auto file = MakeCmf({kOrgan}, music);
  m->memory().Write(buffer, 0, file.data(), file.size());
  const auto h = *pc::cmf::ReadHeader(file);
  Call(8);
  Call(5, s.transpose);
  Call(2, h.instrument_offset, 1, buffer);
  Call(6, h.music_offset, 0, buffer);
  const auto ons = KeyOns();
  ASSERT_EQ(ons.size(), 1u);
  const double want = 440.0 * std::pow(2.0, s.semitones / 12.0);
  EXPECT_NEAR(FrequencyAt(ons[0], 0), want, want * 0.002);
}
INSTANTIATE_TEST_SUITE_P(
    Shifts, Transpose,
    ::testing::Values(Shift{"None", 0, 0, 0, 0.0}, Shift{"OctaveUp", 12, 0, 0, 12.0},
                      Shift{"FifthDown", uint16_t(-7), 0, 0, -7.0},
                      Shift{"HalfSemitoneUp", 0, 0x68, 64, 0.5},
                      Shift{"QuarterDown", 0, 0x69, 32, -0.25}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards function 8: it stops the music, silences every voice and forgets the clock.
TEST_F(Driver, ResetSilences) {
  Play(MakeCmf({kOrgan}, {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}));
  EXPECT_NE(m->fm_chip().Register(0xB0) & 0x20, 0);
  Call(8);
  EXPECT_FALSE(m->fm_driver().playing());
  for (int v = 0; v < 9; ++v) EXPECT_EQ(m->fm_chip().Register(uint8_t(0xB0 + v)) & 0x20, 0);
  EXPECT_EQ(m->fm_driver().state().divisor, pc::FmDriver::kDefaultDivisor);
  EXPECT_EQ(StatusByte(), 0);
}

// Guards the render: a piece played through the mixer is not silent, and after a stop the
// voices release into silence.
TEST_F(Driver, RenderedPieceIsHeard) {
  std::vector<int16_t> pcm;
  m->mixer().SetSink([&](const int16_t* s, size_t n) { pcm.insert(pcm.end(), s, s + n); });
  Play(MakeCmf({kPluck}, {0x00, 0x90, 60, 100, 0x40, 0x80, 60, 0, 0x00, 0x90, 67, 100, 0x40,
                          0x80, 67, 0, 0x00, 0xFF, 0x2F, 0x00}));
  Pass(1.0);
  auto rms = [](const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(n));
  };
  ASSERT_EQ(pcm.size(), 44100u);
  EXPECT_GT(rms(pcm.data(), pcm.size()), 300);
  Call(7);
  pcm.clear();
  Pass(2.0);
  EXPECT_LT(rms(pcm.data() + 44100, 44100), 2);
}

}  // namespace
