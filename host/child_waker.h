#pragma once
// While the window's owner waits for a child program, a thread of its own waits for what
// should wake it (the child's end, the child's notice of a changed screen) and hands each to
// the window's event queue as an SDL event, so that the owner sleeps in one place, on the
// display's connection, until something happens.
#include <sys/types.h>

#include <SDL.h>

#include <thread>

namespace host {

// The event's user.code: the child's screen changed, perhaps in the middle of a drawing; or
// it is at rest, the drawing done (or the child ended).
inline constexpr Sint32 kChildChanging = 0;
inline constexpr Sint32 kChildAtRest = 1;

class ChildWaker {
 public:
  // `wake_fd`: the eventfd the child writes (screen_notice.h), or -1.
  ChildWaker(pid_t pid, int wake_fd, Uint32 event_type);
  ~ChildWaker();
  ChildWaker(const ChildWaker&) = delete;
  ChildWaker& operator=(const ChildWaker&) = delete;

  // False where the kernel cannot tell the child's end (no pidfd): then look now and then.
  bool watches_child() const { return pidfd_ >= 0; }

 private:
  void Run();

  int pidfd_ = -1;
  int wake_fd_ = -1;
  int stop_fd_ = -1;
  Uint32 event_type_ = 0;
  std::thread thread_;
};

}  // namespace host
