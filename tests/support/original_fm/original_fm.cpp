// The unchanged emulator's source (ORVANE_WOODYOPL_ORIGINAL, adplug's woodyopl.cpp), compiled
// into a namespace so that none of its names meets the game's library.
#include "tests/support/original_fm/original_fm.h"

#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace original_fm {
namespace source {
#include ORVANE_WOODYOPL_ORIGINAL
}  // namespace source

Chip::Chip(uint32_t rate_hz) : chip_(new source::OPLChipClass) {
  static_cast<source::OPLChipClass*>(chip_)->adlib_init(rate_hz, 1, 2);
  // The unchanged emulator draws its drums' noise from the C library's rand(), one sequence
  // for the whole process from its start (seed 1): each chip here starts it over, as the
  // only chip of a fresh process would find it.
  srand(1);
}

Chip::~Chip() { delete static_cast<source::OPLChipClass*>(chip_); }

void Chip::Write(uint16_t reg, uint8_t value) {
  static_cast<source::OPLChipClass*>(chip_)->adlib_write(reg, value);
}

void Chip::Render(int16_t* out, size_t frames) {
  static_cast<source::OPLChipClass*>(chip_)->adlib_getsample(out, source::Bits(frames));
}

}  // namespace original_fm
