// SLIB25: StartMusic hands a file to the resident driver (or silently does not), StopMusic
// stops it, the music buffer comes and goes, and the hub's two checks. The last group plays
// the game's own pieces through the mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pc/cmf.h"
#include "pc/machine.h"
#include "sound/slib25.h"
#include "tests/support/dos_fixture.h"
#include "tests/support/machine_fixture.h"

namespace {

using dostest::TempDir;

// A small valid piece: one instrument, two notes, 96 ticks a second, one second long.
std::string Piece(uint16_t version = 0x0101, size_t pad_to = 0) {
  std::vector<uint8_t> f(pc::cmf::kHeaderSize, 0);
  auto put16 = [&](size_t at, size_t v) {
    f[at] = uint8_t(v);
    f[at + 1] = uint8_t(v >> 8);
  };
  f[0] = 'C', f[1] = 'T', f[2] = 'M', f[3] = 'F';
  put16(pc::cmf::kOffVersion, version);
  put16(pc::cmf::kOffInstruments, f.size());
  put16(pc::cmf::kOffTicksPerQuarter, 48);
  put16(pc::cmf::kOffTicksPerSecond, 96);
  put16(pc::cmf::kOffInstrumentCount, 1);
  const uint8_t organ[16] = {0x21, 0x21, 0x10, 0x04, 0xF2, 0xF2, 0x37, 0x37, 0, 0, 0x06};
  f.insert(f.end(), organ, organ + 16);
  put16(pc::cmf::kOffMusic, f.size());
  const uint8_t music[] = {0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0, 0x00, 0x90, 67, 100,
                           0x30, 0x80, 67, 0};
  f.insert(f.end(), music, music + sizeof music);
  if (pad_to) {
    // A text meta event fills the file to its length before the end.
    const size_t text = pad_to - f.size() - 3 - 3 - 3;  // delta, FF 01, 2-byte length; end
    f.insert(f.end(), {0x00, 0xFF, 0x01, uint8_t(0x80 | (text >> 7)), uint8_t(text & 0x7F)});
    f.insert(f.end(), text, uint8_t('.'));
    f.insert(f.end(), {0x00, 0xFF, 0x2F, 0x00});
    f.resize(pad_to, 0);  // should it come out a byte long, the end has it
  } else {
    f.insert(f.end(), {0x00, 0xFF, 0x2F, 0x00});
  }
  return std::string(f.begin(), f.end());
}

pc::MachineOptions Options(const std::string& dir, pc::CardModel card, uint8_t vector) {
  pc::MachineOptions o = test_machine::Headless(dir);
  o.card = card;
  o.fm_driver_vector = vector;
  return o;
}

class Music : public ::testing::Test {
 protected:
  void Boot(pc::CardModel card = pc::CardModel::kFull, uint8_t vector = 0x80) {
    m = pc::Machine::Create(Options(dir.path(), card, vector));
    music = std::make_unique<sound::Slib25>(*m);
    const pc::FarPtr dos = m->memory().ReadVector(0x21);
    spy = m->AddCallback([this, dos](pc::Regs& r) {
      calls.push_back(r.ah());
      const pc::FarPtr self = m->memory().ReadVector(0x21);
      m->memory().WriteVector(0x21, dos);
      m->CallVector(0x21, r);
      m->memory().WriteVector(0x21, self);
    });
    m->memory().WriteVector(0x21, spy);
  }
  void Put(const std::string& name, const std::string& bytes) {
    dostest::WriteFile(dir / name, bytes);
  }
  int Calls(uint8_t ah) const { return int(std::count(calls.begin(), calls.end(), ah)); }
  const pc::FmDriverState& driver() { return m->fm_driver().state(); }
  uint16_t AllocMusicSized() {
    pc::Regs r;
    r.ax = 0x4800;
    r.bx = sound::Slib25::kBufferParagraphs;
    m->Int(0x21, r);
    return r.carry() ? 0 : r.ax;
  }

