// A child program's idle wait on Linux: a futex on the shared mouse event count.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>

#include "host/pacing.h"
#include "pc/machine.h"

namespace host {

// The mouse's event count lives in the machine's shared mapping: a futex on it lets a child
// sleep until the owner writes an event (or the time is up).
void WaitForInput(pc::Machine& machine, int ms) {
  uint32_t* word = &machine.state().mouse.events;
  const uint32_t seen = __atomic_load_n(word, __ATOMIC_ACQUIRE);
  timespec ts{ms / 1000, long(ms % 1000) * 1'000'000};
  syscall(SYS_futex, word, FUTEX_WAIT, seen, &ts, nullptr, 0);
}

void WakeInputWaiters(pc::Machine& machine) {
  syscall(SYS_futex, &machine.state().mouse.events, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace host
