// The machine's clock: machine time, the BIOS tick and INT 1Ah, the time of day and the date.
#include "pc/clock.h"

#include <ctime>

#include "pc/machine.h"

namespace pc {

namespace {

// CLOCK_MONOTONIC does not jump when the host's date is set, so machine time never runs backwards
// because of it. CLOCK_REALTIME serves only to seed the time of day and date in Install.
int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Packs the two lowest decimal digits, so 59 becomes 59h; anything above 99 loses its higher
// digits.
uint8_t Bcd(unsigned v) { return uint8_t(((v / 10) % 10) << 4 | (v % 10)); }

constexpr int64_t kHeadlessStartNs = 12ll * 3600 * 1'000'000'000;

}  // namespace

// The INT 1Ah handler is registered every time, but the state is seeded only for a fresh machine;
// otherwise the time already in state_ carries on.
void Clock::Install(bool fresh) {
  machine_.InstallBuiltin(0x1A, [this](Regs& r) { Service(r); });
  if (!fresh) return;
  const MachineOptions& o = machine_.options();
  state_.virtual_time = o.headless ? 1 : 0;
  state_.real_base_ns = MonotonicNs();
  timespec real{};
  clock_gettime(CLOCK_REALTIME, &real);
  tm local{};
  const time_t secs = real.tv_sec;
  localtime_r(&secs, &local);
  if (o.headless) {
    state_.day_offset_ns = kHeadlessStartNs;
  } else {
    state_.day_offset_ns =
        (int64_t(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1'000'000'000 +
        real.tv_nsec;
  }
  // A year of 0 in the options means no date was given, and the host's local date is taken,
  // headless or not.
  if (o.date_year != 0) {
    state_.base_day = DaysFromCivil(o.date_year, o.date_month, o.date_day);
  } else {
    state_.base_day =
        DaysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
  }
  state_.last_read_day = 0;
  state_.last_read_tick = BiosTicks();
  UpdateBiosData();
}

uint64_t Clock::NowNs() const {
  if (state_.virtual_time) return state_.now_ns;
  if (state_.held) return state_.held_ns;
  return uint64_t(MonotonicNs() - state_.real_base_ns);
}

void Clock::Hold() {
  if (state_.virtual_time || state_.held) return;
  // Must come before held is set: from then on NowNs answers with held_ns itself.
  state_.held_ns = NowNs();
  state_.held = 1;
}

void Clock::Release() {
  if (!state_.held) return;
  // Moves the base so that time resumes where it stopped. Held at 5 s and released when the host
  // reads 100 s, the base becomes 95 s and NowNs gives 5 s again.
  state_.real_base_ns = MonotonicNs() - int64_t(state_.held_ns);
  state_.held = 0;
}

void Clock::Advance(uint64_t ns) {
  if (state_.virtual_time) state_.now_ns += ns;
}

void Clock::ProgramRead() {
  // In virtual time each read costs a little time, so a program looping until the tick changes
  // gets there. In real time this does nothing.
  Advance(kPollQuantumNs);
  HostLink* host = machine_.host();
  if (host) host->OnClockPoll();
  const uint32_t tick = BiosTicks();
  const bool same = tick == state_.last_read_tick;
  state_.last_read_tick = tick;
  // Two reads within one tick suggest a program that is only waiting, so the host is told it is
  // idle.
  if (same && host) host->IdlePoll();
}

int64_t Clock::SinceMidnightOfPowerOnNs() const { return state_.day_offset_ns + int64_t(NowNs()); }

int64_t Clock::DaysPassed() const {
  const int64_t t = SinceMidnightOfPowerOnNs();
  // Rounds towards minus infinity: 1 ns before midnight is day -1, where plain division would give
  // 0.
  return t >= 0 ? t / kDayNs : -((-t + kDayNs - 1) / kDayNs);
}

uint64_t Clock::NsToNextTick() const {
  int64_t t = SinceMidnightOfPowerOnNs() % kDayNs;
  if (t < 0) t += kDayNs;
  // 128 bits, because a day's nanoseconds times the PIT rate overflow 64.
  const __int128 period = __int128(65536) * 1'000'000'000;
  const __int128 next = __int128(t) * kPitHz / period + 1;
  // Rounded up, so that the tick has really arrived at that moment; the result is therefore at
  // least 1 ns.
  const __int128 at = (next * period + kPitHz - 1) / kPitHz;
  return uint64_t(at - t);
}

uint32_t Clock::BiosTicks() const {
  int64_t t = SinceMidnightOfPowerOnNs() % kDayNs;
  if (t < 0) t += kDayNs;
  // 86400 s hold 1573042 ticks of 65536 PIT periods; the BIOS counts 1573040 (1800B0h) of
  // them a day, so the last two of a day read as the day's last one.
  const auto ticks = uint32_t(PitPeriodsIn(uint64_t(t)));
  return ticks < kTicksPerDay ? ticks : kTicksPerDay - 1;
}

uint64_t Clock::PitPeriodsIn(uint64_t ns) {
  // With ns = 65536 u + v: ns * kPitHz / 65536 = u * kPitHz + v * kPitHz / 65536, of which
  // the first part is whole, so the floor of the whole quotient is that of
  // (u * kPitHz + floor(v * kPitHz / 65536)) / 10^9. Below 2^47 ns, u * kPitHz fits 64 bits.
  const uint64_t u = ns >> 16;
  const uint64_t v = ns & 0xFFFF;
  return (u * kPitHz + (v * kPitHz >> 16)) / 1'000'000'000;
}

uint64_t Clock::MulDivFloor(uint64_t a, uint64_t b, uint64_t c) {
  uint64_t product = 0;
  // The 128-bit division is needed only when the product overflows; the quotient itself must fit
  // 64 bits.
  if (!__builtin_mul_overflow(a, b, &product)) return product / c;
  return uint64_t((unsigned __int128)a * b / c);
}

void Clock::SetBiosTicks(uint32_t ticks) {
  ticks %= kTicksPerDay;
  // Rounded up because BiosTicks rounds down; otherwise the count just set could read back one
  // lower.
  const auto want_ns = int64_t((__int128(ticks) * 65536 * 1'000'000'000 + kPitHz - 1) / kPitHz);
  const int64_t days = DaysPassed();
  // Keep the day: only the time of day moves.
  state_.day_offset_ns = days * kDayNs + want_ns - int64_t(NowNs());
  // Marks the current day as seen, which clears a pending midnight flag.
  state_.last_read_day = days;
  state_.last_read_tick = ticks;
  UpdateBiosData();
}

TimeOfDay Clock::TimeOfDay() const {
  // DOS turns the tick count into a time, so its time moves at the tick's resolution.
  const uint64_t centis = uint64_t(BiosTicks()) * 65536 * 100 / kPitHz;
  // Qualified, since inside this method the plain name means the method, not the type.
  pc::TimeOfDay t;
  t.hundredths = uint8_t(centis % 100);
  const uint64_t secs = centis / 100;
  t.second = uint8_t(secs % 60);
  t.minute = uint8_t(secs / 60 % 60);
  t.hour = uint8_t(secs / 3600 % 24);
  return t;
}

Date Clock::Date() const { return CivilFromDays(state_.base_day + int32_t(DaysPassed())); }

void Clock::UpdateBiosData() {
  Memory& mem = machine_.memory();
  mem.Write32(0x0040, 0x006C, BiosTicks());
  mem.Write8(0x0040, 0x0070, DaysPassed() != state_.last_read_day ? 1 : 0);
}

void Clock::Service(Regs& r) {
  switch (r.ah()) {
    case 0x00: {
      ProgramRead();
      const uint32_t ticks = BiosTicks();
      const int64_t days = DaysPassed();
      r.cx = uint16_t(ticks >> 16);
      r.dx = uint16_t(ticks);
      r.set_al(days != state_.last_read_day ? 1 : 0);
      // Only after AL is set: the midnight flag is reported once, and UpdateBiosData then clears
      // it in memory too.
      state_.last_read_day = days;
      UpdateBiosData();
      break;
    }
    case 0x01:
      SetBiosTicks((uint32_t(r.cx) << 16) | r.dx);
      break;
    case 0x02: {
      ProgramRead();
      const pc::TimeOfDay t = TimeOfDay();
      r.cx = uint16_t(Bcd(t.hour) << 8 | Bcd(t.minute));
      r.dx = uint16_t(Bcd(t.second) << 8);
      r.set_carry(false);
      break;
    }
    case 0x04: {
      const pc::Date d = Date();
      r.cx = uint16_t(Bcd(d.year / 100) << 8 | Bcd(d.year % 100));
      r.dx = uint16_t(Bcd(d.month) << 8 | Bcd(d.day));
      r.set_carry(false);
      break;
    }
    default:
      break;
  }
}

// Howard Hinnant's algorithms for the proleptic Gregorian calendar.
int32_t Clock::DaysFromCivil(int year, unsigned month, unsigned day) {
  // Counts years from March, so January and February belong to the year before and the leap day
  // comes last. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, doe 135080, and the result
  // is 0.
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yoe = unsigned(year - era * 400);
  // For March onwards the -3 wraps in unsigned arithmetic and comes out right: March gives 0,
  // January 10.
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int32_t(doe) - 719468;
}

// The inverse of DaysFromCivil. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence January
// 1; the year 1969 goes up by one because the month is January or February.
Date Clock::CivilFromDays(int32_t days) {
  const int32_t z = days + 719468;
  const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int32_t y = int32_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  pc::Date out;
  out.year = uint16_t(y + (m <= 2));
  out.month = uint8_t(m);
  out.day = uint8_t(d);
  // 1970-01-01 was a Thursday.
  out.weekday = uint8_t(((days % 7) + 11) % 7);
  return out;
}

}  // namespace pc
