#pragma once
// How a child program tells the window that owns the machine that the screen changed. The
// owner sleeps while it waits for a child (child_waker.h) instead of looking at the shared
// screen every few milliseconds; the child writes to an eventfd that the owner made and that
// every program it starts inherits (its number in the environment variable kWakeVariable).
#include <cstdint>

namespace pc {
class Machine;
}

namespace host {

inline constexpr char kWakeVariable[] = "ORVANE_WAKE";

// What the child adds to the eventfd's count: 1 for a screen that changed (perhaps in the
// middle of a drawing), kRestNotice for a screen that stood still for a whole pass of the
// program's loop, its drawing done. The owner reads the sum.
inline constexpr uint64_t kChangeNotice = 1;
inline constexpr uint64_t kRestNotice = uint64_t(1) << 32;

// The owner: makes the eventfd and names it in this process's environment, so that the
// programs it starts find it. Returns the descriptor, or -1.
int MakeWakeFd();

// The child: at each poll point, wakes the owner when the screen changed since the last
// wake (at most once a millisecond; a later change is told at a later poll); and when the
// program polls its input again with the screen as it was at its last poll, tells at once
// that the screen is at rest, so that the owner shows it without waiting for more.
class ScreenNotice {
 public:
  ScreenNotice();
  void Check(pc::Machine& machine);
  void Rest(pc::Machine& machine);

 private:
  bool Tell(uint64_t what);

  int fd_ = -1;
  bool primed_ = false;
  uint32_t told_ = 0;
  uint32_t rested_ = 0;
  uint64_t told_ns_ = 0;
};

}  // namespace host
