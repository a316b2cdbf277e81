// The machine's clock.
#include "pc/clock.h"

#include <ctime>

#include "pc/machine.h"

namespace pc {

namespace {
int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

void Clock::Install(bool fresh) {
  if (!fresh) return;
  state_.virtual_time = machine_.options().headless ? 1 : 0;
  state_.real_base_ns = MonotonicNs();
}

uint64_t Clock::NowNs() const {
  if (state_.virtual_time) return state_.now_ns;
  return uint64_t(MonotonicNs() - state_.real_base_ns);
}

void Clock::Advance(uint64_t ns) {
  if (state_.virtual_time) state_.now_ns += ns;
}

}  // namespace pc
