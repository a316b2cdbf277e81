#pragma once
// The sound card module: the card at its base port (220h), the FM chip's delays, and the
// resident FM music driver behind one of the vectors 80h..BFh.
//
// Card ports from the base: +6 DSP reset, +8 FM index and status, +9 FM data, +0Ah DSP
// data, +0Ch DSP command (bit 7 of a read: busy), +0Eh bit 7: DSP data waiting.
//
// SbDetect answers a bit set: 1 a C/MS chip (a port that gives back what it got), 2 the FM
// chip, 4 the DSP. Finding the DSP also calibrates the two FM delays against the timer;
// until then every FM delay runs 65536 empty passes.
#include <cstdint>

#include "pc/machine.h"
#include "sound/doscall.h"

namespace sound {

class CardModule {
 public:
  static constexpr uint16_t kDefaultBase = 0x220;
  static constexpr uint8_t kFirstDriverVector = 0x80;
  static constexpr uint8_t kLastDriverVector = 0xBF;

  CardModule(pc::Machine& machine, DosCall& dos) : machine_(machine), dos_(dos) {}
  ~CardModule();
  CardModule(const CardModule&) = delete;
  CardModule& operator=(const CardModule&) = delete;

  void SbSetBasePort(uint16_t port) { base_ = port; }
  uint16_t SbDetect();

  // The driver's vector (and from then on the one FmCall uses), or 0. A driver that is
  // found is told the module's status byte; the address it used before is kept.
  uint8_t FmFindDriver();
  // Gives the driver back the status byte address it had before the search.
  void FmRestoreStatus();
  // Driver function `function` (in BX) with the registers `r`; the driver's answer is left
  // in `r`.
  void FmCall(uint16_t function, pc::Regs& r);

  // An FM register write: index, first delay, data, second delay.
  void FmWrite(uint8_t reg, uint8_t value);

  uint16_t delay1() const { return delay1_; }
  uint16_t delay2() const { return delay2_; }
  uint8_t driver_vector() const { return driver_vector_; }
  pc::FarPtr saved_status() const { return saved_status_; }
  // Where the module's status byte lives in machine memory (0:0 until it is needed).
  pc::FarPtr status_byte() const { return {status_segment_, 0}; }

 private:
  bool CmsTest();
  bool DspTest();
  bool DspWrite(uint8_t value);
  bool FmTest();
  void CalibrateDelays();
  void Delay(uint16_t passes);

  pc::Machine& machine_;
  DosCall& dos_;
  uint16_t base_ = kDefaultBase;
  uint16_t delay1_ = 0;
  uint16_t delay2_ = 0;
  uint8_t driver_vector_ = kFirstDriverVector;
  pc::FarPtr saved_status_{};
  uint16_t status_segment_ = 0;
};

}  // namespace sound
