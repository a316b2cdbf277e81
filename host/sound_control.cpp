// The window's volume and mute.
#include "host/sound_control.h"

#include <algorithm>

namespace host {

uint32_t VolumeGain(int volume) {
  const uint32_t v = uint32_t(std::clamp(volume, 0, 100));
  return (v * v * 65536u + 5000u) / 10000u;
}

void ScaleSamples(int16_t* samples, size_t n, uint32_t gain) {
  if (gain >= 65536u) return;
  for (size_t i = 0; i < n; ++i) {
    samples[i] = int16_t(int64_t(samples[i]) * int64_t(gain) / 65536);
  }
}

SoundControl::SoundControl(int volume, bool muted)
    : volume_(std::clamp(volume, 0, 100)), muted_(muted) {}

void SoundControl::Louder() {
  volume_.store(std::min(100, volume_.load() + kStep));
  muted_.store(false);
}

void SoundControl::SetVolume(int volume) { volume_.store(std::clamp(volume, 0, 100)); }

void SoundControl::Softer() { volume_.store(std::max(0, volume_.load() - kStep)); }

void SoundControl::Apply(int16_t* samples, size_t n) const {
  ScaleSamples(samples, n, muted_.load() ? 0 : VolumeGain(volume_.load()));
}

std::string SoundControl::Title() const {
  // Plain ASCII: a window title outside it reaches some window managers garbled when the
  // program runs in the C locale (X11's UTF-8 title property is then not set at all).
  if (muted_.load()) return "Orvane - Ton aus";
  const int v = volume_.load();
  if (v >= 100) return "Orvane";
  return "Orvane - Ton " + std::to_string(v) + " %";
}

}  // namespace host
