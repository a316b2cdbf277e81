// The FM chip: the waveform enable of register 01h, rendering, a change of output rate, chips
// that share a process, with both of its emulators (the fast one and the exact one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <adplug/woodyopl.h>
}

#include "pc/machine.h"
#include "tests/support/child.h"
#include "tests/support/dos_fixture.h"
#include "tests/support/fm_piece.h"
#include "tests/support/machine_fixture.h"

namespace {

pc::MachineOptions Headless(pc::OplCore core) {
  pc::MachineOptions o = test_machine::Headless();
  o.opl = core;
  return o;
}

class FmChip : public ::testing::TestWithParam<pc::OplCore> {
 protected:
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(Headless(GetParam()));
};

// A voice 0 tone: a plain carrier (the modulator silent), key on at about 440 Hz.
void PlayTone(pc::FmChip& chip, uint8_t carrier_wave) {
  chip.Write(0x20, 0x01);
  chip.Write(0x23, 0x21);  // sustaining: it holds until the key goes off
  chip.Write(0x40, 0x3F);  // modulator silent
  chip.Write(0x43, 0x00);
  chip.Write(0x60, 0xF0);
  chip.Write(0x63, 0xF0);
  chip.Write(0x80, 0x00);
  chip.Write(0x83, 0x00);
  chip.Write(0xE3, carrier_wave);
  chip.Write(0xC0, 0x00);  // frequency modulation: only the carrier is heard
  chip.Write(0xA0, 0x44);
  chip.Write(0xB0, 0x32);  // key on, block 4, f-number 244h
}

std::vector<int16_t> Render(pc::Machine& m, size_t frames) {
  std::vector<int16_t> out(frames);
  m.Lock();
  m.fm_chip().Render(out.data(), frames);
  m.Unlock();
  return out;
}

double Rms(const std::vector<int16_t>& s, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(s.size() - from));
}

// Share of samples below zero: a sine has half, waveform 1 (half sine) none.
double NegativeShare(const std::vector<int16_t>& s, size_t from) {
  size_t neg = 0;
  for (size_t i = from; i < s.size(); ++i) neg += s[i] < -64;
  return double(neg) / double(s.size() - from);
}

// Guards the waveform enable: with bit 5 of 01h clear the emulator plays a sine whatever
// E3h says; setting the bit brings the programmed half sine back, clearing it again takes
// it away. The program's value of E3h reads back unchanged throughout.
TEST_P(FmChip, WaveformSelectNeedsTheEnableBit) {
  ASSERT_EQ(m->fm_chip().core(), GetParam());
  pc::FmChip& chip = m->fm_chip();
  PlayTone(chip, 1);
  auto sine = Render(*m, 8000);
  EXPECT_GT(Rms(sine, 2000), 500);
  EXPECT_GT(NegativeShare(sine, 2000), 0.3);
  EXPECT_EQ(chip.Register(0xE3), 1);

  chip.Write(0x01, 0x20);
  auto half = Render(*m, 8000);
  EXPECT_GT(Rms(half, 2000), 300);
  EXPECT_LT(NegativeShare(half, 2000), 0.02);

  chip.Write(0x01, 0x00);
  auto again = Render(*m, 8000);
  EXPECT_GT(NegativeShare(again, 2000), 0.3);
  EXPECT_EQ(chip.Register(0xE3), 1);
}

// Guards silence and sound: a fresh chip renders zeros, a keyed note renders, a key off
// with a fast release dies away.
TEST_P(FmChip, KeyOnSoundsKeyOffFades) {
  ASSERT_EQ(m->fm_chip().core(), GetParam());
  pc::FmChip& chip = m->fm_chip();
  EXPECT_EQ(Rms(Render(*m, 4000)), 0);
  PlayTone(chip, 0);
  chip.Write(0x83, 0x0F);  // fastest release
  EXPECT_GT(Rms(Render(*m, 4000), 1000), 1000);
  chip.Write(0xB0, 0x12);  // key off
  Render(*m, 8000);
  EXPECT_LT(Rms(Render(*m, 4000)), 5);
}

