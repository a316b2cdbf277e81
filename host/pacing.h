#pragma once
// How often the host looks at the machine, and how long a waiting program sleeps.
#include <cstdint>

namespace host {

// A program that polls and finds nothing new sleeps this long (unless its screen moves).
constexpr int kIdleSleepMs = 2;
// The window presents at most this often (60 Hz), and only when something changed.
constexpr uint64_t kFrameNs = 16'666'667;
// The window takes its events at most this often from a program's poll points.
constexpr uint64_t kPumpNs = 2'000'000;
// While waiting for a child program, the parent looks at its window this often.
constexpr int kChildWaitMs = 4;

uint64_t MonotonicNs();

}  // namespace host
