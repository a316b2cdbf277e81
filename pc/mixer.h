#pragma once
// The machine's audio: the FM chip and the PC speaker mixed into one mono stream, with the
// resident FM driver ticked in step with the samples.
//
// In a window the owner's audio thread calls Render() for each buffer the device wants; the
// music's time is the audio's time. Headless there is no device: CatchUp() brings the audio
// up to the machine's virtual time, handing the samples to the sink this view set (the
// WAV capture) or, without one, only ticking the driver. The program's own entry points
// into the sound hardware (the card's FM data port, the driver's interrupt) catch up first
// when the time is virtual, so that every write lands at its moment in the recording.
//
// The stream position lives in the shared state: whichever program of the machine catches
// up renders that stretch.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "pc/options.h"

namespace pc {

class Machine;

// A host that plays the FM chip elsewhere (the browser's audio worklet, with an emulator of
// its own) is told, in order, what the machine's emulator would be given: its resets, the
// register writes as it takes them, and the stretches it would render between them, cut
// where the mixer cuts them; and the speaker's samples of each stretch before it. Rendering
// the same calls in the same order gives the same samples. Called under the machine lock;
// none of them may reach a poll.
class SoundFeed {
 public:
  virtual ~SoundFeed() = default;
  virtual void ChipReset(OplCore core, uint32_t rate_hz) = 0;
  virtual void ChipWrite(uint8_t reg, uint8_t value) = 0;
  virtual void ChipRender(size_t frames) = 0;
  // The speaker's tones of the next `frames` samples, already at the speaker's gain; only
  // for stretches in which a tone sounds.
  virtual void SpeakerSamples(const int16_t* samples, size_t frames) = 0;
};

struct MixerState {
  uint32_t rate_hz = 0;
  uint64_t frames = 0;      // rendered (or stepped) since power-on
  uint64_t clock_frac = 0;  // PIT clocks times rate_hz not yet given to the driver
  // The host's balance of the two sources in a window's stream, in 1/65536 (65536: as
  // they are): the music of the FM chip and the speaker's tones and clicks.
  uint32_t fm_gain = 65536;
  uint32_t speaker_gain = 65536;
  uint64_t serviced_ns = 0;  // machine time of the hosts' last catch-up (Service)
  // The host's feed while it plays the chip elsewhere: set and cleared by the host, seen by
  // every program's view of the machine (they share one process).
  SoundFeed* feed = nullptr;
};

class Mixer {
 public:
  static constexpr uint32_t kDefaultRate = 44100;
  using Sink = std::function<void(const int16_t* samples, size_t frames)>;

  Mixer(Machine& machine, MixerState& state) : machine_(machine), state_(state) {}
  // A fresh machine starts at the default rate.
  void Install(bool fresh);

  // The host's output rate; set it before the first Render.
  void SetRate(uint32_t rate_hz);
  uint32_t rate_hz() const { return state_.rate_hz; }
  // The balance of the FM chip and the speaker in Render (gains of 0..65536).
  void SetGains(uint32_t fm_gain, uint32_t speaker_gain);

  // Window: the next `frames` samples (mono, signed 16 bit) into `out`. Takes the lock.
  void Render(int16_t* out, size_t frames);

  // Headless: where this view's samples go (empty: nowhere, the driver still ticks).
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  const Sink& sink() const { return sink_; }
  // Renders (or steps) from where the stream stands up to machine time `now_ns`.
  void CatchUp(uint64_t now_ns);
  // Catches up to the machine's clock when it is virtual, or while a feed takes the sound
  // (so that a program's write lands at its moment in the stream); else nothing.
  void Sync();

  // The feed that takes the chip's calls instead of the emulator rendering here (nullptr: none).
  // While one is set, CatchUp in real time hands it every stretch.
  void SetFeed(SoundFeed* feed) { state_.feed = feed; }
  SoundFeed* feed() const { return state_.feed; }

  // Headless: the hosts' catch-up at their service points, once every kServiceNs of machine
  // time. The schedule is the machine's, not a program's: the fast FM emulator decides a
  // block at a time from where a render starts (its drums draw their noise to the block's
  // end), so where the stream is cut shows in the samples, and a journey must cut it alike
  // whichever program plays it.
  static constexpr uint64_t kServiceNs = 20'000'000;
  void Service(uint64_t now_ns);
  // How long from `now_ns` Service has nothing to do.
  uint64_t ServiceQuietNs(uint64_t now_ns) const;

  uint64_t frames() const { return state_.frames; }
  // The stream position that machine time `ns` corresponds to.
  uint64_t FramesAt(uint64_t ns) const;

 private:
  // Renders (into out, when given) and ticks the driver for `frames` samples. Lock held.
  void Step(int16_t* out, size_t frames);

  Machine& machine_;
  MixerState& state_;
  Sink sink_;
  bool busy_ = false;  // a catch-up is under way in this view
};

}  // namespace pc
