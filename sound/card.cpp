// The sound card module: detection, FM delays and their calibration, the driver search.
#include "sound/card.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace sound {

namespace {

constexpr int kDspPolls = 512;
constexpr int kResetReads = 32;
constexpr int kFmStatusReads = 64;
constexpr uint16_t kResetPasses = 255;
constexpr uint32_t kUncalibratedPasses = 65536;

// Timer channel 0 during the calibration: 1193182 / 7000, a tick every 5.87 ms.
constexpr uint16_t kCalibrationCount = 0x1B58;
constexpr uint16_t kNormalCount = 0xFFFF;
// A tick that has not come after this many passes will not come: the delays stay
// uncalibrated rather than the program hanging.
constexpr uint32_t kMostPassesForATick = 1u << 26;

constexpr char kDriverSignature[6] = {'F', 'M', 'D', 'R', 'V', 0};
constexpr uint16_t kSignatureOffset = 0x0103;

}  // namespace

CardModule::~CardModule() {
  if (!status_segment_) return;
  try {
    dos_.DosFree(status_segment_);
  } catch (...) {
    // The machine was switched off: DOS takes the program's blocks back anyway.
  }
}

uint16_t CardModule::SbDetect() {
  uint16_t result = 0;
  if (CmsTest()) {
    result = 1;
  } else if (DspTest()) {
    result = 4;
    CalibrateDelays();
  }
  if (FmTest()) result += 2;
  return result;
}

// A port that gives back at base+0Ah what base+6 got, twice, is no DSP.
bool CardModule::CmsTest() {
  for (uint8_t probe : {uint8_t(0xC6), uint8_t(0x39)}) {
    machine_.Out(uint16_t(base_ + 6), probe);
    machine_.Out(uint16_t(base_ + 0x0A), 0);
    if (machine_.In(uint16_t(base_ + 0x0A)) != probe) return false;
  }
  return true;
}

bool CardModule::DspWrite(uint8_t value) {
  for (int i = 0; i < kDspPolls; ++i) {
    if (!(machine_.In(uint16_t(base_ + 0x0C)) & 0x80)) {
      machine_.Out(uint16_t(base_ + 0x0C), value);
      return true;
    }
  }
  return false;
}

bool CardModule::DspTest() {
  machine_.Out(uint16_t(base_ + 6), 1);
  machine_.Spin(kResetPasses);
  machine_.Out(uint16_t(base_ + 6), 0);
  bool ready = false;
  for (int i = 0; i < kResetReads && !ready; ++i) {
    ready = machine_.In(uint16_t(base_ + 0x0A)) == 0xAA;
  }
  if (!ready) return false;
  // The card's own test: it answers a byte with its inverse.
  if (!DspWrite(0xE0) || !DspWrite(0xC6)) return false;
  for (int i = 0; i < kDspPolls; ++i) {
    if (machine_.In(uint16_t(base_ + 0x0E)) & 0x80) {
      return machine_.In(uint16_t(base_ + 0x0A)) == 0x39;
    }
  }
  return false;
}

bool CardModule::FmTest() {
  auto wait_status = [this](uint8_t want) {
    for (int i = 0; i < kFmStatusReads; ++i) {
      if ((machine_.In(uint16_t(base_ + 8)) & 0xE0) == want) return true;
    }
    return false;
  };
  FmWrite(0x01, 0x00);
  FmWrite(0x04, 0x60);  // both timers masked
  FmWrite(0x04, 0x80);  // flags cleared
  const bool quiet = wait_status(0x00);
  FmWrite(0x02, 0xFF);  // timer 1 runs out after one step of 80 us
  FmWrite(0x04, 0x21);  // start timer 1, mask timer 2
  const bool ran_out = wait_status(0xC0);
  FmWrite(0x04, 0x60);
  FmWrite(0x04, 0x80);
  return quiet && ran_out;
}

void CardModule::Delay(uint16_t passes) {
  machine_.Spin(passes ? passes : kUncalibratedPasses);
}

void CardModule::FmWrite(uint8_t reg, uint8_t value) {
  machine_.Out(uint16_t(base_ + 8), reg);
  Delay(delay1_);
  machine_.Out(uint16_t(base_ + 9), value);
  Delay(delay2_);
}

