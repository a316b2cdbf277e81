// The window's frame pacing and the idle sleep on a clock of the test's own: a rare change
// shown at once, a busy animation held to 60 frames a second and evenly spaced; a long sleep
// only after a quiet spell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/pacing.h"

namespace {

constexpr uint64_t kMs = 1'000'000;

// Presents whenever the pacer lets it, for a screen that changes at each of `changes`
// (nanoseconds, rising); a change held back is shown at the first moment it is due.
std::vector<uint64_t> Presented(const std::vector<uint64_t>& changes, uint64_t start_ns) {
  host::FramePacer pacer;
  std::vector<uint64_t> shown;
  bool waiting = false;
  size_t next = 0;
  for (uint64_t now = start_ns; next < changes.size() || waiting; now += 100'000) {
    while (next < changes.size() && changes[next] <= now) {
      ++next;
      waiting = true;
    }
    if (waiting && now >= pacer.DueNs()) {
      pacer.Shown(now);
      shown.push_back(now);
      waiting = false;
    }
  }
  return shown;
}

// Guards the journey's frame: after a quiet spell, the map's last change, the room's first
// rows and the room itself each show the moment they come, without a frame's wait.
TEST(FramePacer, RareChangesShowAtOnce) {
  const uint64_t t0 = 5'000 * kMs;
  const std::vector<uint64_t> changes = {t0, t0 + 3 * kMs, t0 + 9 * kMs, t0 + 10 * kMs};
  const std::vector<uint64_t> shown = Presented(changes, t0 - 1000 * kMs);
  ASSERT_EQ(shown.size(), changes.size());
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], changes[i]) << i;
}

// Guards the ceiling: a screen that changes every millisecond for two seconds gets 60
// frames a second (the budget's few at the start on top), and once the budget is spent one
// each frame's time, never two close together.
TEST(FramePacer, BusyAnimationAtSixtyFramesASecond) {
  const uint64_t t0 = 10'000 * kMs;
  std::vector<uint64_t> changes;
  for (uint64_t t = t0; t < t0 + 2000 * kMs; t += kMs) changes.push_back(t);
  const std::vector<uint64_t> shown = Presented(changes, t0);
  EXPECT_LE(shown.size(), size_t(2 * 60 + host::kFrameBurst));
  EXPECT_GE(shown.size(), size_t(2 * 60 - 1));
  for (size_t i = host::kFrameBurst + 1; i < shown.size(); ++i) {
    EXPECT_GE(shown[i] - shown[i - 1], host::kFrameNs - 100'000) << i;
  }
  // In any one second, at most 60 frames and the budget.
  for (size_t i = 0; i < shown.size(); ++i) {
    size_t in_second = 0;
    for (size_t j = i; j < shown.size() && shown[j] < shown[i] + 1000 * kMs; ++j) ++in_second;
    EXPECT_LE(in_second, size_t(60 + host::kFrameBurst)) << i;
  }
}

// Guards the budget's refill: a burst spends it, and it comes back by one a frame's time.
TEST(FramePacer, BudgetFillsAgainWithTime) {
  host::FramePacer pacer;
  const uint64_t t0 = 1'000 * kMs;
  for (int i = 0; i < host::kFrameBurst; ++i) {
    EXPECT_LE(pacer.DueNs(), t0) << i;
    pacer.Shown(t0);
  }
  EXPECT_EQ(pacer.DueNs(), t0 + host::kFrameNs);
  // Two frames' time later, two frames may go at once, not a third.
  const uint64_t later = t0 + 2 * host::kFrameNs;
  for (int i = 0; i < 2; ++i) {
    EXPECT_LE(pacer.DueNs(), later) << i;
    pacer.Shown(later);
  }
  EXPECT_GT(pacer.DueNs(), later);
}

// Guards the idle sleep's length: short while a wait is new or input keeps coming, long once
// the program has waited a quarter of a second without input, and short again after input or
// after the program was busy between two waits. A long sleep that the BIOS tick ended (55 ms
// later, though the pacer offered a second) is still waiting, not busy.
TEST(IdlePacer, LongOnlyAfterAQuietSpell) {
  host::IdlePacer pacer(1000);
  uint64_t now = 1'000 * kMs;
  uint32_t input = 7;
  // Polls 2 ms apart, as the short sleep returns.
  auto wait_until = [&](uint64_t until) {
    int ms = 0;
    while (now < until) {
      ms = pacer.SleepMs(now, input);
      now += uint64_t(std::min(ms, 55)) * kMs;
    }
    return ms;
  };
  EXPECT_EQ(pacer.SleepMs(now, input), host::kIdleSleepMs);
  EXPECT_EQ(wait_until(now + 200 * kMs), host::kIdleSleepMs) << "a fifth of a second in";
  EXPECT_EQ(wait_until(now + 100 * kMs), 1000) << "past a quarter of a second";
  // Woken by the tick over and over: still the long sleep.
  EXPECT_EQ(wait_until(now + 2000 * kMs), 1000);
  // Input came: short again, long after another quiet spell.
  ++input;
  EXPECT_EQ(pacer.SleepMs(now, input), host::kIdleSleepMs);
  EXPECT_EQ(wait_until(now + 300 * kMs), 1000);
  // The program came back from 200 ms of work: short again.
  now += 200 * kMs;
  EXPECT_EQ(pacer.SleepMs(now, input), host::kIdleSleepMs);
  // It drew something: short again too.
  EXPECT_EQ(wait_until(now + 300 * kMs), 1000);
  pacer.Busy();
  EXPECT_EQ(pacer.SleepMs(now, input), host::kIdleSleepMs);
}

}  // namespace
