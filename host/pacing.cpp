// How long a waiting program sleeps.
#include "host/pacing.h"

#include <time.h>

#include <algorithm>

#include "pc/machine.h"

namespace host {

namespace {
// A program that comes back to wait this long after its last sleep ended was busy in
// between.
constexpr uint64_t kBusyGapNs = 20'000'000;
// A BIOS tick, rounded up, as IdleWaitMs rounds it.
constexpr int kTickMs = 56;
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
  uint64_t until_ns = machine.clock().NsToNextTick();
  const uint64_t irq_ns = machine.timer().NsToIrq();
  if (irq_ns < until_ns) until_ns = irq_ns;
  return std::max(1, int(std::min<uint64_t>(uint64_t(pacer_ms), until_ns / 1'000'000 + 1)));
}

uint64_t FramePacer::DueNs() const {
  constexpr uint64_t kAhead = uint64_t(kFrameBurst - 1) * kFrameNs;
  return paced_ns_ > kAhead ? paced_ns_ - kAhead : 0;
}

void FramePacer::Shown(uint64_t now_ns) { paced_ns_ = std::max(paced_ns_, now_ns) + kFrameNs; }

int IdlePacer::SleepMs(uint64_t now_ns, uint32_t activity) {
  if (!streak_ || activity != activity_ || now_ns > last_ns_ + kBusyGapNs) {
    streak_ = true;
    since_ns_ = now_ns;
    activity_ = activity;
  }
  const int ms = now_ns - since_ns_ < kLongIdleAfterNs ? kIdleSleepMs : long_ms_;
  // When this sleep ends at the latest: IdleWaitMs ends it at the next BIOS tick.
  last_ns_ = now_ns + uint64_t(std::min(ms, kTickMs)) * 1'000'000;
  return ms;
}

}  // namespace host