// Counts the empty passes of one timer tick at 5.87 ms with every other interrupt masked,
// then gives the timer, the mask and the vector back as they were.
void CardModule::CalibrateDelays() {
  DosRegs in, out;
  in.ax = 0x3508;
  dos_.DosInt21(in, out);
  const pc::FarPtr old_vector{out.es, out.bx};
  const uint8_t old_mask = machine_.In(0x21);

  machine_.Cli();
  machine_.Out(0x21, 0xFE);
  machine_.Out(0x43, 0x36);
  machine_.Out(0x40, uint8_t(kCalibrationCount));
  machine_.Out(0x40, uint8_t(kCalibrationCount >> 8));
  // The handler only turns a value over and acknowledges; the flag outlives this call if
  // the machine is switched off half way.
  auto flag = std::make_shared<uint8_t>(0);
  pc::Machine& m = machine_;
  const pc::FarPtr handler = machine_.AddCallback([flag, &m](pc::Regs&) {
    *flag = uint8_t(~*flag);
    m.Out(0x20, 0x20);
  });
  in = DosRegs{};
  in.ax = 0x2508;
  in.ds = handler.seg;
  in.dx = handler.off;
  dos_.DosInt21(in, out);
  machine_.Sti();

  // Returns the passes until the flag turns, or 0 when it never does. The flag turns only in
  // the handler, so the machine runs the passes up to each of its calls in one step.
  auto passes_to_tick = [&]() -> uint32_t {
    const uint8_t seen = *flag;
    uint32_t passes = 0;
    while (passes < kMostPassesForATick) {
      passes += machine_.SpinToTimerInterrupt(kMostPassesForATick - passes);
      if (*flag != seen) return passes;
    }
    return 0;
  };
  uint32_t passes = 0;
  if (passes_to_tick() && passes_to_tick()) passes = passes_to_tick();

  machine_.Cli();
  machine_.Out(0x21, old_mask);
  machine_.Out(0x43, 0x36);
  machine_.Out(0x40, uint8_t(kNormalCount));
  machine_.Out(0x40, uint8_t(kNormalCount >> 8));
  machine_.Sti();
  in = DosRegs{};
  in.ax = 0x2508;
  in.ds = old_vector.seg;
  in.dx = old_vector.off;
  dos_.DosInt21(in, out);
  machine_.RemoveCallback(handler);

  const uint32_t first = std::min<uint32_t>(uint64_t(passes) * 9 / 1024, 0xFFFF);
  delay1_ = uint16_t(first);
  delay2_ = uint16_t(std::min<uint32_t>(first * 7, 0xFFFF));
}

uint8_t CardModule::FmFindDriver() {
  for (int n = kFirstDriverVector; n <= kLastDriverVector; ++n) {
    DosRegs in, out;
    in.ax = uint16_t(0x3500 | n);
    dos_.DosInt21(in, out);
    char bytes[6];
    machine_.memory().Read(out.es, kSignatureOffset, bytes, sizeof bytes);
    if (std::memcmp(bytes, kDriverSignature, sizeof bytes) != 0) continue;
    if (!status_segment_) {
      // The status byte must lie where the driver can write it: in machine memory.
      uint16_t paragraphs = 1;
      status_segment_ = dos_.DosAlloc(paragraphs);
      if (!status_segment_) return 0;
      machine_.memory().Write8(status_segment_, 0, 0);
    }
    driver_vector_ = uint8_t(n);
    pc::Regs r;
    r.dx = status_segment_;
    r.ax = 0;
    FmCall(1, r);
    saved_status_ = {r.dx, r.ax};
    return uint8_t(n);
  }
  return 0;
}

void CardModule::FmRestoreStatus() {
  pc::Regs r;
  r.dx = saved_status_.seg;
  r.ax = saved_status_.off;
  FmCall(1, r);
}

void CardModule::FmCall(uint16_t function, pc::Regs& r) {
  r.bx = function;
  machine_.Int(driver_vector_, r);
}

}  // namespace sound
