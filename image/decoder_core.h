// The picture decoder's core: header, blocks, LZW codes, rows, window clipping. The screen
// outputs of the machine and the image-buffer output of the tools plug into it, so the game
// and the tools decode with the same code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "image/kav_layout.h"

namespace image {

// Where the file's bytes come from. Read places up to `count` bytes at `work_offset` of the
// work area (the file buffer) and says how many came, or fails with an ImageError code.
struct ReadResult {
  uint16_t got = 0;
  int16_t error = kImageOk;
};
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual ReadResult Read(uint16_t work_offset, uint16_t count) = 0;
};

// Where the picture goes. Calls arrive in this order: ColourCount, ColourTable (only when the
// file has a global table), LoadPalette (unless kept), then Row for every visible row span.
class ImageOutput {
 public:
  virtual ~ImageOutput() = default;
  // The entry count 2^(k+1), negated when the file has no global colour table.
  virtual void ColourCount(int16_t count) = 0;
  // The picture's colour table as read, 8-bit components, before anything touches it.
  virtual void ColourTable(const uint8_t* rgb, int entries) = 0;
  // Set the hardware palette; the table lies in the work area and may be changed in place.
  // Returns an ImageError code.
  virtual int16_t LoadPalette(uint8_t* rgb, int entries) = 0;
  // One visible span of a row: `count` pixels from screen column `column` on.
  virtual void Row(int screen_row, int column, const uint8_t* pixels, int count) = 0;
};

// The window the rows are cut to: inclusive corners, upper left first, within the screen.
struct Window {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

// Orders the corners and clamps them to the screen 0..max_x x 0..max_y; nothing when the
// window lies wholly off the screen.
std::optional<Window> ClipWindow(int x1, int y1, int x2, int y2, int max_x, int max_y);

struct CoreSetup {
  int colour_limit = 256;  // 16 or 256
  Window window;
  int x_offset = 0;
  int y_offset = 0;
  bool keep_palette = false;
  bool header_only = false;  // stop after the image descriptor
};

// What one decode met, for kavinfo and the tests.
struct CodeStats {
  uint32_t codes = 0;            // codes read, the end code included
  uint32_t clears = 0;
  uint32_t self_references = 0;  // codes equal to the next free code
  uint32_t codes_at_full = 0;    // codes read while the table held 4096 entries
  uint32_t sub_blocks = 0;
  uint32_t rows = 0;             // rows completed, drawn or not
  int min_code_size = 0;
  int max_width = 0;
  bool end_code = false;         // decoding ended at the end code (not early)
};

// The header and image descriptor as the core read them.
struct KavHeader {
  uint16_t screen_width = 0;
  uint16_t screen_height = 0;
  uint8_t flags = 0;
  int colour_entries = 0;  // 2^(k+1)
  bool global_table = false;
  uint16_t left = 0;
  uint16_t top = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  bool interlaced = false;
  bool descriptor = false;  // the image descriptor was read
  uint32_t extensions = 0;
};

// Decodes one picture from `source` into `output`, using `work` (kWorkUsedBytes, cleared by
// the caller) for every table and buffer. Returns 0 or an ImageError code.
int16_t DecodeStream(std::span<uint8_t> work, ByteSource& source, ImageOutput& output,
                     const CoreSetup& setup, KavHeader* header = nullptr,
                     CodeStats* stats = nullptr);

}  // namespace image
