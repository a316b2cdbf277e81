// The decoder core outside the machine: a picture file held in memory, decoded into an
// image buffer of the picture's own size. Used by kav2png, kavinfo and the benchmark.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/decoder_core.h"

namespace image {

// A file in memory, read in the decoder's 8192-byte pieces.
class MemorySource final : public ByteSource {
 public:
  MemorySource(std::span<const uint8_t> file, std::span<uint8_t> work)
      : file_(file), work_(work) {}
  ReadResult Read(uint16_t work_offset, uint16_t count) override;

 private:
  std::span<const uint8_t> file_;
  std::span<uint8_t> work_;
  size_t at_ = 0;
};

// Pixels as 8-bit indices, row by row, and the palette with 8-bit components.
struct ImageBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 768> palette{};
  int colour_count = 0;  // negative when the file has no global table
};

// Collects the rows of a window (0, 0)-(width - 1, height - 1) into an ImageBuffer.
class BufferOutput final : public ImageOutput {
 public:
  explicit BufferOutput(ImageBuffer& image) : image_(image) {}
  void ColourCount(int16_t count) override { image_.colour_count = count; }
  void ColourTable(const uint8_t* rgb, int entries) override;
  int16_t LoadPalette(uint8_t*, int) override { return kImageOk; }
  void Row(int screen_row, int column, const uint8_t* pixels, int count) override;

 private:
  ImageBuffer& image_;
};

// The header and image descriptor of a picture file, without decoding it.
struct PictureInfo {
  int16_t error = kImageOk;
  KavHeader header;
};
PictureInfo ReadPictureInfo(std::span<const uint8_t> file);

// Decodes a whole picture into `image`, sized to the image descriptor, with the image's own
// top left corner at (0, 0). `work` is the caller's work area of kWorkUsedBytes or more.
// Returns 0 or an ImageError code; on an error `image` holds what was decoded.
int16_t DecodeToBuffer(std::span<const uint8_t> file, std::span<uint8_t> work,
                       ImageBuffer& image, CodeStats* stats = nullptr);

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace image
