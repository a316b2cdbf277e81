#pragma once
// How often the host looks at the machine, and how long a waiting program sleeps.
#include <cstdint>

namespace pc {
class Machine;
}

namespace host {

// A program that polls and finds nothing new sleeps this long (unless its screen moves)...
constexpr int kIdleSleepMs = 2;
// ...and at most this long once it has waited for a while, a player thinking: input wakes
// it at once (the window's events), and a wait on the clock ends at its tick (IdleWaitMs),
// so the wait costs next to nothing.
constexpr int kLongIdleSleepMs = 20;
// The window asleep on its events waits longer still, to the next moment the program could see
// a change: the BIOS tick, its own timer's interrupt (IdleWaitMs); the player's mouse and keys
// come in as events and wake it at once.
constexpr int kUntilChangeMs = 1000;
constexpr uint64_t kLongIdleAfterNs = 250'000'000;
// The window presents at most this often (60 Hz) on average, and only when something changed;
// after a quiet spell up to kFrameBurst frames may follow each other at once (FramePacer).
constexpr uint64_t kFrameNs = 16'666'667;
constexpr int kFrameBurst = 4;
// A burst of drawing is let rest this long before the window shows it (WindowHost::Drawing).
constexpr uint64_t kSettleNs = 1'000'000;
// The window takes its events at most this often from a program's poll points.
constexpr uint64_t kPumpNs = 8'000'000;
// Events taken this recently are the newest there are for a frame about to be presented.
constexpr uint64_t kFreshPumpNs = 1'000'000;

uint64_t MonotonicNs();
void SleepMs(int ms);

// The sleep of an idle poll: the pacer's, but never past the start of the BIOS tick after
// this one, nor past the next call of the program's own INT 8 handler (a program waiting on
// the clock wakes right after its tick).
int IdleWaitMs(pc::Machine& machine, int pacer_ms);

// When the window may present: a budget of kFrameBurst frames that fills again by one a
// frame's time. A busy animation gets 60 frames a second, evenly spaced once the budget is
// spent; a rare change (the room that follows the map's last frame, a drawing shown
// unfinished and then whole) is shown at once instead of waiting for the next frame's time.
class FramePacer {
 public:
  // The earliest time of the next frame.
  uint64_t DueNs() const;
  // A frame presented at now_ns.
  void Shown(uint64_t now_ns);

 private:
  // Where the frames would stand if each had waited for its frame's time: the budget is full
  // once it lies in the past.
  uint64_t paced_ns_ = 0;
};

// Chooses the sleep of each idle poll: short while the program has only just begun to wait,
// long once it has waited without input for kLongIdleAfterNs.
class IdlePacer {
 public:
  // `long_ms`: the sleep once the program has waited for a while.
  explicit IdlePacer(int long_ms = kLongIdleSleepMs) : long_ms_(long_ms) {}
  // `activity` moves whenever input arrived (mouse events, keys).
  int SleepMs(uint64_t now_ns, uint32_t activity);
  // The program did something (its screen changed): the next wait starts short again.
  void Busy() { streak_ = false; }

 private:
  int long_ms_;
  bool streak_ = false;
  uint64_t since_ns_ = 0;
  uint64_t last_ns_ = 0;
  uint32_t activity_ = 0;
};

}  // namespace host
