// The clock (BIOS tick, INT 1Ah, time of day, date) and the timer (PIT counter 0 and IRQ0,
// port 61h) on a headless machine, whose virtual time the tests step themselves.
#include "pc/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "pc/machine.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { Make({}); }
  void Make(pc::MachineOptions o) {
    o.headless = true;
    m = pc::Machine::Create(o);
    ASSERT_TRUE(m);
  }
  // Installs a counting INT 8 handler that acknowledges like the calibration's does.
  void HookTimer(bool acknowledge = true) {
    handler = m->AddCallback([this, acknowledge](pc::Regs&) {
      ++calls;
      in_handler_if = m->InterruptsEnabled();
      if (acknowledge) m->Out(0x20, 0x20);
    });
    m->memory().WriteVector(0x08, handler);
  }
  void Program(uint16_t count) {
    m->Out(0x43, 0x36);
    m->Out(0x40, uint8_t(count));
    m->Out(0x40, uint8_t(count >> 8));
  }
  // Lets `seconds` of machine time pass in 1 ms steps, polling in between as a program does.
  void Run(double seconds) {
    const int steps = int(seconds * 1000 + 0.5);
    for (int i = 0; i < steps; ++i) {
      m->clock().Advance(1'000'000);
      m->Poll();
    }
  }
  uint32_t Ticks(uint8_t* midnight = nullptr) {
    pc::Regs r;
    m->Int(0x1A, r);
    if (midnight) *midnight = r.al();
    return uint32_t(r.cx) << 16 | r.dx;
  }

  std::unique_ptr<pc::Machine> m;
  pc::FarPtr handler;
  int calls = 0;
  bool in_handler_if = true;
};

// Guards the rate: a handler gets one call per period of counter 0, at the count the
// program wrote (7000 clocks: one every 5.87 ms), and the BIOS rate after FFFFh.
TEST_F(TimerTest, HandlerRunsAtTheProgrammedRate) {
  HookTimer();
  Program(7000);
  Run(1.0);
  EXPECT_NEAR(calls, 1193182 / 7000, 1);
  EXPECT_FALSE(in_handler_if) << "a handler runs with interrupts disabled";
  EXPECT_TRUE(m->InterruptsEnabled()) << "and the flag is back after it";
  calls = 0;
  Program(0xFFFF);
  Run(1.0);
  EXPECT_NEAR(calls, 18, 1);
}

// Guards the line's conditions: masked, with interrupts off, or still in service (no end
// of interrupt), the handler is not called; one request waits and comes when the line opens.
TEST_F(TimerTest, NoCallsWhileBlocked) {
  HookTimer();
  Program(7000);
  m->Out(0x21, uint8_t(m->In(0x21) | 0x01));
  Run(0.1);
  EXPECT_EQ(calls, 0) << "IRQ0 masked";
  m->Out(0x21, 0xFE);
  m->Poll();
  EXPECT_EQ(calls, 1) << "the one waiting request";
  Run(0.0);
  m->Cli();
  Run(0.1);
  EXPECT_EQ(calls, 1) << "interrupts disabled";
  m->Sti();
  m->Poll();
  EXPECT_EQ(calls, 2);
  Run(0.1);
  EXPECT_NEAR(calls, 2 + 17, 1) << "and the rate goes on";
}

TEST_F(TimerTest, HandlerWithoutEndOfInterruptRunsOnce) {
  HookTimer(false);
  Program(7000);
  Run(0.1);
  EXPECT_EQ(calls, 1);
  m->Out(0x20, 0x20);
  m->Poll();
  EXPECT_EQ(calls, 2) << "the end of interrupt lets the waiting request through";
}

// Guards the BIOS's own INT 8: nothing visible happens, and restoring the vector stops calls.
TEST_F(TimerTest, BiosVectorCallsNothing) {
  const pc::FarPtr bios = m->memory().ReadVector(0x08);
  EXPECT_EQ(bios, pc::Machine::BuiltinAddress(0x08));
  HookTimer();
  Program(7000);
  Run(0.05);
  const int seen = calls;
  EXPECT_GT(seen, 0);
  m->memory().WriteVector(0x08, bios);
  Run(0.1);
  EXPECT_EQ(calls, seen);
}

