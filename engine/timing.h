// Busy waits on the time of day, as the programs measure every pause.
//
// The clock is TIMER: seconds since midnight in single precision, advancing with the BIOS
// tick (about 18.2 a second). A wait of d seconds takes target = now + d and loops reading
// the timer. The timer starts again at 0 at midnight; a reading below the one before means
// the day turned, and the wait counts on from 86400, so it still ends after its interval.
#pragma once

namespace rt {
class Runtime;
}

namespace engine {

enum class WaitEnd {
  kReached,  // loop while the timer is below the target (Delay, the typewriter step)
  kPassed,   // loop while the timer is not above it (MousePollPause, the console's waits)
};

void Delay(rt::Runtime& rt, float seconds, WaitEnd end = WaitEnd::kReached);

// A pause that a key press ends early (the save message's stand, the farewells): counted as
// Delay counts, across midnight too.
void DelayOrKey(rt::Runtime& rt, float seconds);

}  // namespace engine
