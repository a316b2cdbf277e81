// The PIT (40h..43h, 61h) and the interrupt controller's IRQ0 (20h/21h).
#include "pc/timer.h"

#include <algorithm>

#include "pc/machine.h"

namespace pc {

namespace {
constexpr uint8_t kIrq0 = 0x01;
}

void Timer::Install(bool fresh) {
  machine_.MapPorts(
      0x40, 4,
      [this](uint16_t port) { return port == 0x43 ? uint8_t(0xFF) : ReadCounter(port - 0x40); },
      [this](uint16_t port, uint8_t v) {
        if (port == 0x43) {
          WriteMode(v);
        } else {
          WriteCounter(port - 0x40, v);
        }
      });
  machine_.MapPorts(
      0x20, 2,
      [this](uint16_t port) {
        if (port == 0x21) return state_.pic_mask;
        return state_.read_isr ? state_.in_service : state_.request;
      },
      [this](uint16_t port, uint8_t v) {
        if (port == 0x21) {
          state_.pic_mask = v;
        } else if ((v & 0x18) == 0x08) {  // OCW3: which register port 20h reads
          if (v & 0x02) state_.read_isr = v & 0x01;
        } else if (v == 0x20 || v == 0x60) {  // end of interrupt
          state_.in_service &= uint8_t(~kIrq0);
        }
      });
  machine_.MapPorts(
      0x61, 1, [this](uint16_t) { return Port61Read(); },
      [this](uint16_t, uint8_t v) { Port61Write(v); });
  // The BIOS's own timer interrupt: it acknowledges and shows nothing.
  machine_.InstallBuiltin(0x08, [this](Regs&) { state_.in_service &= uint8_t(~kIrq0); });
  if (!fresh) return;
  state_ = TimerState{};
  for (int n = 0; n < 3; ++n) state_.counter[n].start_clock = PitClock();
}

uint64_t Timer::RealPitClock() const {
  return Clock::MulDivFloor(machine_.clock().NowNs(), Clock::kPitHz, 1'000'000'000);
}

uint64_t Timer::PitClock() const {
  const uint64_t real = RealPitClock();
  if (machine_.clock().virtual_time()) return real;
  TimerState& s = state_;
  if (s.spin_frozen) {
    if (in_spin_) return s.last_clock;
    // The counted loop is over: real time moves the timer on from where the passes left it.
    s.spin_frozen = 0;
    s.spin_offset = int64_t(s.last_clock) - int64_t(real);
  }
  const uint64_t now = uint64_t(int64_t(real) + s.spin_offset);
  if (now > s.last_clock) s.last_clock = now;
  return s.last_clock;
}

bool Timer::CountsSpins() const {
  return state_.counter[0].reload != 65536 && !(state_.pic_mask & kIrq0) &&
         machine_.InterruptsEnabled() &&
         machine_.memory().ReadVector(0x08) != Machine::BuiltinAddress(0x08);
}

void Timer::Spun(uint32_t passes) {
  TimerState& s = state_;
  if (!s.spin_frozen) {
    s.last_clock = PitClock();
    s.spin_frozen = 1;
  }
  // In billionths of a PIT clock; a spin of a few thousand million passes still fits.
  const uint64_t t = uint64_t(passes) * (Clock::kSpinPassNs * Clock::kPitHz) + s.spin_frac;
  s.last_clock += t / 1'000'000'000u;
  s.spin_frac = t % 1'000'000'000u;
}

bool Timer::Due() const {
  if (state_.request) return true;
  const PitCounter& c0 = state_.counter[0];
  return (state_.last_clock - c0.start_clock) / c0.reload != state_.irq_periods;
}

bool Timer::HandlerCanRun() const {
  const FarPtr vector = machine_.memory().ReadVector(0x08);
  if (vector == Machine::BuiltinAddress(0x08) || !machine_.HasHandler(vector)) return false;
  return machine_.InterruptsEnabled() && !(state_.pic_mask & kIrq0) &&
         !(state_.in_service & kIrq0);
}

uint64_t Timer::NsToIrq() const {
  if (!HandlerCanRun()) return kNoIrq;
  if (state_.request) return 0;
  const PitCounter& c0 = state_.counter[0];
  const uint64_t due = c0.start_clock + (state_.irq_periods + 1) * uint64_t(c0.reload);
  const uint64_t now = PitClock();
  if (due <= now) return 0;
  return uint64_t((__int128(due - now) * 1'000'000'000 + Clock::kPitHz - 1) / Clock::kPitHz);
}

uint64_t Timer::PassesToIrq() const {
  if (!HandlerCanRun()) return kNoIrq;
  if (state_.request) return 1;
  // The PIT clock at which the next period of counter 0 ends.
  const PitCounter& c0 = state_.counter[0];
  const unsigned __int128 due = c0.start_clock + __int128(state_.irq_periods + 1) * c0.reload;
  if (machine_.clock().virtual_time()) {
    // PitClock() is floor(ns * kPitHz / 1e9): it reaches `due` at ceil(due * 1e9 / kPitHz) ns,
    // and each pass moves the clock by kSpinPassNs.
    const uint64_t now = machine_.clock().NowNs();
    const unsigned __int128 at = (due * 1'000'000'000u + Clock::kPitHz - 1) / Clock::kPitHz;
    if (at <= now) return 1;
    const unsigned __int128 passes = (at - now + Clock::kSpinPassNs - 1) / Clock::kSpinPassNs;
    return passes > kNoIrq - 1 ? kNoIrq - 1 : uint64_t(passes);
  }
  // Counted: each pass adds kSpinPassNs * kPitHz billionths of a PIT clock to the frozen
  // clock (Spun); the clock reaches `due` once the billionths make up what it lacks.
  if (due <= state_.last_clock) return 1;
  constexpr uint64_t kPerPass = uint64_t(Clock::kSpinPassNs) * Clock::kPitHz;
  const unsigned __int128 lack = (due - state_.last_clock) * 1'000'000'000u - state_.spin_frac;
  const unsigned __int128 passes = (lack + kPerPass - 1) / kPerPass;
  if (passes == 0) return 1;
  return passes > kNoIrq - 1 ? kNoIrq - 1 : uint64_t(passes);
}

double Timer::Counter0Hz() const { return double(Clock::kPitHz) / state_.counter[0].reload; }
double Timer::Counter2Hz() const { return double(Clock::kPitHz) / state_.counter[2].reload; }

void Timer::LoadCounter(int n, uint32_t count) {
  PitCounter& c = state_.counter[n];
  c.reload = count == 0 ? 65536 : count;
  c.start_clock = PitClock();
  if (n == 0) {
    state_.irq_periods = 0;
  } else if (n == 2) {
    TellSpeaker();
  }
}

void Timer::WriteMode(uint8_t value) {
  const int n = value >> 6;
  if (n == 3) return;  // the read-back command of later timers
  PitCounter& c = state_.counter[n];
  const uint8_t access = (value >> 4) & 3;
  if (access == 0) {
    if (!c.latched) {
      c.latch = CurrentCount(n);
      c.latched = 1;
      c.read_high = 0;
    }
    return;
  }
  c.access = access;
  c.mode = (value >> 1) & 7;
  if (c.mode > 5) c.mode -= 4;  // 6 and 7 are 2 and 3
  c.write_high = 0;
  c.read_high = 0;
  c.latched = 0;
}

void Timer::WriteCounter(int n, uint8_t value) {
  PitCounter& c = state_.counter[n];
  switch (c.access) {
    case 1:
      LoadCounter(n, value);
      break;
    case 2:
      LoadCounter(n, uint32_t(value) << 8);
      break;
    default:
      if (!c.write_high) {
        c.pending_low = value;
        c.write_high = 1;
      } else {
        c.write_high = 0;
        LoadCounter(n, uint32_t(c.pending_low) | (uint32_t(value) << 8));
      }
      break;
  }
}

uint16_t Timer::CurrentCount(int n) const {
  const PitCounter& c = state_.counter[n];
  const uint64_t elapsed = PitClock() - c.start_clock;
  if (c.mode == 3 && c.reload >= 2) {
    // A square wave counts down by two, twice a period.
    const uint32_t half = c.reload / 2;
    return uint16_t(c.reload - 2 * uint32_t(elapsed % half));
  }
  return uint16_t(c.reload - uint32_t(elapsed % c.reload));
}

uint8_t Timer::ReadCounter(int n) {
  PitCounter& c = state_.counter[n];
  const uint16_t value = c.latched ? c.latch : CurrentCount(n);
  uint8_t out = 0;
  switch (c.access) {
    case 1:
      out = uint8_t(value);
      c.latched = 0;
      break;
    case 2:
      out = uint8_t(value >> 8);
      c.latched = 0;
      break;
    default:
      out = c.read_high ? uint8_t(value >> 8) : uint8_t(value);
      if (c.read_high) c.latched = 0;
      c.read_high ^= 1;
      break;
  }
  return out;
}

bool Timer::Counter2Output() const {
  const PitCounter& c = state_.counter[2];
  if (!(state_.port61 & 0x01)) return true;  // a stopped counter holds its output high
  const uint64_t elapsed = PitClock() - c.start_clock;
  return elapsed % c.reload < (c.reload + 1) / 2;
}

uint8_t Timer::Port61Read() {
  state_.refresh ^= 1;
  uint8_t v = uint8_t(state_.port61 & 0x0F);
  if (state_.refresh) v |= 0x10;
  if (Counter2Output()) v |= 0x20;
  return v;
}

void Timer::Port61Write(uint8_t value) {
  const bool was = SpeakerGate();
  state_.port61 = uint8_t(value & 0x0F);
  if (was != SpeakerGate()) {
    if (value & 0x01) state_.counter[2].start_clock = PitClock();
    TellSpeaker();
  }
}

void Timer::TellSpeaker() { machine_.speaker().PitChanged(SpeakerGate(), Counter2Hz()); }

void Timer::DeliverDue() {
  machine_.clock().UpdateBiosData();
  const PitCounter& c0 = state_.counter[0];
  const uint64_t periods = (PitClock() - c0.start_clock) / c0.reload;
  uint64_t raised = periods - state_.irq_periods;
  if (raised == 0 && !state_.request) return;
  state_.irq_periods = periods;
  const FarPtr vector = machine_.memory().ReadVector(0x08);
  if (vector == Machine::BuiltinAddress(0x08) || !machine_.HasHandler(vector)) {
    state_.request = 0;
    return;
  }
  // A program that was held up (a window being dragged, a child program running) gets at
  // most a second's worth of late ticks, as a busy PC would lose the rest.
  raised = std::min<uint64_t>(raised, std::max<uint64_t>(1, uint64_t(Counter0Hz())));
  if (state_.request) {
    ++raised;
    state_.request = 0;
  }
  while (raised > 0) {
    if (!machine_.InterruptsEnabled() || (state_.pic_mask & kIrq0) || (state_.in_service & kIrq0)) {
      state_.request = 1;
      return;
    }
    --raised;
    state_.in_service |= kIrq0;
    ++state_.delivered;
    Regs r;
    r.flags = kInterruptFlag;
    // The CPU clears the interrupt flag on the way into a handler; its IRET restores it.
    machine_.Cli();
    machine_.CallVector(0x08, r);
    machine_.Sti();
  }
}

}  // namespace pc
