// The picture decoder's work area and its error codes, shared by the decoder core, its
// screen outputs in the machine and the tools.
#pragma once

#include <cstdint>

namespace image {

// The caller hands the decoder a paragraph-aligned work area of kWorkParagraphs * 16 bytes;
// the decoder clears and uses the first kWorkUsedBytes of it and nothing else.
inline constexpr uint16_t kWorkParagraphs = 1972;
inline constexpr uint32_t kWorkUsedBytes = 31526;

// Regions of the work area, by offset from its start, in order.
namespace work {
inline constexpr uint16_t kVariables = 0;        // 86 bytes of decoder variables
inline constexpr uint16_t kRowBuffer = 86;       // one image row, pixel of column x at x
// The string table, 4096 x 32 bits, where the suffix and the prefix table (4096 x 16 bits
// each, from 1622) lie, 2 bytes up on a 4-byte boundary; the string stack moves up with it
// into the spare bytes behind it.
inline constexpr uint16_t kCodeTable = 1624;
inline constexpr uint16_t kStack = 18008;        // 4096 bytes: strings unfold here backwards
inline constexpr uint16_t kColourTable = 22230;  // 256 x 3 bytes, after 126 spare bytes
inline constexpr uint16_t kFileBuffer = 23014;   // 8192 bytes, after 16 spare bytes
inline constexpr uint16_t kPlanarRows = 31206;   // 4 planes x 80 bytes for 16-colour rows
inline constexpr uint16_t kEnd = 31526;
}  // namespace work

inline constexpr uint16_t kRowBufferBytes = 1536;  // left + width never exceeds this
inline constexpr uint16_t kFileBufferBytes = 8192;
inline constexpr uint16_t kRefillBelowBytes = 768;  // refill at a sub-block edge below this
inline constexpr uint16_t kPlanarRowBytes = 80;     // 640 pixels of one plane
inline constexpr int kMaxCodes = 4096;
inline constexpr int kMaxCodeBits = 12;

static_assert(work::kRowBuffer + kRowBufferBytes + 2 == work::kCodeTable);
static_assert(work::kCodeTable % 4 == 0 && work::kCodeTable + 4 * kMaxCodes == work::kStack);
static_assert(work::kStack + kMaxCodes + 126 == work::kColourTable);
static_assert(work::kColourTable + 768 + 16 == work::kFileBuffer);
static_assert(work::kFileBuffer + kFileBufferBytes == work::kPlanarRows);
static_assert(work::kPlanarRows + 4 * kPlanarRowBytes == work::kEnd);
static_assert(work::kEnd == kWorkUsedBytes && kWorkUsedBytes <= kWorkParagraphs * 16u);

// What ImageError reports. Critical errors (1..99) and DOS errors (100 + the extended
// error) come from the machine; the format's own faults are negative.
enum ImageErrorCode : int16_t {
  kImageOk = 0,
  kImageEndOfFile = -1,        // the file ended before the end code
  kImageCorruptLzw = -2,       // a code above the next free code
  kImageNotKav = -3,           // the signature is not "KAV"
  kImageTooManyColours = -4,   // more colours than the output mode has
  kImageBadDescriptor = -5,    // bad block introducer, local table, or left + width > 1536
  kImageBadScrType = -6,       // ScrType above 2
  kImageBadAdapterType = -7,   // AdapterType above 1, or EGA registers for 256 colours
  kImageDosErrorBase = 100,    // 100 + DOS extended error
  // Inside the decoder only: critical error 0 (write protect), which ImageError reports as
  // 0 while DecodeImage returns -1.
  kImageCriticalZero = -100,
};

// A short English name of an error code, for the tools.
const char* ImageErrorText(int code);

}  // namespace image
