// The machine: its devices, interrupt dispatch, ports and poll point.
#include "pc/machine.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace pc {

// What every program of the machine shares: the state, and the lock that keeps the window's
// audio thread and the programs apart (in the browser, with no thread, it is never contended).
struct Machine::Shared {
  MachineState state;
  std::recursive_mutex lock;
};

namespace {

uint64_t Key(FarPtr p) { return (uint64_t(p.seg) << 16) | p.off; }

}  // namespace

std::unique_ptr<Machine> Machine::Create(const MachineOptions& options) {
  auto shared = std::make_shared<Shared>();
  shared->state.options = options;
  return std::unique_ptr<Machine>(new Machine(std::move(shared), true));
}

std::unique_ptr<Machine> Machine::Nest(Machine& parent) {
  std::unique_ptr<Machine> child(new Machine(parent.shared_, false));
  child->starter_ = parent.starter_;
  return child;
}

Machine::Machine(std::shared_ptr<Shared> shared, bool fresh)
    : shared_(std::move(shared)),
      state_(&shared_->state),
      fresh_(fresh),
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

void Machine::Lock() { shared_->lock.lock(); }
void Machine::Unlock() { shared_->lock.unlock(); }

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

uint32_t Machine::SpinToTimerInterrupt(uint32_t most) {
  const uint32_t delivered = state_->timer.delivered;
  uint32_t spun = 0;
  while (spun < most && state_->timer.delivered == delivered) {
    uint64_t step = 1;
    const bool counted = !clock_.virtual_time() && timer_.CountsSpins();
    if (clock_.virtual_time() || counted) {
      // Between here and the timer's next call every poll finds nothing to do: a poll inside
      // a handler delivers nothing, and headless the host says how long it stays quiet.
      if (counted) timer_.Spun(0);
      step = poll_depth_ > 0 ? Timer::kNoIrq : timer_.PassesToIrq();
      if (clock_.virtual_time() && poll_depth_ == 0 && host_) {
        // The first pass that takes the clock `quiet` further on.
        const uint64_t quiet = host_->ServiceQuietNs();
        const uint64_t passes = quiet / Clock::kSpinPassNs + (quiet % Clock::kSpinPassNs != 0);
        step = std::min(step, std::max<uint64_t>(passes, 1));
      }
      step = std::min<uint64_t>(step, most - spun);
    }
    Spin(uint32_t(step));
    spun += uint32_t(step);
  }
  return spun;
}

void Machine::Poll() {
  if (state_->power_off.load(std::memory_order_relaxed)) throw PowerOff{};
  if (poll_depth_ > 0) return;  // a handler that polls does not recurse into delivery
  ++poll_depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{poll_depth_};
  PollWork();
}

// One call under Poll's guard instead of two: the browser's module makes every call that a
// destructor waits behind a round trip through JavaScript (its exception handling), and the
// programs poll a few hundred thousand times a game.
__attribute__((noinline)) void Machine::PollWork() {
  timer_.DeliverDue();
  if (host_) host_->Service();
}

}  // namespace pc