// Guards a change of the output rate: the registers survive the emulator's reset, so the
// note keeps sounding, and its pitch stays (zero crossings a second at both rates).
TEST_P(FmChip, RateChangeKeepsTheNote) {
  ASSERT_EQ(m->fm_chip().core(), GetParam());
  pc::FmChip& chip = m->fm_chip();
  PlayTone(chip, 0);
  auto crossings_per_s = [&](uint32_t rate) {
    auto s = Render(*m, rate);  // one second
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n / 2.0;
  };
  const double at_44k = crossings_per_s(44100);
  chip.SetRate(22050);
  EXPECT_EQ(chip.rate_hz(), 22050u);
  EXPECT_EQ(chip.Register(0xB0), 0x32);
  const double at_22k = crossings_per_s(22050);
  EXPECT_NEAR(at_44k, 440, 10);
  EXPECT_NEAR(at_22k, at_44k, 5);
}

// Guards the tap that tests and tools use: every write, in order, with its value.
TEST_P(FmChip, WriteTapSeesEveryWrite) {
  ASSERT_EQ(m->fm_chip().core(), GetParam());
  std::vector<std::pair<int, int>> seen;
  m->fm_chip().SetWriteTap([&](uint8_t r, uint8_t v) { seen.emplace_back(r, v); });
  m->Out(0x228, 0xA3);
  m->Out(0x229, 0x11);
  m->Out(0x388, 0xB3);
  m->Out(0x389, 0x22);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(0xA3, 0x11));
  EXPECT_EQ(seen[1], std::make_pair(0xB3, 0x22));
}

// Guards the fast core's shortcut through silence: the machine's chip, which skips the
// emulator while every operator is off, renders sample for sample what the emulator renders
// on its own, through a silent start, a note with vibrato and tremolo, its end and a stretch
// of silence of odd length (the vibrato and tremolo run on through it), and a second note.
TEST(FastFmCore, SilenceSkippedSampleForSample) {
  auto m = pc::Machine::Create(Headless(pc::OplCore::kFast));
  OPLChipClass plain;
  plain.adlib_init(pc::FmChip::kDefaultRate, 1, 2);
  auto write = [&](uint8_t reg, uint8_t value) {
    m->fm_chip().Write(reg, value);
    plain.adlib_write(reg, value);
  };
  auto same = [&](size_t frames, const char* what) {
    const std::vector<int16_t> machine = Render(*m, frames);
    std::vector<int16_t> alone(frames);
    plain.adlib_getsample(alone.data(), Bits(frames));
    EXPECT_EQ(machine, alone) << what;
    return Rms(machine);
  };
  auto silent = [&] {
    for (const op_type& op : plain.op) {
      if (op.op_state != OF_TYPE_OFF) return false;
    }
    return true;
  };
  write(0x01, 0x20);
  write(0xBD, 0xC0);  // deep tremolo and vibrato
  EXPECT_EQ(same(12345, "the silent start"), 0);
  write(0x20, 0xE1);  // tremolo, vibrato, sustaining
  write(0x23, 0xE1);
  write(0x40, 0x10);
  write(0x43, 0x00);
  write(0x60, 0xF4);
  write(0x63, 0xF4);
  write(0x80, 0x0F);
  write(0x83, 0x0F);  // fastest release
  write(0xC0, 0x0C);
  write(0xA0, 0x44);
  write(0xB0, 0x32);
  EXPECT_GT(same(3001, "the first note"), 500);
  write(0xB0, 0x12);  // key off
  same(20000, "the release");
  ASSERT_TRUE(silent()) << "the note never ended";
  EXPECT_EQ(same(7777, "the silence between"), 0);
  write(0xA0, 0x81);
  write(0xB0, 0x2E);
  EXPECT_GT(same(5003, "the second note"), 500);
}

// --- Chips that share a process ---------------------------------------------------------

const char* CoreName(pc::OplCore core) { return core == pc::OplCore::kFast ? "fast" : "exact"; }

// The piece as the only chip of a fresh process renders it (tests/support/fm_alone), once
// for each core and rate.
const std::vector<int16_t>& Alone(pc::OplCore core, uint32_t rate_hz) {
  static std::map<std::pair<pc::OplCore, uint32_t>, std::vector<int16_t>> made;
  auto [it, fresh] = made.try_emplace({core, rate_hz});
  if (fresh) {
    dostest::TempDir dir;
    const std::string out = dir / "samples", err = dir / "err";
    const int code = child::Run({FM_ALONE_PATH, CoreName(core), std::to_string(rate_hz)}, "",
                                out, err, 60);
    EXPECT_EQ(code, 0) << dostest::ReadFile(err);
    const std::string bytes = dostest::ReadFile(out);
    it->second.resize(bytes.size() / sizeof(int16_t));
    std::memcpy(it->second.data(), bytes.data(), it->second.size() * sizeof(int16_t));
  }
  return it->second;
}

