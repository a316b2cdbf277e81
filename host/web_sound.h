#pragma once
// The browser's sound through the page's audio worklet (web/sound_worklet.js): the machine's
// music is rendered there, on the browser's audio thread, by the same FM emulator built on
// its own (web/sound_core.cpp). The module's main thread only runs the FM driver on the
// machine's clock and tells the worklet, as pc::SoundFeed, what its emulator would have been
// given: resets, register writes, the stretches to render between them, the speaker's
// samples, the gains. The worklet renders them in the same order and cuts, so its samples
// are the ones the module would have rendered.
//
// The words the page posts to the worklet, one stream per epoch (each op in the top byte of
// its first word):
//   01 rr vv     a register write: register rr, value vv
//   02 nnnnnn    render n frames
//   03 00000c, rate      the emulator back to power-on: core c (0 fast, 1 exact) at `rate`
//   04, fm, volume        the gains of the chip's music and of the whole mix (of 65536)
//   05 nnnnnn, n samples  the speaker's samples of the next n frames
//   06, lo, hi            the stream's frame at this point (64 bits)
// An epoch begins when the sound goes live (started, shown, not muted, the menu closed): its
// first words are the frame, a reset and the chip's registers as they stand, so the worklet
// starts over from them, after a lead of silence. While the sound is not live the driver
// still plays on the machine's clock (as a minimised window's game does), and nothing is
// rendered anywhere.
#include <cstdint>
#include <vector>

#include "pc/mixer.h"

namespace pc {
class Machine;
}

namespace host {

class WebSound final : public pc::SoundFeed {
 public:
  // The worklet keeps this much sound ahead of what it plays (web/sound_worklet.js, kLeadMs);
  // a program that waits wakes at least this often while the sound is live, to send more.
  static constexpr int kWakeMs = 50;
  // The stream is brought up to the clock at most this often at the programs' polls.
  static constexpr double kCatchUpMs = 5;

  // The page's sound started at `rate_hz`, through its worklet.
  void Start(pc::Machine& machine, int rate_hz);
  bool started() const { return started_; }
  // The page is shown or hidden.
  void SetVisible(bool visible) { visible_ = visible; }

  // At the programs' polls (and in the menu's loop): brings the stream up to the machine's
  // clock, turns the sound live or not, and posts what is due. `now_ms` is the page's clock.
  void Service(pc::Machine& machine, bool live, uint32_t volume_gain, double now_ms);
  // How long a waiting program may sleep before the worklet needs more; large when not live.
  int WakeMs() const { return live_ ? kWakeMs : 1 << 30; }

  // pc::SoundFeed: the words of the stream.
  void ChipReset(pc::OplCore core, uint32_t rate_hz) override;
  void ChipWrite(uint8_t reg, uint8_t value) override;
  void ChipRender(size_t frames) override;
  void SpeakerSamples(const int16_t* samples, size_t frames) override;

 private:
  void GoLive(pc::Machine& machine, uint32_t volume_gain);
  void Gains(uint32_t fm_gain, uint32_t volume_gain);
  void Post();

  bool started_ = false;
  bool visible_ = true;
  bool live_ = false;
  uint32_t epoch_ = 0;
  std::vector<int32_t> words_;
  uint32_t frames_ = 0;  // rendered in the words not posted yet
  uint32_t fm_gain_ = 0, volume_gain_ = 0;
  double caught_up_ms_ = -1e9;
};

}  // namespace host
