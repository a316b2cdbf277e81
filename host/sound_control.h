#pragma once
// The window's volume and mute: --volume and --mute set them at the start, the keys +, -
// and M change them while the game runs, and the audio stream scales its mix by them.
//
// The volume is a percentage whose square is the gain, so that equal steps sound about
// equally loud (a linear gain would do little in the upper half and everything near 0).
// At 100 the mix passes unchanged. "+" also switches a muted sound back on: a player who
// wants it louder wants to hear it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// The gain of a volume of 0..100 percent in 1/65536: 0 silent, 65536 unchanged.
uint32_t VolumeGain(int volume);
// Scales `n` samples in place by `gain` (as VolumeGain gives it), rounding toward 0.
void ScaleSamples(int16_t* samples, size_t n, uint32_t gain);

class SoundControl {
 public:
  static constexpr int kStep = 10;

  SoundControl(int volume, bool muted);

  void ToggleMute() { muted_.store(!muted_.load()); }
  void SetMuted(bool muted) { muted_.store(muted); }
  void SetVolume(int volume);
  void Louder();
  void Softer();
  int volume() const { return volume_.load(); }
  bool muted() const { return muted_.load(); }

  // The mix as the player set it; called from the audio thread.
  void Apply(int16_t* samples, size_t n) const;
  // The window's title: the game's name, and the sound when it is not at full volume.
  std::string Title() const;

 private:
  std::atomic<int> volume_;
  std::atomic<bool> muted_;
};

}  // namespace host
