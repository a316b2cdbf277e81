// The decoder core on a picture in memory, into an image buffer.
#include "image/buffer_output.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace image {

// Decodes a picture from memory in two passes: a header pass finds the size, then a full pass
// fills the buffer. In both, DecodeStream pulls bytes through a MemorySource and hands its results
// to an output object. A source only moves forward, so each pass needs a new one; at the end of
// the file it returns a short or zero count, not an error.
ReadResult MemorySource::Read(uint16_t work_offset, uint16_t count) {
  size_t n = std::min<size_t>(count, file_.size() - at_);
  // An empty file has no data pointer to copy from.
  if (n > 0) std::memcpy(work_.data() + work_offset, file_.data() + at_, n);
  at_ += n;
  return {uint16_t(n), kImageOk};
}

// The palette has room for 256 entries of three bytes; a shorter table leaves the remaining ones
// as they were.
void BufferOutput::ColourTable(const uint8_t* rgb, int entries) {
  std::memcpy(image_.palette.data(), rgb, size_t(entries) * 3);
}

// Rows are packed without padding: at width 320, row 2, column 5 starts at index 645.
void BufferOutput::Row(int screen_row, int column, const uint8_t* pixels, int count) {
  std::memcpy(image_.pixels.data() + size_t(screen_row) * size_t(image_.width) + size_t(column),
              pixels, size_t(count));
}

namespace {

// Takes the header and drops every row.
class NullOutput final : public ImageOutput {
 public:
  void ColourCount(int16_t) override {}
  void ColourTable(const uint8_t*, int) override {}
  int16_t LoadPalette(uint8_t*, int) override { return kImageOk; }
  void Row(int, int, const uint8_t*, int) override {}
};

}  // namespace

PictureInfo ReadPictureInfo(std::span<const uint8_t> file) {
  std::vector<uint8_t> work(kWorkUsedBytes);
  MemorySource source(file, work);
  NullOutput output;
  CoreSetup setup;
  setup.header_only = true;
  PictureInfo info;
  info.error = DecodeStream(work, source, output, setup, &info.header);
  return info;
}

int16_t DecodeToBuffer(std::span<const uint8_t> file, std::span<uint8_t> work,
                       ImageBuffer& image, CodeStats* stats) {
  PictureInfo info = ReadPictureInfo(file);
  // The descriptor decides, not the error: without one there is no size, and the image stays
  // untouched.
  if (!info.header.descriptor) return info.error;
  const KavHeader& h = info.header;
  image.width = h.width;
  image.height = h.height;
  // Zeroed first, so pixels the decoder never reaches after an error have index 0.
  image.pixels.assign(size_t(h.width) * h.height, 0);
  image.palette.fill(0);

  std::fill(work.begin(), work.begin() + kWorkUsedBytes, uint8_t{0});
  MemorySource source(file, work);
  BufferOutput output(image);
  CoreSetup setup;
  setup.window = Window{0, 0, h.width - 1, h.height - 1};
  // Offsets are added to image positions, so a picture with left 10 gets -10 and starts at column
  // 0.
  setup.x_offset = -h.left;
  setup.y_offset = -h.top;
  return DecodeStream(work.first(kWorkUsedBytes), source, output, setup, nullptr, stats);
}

// A file that can't be opened leaves the bytes unchanged; an empty one empties them.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace image
