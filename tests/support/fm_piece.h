// A short piece for the FM chip with what a chip keeps over time: the rhythm section (the
// hi-hat and the snare draw the chip's noise), a melody with vibrato and tremolo, keys going
// on and off, and stretches of rendering that cross the fast emulator's 512-sample blocks.
// The tests play it on chips in one process (tests/fm_chip_test.cpp) and in a process of its
// own (tests/support/fm_alone), and compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "pc/machine.h"

namespace fm_piece {

struct Step {
  std::vector<std::pair<uint8_t, uint8_t>> writes;  // register, value
  size_t frames = 0;                                // rendered after the writes
};

inline std::vector<Step> Steps() {
  std::vector<Step> steps;
  // The voices: channel 0 a melody with vibrato and tremolo, channels 6 to 8 the drums.
  steps.push_back({{{0x01, 0x20}, {0xBD, 0xE0},
                    {0x20, 0xE1}, {0x23, 0xE1}, {0x40, 0x12}, {0x43, 0x00}, {0x60, 0xF4},
                    {0x63, 0xF3}, {0x80, 0x25}, {0x83, 0x26}, {0xE3, 0x01}, {0xC0, 0x0C},
                    {0x30, 0x01}, {0x33, 0x01}, {0x50, 0x0A}, {0x53, 0x00}, {0x70, 0xF8},
                    {0x73, 0xF6}, {0x90, 0x58}, {0x93, 0x57}, {0xC6, 0x08},
                    {0x31, 0x01}, {0x51, 0x00}, {0x71, 0xF9}, {0x91, 0x3A}, {0xF1, 0x02},
                    {0x34, 0x01}, {0x54, 0x00}, {0x74, 0xF8}, {0x94, 0x46},
                    {0x32, 0x05}, {0x52, 0x03}, {0x72, 0xF7}, {0x92, 0x55},
                    {0x35, 0x01}, {0x55, 0x00}, {0x75, 0xF6}, {0x95, 0x36}, {0xF5, 0x03},
                    {0xA6, 0x57}, {0xB6, 0x09}, {0xA7, 0x05}, {0xB7, 0x0E},
                    {0xA8, 0xB3}, {0xB8, 0x15}},
                   300});
  // The drums keyed in a pattern, a note of the melody now and then.
  const uint8_t drums[] = {0x11, 0x08, 0x01, 0x1C, 0x09, 0x02, 0x15, 0x0A, 0x00, 0x1F, 0x08, 0x04};
  const size_t stretches[] = {511, 1000, 77, 513, 2048, 512, 301, 1024, 5, 700, 1500, 640};
  const uint8_t notes[][2] = {{0x44, 0x32}, {0x81, 0x2E}, {0xE8, 0x31}, {0x05, 0x36}};
  for (size_t i = 0; i < sizeof drums; ++i) {
    Step s;
    s.writes.push_back({0xBD, 0xE0});  // every drum key off, then the pattern's on
    s.writes.push_back({0xBD, uint8_t(0xE0 | drums[i])});
    if (i % 3 == 0) {
      s.writes.push_back({0xB0, uint8_t(notes[i / 3 % 4][1] & 0x1F)});  // key off
      s.writes.push_back({0xA0, notes[i / 3 % 4][0]});
      s.writes.push_back({0xB0, notes[i / 3 % 4][1]});
    }
    s.frames = stretches[i];
    steps.push_back(std::move(s));
  }
  // The end: every key off, the release rendered.
  steps.push_back({{{0xBD, 0xE0}, {0xB0, 0x12}}, 3000});
  return steps;
}

// The piece's step `i` on `machine`'s chip; its samples go on the end of `out`.
inline void Play(pc::Machine& machine, const Step& step, std::vector<int16_t>& out) {
  for (const auto& [reg, value] : step.writes) machine.fm_chip().Write(reg, value);
  const size_t at = out.size();
  out.resize(at + step.frames);
  machine.Lock();
  machine.fm_chip().Render(out.data() + at, step.frames);
  machine.Unlock();
}

}  // namespace fm_piece