std::unique_ptr<pc::Machine> MachineAt(pc::OplCore core, uint32_t rate_hz) {
  auto m = pc::Machine::Create(Headless(core));
  if (m) m->fm_chip().SetRate(rate_hz);
  return m;
}

std::vector<int16_t> PlayAll(pc::Machine& m) {
  std::vector<int16_t> out;
  for (const fm_piece::Step& step : fm_piece::Steps()) fm_piece::Play(m, step, out);
  return out;
}

// The first sample where `got` leaves `want` (or the shorter one's end), for the message.
std::string Differs(const std::vector<int16_t>& got, const std::vector<int16_t>& want) {
  if (got == want) return "";
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  return "differs from sample " + std::to_string(i) + " of " + std::to_string(want.size());
}

struct SideBySide {
  const char* name;
  pc::OplCore core;
  uint32_t rate_a, rate_b;
};

class FmChipsOfOneProcess : public ::testing::TestWithParam<SideBySide> {};

// Guards each chip's own state: two machines in one process play the piece step by step in
// turn (the way the browser's programs share one process), and each renders what the only
// chip of a process of its own renders. The fast emulator kept the drums' noise, and the
// factors of the rate it was last started at, in its source's statics for all its chips.
TEST_P(FmChipsOfOneProcess, TwoMachinesInTurnPlayAsAlone) {
  const SideBySide& c = GetParam();
  const std::vector<int16_t>& want_a = Alone(c.core, c.rate_a);
  const std::vector<int16_t>& want_b = Alone(c.core, c.rate_b);
  ASSERT_FALSE(want_a.empty());
  ASSERT_GT(Rms(want_a), 300) << "the piece made no sound";
  auto a = MachineAt(c.core, c.rate_a);
  auto b = MachineAt(c.core, c.rate_b);
  ASSERT_TRUE(a && b);
  std::vector<int16_t> got_a, got_b;
  for (const fm_piece::Step& step : fm_piece::Steps()) {
    fm_piece::Play(*a, step, got_a);
    fm_piece::Play(*b, step, got_b);
  }
  EXPECT_EQ(Differs(got_a, want_a), "") << "the first machine";
  EXPECT_EQ(Differs(got_b, want_b), "") << "the second machine";
}

INSTANTIATE_TEST_SUITE_P(
    Chips, FmChipsOfOneProcess,
    ::testing::Values(SideBySide{"FastSameRate", pc::OplCore::kFast, 44100, 44100},
                      SideBySide{"FastTwoRates", pc::OplCore::kFast, 44100, 22050},
                      SideBySide{"ExactTwoRates", pc::OplCore::kExact, 44100, 22050}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards a chip's start: a chip reset to its power-on state, and a second machine made after
// the first one is gone, play the piece as a fresh process does, whatever chip of the
// process played before them.
TEST(FmChipsOneAfterAnother, ResetAndNextMachinePlayAsAlone) {
  for (pc::OplCore core : {pc::OplCore::kFast, pc::OplCore::kExact}) {
    const std::vector<int16_t>& want = Alone(core, pc::FmChip::kDefaultRate);
    ASSERT_FALSE(want.empty()) << CoreName(core);
    auto first = MachineAt(core, pc::FmChip::kDefaultRate);
    ASSERT_TRUE(first);
    EXPECT_EQ(Differs(PlayAll(*first), want), "") << CoreName(core) << ": the first chip";
    first->fm_chip().Reset();
    EXPECT_EQ(Differs(PlayAll(*first), want), "") << CoreName(core) << ": after its reset";
    first.reset();
    auto next = MachineAt(core, pc::FmChip::kDefaultRate);
    ASSERT_TRUE(next);
    EXPECT_EQ(Differs(PlayAll(*next), want), "") << CoreName(core) << ": the next machine";
  }
}

INSTANTIATE_TEST_SUITE_P(Cores, FmChip,
                         ::testing::Values(pc::OplCore::kFast, pc::OplCore::kExact),
                         [](const auto& info) {
                           return info.param == pc::OplCore::kFast ? "Fast" : "Exact";
                         });

}  // namespace
