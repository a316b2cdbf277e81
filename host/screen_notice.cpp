// The child's notices of a changed screen to the window's owner.
#include "host/screen_notice.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/pacing.h"
#include "pc/machine.h"

namespace host {

namespace {
constexpr uint64_t kLeastGapNs = 1'000'000;
}  // namespace

int MakeWakeFd() {
  // Not close-on-exec: the programs this one starts inherit it.
  const int fd = eventfd(0, EFD_NONBLOCK);
  if (fd >= 0) setenv(kWakeVariable, std::to_string(fd).c_str(), 1);
  return fd;
}

ScreenNotice::ScreenNotice() {
  const char* v = std::getenv(kWakeVariable);
  if (!v || !*v) return;
  char* end = nullptr;
  const long fd = std::strtol(v, &end, 10);
  if (*end != 0 || fd < 0 || fd >= 1 << 20) return;
  // Only the eventfd it names: a variable left over in another process's environment must
  // not have this one write into whatever that number is here.
  char link[64] = {};
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
  if (n > 0 && std::string(link, size_t(n)) == "anon_inode:[eventfd]") fd_ = int(fd);
}

void ScreenNotice::Check(pc::Machine& machine) {
  if (fd_ < 0) return;
  const uint32_t count = machine.vga().change_count();
  if (!primed_) {
    primed_ = true;
    told_ = rested_ = count;
    return;
  }
  if (count == told_) return;
  const uint64_t now = MonotonicNs();
  if (now - told_ns_ < kLeastGapNs) return;
  told_ = count;
  told_ns_ = now;
  Tell(kChangeNotice);
}

void ScreenNotice::Rest(pc::Machine& machine) {
  if (fd_ < 0) return;
  const uint32_t count = machine.vga().change_count();
  if (!primed_) {
    primed_ = true;
    told_ = rested_ = count;
    return;
  }
  // Once for each still screen, however many passes the program waits on it.
  if (count == rested_) return;
  told_ = rested_ = count;
  told_ns_ = MonotonicNs();
  Tell(kRestNotice);
}

bool ScreenNotice::Tell(uint64_t what) {
  // A full counter (the owner not reading) or a closed descriptor: nothing to do.
  return write(fd_, &what, sizeof what) == sizeof what;
}

}  // namespace host
