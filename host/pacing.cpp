// How long a waiting program sleeps.
#include "host/pacing.h"

#include <time.h>

#include <algorithm>

#include "pc/machine.h"

namespace host {

namespace {
// A program that comes back to wait after this long was busy in between.
constexpr uint64_t kBusyGapNs = uint64_t(kLongIdleSleepMs + 20) * 1'000'000;
}  // namespace

uint64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1'000'000'000ull + uint64_t(ts.tv_nsec);
}

void SleepMs(int ms) {
  timespec ts{ms / 1000, long(ms % 1000) * 1'000'000};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

int IdleWaitMs(pc::Machine& machine, int pacer_ms) {
  const uint64_t tick_ns = machine.clock().NsToNextTick();
  return std::max(1, std::min(pacer_ms, int(tick_ns / 1'000'000) + 1));
}

uint64_t FramePacer::DueNs() const {
  constexpr uint64_t kAhead = uint64_t(kFrameBurst - 1) * kFrameNs;
  return paced_ns_ > kAhead ? paced_ns_ - kAhead : 0;
}

void FramePacer::Shown(uint64_t now_ns) { paced_ns_ = std::max(paced_ns_, now_ns) + kFrameNs; }

int IdlePacer::SleepMs(uint64_t now_ns, uint32_t activity) {
  if (!streak_ || activity != activity_ || now_ns - last_ns_ > kBusyGapNs) {
    streak_ = true;
    since_ns_ = now_ns;
    activity_ = activity;
  }
  last_ns_ = now_ns;
  return now_ns - since_ns_ < kLongIdleAfterNs ? kIdleSleepMs : kLongIdleSleepMs;
}

}  // namespace host
