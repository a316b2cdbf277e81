// Waking the window's owner while it waits for a child.
#include "host/child_waker.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "host/screen_notice.h"

namespace host {

ChildWaker::ChildWaker(pid_t pid, int wake_fd, Uint32 event_type)
    : wake_fd_(wake_fd), event_type_(event_type) {
#ifdef SYS_pidfd_open
  pidfd_ = int(syscall(SYS_pidfd_open, pid, 0));
#endif
  stop_fd_ = eventfd(0, EFD_CLOEXEC);
  if (stop_fd_ < 0 || event_type_ == Uint32(-1)) return;
  thread_ = std::thread([this] { Run(); });
}

ChildWaker::~ChildWaker() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    while (write(stop_fd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  if (stop_fd_ >= 0) close(stop_fd_);
  if (pidfd_ >= 0) close(pidfd_);
}

void ChildWaker::Run() {
  pollfd fds[3] = {{stop_fd_, POLLIN, 0}, {pidfd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents) return;
    bool wake = false;
    uint64_t count = 0;
    if (fds[2].revents & POLLIN) wake = read(wake_fd_, &count, sizeof count) == sizeof count;
    const bool ended = fds[1].revents != 0;
    if (wake || ended) {
      SDL_Event e{};
      e.type = event_type_;
      // The child's screen at rest (screen_notice.h), or at its end, when nothing more
      // comes.
      e.user.code = wake && count < kRestNotice && !ended ? kChildChanging : kChildAtRest;
      SDL_PushEvent(&e);
    }
    // The child has ended: nothing more will come; the owner takes its exit status.
    if (ended) return;
  }
}

}  // namespace host
