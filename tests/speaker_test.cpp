// The speaker: tones from the queue and from counter 2 of the PIT, rendered as square waves
// of the right pitch and length into the mix, and tones the audio device meets late.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "pc/machine.h"
#include "pc/speaker.h"
#include "tests/support/machine_fixture.h"

namespace {

constexpr int kRate = 44100;

class SpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineOptions o = test_machine::Headless();
    m = pc::Machine::Create(o);
    ASSERT_TRUE(m);
  }
  // Renders `seconds` of the speaker from its cursor on.
  std::vector<int16_t> Render(double seconds) {
    std::vector<int16_t> out(size_t(seconds * kRate), 0);
    m->speaker().Render(out.data(), int(out.size()), kRate);
    return out;
  }
  // From the first sounding sample to the last (a square wave averaged over each sample
  // can read 0 right at a step, so single zeros inside a tone do not end it).
  static int Sounding(const std::vector<int16_t>& s) {
    int first = -1, last = -1;
    for (int i = 0; i < int(s.size()); ++i) {
      if (s[size_t(i)] == 0) continue;
      if (first < 0) first = i;
      last = i;
    }
    return first < 0 ? 0 : last - first + 1;
  }
  // Sign changes a second: twice the frequency of a square wave.
  static double Pitch(const std::vector<int16_t>& s, size_t from, size_t to) {
    int changes = 0;
    int last = 0;
    for (size_t i = from; i < to; ++i) {
      const int sign = s[i] > 0 ? 1 : s[i] < 0 ? -1 : 0;
      if (sign != 0 && last != 0 && sign != last) ++changes;
      if (sign != 0) last = sign;
    }
    return changes / 2.0 / (double(to - from) / kRate);
  }

  std::unique_ptr<pc::Machine> m;
};

// Guards a queued tone: it starts when it was queued, lasts its length, has its pitch; a
// second tone follows the first instead of cutting it short.
TEST_F(SpeakerTest, QueuedTonesPlayInTurn) {
  m->clock().Advance(100'000'000);  // queued at 0.1 s
  const uint64_t end1 = m->speaker().Tone(440, 0.2);
  const uint64_t end2 = m->speaker().Tone(1000, 0.1);
  EXPECT_EQ(end1, 300'000'000u);
  EXPECT_EQ(end2, 400'000'000u);
  EXPECT_EQ(m->speaker().BusyUntilNs(), end2);
  const auto s = Render(0.5);
  const size_t at = size_t(0.1 * kRate);
  for (size_t i = 0; i < at; ++i) ASSERT_EQ(s[i], 0) << "silence before the tone, sample " << i;
  EXPECT_NEAR(Sounding(s), 0.3 * kRate, 30);
  EXPECT_NEAR(Pitch(s, size_t(0.12 * kRate), size_t(0.28 * kRate)), 440, 8);
  EXPECT_NEAR(Pitch(s, size_t(0.31 * kRate), size_t(0.39 * kRate)), 1000, 15);
}

// Guards the PIT's way, as BASIC's SOUND and the demo use it: counter 2 with mode byte B6h,
// gated on and off through port 61h.
TEST_F(SpeakerTest, CounterTwoThroughPort61) {
  const uint16_t count = uint16_t(1193182 / 4500);
  m->Out(0x43, 0xB6);
  m->Out(0x42, uint8_t(count));
  m->Out(0x42, uint8_t(count >> 8));
  m->Out(0x61, uint8_t(m->In(0x61) | 0x03));
  m->clock().Advance(5'500'000);  // 0.1 clock tick: the farewell's click
  m->Out(0x61, uint8_t(m->In(0x61) & ~0x03));
  const auto s = Render(0.02);
  EXPECT_NEAR(Sounding(s), 0.0055 * kRate, 6);
  EXPECT_NEAR(Pitch(s, 0, size_t(0.0055 * kRate)), 4500, 300);
  m->Out(0x61, 0x01);  // gate without the speaker data bit: silent
  m->clock().Advance(10'000'000);
  m->Out(0x61, 0x00);
  EXPECT_EQ(Sounding(Render(0.02)), 0);
}

TEST_F(SpeakerTest, BellIsAShortBeep) {
  const uint64_t end = m->speaker().Bell();
  EXPECT_EQ(end, uint64_t(pc::Speaker::kBellSeconds * 1e9));
  const auto s = Render(0.5);
  EXPECT_NEAR(Sounding(s), pc::Speaker::kBellSeconds * kRate, 10);
  EXPECT_NEAR(Pitch(s, 0, size_t(0.2 * kRate)), pc::Speaker::kBellHz, 10);
}

// Guards late tones: the device plays ahead of the program, so a tone can be queued for a
// moment the renderer has passed. It plays from the cursor, whole, and the tone queued right
// behind it keeps its distance instead of sounding over it.
TEST_F(SpeakerTest, LateTonesKeepLengthAndSpacing) {
  m->speaker().SetCursor(50'000'000);  // the device is 50 ms ahead
  m->speaker().Tone(200, 0.01);
  m->speaker().Tone(2000, 0.01);
  const auto s = Render(0.05);
  EXPECT_NEAR(Sounding(s), 0.02 * kRate, 10);
  EXPECT_NEAR(Pitch(s, 10, size_t(0.0095 * kRate)), 200, 60);
  EXPECT_NEAR(Pitch(s, size_t(0.0105 * kRate), size_t(0.0195 * kRate)), 2000, 150);
}

// Guards the mix: the speaker adds to what is there and never wraps around.
TEST_F(SpeakerTest, AddsIntoTheMixWithoutWrapping) {
  m->speaker().Tone(100, 1.0);
  std::vector<int16_t> out(1000, 32000);
  m->speaker().Render(out.data(), int(out.size()), kRate);
  for (int16_t v : out) ASSERT_GE(v, 32000 - pc::Speaker::kAmplitude - 1);
  EXPECT_EQ(out[10], 32767);
}

TEST_F(SpeakerTest, NonsenseLengthsQueueNothing) {
  m->speaker().Tone(440, -1);
  m->speaker().Tone(440, 0);
  m->speaker().Tone(440, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Sounding(Render(0.1)), 0);
}

}  // namespace
