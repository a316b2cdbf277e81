// The sound card at 220h and the program's card module: detection against every card
// model, the FM chip's timers, the DSP's answers, the FM delay calibration through INT 8.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pc/machine.h"
#include "sound/card.h"
#include "sound/doscall.h"
#include "sound/slib25.h"
#include "tests/support/dos_fixture.h"
#include "tests/support/machine_fixture.h"

namespace {

pc::MachineOptions WithCard(pc::CardModel card, uint8_t driver_vector = 0x80) {
  pc::MachineOptions o = test_machine::Headless();
  o.card = card;
  o.fm_driver_vector = driver_vector;
  return o;
}

struct Program {
  explicit Program(const pc::MachineOptions& o)
      : m(pc::Machine::Create(o)), dos(*m), card(*m, dos) {}
  std::unique_ptr<pc::Machine> m;
  sound::DosCall dos;
  sound::CardModule card;
};

// --- Detection against every card model ---

struct DetectCase {
  const char* name;
  pc::CardModel model;
  uint16_t detect;
  int16_t card_present;
  bool calibrated;  // only a DSP that answers leads to the calibration
};
void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class Detect : public ::testing::TestWithParam<DetectCase> {};

// Guards the detection order: C/MS port test first (a latching port is no DSP and is not
// probed further), the DSP test with its answer, the FM timer test always.
TEST_P(Detect, ResultFollowsTheCard) {
  const DetectCase& c = GetParam();
  Program p(WithCard(c.model));
  p.card.SbSetBasePort(0x220);
  EXPECT_EQ(p.card.SbDetect(), c.detect);
  EXPECT_EQ(p.card.delay1() != 0, c.calibrated);
  EXPECT_EQ(p.card.SbDetect(), c.detect) << "a second run answers the same";
  sound::Slib25 music(*p.m);
  EXPECT_EQ(music.SoundCardPresent(), c.card_present);
}

INSTANTIATE_TEST_SUITE_P(
    CardModels, Detect,
    ::testing::Values(DetectCase{"Full", pc::CardModel::kFull, 6, 1, true},
                      DetectCase{"FmOnly", pc::CardModel::kFmOnly, 2, 0, false},
                      DetectCase{"None", pc::CardModel::kNone, 0, 0, false},
                      DetectCase{"Latching", pc::CardModel::kLatching, 1, 0, false},
                      DetectCase{"LatchingFm", pc::CardModel::kLatchingFm, 3, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the base port: a card at 220h does not answer a module set to 240h.
TEST(Detect, OtherBasePortFindsNothing) {
  Program p(WithCard(pc::CardModel::kFull));
  p.card.SbSetBasePort(0x240);
  EXPECT_EQ(p.card.SbDetect(), 0);
}

// --- The DSP ---

// Guards the DSP protocol: reset 1 then 0 offers AAh with the data-ready bit, E0h answers
// the inverse, the write status reads ready.
TEST(Dsp, ResetAndIdentify) {
  auto m = pc::Machine::Create(WithCard(pc::CardModel::kFull));
  EXPECT_EQ(m->In(0x22E) & 0x80, 0) << "nothing to read before a reset";
  m->Out(0x226, 1);
  m->Out(0x226, 0);
  EXPECT_NE(m->In(0x22E) & 0x80, 0);
  EXPECT_EQ(m->In(0x22A), 0xAA);
  EXPECT_EQ(m->In(0x22E) & 0x80, 0);
  EXPECT_EQ(m->In(0x22C) & 0x80, 0);
  m->Out(0x22C, 0xE0);
  m->Out(0x22C, 0x5A);
  EXPECT_NE(m->In(0x22E) & 0x80, 0);
  EXPECT_EQ(m->In(0x22A), 0xA5);
}

// Guards the latching port: base+0Ah shows what base+6 got last, whatever base+0Ah got.
TEST(Dsp, LatchingPortShowsTheResetByte) {
  auto m = pc::Machine::Create(WithCard(pc::CardModel::kLatching));
  m->Out(0x226, 0xC6);
  m->Out(0x22A, 0);
  EXPECT_EQ(m->In(0x22A), 0xC6);
  EXPECT_EQ(m->In(0x228), 0xFF) << "no FM chip on this model";
}

// --- The FM timers ---

class FmTimers : public ::testing::Test {
 protected:
  FmTimers() : m(pc::Machine::Create(WithCard(pc::CardModel::kFmOnly))) {}
  void Reg(uint8_t reg, uint8_t value) {
    m->Out(0x388, reg);
    m->Out(0x389, value);
  }
  uint8_t Status() { return m->In(0x228); }
  void Wait(uint64_t us) { m->clock().Advance(us * 1000); }
  std::unique_ptr<pc::Machine> m;
};

// Guards timer 1's period (80 us steps) and the flags it raises, on both port pairs.
TEST_F(FmTimers, Timer1RunsOutAfterItsSteps) {
  Reg(4, 0x80);
  EXPECT_EQ(Status() & 0xE0, 0);
  Reg(2, 0xFE);  // two steps: 160 us
  Reg(4, 0x21);
  Wait(100);
  EXPECT_EQ(Status() & 0xE0, 0) << "not yet after 100 us (plus the reads' own time)";
  Wait(100);
  EXPECT_EQ(Status() & 0xE0, 0xC0);
  EXPECT_EQ(m->In(0x388) & 0xE0, 0xC0) << "the AdLib port reads the same status";
  Reg(4, 0x80);
  EXPECT_EQ(Status() & 0xE0, 0) << "the flag reset clears it";
}

// Guards timer 2 (320 us steps, flag bit 5) and the masks: a masked timer raises nothing.
TEST_F(FmTimers, Timer2AndMasks) {
  Reg(3, 0xFF);
  Reg(4, 0x42);  // start timer 2, mask timer 1
  Wait(300);
  EXPECT_EQ(Status() & 0xE0, 0);
  Wait(40);
  EXPECT_EQ(Status() & 0xE0, 0xA0);
  Reg(4, 0x80);
  Reg(4, 0x22);  // timer 2 keeps running, now masked
  Wait(2000);
  EXPECT_EQ(Status() & 0xE0, 0);
  Reg(4, 0x00);  // both stopped
  Reg(4, 0x02);  // timer 2 unmasked, started afresh
  Wait(330);
  EXPECT_EQ(Status() & 0xE0, 0xA0);
}

// Guards the card's own time: status reads alone (the clock standing still) see timer 1
// run out within the detection's 64 reads.
TEST_F(FmTimers, ReadsTakeTime) {
  Reg(4, 0x80);
  Reg(2, 0xFF);
  Reg(4, 0x21);
  int reads = 0;
  while ((Status() & 0xE0) != 0xC0 && reads < 1000) ++reads;
  EXPECT_LT(reads, 64);
  EXPECT_GT(reads, 10) << "80 us is more than a few reads";
}

// --- The FM delays ---

// Guards the calibration: with a DSP the delays are counted (non-zero, the second seven
// times the first) and the timer, the interrupt mask and INT 8 are given back.
TEST(Calibration, CountsPassesAndRestores) {
  Program p(WithCard(pc::CardModel::kFull));
  const pc::FarPtr int8 = p.m->memory().ReadVector(8);
  p.m->Out(0x21, 0xB8);
  p.card.SbSetBasePort(0x220);
  ASSERT_EQ(p.card.SbDetect(), 6);
  EXPECT_GT(p.card.delay1(), 0);
  EXPECT_EQ(p.card.delay2(), 7 * p.card.delay1());
  // One tick of 5.87 ms at 100 ns a pass is about 58700 passes: 9/1024 of it is 515.
  EXPECT_NEAR(p.card.delay1(), 515, 5);
  EXPECT_EQ(p.m->memory().ReadVector(8), int8);
  EXPECT_EQ(p.m->In(0x21), 0xB8);
  EXPECT_EQ(p.m->timer().state().counter[0].reload, 0xFFFFu);
  EXPECT_TRUE(p.m->InterruptsEnabled());
}

// Guards the calibration in real time (a window's machine): the timer counts the loop's
// passes as the virtual clock does, so the delays come out as headless, whatever the host's
// speed (waiting for the ticks would count as many passes as the host manages); afterwards
// the timer moves on with real time again.
TEST(Calibration, RealTimeCountsAsHeadlessWithoutTheWait) {
  pc::MachineOptions o = WithCard(pc::CardModel::kFull);
  o.headless = false;
  Program p(o);
  ASSERT_FALSE(p.m->clock().virtual_time());
  p.card.SbSetBasePort(0x220);
  ASSERT_EQ(p.card.SbDetect(), 6);
  EXPECT_NEAR(p.card.delay1(), 515, 5);
  EXPECT_EQ(p.card.delay2(), 7 * p.card.delay1());
  EXPECT_EQ(p.m->timer().state().counter[0].reload, 0xFFFFu);
  // The timer goes on with real time: its clock moves, and never back.
  const uint64_t pit = p.m->timer().PitClock();
  const uint64_t until = p.m->clock().NowNs() + 2'000'000;
  while (p.m->clock().NowNs() < until) {
  }
  EXPECT_GT(p.m->timer().PitClock(), pit + 1000);
}

// Guards the uncalibrated delay: without a DSP each FM write waits 65536 passes twice.
TEST(Calibration, WithoutDspEachWaitIs65536Passes) {
  Program p(WithCard(pc::CardModel::kFmOnly));
  p.card.SbSetBasePort(0x220);
  ASSERT_EQ(p.card.SbDetect(), 2);
  EXPECT_EQ(p.card.delay1(), 0);
  const uint64_t before = p.m->clock().NowNs();
  p.card.FmWrite(0x20, 0x01);
  EXPECT_EQ(p.m->clock().NowNs() - before, 2 * 65536 * pc::Clock::kSpinPassNs);
  EXPECT_EQ(p.m->fm_chip().Register(0x20), 0x01) << "the write reached the chip";
}

// Guards the calibrated delay: a write then costs the counted passes, not 65536.
TEST(Calibration, CalibratedWritesCostTheirDelays) {
  Program p(WithCard(pc::CardModel::kFull));
  p.card.SbSetBasePort(0x220);
  ASSERT_EQ(p.card.SbDetect(), 6);
  const uint64_t before = p.m->clock().NowNs();
  p.card.FmWrite(0xA0, 0x44);
  EXPECT_EQ(p.m->clock().NowNs() - before,
            uint64_t(p.card.delay1() + p.card.delay2()) * pc::Clock::kSpinPassNs);
  EXPECT_EQ(p.m->fm_chip().Register(0xA0), 0x44);
}

}  // namespace
