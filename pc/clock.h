#pragma once
// The machine's one clock. In a window it follows real time (a monotonic clock that every
// program of the machine shares); headless it is virtual: each poll of the mouse or the
// clock steps it by a fixed quantum, so busy-waits end at once and runs repeat exactly.
// The BIOS tick (about 18.2 Hz), the time of day and the date derive from it.
//
// BIOS data and services:
//   0040:006Ch  dword, ticks since midnight (the PIT's 1193182 Hz divided by 65536); it
//               returns to 0 at 1800B0h ticks, the BIOS's midnight
//   0040:0070h  byte, non-zero once midnight has passed since the last INT 1Ah read
//   INT 1Ah     AH=00h read ticks: CX:DX ticks, AL midnight flag (then cleared)
//               AH=01h set ticks from CX:DX
//               AH=02h read the real-time clock: CH hours, CL minutes, DH seconds (BCD)
//               AH=04h read the date: CH century, CL year, DH month, DL day (BCD)
//
// The time of day starts from the host's local time in a window, and at a fixed 12:00:00
// headless (so that two runs see the same ticks); the date is the --date option or the
// host's local date, and moves on when the time of day passes midnight.
#include <cstdint>

#include "pc/regs.h"

namespace pc {

class Machine;

struct ClockState {
  uint32_t virtual_time = 0;    // 1 when headless
  uint64_t now_ns = 0;          // virtual time, headless
  int64_t real_base_ns = 0;     // CLOCK_MONOTONIC at power-on, window
  int64_t day_offset_ns = 0;    // time of day at power-on (may be moved by INT 1Ah AH=01h)
  int32_t base_day = 0;         // the date at power-on, as days since 1970-01-01
  uint32_t last_read_tick = 0;  // the tick of the last program read, for the idle sleep
  int64_t last_read_day = 0;    // days passed at the last INT 1Ah read (midnight flag)
  uint32_t held = 0;            // 1 while the host holds the clock (its menu is open)
  uint64_t held_ns = 0;         // the machine time it stands at then
};

struct TimeOfDay {
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint8_t hundredths = 0;
};

struct Date {
  uint16_t year = 1980;
  uint8_t month = 1;
  uint8_t day = 1;
  uint8_t weekday = 0;  // 0 = Sunday
};

class Clock {
 public:
  static constexpr uint32_t kPitHz = 1193182;
  static constexpr uint32_t kTicksPerDay = 0x1800B0;
  // Headless: how far one poll of the mouse or the clock moves virtual time.
  static constexpr uint64_t kPollQuantumNs = 1'000'000;
  static constexpr uint64_t kSpinPassNs = 100;
  static constexpr int64_t kDayNs = 86'400'000'000'000;

  Clock(Machine& machine, ClockState& state) : machine_(machine), state_(state) {}
  void Install(bool fresh);

  // Nanoseconds since the machine was switched on.
  uint64_t NowNs() const;
  // Steps virtual time (headless only; no effect in real time).
  void Advance(uint64_t ns);
  // An empty delay loop of the program: headless, each pass costs kSpinPassNs of virtual time.
  void Spin(uint32_t passes) { Advance(uint64_t(passes) * kSpinPassNs); }
  bool virtual_time() const { return state_.virtual_time != 0; }

  // The host's pause (real time only): while held, machine time stands still for every
  // program of the machine, and goes on from there when released, as if the pause had not
  // been. Virtual time is not held: it moves only with the programs anyway.
  void Hold();
  void Release();
  bool held() const { return state_.held != 0; }

  // A program reads the clock (INT 1Ah, INT 21h 2Ch, a BIOS wait for a key): headless this
  // steps virtual time by one quantum; the host sees the read (its script runs), and a read
  // that finds the same tick as the last one lets a window host sleep a little.
  void ProgramRead();

  // How long until the BIOS tick count moves on: a program that waits on the clock has
  // nothing to look at before then.
  uint64_t NsToNextTick() const;

  // Ticks since midnight as the BIOS keeps them, and the days since power-on.
  uint32_t BiosTicks() const;
  // The PIT's periods of 65536 clocks in `ns` nanoseconds (0 <= ns < 2^47: more than a day),
  // floor(ns * kPitHz / (65536 * 10^9)), in 64-bit arithmetic: every poll asks it, and the
  // browser's module has no 128-bit division of its own.
  static uint64_t PitPeriodsIn(uint64_t ns);
  // floor(a * b / c), in 64 bits where the product fits them (the machine's clocks in the
  // first hours), in 128 else.
  static uint64_t MulDivFloor(uint64_t a, uint64_t b, uint64_t c);
  int64_t DaysPassed() const;
  // The time of day at the tick's resolution, as DOS reports it (INT 21h 2Ch).
  pc::TimeOfDay TimeOfDay() const;
  // The system date (INT 21h 2Ah).
  pc::Date Date() const;
  // Moves the time of day so that the tick count reads `ticks` now (INT 1Ah AH=01h).
  void SetBiosTicks(uint32_t ticks);
  // Writes the tick count and the midnight flag into the BIOS data area; called at every
  // poll point so that a program reading 0040:006Ch sees the clock move.
  void UpdateBiosData();

  // Civil dates as days since 1970-01-01, and back.
  static int32_t DaysFromCivil(int year, unsigned month, unsigned day);
  static pc::Date CivilFromDays(int32_t days);

 private:
  int64_t SinceMidnightOfPowerOnNs() const;
  void Service(Regs& r);

  Machine& machine_;
  ClockState& state_;
};

}  // namespace pc
