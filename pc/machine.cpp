// The machine: its shared mapping, interrupt dispatch, ports and poll point.
#include "pc/machine.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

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

uint64_t Key(FarPtr p) { return (uint64_t(p.seg) << 16) | p.off; }

}  // namespace

struct Machine::Mapping {
  int fd = -1;
  void* address = nullptr;
  size_t size = 0;
  ~Mapping() {
    if (address) munmap(address, size);
    if (fd >= 0) close(fd);
  }
};

std::unique_ptr<Machine> Machine::Create(const MachineOptions& options) {
  auto mapping = std::make_unique<Mapping>();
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
  auto mapping = std::make_unique<Mapping>();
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

Machine::Machine(std::unique_ptr<Mapping> mapping, bool fresh)
    : mapping_(std::move(mapping)),
      state_(static_cast<MachineState*>(mapping_->address)),
      fresh_(fresh),
      owner_(fresh),
      vga_(*this, state_->vga),
      memory_(state_->memory, vga_),
      video_(*this, state_->video),
      dos_(*this, state_->dos),
      mouse_(*this, state_->mouse),
      clock_(*this, state_->clock),
      timer_(*this, state_->timer),
      keyboard_(*this, state_->keyboard),
      speaker_(*this, state_->speaker),
      card_(*this, state_->card),
      fm_chip_(*this, state_->fm_chip),
      fm_driver_(*this, state_->fm_driver),
      mixer_(*this, state_->mixer) {
  psp_ = uint16_t(state_->next_psp++);
  if (fresh_) {
    // Every vector starts at an IRET in the ROM; the ROM's entry points are IRETs too.
    std::memset(state_->memory + Linear(kRomSegment, 0), 0xCF, 0x1000);
    for (int n = 0; n < 256; ++n) memory_.WriteVector(uint8_t(n), {kRomSegment, 0x0FF0});
  }
  InstallDevices();
}

Machine::~Machine() = default;

void Machine::InstallDevices() {
  clock_.Install(fresh_);
  vga_.Install(fresh_);
  video_.Install(fresh_);
  dos_.Install(fresh_);
  mouse_.Install(fresh_);
  timer_.Install(fresh_);
  keyboard_.Install(fresh_);
  speaker_.Install(fresh_);
  card_.Install(fresh_);
  fm_chip_.Install(fresh_);
  fm_driver_.Install(fresh_);
  mixer_.Install(fresh_);
}

std::string Machine::JoinToken() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "fd=%d;addr=%" PRIxPTR, mapping_->fd,
                reinterpret_cast<uintptr_t>(mapping_->address));
  return buf;
}

void Machine::SetHandler(FarPtr address, Handler handler) {
  handlers_[Key(address)] = std::move(handler);
}

bool Machine::HasHandler(FarPtr address) const { return handlers_.count(Key(address)) != 0; }

void Machine::InstallBuiltin(uint8_t n, Handler handler) {
  const FarPtr address = BuiltinAddress(n);
  SetHandler(address, std::move(handler));
  if (fresh_) memory_.WriteVector(n, address);
}

FarPtr Machine::AddCallback(Handler handler) {
  // Each program of the machine gets callback addresses in a segment of its own, so a vector
  // that another program left behind never reaches this program's handlers.
  const FarPtr address{uint16_t(0xE000 + (psp_ & 0x0FFF)), uint16_t(next_callback_ * 4)};
  ++next_callback_;
  SetHandler(address, std::move(handler));
  return address;
}

void Machine::RemoveCallback(FarPtr address) { handlers_.erase(Key(address)); }

void Machine::CallVector(uint8_t n, Regs& r) {
  const FarPtr target = memory_.ReadVector(n);
  auto it = handlers_.find(Key(target));
  if (it == handlers_.end()) return;  // an IRET
  // Copy: the handler may replace itself.
  Handler h = it->second;
  h(r);
}

void Machine::Int(uint8_t n, Regs& r) {
  Poll();
  CallVector(n, r);
}

void Machine::MapPorts(uint16_t first, uint16_t count, PortRead read, PortWrite write) {
  for (uint32_t p = first; p < uint32_t(first) + count; ++p) {
    ports_[uint16_t(p)] = PortPair{read, write};
  }
}

uint8_t Machine::In(uint16_t port) {
  Poll();
  auto it = ports_.find(port);
  if (it == ports_.end() || !it->second.read) return 0xFF;  // nothing on the bus
  return it->second.read(port);
}

void Machine::Out(uint16_t port, uint8_t value) {
  Poll();
  auto it = ports_.find(port);
  if (it == ports_.end() || !it->second.write) return;
  it->second.write(port, value);
}

uint16_t Machine::In16(uint16_t port) {
  return uint16_t(In(port) | (In(uint16_t(port + 1)) << 8));
}

void Machine::Out16(uint16_t port, uint16_t value) {
  Out(port, uint8_t(value));
  Out(uint16_t(port + 1), uint8_t(value >> 8));
}

void Machine::Spin(uint32_t passes) {
  if (!clock_.virtual_time() && timer_.CountsSpins()) {
    // A delay loop timed against the program's own timer rate: counted, not waited for.
    timer_.Spun(passes);
    if (!timer_.Due()) {
      if (state_->power_off.load(std::memory_order_relaxed)) throw PowerOff{};
      return;
    }
    timer_.SetInSpin(true);
    struct Out {
      Timer& timer;
      ~Out() { timer.SetInSpin(false); }
    } out{timer_};
    Poll();
    return;
  }
  clock_.Spin(passes);
  Poll();
}

void Machine::Poll() {
  if (state_->power_off.load(std::memory_order_relaxed)) throw PowerOff{};
  if (poll_depth_ > 0) return;  // a handler that polls does not recurse into delivery
  ++poll_depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{poll_depth_};
  timer_.DeliverDue();
  if (host_) host_->Service();
}

void Machine::Lock() {
  const int rc = pthread_mutex_lock(&state_->lock);
  if (rc == EOWNERDEAD) pthread_mutex_consistent(&state_->lock);
}

void Machine::Unlock() { pthread_mutex_unlock(&state_->lock); }

}  // namespace pc