// Guards the idle wait's end: the window's owner sleeps until the program's own INT 8 handler
// is due, so the handler runs in the poll at that moment, not a microsecond before it; with no
// handler of the program's, or the line shut, there is nothing to wake for.
TEST_F(TimerTest, NsToIrqIsWhenTheHandlerRunsNext) {
  EXPECT_EQ(m->timer().NsToIrq(), pc::Timer::kNoIrq) << "the BIOS's own handler";
  HookTimer();
  Program(7000);
  for (int period = 0; period < 5; ++period) {
    const uint64_t ns = m->timer().NsToIrq();
    ASSERT_GT(ns, 0u);
    ASSERT_LE(ns, 5'866'700u) << "at most one period of 7000 clocks";
    const int before = calls;
    // Early by a microsecond, more than one clock of the PIT (0.84 us): not yet.
    ASSERT_GT(ns, 1000u);
    m->clock().Advance(ns - 1000);
    m->Poll();
    EXPECT_EQ(calls, before) << "a microsecond early, period " << period;
    m->clock().Advance(1000);
    m->Poll();
    EXPECT_EQ(calls, before + 1) << "on time, period " << period;
    m->clock().Advance(1'234'567);  // the next wait starts anywhere in the period
    m->Poll();
  }
  m->Out(0x21, uint8_t(m->In(0x21) | 0x01));
  EXPECT_EQ(m->timer().NsToIrq(), pc::Timer::kNoIrq) << "IRQ0 masked";
  m->Out(0x21, 0xFE);
  m->Cli();
  EXPECT_EQ(m->timer().NsToIrq(), pc::Timer::kNoIrq) << "interrupts disabled";
  m->Sti();
}

// Guards the calibration's loop: with counter 0 at 7000, a program that spins empty
// passes between two ticks counts about the same number every time.
TEST_F(TimerTest, SpinPassesBetweenTicksAreSteady) {
  int ticks = 0;
  handler = m->AddCallback([&](pc::Regs&) {
    ++ticks;
    m->Out(0x20, 0x20);
  });
  m->memory().WriteVector(0x08, handler);
  Program(7000);
  auto count = [&] {
    const int start = ticks;
    while (ticks == start) m->Spin(1);
    const int next = ticks;
    uint32_t passes = 0;
    while (ticks == next) {
      m->Spin(1);
      ++passes;
    }
    return passes;
  };
  const uint32_t a = count();
  const uint32_t b = count();
  EXPECT_NEAR(double(a), 7000.0 / 1193182 * 1e9 / pc::Clock::kSpinPassNs, 2.0);
  EXPECT_NEAR(double(a), double(b), 1.0);
}

// --- A loop that spins to the timer's interrupt in one step ---

// A host whose Service does something every `period_ns` of machine time (as the headless
// host brings the sound up to the clock) and says so through ServiceQuietNs; it records the
// machine time of each time it acted.
class PeriodicHost : public pc::HostLink {
 public:
  PeriodicHost(pc::Machine& m, uint64_t period_ns) : m_(m), period_ns_(period_ns) {}
  void Service() override {
    const uint64_t now = m_.clock().NowNs();
    if (now - last_ns_ < period_ns_) return;
    last_ns_ = now;
    acted.push_back(now);
  }
  uint64_t ServiceQuietNs() const override {
    const uint64_t since = m_.clock().NowNs() - last_ns_;
    return since < period_ns_ ? period_ns_ - since : 0;
  }
  void IdlePoll() override {}
  void OnMousePoll() override {}
  void OnClockPoll() override {}

  std::vector<uint64_t> acted;

 private:
  pc::Machine& m_;
  uint64_t period_ns_;
  uint64_t last_ns_ = 0;
};

// Where a loop starts: counter 0's period, how far into it, the periods the controller has
// not yet raised, a request waiting, the line still in service, the fraction of a PIT clock
// a window's counted loop carries, and the most passes the loop may run.
struct SpinCase {
  const char* name;
  uint32_t reload;
  uint32_t into_period;
  uint32_t periods_behind;
  bool request;
  bool in_service;
  uint64_t spin_frac;
  uint32_t most;
  uint64_t host_period_ns;  // 0: no host
  friend void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }
};

