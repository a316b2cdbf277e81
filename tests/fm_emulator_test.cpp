// The fast FM emulator of the game's library against the same emulator as adplug's source
// ships it: our change (two channels computed side by side, the noise drawn without the C
// library's lock, each chip's state in the chip) must leave every sample as it was for the
// one chip of a process, which the unchanged source was made for. Register programs of the
// kinds the music uses, drawn from a seeded generator, go to both chips; both render the same
// stretches, of sizes that cross the emulator's 512-sample blocks, and the samples must be
// equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <adplug/woodyopl.h>
}

#include "tests/support/original_fm/original_fm.h"

namespace {

constexpr uint32_t kRate = 44100;
// The operator offsets of the nine 2-op channels: modulator, carrier at +3.
constexpr uint8_t kOperator[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};

struct Program {
  const char* name;
  bool rhythm;       // the rhythm section (channels 6 to 8 are drums), keyed at random
  int additive_of;   // every n-th channel adds its operators instead of modulating (0: none)
  bool opl3;         // the second register set's stereo mode, panned
  int voices;        // channels keyed (with the rhythm section, 6 to 8 are its drums)
};

class Chips {
 public:
  Chips() : original_(kRate) { changed_.adlib_init(kRate, 1, 2); }
  void Write(uint16_t reg, uint8_t value) {
    original_.Write(reg, value);
    changed_.adlib_write(reg, value);
  }
  // Both render `frames`; the first sample that differs, or -1.
  long Render(size_t frames) {
    std::vector<int16_t> a(frames), b(frames);
    original_.Render(a.data(), frames);
    changed_.adlib_getsample(b.data(), Bits(frames));
    const auto differs = std::mismatch(a.begin(), a.end(), b.begin()).first;
    if (differs != a.end()) return long(differs - a.begin());
    sounded_ |= std::any_of(b.begin(), b.end(), [](int16_t s) { return s != 0; });
    return -1;
  }
  bool sounded() const { return sounded_; }

 private:
  original_fm::Chip original_;
  OPLChipClass changed_;
  bool sounded_ = false;
};

void Voice(Chips& chips, std::mt19937& rng, int ch, const Program& p) {
  auto byte = [&] { return uint8_t(rng()); };
  const uint8_t op = kOperator[ch];
  bool vibrato = false;
  for (uint8_t base : {uint8_t(0x20), uint8_t(0x60), uint8_t(0x80), uint8_t(0xE0)}) {
    for (int carrier = 0; carrier < 2; ++carrier) {
      uint8_t value = byte();
      if (base == 0x20 && (value & 0x40)) {
        // With vibrato, low multipliers (below) and octaves: high up, the emulator's own
        // vibrato step overflows its integers.
        value &= 0xF3;
        vibrato = true;
      }
      chips.Write(uint16_t(base + op + 3 * carrier), value);
    }
  }
  chips.Write(uint16_t(0x40 + op), uint8_t(byte() & 0x3F));
  chips.Write(uint16_t(0x43 + op), uint8_t(byte() & 0x1F));  // the carrier heard
  uint8_t feedback = uint8_t(byte() & 0x0E);
  if (p.additive_of && ch % p.additive_of == 0) feedback |= 0x01;
  if (p.opl3) feedback |= uint8_t(0x10 << (rng() % 3));  // left, right or both
  chips.Write(uint16_t(0xC0 + ch), feedback);
  chips.Write(uint16_t(0xA0 + ch), byte());
  // Key on, in blocks 0 to 5 (0 to 2 with vibrato).
  const unsigned block = unsigned(rng() % (vibrato ? 3 : 6));
  chips.Write(uint16_t(0xB0 + ch), uint8_t(0x20 | block << 2 | (byte() & 0x03)));
}

class FastEmulatorUnchanged : public ::testing::TestWithParam<Program> {};

TEST_P(FastEmulatorUnchanged, SampleForSample) {
  const Program& p = GetParam();
  std::mt19937 rng(20261226u + unsigned(p.voices) * 31u + (p.rhythm ? 7u : 0u));
  Chips chips;
  chips.Write(0x01, 0x20);  // waveform select on
  if (p.opl3) chips.Write(0x105, 0x01);
  const size_t stretches[] = {1, 7, 300, 511, 512, 513, 1024, 2000, 64};
  for (int round = 0; round < 24; ++round) {
    // New notes, some keys off (their release rendered), vibrato and tremolo depth.
    for (int ch = 0; ch < p.voices; ++ch) {
      if (rng() % 3 == 0) {
        chips.Write(uint16_t(0xB0 + ch), uint8_t(rng() & 0x03));  // key off, block 0
      } else {
        Voice(chips, rng, ch, p);
      }
    }
    uint8_t bd = uint8_t(rng() & 0xC0);
    if (p.rhythm) bd |= uint8_t(0x20 | (rng() & 0x1F));
    chips.Write(0xBD, bd);
    for (size_t frames : stretches) {
      const long at = chips.Render(frames + rng() % 5);
      ASSERT_EQ(at, -1) << p.name << ": round " << round << ", a stretch of about " << frames;
    }
  }
  EXPECT_TRUE(chips.sounded()) << p.name << ": the program made no sound";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FastEmulatorUnchanged,
    ::testing::Values(Program{"NineFmVoices", false, 0, false, 9},
                      Program{"OneVoice", false, 0, false, 1},
                      Program{"FiveVoicesSomeAdditive", false, 2, false, 5},
                      Program{"RhythmSectionAndSixVoices", true, 3, false, 9},
                      Program{"StereoPanned", false, 4, true, 9}),
    [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

}  // namespace
