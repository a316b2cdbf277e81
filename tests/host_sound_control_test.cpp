// The window's volume and mute: the gain of each volume, the scaling of the mix, the keys'
// steps and the window's title that shows them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "host/sound_control.h"

namespace {

// Guards the volume curve: 100 passes the mix unchanged, 0 is silence, the gain is the
// square of the fraction (half the volume a quarter of the amplitude), it never falls as
// the volume rises, and settings beyond the range hold at its ends.
TEST(Volume, GainOfEachVolume) {
  const struct {
    int volume;
    uint32_t gain;
  } cases[] = {{100, 65536}, {0, 0}, {50, 16384},  {10, 655},
               {90, 53084},  {1, 7}, {150, 65536}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(host::VolumeGain(c.volume), c.gain) << c.volume;
  for (int v = 1; v <= 100; ++v) {
    EXPECT_GT(host::VolumeGain(v), host::VolumeGain(v - 1)) << v;
  }
}

// Guards the scaling of the mix: full gain leaves every sample as it was (the extremes
// too), no gain silences, and a gain between scales both halves of the wave alike, toward
// 0, without overflow at the extremes.
TEST(Volume, ScalesTheMix) {
  const std::vector<int16_t> wave{-32768, -32767, -1000, -3, -1, 0, 1, 3, 1000, 32767};
  std::vector<int16_t> full = wave;
  host::ScaleSamples(full.data(), full.size(), 65536);
  EXPECT_EQ(full, wave);

  std::vector<int16_t> none = wave;
  host::ScaleSamples(none.data(), none.size(), 0);
  EXPECT_EQ(none, std::vector<int16_t>(wave.size(), 0));

  std::vector<int16_t> quarter = wave;
  host::ScaleSamples(quarter.data(), quarter.size(), 16384);
  EXPECT_EQ(quarter, (std::vector<int16_t>{-8192, -8191, -250, 0, 0, 0, 0, 0, 250, 8191}));
  for (size_t i = 0; i < wave.size(); ++i) {
    if (wave[i] == -32768) continue;
    for (size_t j = 0; j < wave.size(); ++j) {
      if (wave[j] == -wave[i]) {
        EXPECT_EQ(quarter[j], -quarter[i]) << wave[i];
      }
    }
  }
}

// Guards the keys' effect: - and + move in steps of 10 and stop at 0 and 100; M silences
// the mix and brings it back at the volume it had; + brings a muted sound back, - does not.
TEST(Volume, KeysMuteAndSteps) {
  host::SoundControl sound(100, false);
  std::vector<int16_t> mix(64, 20000);
  auto played = [&] {
    std::vector<int16_t> out = mix;
    sound.Apply(out.data(), out.size());
    return out[0];
  };
  EXPECT_EQ(played(), 20000);
  sound.Louder();
  EXPECT_EQ(sound.volume(), 100);
  for (int want : {90, 80, 70}) {
    sound.Softer();
    EXPECT_EQ(sound.volume(), want);
  }
  EXPECT_EQ(played(), 20000 * 49 / 100);

  sound.ToggleMute();
  EXPECT_TRUE(sound.muted());
  EXPECT_EQ(played(), 0);
  sound.ToggleMute();
  EXPECT_EQ(played(), 20000 * 49 / 100) << "back at the volume it had";

  sound.ToggleMute();
  sound.Softer();
  EXPECT_TRUE(sound.muted()) << "- keeps the sound off";
  EXPECT_EQ(sound.volume(), 60);
  sound.Louder();
  EXPECT_FALSE(sound.muted()) << "+ lets it out again";
  EXPECT_EQ(sound.volume(), 70);

  for (int i = 0; i < 12; ++i) sound.Softer();
  EXPECT_EQ(sound.volume(), 0);
  EXPECT_EQ(played(), 0);
  sound.Louder();
  EXPECT_EQ(sound.volume(), 10);
}

// Guards the start: --volume and --mute as given, a volume out of range held at its end.
TEST(Volume, StartsAsTold) {
  EXPECT_EQ(host::SoundControl(35, false).volume(), 35);
  EXPECT_TRUE(host::SoundControl(35, true).muted());
  EXPECT_EQ(host::SoundControl(250, false).volume(), 100);
  EXPECT_EQ(host::SoundControl(-1, false).volume(), 0);
}

// Guards the title: the game's name alone at full sound, the volume when it is lower,
// "Ton aus" while muted; plain ASCII throughout (X11 sets no UTF-8 title for a program in
// the C locale, and window managers that read that one would show the old title).
TEST(Volume, WindowTitle) {
  EXPECT_EQ(host::SoundControl(100, false).Title(), "Orvane");
  EXPECT_EQ(host::SoundControl(70, false).Title(), "Orvane - Ton 70 %");
  EXPECT_EQ(host::SoundControl(0, false).Title(), "Orvane - Ton 0 %");
  EXPECT_EQ(host::SoundControl(100, true).Title(), "Orvane - Ton aus");
  EXPECT_EQ(host::SoundControl(40, true).Title(), "Orvane - Ton aus");
  for (int v = 0; v <= 100; ++v) {
    for (bool muted : {false, true}) {
      for (char c : host::SoundControl(v, muted).Title()) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << v << (muted ? " muted" : "");
      }
    }
  }
}

}  // namespace
