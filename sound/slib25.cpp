// SLIB25: starting and stopping the music, and the hub's two checks.
#include "sound/slib25.h"

#include <algorithm>

#include "pc/cmf.h"

namespace sound {

void Slib25::Release(uint16_t& buffer) {
  if (!buffer) return;
  dos_.DosFree(buffer);
  buffer = 0;
}

// The driver plays the music block until its end-of-song mark, and a file may have none:
// it would play on into whatever an earlier piece left in the buffer. So the rest of the
// buffer ends the song from either place a file may stop at: after an event the driver
// reads a delta time (80h 00h: none) and the stop FCh, which ends the piece as its mark
// would; after a delta time it reads a note-off of nothing (80h 00h FCh), then the same.
void Slib25::EndBehindTheFile(uint16_t buffer, uint32_t size) {
  constexpr uint8_t kEnding[3] = {0x80, 0x00, 0xFC};
  // Written a block at a time up to the segment's end; a block holds whole repeats.
  uint8_t block[3 * 256];
  for (size_t i = 0; i < sizeof block; ++i) block[i] = kEnding[i % 3];
  pc::Memory& mem = dos_.machine().memory();
  for (uint32_t at = kFileOffset + size; at <= 0xFFFF; at += sizeof block) {
    const size_t n = std::min<size_t>(sizeof block, 0x10000 - at);
    mem.Write(buffer, uint16_t(at), block, n);
  }
}

bool Slib25::Load(const std::string& file_name, uint16_t buffer) {
  std::string name = file_name;
  uint16_t handle = dos_.DosOpen(name);
  if (!handle) return false;
  const uint32_t size = dos_.DosFileSize(handle);
  uint32_t count = size;
  bool loaded = false;
  if (count <= kMaxFileSize) {
    uint16_t offset = kFileOffset;
    uint16_t segment = buffer;
    loaded = dos_.DosReadFar(handle, offset, segment, count) != 0;
    // The header and the blocks it names must lie inside the file; anything else is a
    // damaged file, and the driver would play whatever the buffer held before.
    if (loaded) {
      pc::Memory& mem = dos_.machine().memory();
      auto word = [&](uint16_t at) { return mem.Read16(buffer, uint16_t(kFileOffset + at)); };
      const uint32_t instruments_end =
          uint32_t(word(pc::cmf::kOffInstruments)) +
          uint32_t(word(pc::cmf::kOffInstrumentCount)) * pc::cmf::kInstrumentSize;
      loaded = size >= pc::cmf::kHeaderSize && word(pc::cmf::kOffMusic) < size &&
               instruments_end <= size && word(pc::cmf::kOffTicksPerSecond) != 0;
      if (loaded) EndBehindTheFile(buffer, size);
    }
  }
  dos_.DosClose(handle);
  return loaded;
}

void Slib25::StartMusic(const std::string& name) {
  uint16_t paragraphs = kBufferParagraphs;
  uint16_t buffer = dos_.DosAlloc(paragraphs);
  if (!buffer) return;
  card_.SbSetBasePort(CardModule::kDefaultBase);
  if (card_.SbDetect() > 4 && card_.FmFindDriver() != 0) {
    pc::Memory& mem = dos_.machine().memory();
    const uint16_t segment = buffer;
    auto word = [&](uint16_t at) { return mem.Read16(segment, uint16_t(kFileOffset + at)); };
    if (Load(name, buffer) && word(pc::cmf::kOffVersion) >= kLowestVersion) {
      pc::Regs reset;
      card_.FmCall(8, reset);
      // The driver has let go of the piece before: its buffer can go.
      Release(playing_buffer_);
      playing_buffer_ = buffer;
      buffer = 0;

      pc::Regs clock;
      const uint32_t ticks = word(pc::cmf::kOffTicksPerSecond);
      const uint32_t divisor = (kTimerHz + ticks / 2) / ticks;
      clock.ax = uint16_t(divisor > 0xFFFF ? 0xFFFF : divisor);
      card_.FmCall(4, clock);

      // Far addresses into the buffer, normalised (the blocks start past the 2 bytes).
      auto at = [&](uint16_t field) {
        const uint32_t off = kFileOffset + uint32_t(word(field));
        return pc::FarPtr{uint16_t(segment + off / 16), uint16_t(off % 16)};
      };
      pc::Regs instruments;
      const pc::FarPtr ins = at(pc::cmf::kOffInstruments);
      instruments.cx = word(pc::cmf::kOffInstrumentCount);
      instruments.dx = ins.seg;
      instruments.ax = ins.off;
      card_.FmCall(2, instruments);

      pc::Regs play;
      const pc::FarPtr music = at(pc::cmf::kOffMusic);
      play.dx = music.seg;
      play.ax = music.off;
      card_.FmCall(6, play);
    }
    card_.FmRestoreStatus();
  }
  Release(buffer);
}

void Slib25::StopMusic() {
  pc::Regs stop;
  card_.FmCall(7, stop);
  Release(playing_buffer_);
}

int16_t Slib25::SoundCardPresent() {
  int16_t present = 0;
  card_.SbSetBasePort(CardModule::kDefaultBase);
  if (card_.SbDetect() > 4) present = 1;
  if (card_.SbDetect() < 4) present = 0;
  return present;
}

int16_t Slib25::FmDriverPresent() {
  int16_t present = 0;
  if (card_.FmFindDriver() != 0) present = 1;
  if (card_.FmFindDriver() == 0) present = 0;
  return present;
}

}  // namespace sound
