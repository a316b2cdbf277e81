// The machine's audio mix and the FM driver's clock.
#include "pc/mixer.h"

#include <algorithm>
#include <cstring>

#include "pc/machine.h"

namespace pc {

namespace {

constexpr size_t kChunk = 1024;
// The PIT's input clock, which the driver's clock divides.
constexpr uint64_t kPitHz = 1193182;

}  // namespace

void Mixer::Install(bool fresh) {
  if (!fresh) return;
  state_ = MixerState{};
  state_.rate_hz = kDefaultRate;
}

void Mixer::SetRate(uint32_t rate_hz) {
  if (rate_hz == 0) return;
  Locked lock(machine_);
  state_.rate_hz = rate_hz;
  state_.clock_frac = 0;
  machine_.fm_chip().SetRate(rate_hz);
}

uint64_t Mixer::FramesAt(uint64_t ns) const {
  return uint64_t((unsigned __int128)ns * state_.rate_hz / 1'000'000'000u);
}

void Mixer::Step(int16_t* out, size_t frames) {
  FmDriver& driver = machine_.fm_driver();
  const uint64_t rate = state_.rate_hz;
  size_t done = 0;
  while (done < frames) {
    size_t n = frames - done;
    if (driver.playing()) {
      // The frames until the driver's next tick: the first k with
      // (clock_frac + k * kPitHz) / rate >= clocks to the tick.
      const uint64_t want = uint64_t(driver.ClocksToTick()) * rate;
      const uint64_t k =
          want > state_.clock_frac ? (want - state_.clock_frac + kPitHz - 1) / kPitHz
                                   : 1;
      n = size_t(std::min<uint64_t>(n, std::max<uint64_t>(k, 1)));
    }
    if (out) machine_.fm_chip().Render(out + done, n);
    if (state_.feed) state_.feed->ChipRender(n);
    const uint64_t total = state_.clock_frac + uint64_t(n) * kPitHz;
    state_.clock_frac = total % rate;
    // The stream moves on before the tick, so that the driver's writes carry the frame at
    // which they sound.
    state_.frames += n;
    driver.Advance(total / rate);
    done += n;
  }
}

void Mixer::SetGains(uint32_t fm_gain, uint32_t speaker_gain) {
  state_.fm_gain = std::min<uint32_t>(fm_gain, 65536);
  state_.speaker_gain = std::min<uint32_t>(speaker_gain, 65536);
}

void Mixer::Render(int16_t* out, size_t frames) {
  Locked lock(machine_);
  if (machine_.options().mute) {
    Step(nullptr, frames);
    std::memset(out, 0, frames * sizeof *out);
    return;
  }
  Step(out, frames);
  const uint32_t fm = state_.fm_gain, speaker = state_.speaker_gain;
  if (fm < 65536) {
    for (size_t i = 0; i < frames; ++i) out[i] = int16_t(int64_t(out[i]) * fm / 65536);
  }
  if (speaker >= 65536) {
    machine_.speaker().Render(out, int(frames), int(state_.rate_hz));
    return;
  }
  // The speaker's tones on their own, softened, then into the mix.
  int16_t tones[kChunk];
  for (size_t at = 0; at < frames; at += kChunk) {
    const size_t n = std::min(kChunk, frames - at);
    std::memset(tones, 0, sizeof tones);
    machine_.speaker().Render(tones, int(n), int(state_.rate_hz));
    for (size_t i = 0; i < n; ++i) {
      const int64_t v = int64_t(out[at + i]) + int64_t(tones[i]) * speaker / 65536;
      out[at + i] = int16_t(std::clamp<int64_t>(v, -32768, 32767));
    }
  }
}

void Mixer::CatchUp(uint64_t now_ns) {
  if (busy_) return;
  busy_ = true;
  struct Done {
    bool& busy;
    ~Done() { busy = false; }
  } done{busy_};
  Locked lock(machine_);
  const uint64_t target = FramesAt(now_ns);
  if (target <= state_.frames) return;
  uint64_t left = target - state_.frames;
  int16_t buffer[kChunk];
  if (state_.feed) {
    // The speaker's stretch goes ahead of the chip's, so that the feed mixes it in as the
    // chip's samples come. A sink here hears the mix as Render makes it (a test's).
    const uint32_t fm = state_.fm_gain, speaker = state_.speaker_gain;
    int16_t tones[kChunk];
    while (left > 0) {
      const size_t n = size_t(std::min<uint64_t>(left, kChunk));
      std::memset(tones, 0, n * sizeof *tones);
      machine_.speaker().Render(tones, int(n), int(state_.rate_hz));
      bool sounds = false;
      for (size_t i = 0; i < n; ++i) {
        if (speaker < 65536) tones[i] = int16_t(int64_t(tones[i]) * speaker / 65536);
        sounds = sounds || tones[i] != 0;
      }
      if (sounds) state_.feed->SpeakerSamples(tones, n);
      if (sink_) {
        Step(buffer, n);
        for (size_t i = 0; i < n; ++i) {
          const int64_t music = fm < 65536 ? int64_t(buffer[i]) * fm / 65536 : buffer[i];
          buffer[i] = int16_t(std::clamp<int64_t>(music + tones[i], -32768, 32767));
        }
        sink_(buffer, n);
      } else {
        Step(nullptr, n);
      }
      left -= n;
    }
    return;
  }
  if (!sink_) {
    Step(nullptr, size_t(left));
    machine_.speaker().SetCursor(now_ns);
    return;
  }
  while (left > 0) {
    const size_t n = size_t(std::min<uint64_t>(left, kChunk));
    if (machine_.options().mute) {
      Step(nullptr, n);
      std::memset(buffer, 0, sizeof buffer);
    } else {
      Step(buffer, n);
      machine_.speaker().Render(buffer, int(n), int(state_.rate_hz));
    }
    sink_(buffer, n);
    left -= n;
  }
}

void Mixer::Sync() {
  if (machine_.state().clock.virtual_time || state_.feed) CatchUp(machine_.clock().NowNs());
}

void Mixer::Service(uint64_t now_ns) {
  if (now_ns - state_.serviced_ns < kServiceNs) return;
  state_.serviced_ns = now_ns;
  CatchUp(now_ns);
}

uint64_t Mixer::ServiceQuietNs(uint64_t now_ns) const {
  const uint64_t since = now_ns - state_.serviced_ns;
  return since < kServiceNs ? kServiceNs - since : 0;
}

}  // namespace pc
