// The machine's shared state on Linux: a memfd mapped at a fixed address, which a child
// program maps at the very same address (so pointers into the state mean the same in every
// process), and the process-shared lock that the owner's audio thread takes.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <new>

#include "pc/machine_mapping.h"

namespace pc {

namespace {

// Machines are mapped at fixed addresses high in the address space, so that a child can map
// its parent's machine at the very same address.
constexpr uintptr_t kMappingBase = 0x3a0000000000ull;
constexpr uintptr_t kMappingStride = 0x000010000000ull;  // 256 MiB apart
constexpr int kMappingSlots = 256;

size_t MappingSize() {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  return (sizeof(MachineState) + page - 1) / page * page;
}

}  // namespace

Machine::Mapping::~Mapping() {
  if (address) munmap(address, size);
  if (fd >= 0) close(fd);
}

std::unique_ptr<Machine> Machine::Create(const MachineOptions& options) {
  auto mapping = std::make_shared<Mapping>();
  mapping->size = MappingSize();
  // Not close-on-exec: the programs this machine starts inherit it.
  mapping->fd = memfd_create("orvane-machine", 0);
  if (mapping->fd < 0 || ftruncate(mapping->fd, off_t(mapping->size)) != 0) {
    std::perror("orvane: cannot create the machine's memory");
    return nullptr;
  }
  for (int slot = 0; slot < kMappingSlots && !mapping->address; ++slot) {
    void* want = reinterpret_cast<void*>(kMappingBase + uintptr_t(slot) * kMappingStride);
    void* got = mmap(want, mapping->size, PROT_READ | PROT_WRITE,
                     MAP_SHARED | MAP_FIXED_NOREPLACE, mapping->fd, 0);
    if (got == MAP_FAILED) continue;
    if (got != want) {  // an old kernel that ignores the flag
      munmap(got, mapping->size);
      continue;
    }
    mapping->address = got;
  }
  if (!mapping->address) {
    std::fprintf(stderr, "orvane: no room for the machine's memory\n");
    return nullptr;
  }
  auto* state = new (mapping->address) MachineState();
  state->options = options;
  state->owner_pid = getpid();
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&state->lock, &attr);
  pthread_mutexattr_destroy(&attr);
  return std::unique_ptr<Machine>(new Machine(std::move(mapping), true));
}

std::unique_ptr<Machine> Machine::Join(const std::string& token) {
  int fd = -1;
  uintptr_t address = 0;
  if (std::sscanf(token.c_str(), "fd=%d;addr=%" SCNxPTR, &fd, &address) != 2 || fd < 0) {
    return nullptr;
  }
  auto mapping = std::make_shared<Mapping>();
  mapping->size = MappingSize();
  void* want = reinterpret_cast<void*>(address);
  void* got = mmap(want, mapping->size, PROT_READ | PROT_WRITE,
                   MAP_SHARED | MAP_FIXED_NOREPLACE, fd, 0);
  if (got == MAP_FAILED || got != want) {
    if (got != MAP_FAILED) munmap(got, mapping->size);
    return nullptr;
  }
  mapping->fd = fd;
  mapping->address = got;
  auto* state = static_cast<MachineState*>(got);
  if (state->magic != kStateMagic || state->size != sizeof(MachineState)) return nullptr;
  return std::unique_ptr<Machine>(new Machine(std::move(mapping), false));
}

std::string Machine::JoinToken() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "fd=%d;addr=%" PRIxPTR, mapping_->fd,
                reinterpret_cast<uintptr_t>(mapping_->address));
  return buf;
}

void Machine::Lock() {
  const int rc = pthread_mutex_lock(&state_->lock);
  if (rc == EOWNERDEAD) pthread_mutex_consistent(&state_->lock);
}

void Machine::Unlock() { pthread_mutex_unlock(&state_->lock); }

}  // namespace pc
