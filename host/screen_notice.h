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

// The owner: makes the eventfd and names it in this process's environment, so that the
// programs it starts find it. Returns the descriptor, or -1.
int MakeWakeFd();

// The child: at each poll point, wakes the owner when the screen changed since the last
// wake (at most once a millisecond; a later change is told at a later poll).
class ScreenNotice {
 public:
  ScreenNotice();
  void Check(pc::Machine& machine);

 private:
  int fd_ = -1;
  bool primed_ = false;
  uint32_t told_ = 0;
  uint64_t told_ns_ = 0;
};

}  // namespace host