  TempDir dir;
  std::vector<uint8_t> calls;  // the DOS functions called (outlives the module's last call)
  std::unique_ptr<pc::Machine> m;
  std::unique_ptr<sound::Slib25> music;
  pc::FarPtr spy;
};

// Guards the hand-over: the driver gets the clock (1193180 / 96, rounded), the instrument
// block and the music block inside the buffer past its 2 bytes, plays, and has its own
// status byte back at the end.
TEST_F(Music, StartHandsTheFileToTheDriver) {
  Boot();
  Put("DATEN01/Sound07.dat", Piece());
  music->StartMusic("DATEN01\\Sound07.dat");
  ASSERT_TRUE(m->fm_driver().playing());
  const uint16_t buffer = music->music_buffer();
  ASSERT_NE(buffer, 0);
  EXPECT_EQ(driver().divisor, 12429);
  EXPECT_EQ(driver().instrument_count, 1);
  EXPECT_EQ(driver().instruments.linear(), pc::Linear(buffer, 2 + pc::cmf::kHeaderSize));
  EXPECT_EQ(driver().music.linear(), pc::Linear(buffer, 2 + pc::cmf::kHeaderSize + 16));
  EXPECT_LT(driver().music.off, 16) << "normalised";
  EXPECT_EQ(driver().status, (pc::FarPtr{pc::FmDriver::kSegment, pc::FmDriver::kOwnStatus}));
  EXPECT_EQ(m->memory().Read8(pc::FmDriver::kSegment, pc::FmDriver::kOwnStatus), 0xFF);
  EXPECT_EQ(m->memory().Read8(buffer, 2), 'C') << "the file lies from offset 2";
}

// Guards the stop and the buffer's release: the driver stops, the buffer is given back (the
// next block of its size lands where it was).
TEST_F(Music, StopStopsAndReleases) {
  Boot();
  Put("DATEN01/Sound00.dat", Piece());
  music->StartMusic("DATEN01\\Sound00.dat");
  const uint16_t buffer = music->music_buffer();
  music->StopMusic();
  EXPECT_FALSE(m->fm_driver().playing());
  EXPECT_EQ(m->memory().Read8(pc::FmDriver::kSegment, pc::FmDriver::kOwnStatus), 0x00);
  EXPECT_EQ(music->music_buffer(), 0);
  EXPECT_EQ(AllocMusicSized(), buffer);
}

// Guards the next piece: it replaces the first, whose buffer goes once the driver was reset.
TEST_F(Music, NextPieceReplacesTheFirst) {
  Boot();
  Put("DATEN01/Sound00.dat", Piece());
  Put("DATEN01/Sound02.Dat", Piece());
  music->StartMusic("DATEN01\\Sound00.dat");
  const uint16_t first = music->music_buffer();
  music->StartMusic("DATEN01\\Sound02.Dat");
  const uint16_t second = music->music_buffer();
  EXPECT_NE(second, first);
  EXPECT_TRUE(m->fm_driver().playing());
  EXPECT_EQ(driver().music.linear(), pc::Linear(second, 2 + pc::cmf::kHeaderSize + 16));
  EXPECT_EQ(AllocMusicSized(), first) << "the first buffer was given back";
}

// Guards the version check: a file of version 0100h is read but not started; the driver
// still gets its status byte back and the buffer is not kept.
TEST_F(Music, Version100LoadsButDoesNotStart) {
  Boot();
  Put("DATEN01/Sound03.dat", Piece(0x0100));
  music->StartMusic("DATEN01\\Sound03.dat");
  EXPECT_GT(Calls(0x3F), 0) << "the file was read";
  EXPECT_FALSE(m->fm_driver().playing());
  EXPECT_EQ(driver().status, (pc::FarPtr{pc::FmDriver::kSegment, pc::FmDriver::kOwnStatus}));
  EXPECT_EQ(music->music_buffer(), 0);
}

// Guards the size limit: 65534 bytes fit behind the 2 bytes and play, with the file's last
// byte at the buffer's last; a byte more is not played (and nothing is read).
TEST_F(Music, FileOf65534BytesPlays) {
  Boot();
  const std::string big = Piece(0x0101, 65534);
  ASSERT_EQ(big.size(), 65534u);
  Put("DATEN01/Sound00.dat", big);
  music->StartMusic("DATEN01\\Sound00.dat");
  EXPECT_TRUE(m->fm_driver().playing());
  EXPECT_EQ(m->memory().Read8(music->music_buffer(), 0xFFFF), uint8_t(big.back()));
}

TEST_F(Music, FileOf65535BytesIsNotPlayed) {
  Boot();
  Put("DATEN01/Sound00.dat", Piece(0x0101, 65535));
  music->StartMusic("DATEN01\\Sound00.dat");
  EXPECT_FALSE(m->fm_driver().playing());
  EXPECT_EQ(Calls(0x3F), 0);
}

// Guards the buffer behind the file: from the file's last byte to the segment's end it
// holds 80h 00h FCh over and over, for files that leave much, a little, one or no byte.
TEST_F(Music, BufferBehindTheFileEndsTheSong) {
  Boot();
  for (const size_t pad_to : {size_t(0), size_t(40000), size_t(65531), size_t(65533),
                              size_t(65534)}) {
    const std::string piece = Piece(0x0101, pad_to);
    const size_t size = piece.size();
    SCOPED_TRACE(size);
    Put("DATEN01/Sound00.dat", piece);
    music->StartMusic("DATEN01\\Sound00.dat");
    ASSERT_TRUE(m->fm_driver().playing());
    const uint16_t buffer = music->music_buffer();
    constexpr uint8_t kEnding[3] = {0x80, 0x00, 0xFC};
    size_t wrong = 0;
    for (uint32_t at = 2 + uint32_t(size), i = 0; at <= 0xFFFF; ++at, ++i) {
      wrong += m->memory().Read8(buffer, uint16_t(at)) != kEnding[i % 3];
    }
    EXPECT_EQ(wrong, 0u);
    music->StopMusic();
  }
}

// Guards a piece whose music block has no end-of-song mark, loaded into the buffer an
// earlier, longer piece had: it plays its own two notes and begins again, and nothing of
// what the buffer held after it is played.
TEST_F(Music, PieceWithoutEndMarkPlaysNothingBeyondTheFile) {
  Boot();
  std::string longer = Piece();
  longer.resize(longer.size() - 4);  // its end mark, then more notes
  for (uint8_t note = 72; note < 92; ++note) {
    longer += std::string{0x00, char(0x90), char(note), 100, 0x10, char(0x80), char(note), 0};
  }
  longer += std::string{0x00, char(0xFF), 0x2F, 0x00};
  std::string unmarked = Piece();
  unmarked.resize(unmarked.size() - 4);
  Put("DATEN01/Sound00.dat", longer);
  Put("DATEN01/Sound02.dat", unmarked);
  music->StartMusic("DATEN01\\Sound00.dat");
  const uint16_t first = music->music_buffer();
  music->StopMusic();
  music->StartMusic("DATEN01\\Sound02.dat");
  ASSERT_EQ(music->music_buffer(), first) << "the same buffer again";
  ASSERT_TRUE(m->fm_driver().playing());
  std::set<int> notes;
  const uint32_t rounds = driver().rounds;
  for (int i = 0; i < 300; ++i) {  // 3 s in steps of a tick and more
    m->fm_driver().Advance(13000);
    for (const pc::FmVoice& v : driver().voice) {
      if (v.sounding) notes.insert(v.note);
    }
  }
  EXPECT_EQ(notes, (std::set<int>{60, 67}));
  EXPECT_GE(driver().rounds, rounds + 2) << "the piece begins again at its end";
  EXPECT_TRUE(m->fm_driver().playing());
}

// Guards the quiet failures of the file: each plays nothing, nothing breaks, the driver
// has its status byte back.
struct BadFile {
  const char* name;
  std::string bytes;  // empty: no file
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
class MusicBadFile : public Music, public ::testing::WithParamInterface<BadFile> {};
TEST_P(MusicBadFile, PlaysNothing) {
  Boot();
  if (!GetParam().bytes.empty()) Put("DATEN01/Sound00.dat", GetParam().bytes);
  music->StartMusic("DATEN01\\Sound00.dat");
  EXPECT_FALSE(m->fm_driver().playing());
  EXPECT_EQ(driver().status, (pc::FarPtr{pc::FmDriver::kSegment, pc::FmDriver::kOwnStatus}));
  EXPECT_EQ(music->music_buffer(), 0);
}
std::string NoClock() {
  std::string f = Piece();
  f[pc::cmf::kOffTicksPerSecond] = 0;
  return f;
}
std::string MusicPastTheEnd() {
  std::string f = Piece();
  f[pc::cmf::kOffMusic] = char(0xF0);
  f[pc::cmf::kOffMusic + 1] = char(0x7F);
  return f;
}
INSTANTIATE_TEST_SUITE_P(Files, MusicBadFile,
                         ::testing::Values(BadFile{"Missing", ""}, BadFile{"Short", "CTMF\x01\x01"},
                                           BadFile{"NoClock", NoClock()},
                                           BadFile{"BlockPastTheEnd", MusicPastTheEnd()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the card and driver checks: an FM chip without a DSP plays nothing and opens no
// file; with the card but no driver StartMusic returns at once; a driver behind 81h is found
// by the search over the vectors and called there.
struct CardCase {
  const char* name;
  pc::CardModel card;
  uint8_t driver_vector;  // where the machine's driver hooks in (0: none)
  bool plays;
  int card_present;    // SoundCardPresent()
  int driver_present;  // FmDriverPresent()
  friend void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }
};

class MusicCard : public Music, public ::testing::WithParamInterface<CardCase> {};

TEST_P(MusicCard, PlaysOnlyWithCardAndDriver) {
  const CardCase& c = GetParam();
  Boot(c.card, c.driver_vector);
  if (c.plays) {
    EXPECT_EQ(music->card().FmFindDriver(), c.driver_vector);
    EXPECT_EQ(music->card().driver_vector(), c.driver_vector);
  }
  Put("DATEN01/Sound00.dat", Piece());
  music->StartMusic("DATEN01\\Sound00.dat");
  EXPECT_EQ(m->fm_driver().playing(), c.plays);
  if (c.plays) {
    music->StopMusic();
    EXPECT_FALSE(m->fm_driver().playing());
    return;
  }
  EXPECT_EQ(Calls(0x3D), 0) << "no file opened";
  EXPECT_EQ(music->SoundCardPresent(), c.card_present);
  EXPECT_EQ(music->FmDriverPresent(), c.driver_present);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, MusicCard,
    ::testing::Values(CardCase{"FmOnlyCard", pc::CardModel::kFmOnly, 0x80, false, 0, 1},
                      CardCase{"NoDriver", pc::CardModel::kFull, 0, false, 1, 0},
                      CardCase{"DriverBehind81", pc::CardModel::kFull, 0x81, true, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the double search of FmDriverPresent: the second search keeps the address the
// first one set, so the driver then reports into the module's own byte.
TEST_F(Music, DriverPresentLeavesTheModulesByte) {
  Boot();
  EXPECT_EQ(music->FmDriverPresent(), 1);
  EXPECT_EQ(music->card().saved_status(), music->card().status_byte());
  EXPECT_EQ(driver().status, music->card().status_byte());
  Put("DATEN01/Sound00.dat", Piece());
  music->StartMusic("DATEN01\\Sound00.dat");
  EXPECT_EQ(driver().status, music->card().status_byte());
  EXPECT_EQ(m->memory().Read8(music->card().status_byte().seg, 0), 0xFF);
}

// --- The game's pieces, heard ---

double Rms(const std::vector<int16_t>& s, size_t from, size_t n) {
  double sum = 0;
  for (size_t i = from; i < from + n; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(n));
}

// A game piece played for `seconds` from its start on a headless machine with the given FM
// emulator, as a recording; `stop_at` is where StopMusic came (at the end, four silent
// seconds follow it).
struct Played {
  std::vector<int16_t> wav;
  size_t start = 0;
  size_t stop = 0;
  size_t rate = 0;
};
Played Play(const std::string& piece, pc::OplCore core, int seconds) {
  pc::MachineOptions o = Options(ORVANE_GAME_DIR, pc::CardModel::kFull, 0x80);
  o.opl = core;
  auto m = pc::Machine::Create(o);
  Played p;
  m->mixer().SetSink([&](const int16_t* s, size_t n) { p.wav.insert(p.wav.end(), s, s + n); });
  sound::Slib25 music(*m);
  music.StartMusic("DATEN01\\" + piece);
  EXPECT_TRUE(m->fm_driver().playing());
  p.start = p.wav.size();
  for (int i = 0; i < seconds * 10; ++i) {
    m->clock().Advance(100'000'000);
    m->mixer().Sync();
  }
  p.rate = m->mixer().rate_hz();
  music.StopMusic();
  p.stop = p.wav.size();
  m->clock().Advance(4'000'000'000);
  m->mixer().Sync();
  return p;
}

const char* const kPieces[] = {"Sound00.dat", "Sound02.Dat", "Sound03.dat", "SOUND07.DAT"};

class GamePiece : public ::testing::TestWithParam<std::tuple<const char*, pc::OplCore>> {};

// Guards the whole path, as a program on a headless machine takes it: StartMusic with a
// piece built by cmfc, the mixer catching up with the virtual clock into a recording, the
// piece heard in every stretch of it, then StopMusic and silence; with either emulator.
TEST_P(GamePiece, PlaysAndStops) {
  const Played p = Play(std::get<0>(GetParam()), std::get<1>(GetParam()), 6);
  ASSERT_GE(p.wav.size(), p.start + 6 * p.rate);
  for (size_t s = 0; s < 6; ++s) {
    EXPECT_GT(Rms(p.wav, p.start + s * p.rate, p.rate), 200) << "second " << s;
  }
  ASSERT_GE(p.wav.size(), p.stop + 4 * p.rate);
  EXPECT_LT(Rms(p.wav, p.stop + 3 * p.rate, p.rate), 20);
}
INSTANTIATE_TEST_SUITE_P(Daten01, GamePiece,
                         ::testing::Combine(::testing::ValuesIn(kPieces),
                                            ::testing::Values(pc::OplCore::kFast,
                                                              pc::OplCore::kExact)));

// An in-place radix-2 FFT (the size a power of two).
void Fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
}

// The energy of a stretch in octave bands from 55 Hz up, as shares of the whole (the power
// spectra of 4096-sample windows, their bins summed per octave).
std::vector<double> OctaveShares(const std::vector<int16_t>& s, size_t from, size_t n,
                                 size_t rate) {
  constexpr size_t kWindow = 4096;
  constexpr int kBands = 8;
  std::vector<double> bands(kBands, 0.0);
  std::vector<std::complex<double>> x(kWindow);
  for (size_t w = from; w + kWindow <= from + n; w += kWindow) {
    for (size_t i = 0; i < kWindow; ++i) x[i] = s[w + i];
    Fft(x);
    for (size_t k = 1; k < kWindow / 2; ++k) {
      const int band = int(std::floor(std::log2(double(k) * double(rate) / kWindow / 55.0)));
      if (band >= 0 && band < kBands) bands[size_t(band)] += std::norm(x[k]);
    }
  }
  double total = 0;
  for (double b : bands) total += b;
  for (double& b : bands) b /= total;
  return bands;
}

class BothCores : public ::testing::TestWithParam<const char*> {};

// Guards the fast emulator against playing another piece than the exact one: the same
// piece comes out about as loud, second by second (within 1.5 dB), and with its energy in the
// same octaves (no band's share apart by more than 0.04). The two differ in detail (the
// envelopes' steps, the drums' noise), so the recordings are not compared sample by sample.
TEST_P(BothCores, SamePieceSameLevelAndSpectrum) {
  const Played fast = Play(GetParam(), pc::OplCore::kFast, 6);
  const Played exact = Play(GetParam(), pc::OplCore::kExact, 6);
  ASSERT_EQ(fast.rate, exact.rate);
  for (size_t s = 0; s < 6; ++s) {
    const double a = Rms(fast.wav, fast.start + s * fast.rate, fast.rate);
    const double b = Rms(exact.wav, exact.start + s * exact.rate, exact.rate);
    EXPECT_NEAR(20 * std::log10(a / b), 0.0, 1.5) << "second " << s << ": " << a << " vs " << b;
  }
  const auto fs = OctaveShares(fast.wav, fast.start, 6 * fast.rate, fast.rate);
  const auto es = OctaveShares(exact.wav, exact.start, 6 * exact.rate, exact.rate);
  for (size_t band = 0; band < fs.size(); ++band) {
    EXPECT_NEAR(fs[band], es[band], 0.04) << "octave from " << 55 * (1 << band) << " Hz";
  }
}
INSTANTIATE_TEST_SUITE_P(Daten01, BothCores, ::testing::ValuesIn(kPieces));

}  // namespace
