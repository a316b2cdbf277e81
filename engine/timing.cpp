// Busy waits on the time of day.
#include "engine/timing.h"

#include "rt/runtime.h"

namespace engine {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

void Delay(rt::Runtime& rt, float seconds, WaitEnd end) {
  const float start = rt.Timer();
  // The target is formed in single precision, as the program stores it.
  const float target = start + seconds;
  float last = start;
  double day = 0.0;
  for (;;) {
    const float now = rt.Timer();
    if (now < last) day += kSecondsPerDay;
    last = now;
    const double t = day + double(now);
    if (end == WaitEnd::kReached ? t >= double(target) : t > double(target)) return;
  }
}

void DelayOrKey(rt::Runtime& rt, float seconds) {
  const float start = rt.Timer();
  float last = start;
  double day = 0;
  for (;;) {
    if (!rt.Inkey().empty()) return;
    const float now = rt.Timer();
    if (now < last) day += 86400.0;
    last = now;
    if (day + double(now) - double(start) >= double(seconds)) return;
  }
}

}  // namespace engine
