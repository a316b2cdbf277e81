// Waiting for a child program of the machine.
#include "host/child_wait.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>

#include "pc/machine.h"

namespace host {

namespace {

// Monotonic time, so that setting the system clock can neither shorten nor stretch the grace
// period.
int64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

constexpr int64_t kGraceMs = 3000;

}  // namespace

int WaitForChild(pc::Machine& machine, pid_t pid, const std::function<void()>& between) {
  int64_t off_since = -1;
  bool killed = false;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return -1;
    }
    if (r < 0 && errno != EINTR) return -1;
    if (machine.state().power_off.load() && !killed) {
      const int64_t now = MonotonicMs();
      // The grace period runs from the first pass that sees the power off, not from the start of
      // the wait.
      if (off_since < 0) off_since = now;
      if (now - off_since > kGraceMs) {
        kill(pid, SIGKILL);
        // The loop goes on after the kill: a later waitpid must still collect the child, which
        // then counts as ended abnormally, -1.
        killed = true;
      }
    }
    between();
  }
}

}  // namespace host
