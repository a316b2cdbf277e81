// The decoder's outputs on the machine: palette through the video BIOS, rows into video
// memory in the three screen layouts.
#pragma once

#include <cstdint>

#include "image/decoder_core.h"
#include "image/decode_image.h"
#include "pc/machine.h"

namespace image {

class ScreenOutput final : public ImageOutput {
 public:
  ScreenOutput(pc::Machine& machine, uint16_t data_seg, const DecodeArgs& args)
      : machine_(machine), data_seg_(data_seg), args_(args) {}
  void ColourCount(int16_t count) override;
  void ColourTable(const uint8_t* rgb, int entries) override;
  int16_t LoadPalette(uint8_t* rgb, int entries) override;
  void Row(int screen_row, int column, const uint8_t* pixels, int count) override;

 private:
  uint16_t RowAddress(int screen_row, int byte_column) const;
  void Linear(int screen_row, int column, const uint8_t* pixels, int count);
  void Unchained(int screen_row, int column, const uint8_t* pixels, int count);
  void Planar16(int screen_row, int column, const uint8_t* pixels, int count);
  void PlanarEdge(uint16_t address, int column, const uint8_t* pixels, int count);

  pc::Machine& machine_;
  uint16_t data_seg_;
  const DecodeArgs& args_;
};

}  // namespace image
