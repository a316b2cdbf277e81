// PC speaker: a queue of square-wave tones in machine time, rendered into the mix.
#include "pc/speaker.h"

#include <algorithm>
#include <cmath>

#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint32_t kMask = SpeakerState::kQueue - 1;
static_assert((SpeakerState::kQueue & kMask) == 0, "the queue is a power of two");

// In a window the audio device plays in real time; when its cursor has drifted this far
// from the machine's clock (a device that stalled, a machine that was suspended) it jumps.
constexpr uint64_t kMaxDriftNs = 250'000'000;

// The integral of a square wave of period 1 that is +1 in the first half and -1 in the
// second, from 0 to x.
double SquareIntegral(double x) {
  const double u = x - std::floor(x);
  return u < 0.5 ? u : 1.0 - u;
}

}  // namespace

void Speaker::Install(bool fresh) {
  if (!fresh) return;
  state_ = SpeakerState{};
}

uint64_t Speaker::Tone(double freq_hz, double duration_s) {
  Locked lock(machine_);
  const uint64_t now = machine_.clock().NowNs();
  if (state_.pit_open) CloseOpen(now);
  if (!(duration_s > 0.0) || !std::isfinite(duration_s)) return std::max(now, state_.queue_end_ns);
  const uint64_t start = std::max(now, state_.queue_end_ns);
  const uint64_t end = start + uint64_t(std::min(duration_s, 3600.0) * 1e9);
  Push(start, end, freq_hz);
  state_.queue_end_ns = end;
  return end;
}

void Speaker::PitChanged(bool on, double freq_hz) {
  Locked lock(machine_);
  const uint64_t now = machine_.clock().NowNs();
  if (state_.pit_open) CloseOpen(now);
  if (on) {
    Push(now, kOpen, freq_hz);
    state_.pit_open = 1;
  }
}

void Speaker::CloseOpen(uint64_t now_ns) {
  SpeakerTone& t = state_.tones[(state_.tail - 1) & kMask];
  if (t.end_ns == kOpen) t.end_ns = std::max(now_ns, t.start_ns);
  state_.pit_open = 0;
  state_.queue_end_ns = std::max(state_.queue_end_ns, t.end_ns);
}

void Speaker::Push(uint64_t start_ns, uint64_t end_ns, double freq_hz) {
  if (state_.tail - state_.head == SpeakerState::kQueue) {
    // Nobody renders (no audio device) or a program queues faster than it plays: the
    // oldest tone is long past.
    if (state_.pit_open && ((state_.head + 1) & kMask) == (state_.tail & kMask)) return;
    ++state_.head;
  }
  SpeakerTone& t = state_.tones[state_.tail & kMask];
  t = SpeakerTone{};
  t.start_ns = start_ns;
  t.end_ns = end_ns;
  t.freq_mhz = uint32_t(std::clamp(freq_hz, 0.0, 4.0e6) * 1000.0);
  ++state_.tail;
  ++state_.queued;
}

SpeakerTone* Speaker::Active(uint64_t t_ns) {
  // The newest tone that sounds at t wins (counter 2 over a queued tone).
  for (uint32_t i = state_.tail; i != state_.head; --i) {
    SpeakerTone& t = state_.tones[(i - 1) & kMask];
    if (!t.seen) continue;
    const uint64_t start = t.start_ns + t.shift_ns;
    const uint64_t end = t.end_ns == kOpen ? kOpen : t.end_ns + t.shift_ns;
    if (start <= t_ns && t_ns < end) return &t;
  }
  return nullptr;
}

void Speaker::SetCursor(uint64_t ns) { state_.cursor_ns = ns; }

void Speaker::Render(int16_t* out, int frames, int rate_hz) {
  if (frames <= 0 || rate_hz <= 0) return;
  if (!machine_.clock().virtual_time()) {
    const uint64_t now = machine_.clock().NowNs();
    const uint64_t drift = now > state_.cursor_ns ? now - state_.cursor_ns : state_.cursor_ns - now;
    if (drift > kMaxDriftNs) state_.cursor_ns = now;
  }
  const uint64_t begin = state_.cursor_ns;
  const uint64_t span = uint64_t(frames) * 1'000'000'000ull / uint64_t(rate_hz);
  // Tones the renderer meets for the first time: one whose start lies behind the cursor
  // plays from the cursor, and so do the ones queued behind it, each as far behind.
  uint64_t shift = 0;
  for (uint32_t i = state_.head; i != state_.tail; ++i) {
    SpeakerTone& t = state_.tones[i & kMask];
    if (t.seen) {
      shift = t.shift_ns;
      continue;
    }
    if (t.start_ns + shift < begin) shift = begin - t.start_ns;
    if (t.start_ns + shift >= begin + span) break;
    t.shift_ns = shift;
    t.seen = 1;
  }
  // No tone queued: nothing to add (and the wave's phase stands).
  for (int i = 0; i < frames && state_.head != state_.tail; ++i) {
    const uint64_t t_ns = begin + uint64_t(i) * 1'000'000'000ull / uint64_t(rate_hz);
    const SpeakerTone* tone = Active(t_ns);
    if (!tone || tone->freq_mhz == 0) continue;
    const double step = tone->freq_mhz / 1000.0 / rate_hz;
    // The square wave averaged over the sample's interval: no harsh aliasing of high clicks.
    const double avg =
        step >= 1.0 ? 0.0
                    : (SquareIntegral(state_.phase + step) - SquareIntegral(state_.phase)) / step;
    state_.phase += step;
    state_.phase -= std::floor(state_.phase);
    const int v = out[i] + int(std::lround(avg * kAmplitude));
    out[i] = int16_t(std::clamp(v, -32768, 32767));
  }
  state_.cursor_ns = begin + span;
  // Tones that are over leave the queue.
  while (state_.head != state_.tail) {
    const SpeakerTone& t = state_.tones[state_.head & kMask];
    if (!t.seen || t.end_ns == kOpen || t.end_ns + t.shift_ns > state_.cursor_ns) break;
    ++state_.head;
  }
}

}  // namespace pc
