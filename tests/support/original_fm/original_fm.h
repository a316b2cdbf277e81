// The fast FM emulator as adplug's source ships it, before our change to it, in a namespace of
// its own beside the game's library: the test holds the changed one to it sample for sample.
// One chip at a time: the unchanged source keeps a chip's state in its statics, as it was
// made for one chip in a process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace original_fm {

class Chip {
 public:
  explicit Chip(uint32_t rate_hz);
  ~Chip();
  Chip(const Chip&) = delete;
  Chip& operator=(const Chip&) = delete;

  void Write(uint16_t reg, uint8_t value);
  void Render(int16_t* out, size_t frames);

 private:
  void* chip_;
};

}  // namespace original_fm
