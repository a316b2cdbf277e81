// The lock on the write directory: flock on the directory, held until the process ends.
#include "host/single_start.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace host {

StartLock LockWriteDirectory(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return StartLock::kNotPossible;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return StartLock::kTaken;  // fd stays open: the lock
  const int err = errno;
  close(fd);
  return err == EWOULDBLOCK ? StartLock::kHeldByAnother : StartLock::kNotPossible;
}

std::string AlreadyRunningMessage(const std::string& dir) {
  return "the game is already running with its saved game in " + dir +
         "; only one can use it at a time, so this start ends";
}

}  // namespace host