class SpinToInterrupt : public ::testing::Test {
 protected:
  struct Run {
    std::unique_ptr<pc::Machine> m;
    std::unique_ptr<PeriodicHost> host;
    int calls = 0;
  };

  // A machine at the case's starting point (the run's machine again, if it has one):
  // headless on its virtual clock, or a window's machine whose timer is frozen in a counted
  // loop at the same PIT clock.
  void Make(Run& run, const SpinCase& c, bool headless, uint64_t start_ns = 3'000'000'123) {
    if (!run.m) {
      pc::MachineOptions o;
      o.headless = headless;
      run.m = pc::Machine::Create(o);
      ASSERT_TRUE(run.m);
      const pc::FarPtr handler = run.m->AddCallback([&run](pc::Regs&) {
        ++run.calls;
        run.m->Out(0x20, 0x20);
      });
      run.m->memory().WriteVector(0x08, handler);
      if (c.host_period_ns) {
        run.host = std::make_unique<PeriodicHost>(*run.m, c.host_period_ns);
        run.m->SetHost(run.host.get());
      }
    }
    run.calls = 0;
    pc::Machine& m = *run.m;
    pc::TimerState& t = m.state().timer;
    uint64_t pit = 0;
    if (headless) {
      m.state().clock.now_ns = start_ns;
      pit = m.timer().PitClock();
    } else {
      pit = 5'000'017;
      t.spin_frozen = 1;
      t.last_clock = pit;
      t.spin_frac = c.spin_frac;
    }
    t.counter[0].reload = c.reload;
    t.counter[0].start_clock = pit - (uint64_t(c.periods_behind) * c.reload + c.into_period);
    t.irq_periods = 0;
    t.request = c.request;
    t.in_service = c.in_service ? 1 : 0;
    ASSERT_TRUE(m.timer().CountsSpins()) << "a loop timed against its own timer";
  }
};

class SpinToInterruptTest : public SpinToInterrupt,
                            public ::testing::WithParamInterface<std::tuple<SpinCase, bool>> {};

// Guards the one-step loop against the loop it stands for: from every starting point, in
// both modes, it stops at the same pass with the same calls of the handler, and leaves the
// timer, the clock and the host's work where the passes one by one leave them.
TEST_P(SpinToInterruptTest, SameAsPassByPass) {
  const auto& [c, headless] = GetParam();
  Run one, step;
  Make(one, c, headless);
  Make(step, c, headless);
  uint32_t passes = 0;
  while (passes < c.most && one.calls == 0) {
    one.m->Spin(1);
    ++passes;
  }
  EXPECT_EQ(step.m->SpinToTimerInterrupt(c.most), passes);
  EXPECT_EQ(step.calls, one.calls);
  const pc::TimerState& a = one.m->timer().state();
  const pc::TimerState& b = step.m->timer().state();
  EXPECT_EQ(b.irq_periods, a.irq_periods);
  EXPECT_EQ(b.request, a.request);
  EXPECT_EQ(b.in_service, a.in_service);
  EXPECT_EQ(b.delivered, a.delivered);
  EXPECT_EQ(b.last_clock, a.last_clock);
  EXPECT_EQ(b.spin_frac, a.spin_frac);
  EXPECT_EQ(step.m->state().clock.now_ns, one.m->state().clock.now_ns);
  // The BIOS tick count: headless it follows the machine's clock; a window's follows the time
  // of day, which may pass a tick between the two runs (on a loaded machine it did).
  const uint32_t ticks_one = one.m->memory().Read32(0x0040, 0x006C);
  const uint32_t ticks_step = step.m->memory().Read32(0x0040, 0x006C);
  if (headless) {
    EXPECT_EQ(ticks_step, ticks_one);
  } else {
    EXPECT_LE(ticks_step - ticks_one, 1u) << "the step's run came after the one by one";
  }
  // Headless the host's work follows the machine's clock; a window's follows real time.
  if (c.host_period_ns && headless) {
    EXPECT_EQ(step.host->acted, one.host->acted);
  }
}

