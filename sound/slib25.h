#pragma once
// SLIB25: the program's music. StartMusic hands a Creative Music File from DATEN01 to the
// resident FM driver, which plays it by itself from then on; StopMusic stops it. The hub
// asks SoundCardPresent and FmDriverPresent to tell the player what it found. Nothing is
// reported: without a card, a driver or a readable file the game runs silent.
//
// Each program holds one of these (with the DOS and card modules it uses) for as long as
// it runs.
//
// The music buffer is 64 KiB of DOS memory; the file goes in from its third byte, so a file
// may be 65534 bytes long. A longer file is not played (it would not fit). A buffer stays
// reserved while the driver plays from it and is given back as soon as the driver no longer
// does: at StopMusic, or when the next piece has been handed over.
#include <cstdint>
#include <string>

#include "pc/machine.h"
#include "sound/card.h"
#include "sound/doscall.h"

namespace sound {

class Slib25 {
 public:
  static constexpr uint16_t kBufferParagraphs = 0x1000;  // 65536 bytes
  static constexpr uint16_t kFileOffset = 2;
  static constexpr uint32_t kMaxFileSize = 65534;
  static constexpr uint16_t kLowestVersion = 0x0101;
  static constexpr uint32_t kTimerHz = 1193180;

  explicit Slib25(pc::Machine& machine) : dos_(machine), card_(machine, dos_) {}
  Slib25(const Slib25&) = delete;
  Slib25& operator=(const Slib25&) = delete;

  void StartMusic(const std::string& name);
  void StopMusic();
  // 1 when the card's DSP and FM chip both answer at 220h, else 0.
  int16_t SoundCardPresent();
  // 1 when the resident FM driver is found, else 0.
  int16_t FmDriverPresent();

  // The buffer the driver plays from (0: none).
  uint16_t music_buffer() const { return playing_buffer_; }
  DosCall& dos() { return dos_; }
  CardModule& card() { return card_; }

 private:
  // Reads the file into the buffer from offset 2 and checks that its header is whole.
  bool Load(const std::string& name, uint16_t buffer);
  void EndBehindTheFile(uint16_t buffer, uint32_t size);
  void Release(uint16_t& buffer);

  DosCall dos_;
  CardModule card_;
  uint16_t playing_buffer_ = 0;
};

}  // namespace sound