const SpinCase kSpinCases[] = {
    {"Calibration", 7000, 0, 0, false, false, 0, 1u << 26, 0},
    {"CalibrationWithTheSoundCatchingUp", 7000, 0, 0, false, false, 0, 1u << 26, 2'000'000},
    {"LastClockOfAPeriod", 7000, 6999, 0, false, false, 999'999'999, 1u << 26, 0},
    {"ShortestPeriod", 1, 0, 0, false, false, 0, 1000, 0},
    {"TwoClocks", 2, 1, 0, false, false, 500'000'000, 1000, 0},
    {"LongestPeriod", 0xFFFF, 12345, 0, false, false, 123'456'789, 1u << 26, 0},
    {"OddPeriodAndHost", 0x1234, 100, 0, false, false, 999'999'999, 1u << 26, 333'333},
    {"PeriodsNotYetRaised", 7000, 10, 2, false, false, 0, 1u << 26, 0},
    {"RequestWaiting", 7000, 10, 0, true, false, 0, 1u << 26, 0},
    {"FewerPassesThanThePeriod", 7000, 0, 0, false, false, 0, 1000, 0},
    {"StillInService", 7000, 0, 0, false, true, 0, 200'000, 0},
    {"StillInServiceWithHost", 700, 0, 0, false, true, 0, 200'000, 1'000'000},
};

INSTANTIATE_TEST_SUITE_P(Starts, SpinToInterruptTest,
                         ::testing::Combine(::testing::ValuesIn(kSpinCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Headless" : "Window");
                         });

// Guards the pass the period ends in, headless: from each nanosecond of a stretch that holds
// starts a whole pass, a period's end a whole number of passes away among them, the loop
// stops at the pass the passes one by one stop at.
TEST_F(SpinToInterrupt, EveryStartWithinAPass) {
  const SpinCase c{"SevenClocks", 7, 3, 0, false, false, 0, 1000, 0};
  Run one, step;
  for (uint64_t start = 1'000'000'000; start < 1'000'000'000 + 2 * pc::Clock::kSpinPassNs;
       ++start) {
    Make(one, c, true, start);
    Make(step, c, true, start);
    uint32_t passes = 0;
    while (passes < c.most && one.calls == 0) {
      one.m->Spin(1);
      ++passes;
    }
    ASSERT_EQ(step.m->SpinToTimerInterrupt(c.most), passes) << "from " << start << " ns";
    ASSERT_EQ(step.calls, one.calls);
  }
}

// Guards the tick: 0040:006Ch and INT 1Ah count 18.2 ticks a second from the machine's
// clock, headless from 12:00.
TEST_F(TimerTest, TickCountFollowsTheClock) {
  const auto noon = uint32_t(uint64_t(12 * 3600) * 1193182 / 65536);
  EXPECT_EQ(Ticks(), noon);
  m->clock().Advance(10'000'000'000ull);
  m->Poll();
  EXPECT_EQ(m->memory().Read32(0x0040, 0x006C), noon + 182);
  EXPECT_EQ(Ticks(), noon + 182);
  const pc::TimeOfDay t = m->clock().TimeOfDay();
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 9) << "DOS's time moves with the ticks: 182 ticks are 9.996 s";
}

// Guards midnight: the count returns to 0 after 1800B0h ticks, INT 1Ah reports the passing
// once, and the date moves on a day.
TEST_F(TimerTest, MidnightWrapsTheTicksAndTheDate) {
  pc::MachineOptions o;
  o.date_year = 1994;
  o.date_month = 2;
  o.date_day = 28;
  Make(o);
  pc::Regs set;
  set.ax = 0x0100;
  set.cx = uint16_t((pc::Clock::kTicksPerDay - 18) >> 16);
  set.dx = uint16_t(pc::Clock::kTicksPerDay - 18);
  m->Int(0x1A, set);
  uint8_t midnight = 0;
  EXPECT_EQ(Ticks(&midnight), pc::Clock::kTicksPerDay - 18);
  EXPECT_EQ(midnight, 0);
  m->clock().Advance(2'000'000'000ull);
  const uint32_t after = Ticks(&midnight);
  EXPECT_LT(after, 30u);
  EXPECT_EQ(midnight, 1);
  Ticks(&midnight);
  EXPECT_EQ(midnight, 0) << "the flag is cleared by the read that reported it";
  const pc::Date d = m->clock().Date();
  EXPECT_EQ(d.year, 1994);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 1);
  EXPECT_EQ(d.weekday, 2) << "1 March 1994 was a Tuesday";
  pc::Regs rtc;
  rtc.ax = 0x0400;
  m->Int(0x1A, rtc);
  EXPECT_EQ(rtc.cx, 0x1994);
  EXPECT_EQ(rtc.dx, 0x0301);
}

// Guards a busy-wait on the clock: every read steps virtual time, so the wait ends, and
// ends at the first tick past its target.
TEST_F(TimerTest, BusyWaitOnTheTickEnds) {
  const uint32_t start = Ticks();
  int reads = 0;
  while (Ticks() < start + 6) ++reads;
  EXPECT_GT(reads, 250);
  EXPECT_LT(reads, 340) << "six ticks are 330 ms, one quantum a read";
}

// Guards port 61h: bit 4 toggles with every read, as the refresh line that delay loops
// watch; counter 2's output shows in bit 5 while it is gated.
TEST_F(TimerTest, Port61RefreshToggles) {
  const uint8_t a = m->In(0x61);
  const uint8_t b = m->In(0x61);
  EXPECT_NE(a & 0x10, b & 0x10);
  m->Out(0x43, 0xB6);
  m->Out(0x42, 0x00);
  m->Out(0x42, 0x10);  // 4096 clocks
  m->Out(0x61, 0x03);
  int high = 0;
  for (int i = 0; i < 1000; ++i) {
    m->clock().Advance(37'000);
    if (m->In(0x61) & 0x20) ++high;
  }
  EXPECT_NEAR(high, 500, 60) << "a square wave: high half the time";
  EXPECT_EQ(m->In(0x61) & 0x03, 0x03);
}

// Guards counter reads: the latch command freezes the count until it is read.
TEST_F(TimerTest, LatchedCountReads) {
  Program(1000);
  m->clock().Advance(100'000);  // 119 clocks
  m->Out(0x43, 0x00);
  m->clock().Advance(100'000);
  auto read = [&] {
    const uint8_t low = m->In(0x40);
    const uint8_t high = m->In(0x40);
    return uint16_t(low | high << 8);
  };
  const uint16_t latched = read();
  EXPECT_NEAR(latched, 1000 - 2 * 119, 4) << "mode 3 counts down by two";
  const uint16_t live = read();
  EXPECT_NE(live, latched);
}

}  // namespace

// The clocks' 64-bit arithmetic against the 128-bit quotient it stands for: a tick read one
// off at a period's edge or past the product's 64 bits would move every program's timing.
TEST(ClockArithmetic, SameAsThe128BitQuotient) {
  constexpr uint64_t kPeriod = uint64_t(65536) * 1'000'000'000;
  std::vector<uint64_t> ns = {0, 1, 65535, 65536, 65537, uint64_t(pc::Clock::kDayNs) - 1,
                              uint64_t(pc::Clock::kDayNs), 12ull * 3600 * 1'000'000'000,
                              (1ull << 47) - 1};
  // Each side of the first periods' ends and of some of the day's last, where the floor moves.
  for (uint64_t k : {1ull, 2ull, 3ull, 1000ull, 786520ull, 1573039ull, 1573040ull, 1573041ull}) {
    const uint64_t edge = uint64_t((unsigned __int128)k * kPeriod / pc::Clock::kPitHz);
    for (uint64_t d : {0ull, 1ull, 2ull}) {
      ns.push_back(edge + d);
      if (edge >= d) ns.push_back(edge - d);
    }
  }
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 1000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    ns.push_back(x % uint64_t(2 * pc::Clock::kDayNs));
  }
  for (uint64_t t : ns) {
    SCOPED_TRACE(t);
    EXPECT_EQ(pc::Clock::PitPeriodsIn(t),
              uint64_t((unsigned __int128)t * pc::Clock::kPitHz / kPeriod));
    // The PIT clock of a run's time, in 64 bits up to 4 hours and in 128 bits after.
    EXPECT_EQ(pc::Clock::MulDivFloor(t, pc::Clock::kPitHz, 1'000'000'000),
              uint64_t((unsigned __int128)t * pc::Clock::kPitHz / 1'000'000'000));
  }
  EXPECT_EQ(pc::Clock::MulDivFloor(~0ull, ~0ull, ~0ull), ~0ull);
}
