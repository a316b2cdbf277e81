// ImageDisplay: how each program of the game shows a picture. It rounds the program's
// coordinates, provides the decoder's work area for the length of one call, calls
// DecodeImage with the game's fixed screen settings, and where the program asks for it reports
// a failed picture on the text screen.
#pragma once

#include <cstdint>
#include <string>

#include "image/decode_image.h"

namespace image {

// How a program's call differs: which offsets move the picture (FOLGA3 moves it across only,
// FOLGA5 not at all), and whether a failed picture is reported on the text screen and ends the
// program (FOLGA5, FOLGA7) or is ignored (ORVANE, FOLGA3).
struct ImageOptions {
  bool x_offset = true;
  bool y_offset = true;
  bool failure_ends_program = false;
};

enum class ImageOutcome {
  kDrawn,       // DecodeImage returned 0
  kFailed,      // it returned -1 and the program goes on with what was drawn
  kEndProgram,  // the error report is on the text screen: the caller ends the program
};

// Where the call's strings live: the program's data segment, the zero-terminated file name in
// it, and a 16-bit word there for the colour count that nothing reads.
struct ImageCaller {
  ImageOptions options;
  uint16_t data_seg = 0;
  uint16_t name_ofs = 0;
  uint16_t color_count_ofs = 0;
};

// Arguments 2..7 in the game's order: right, bottom (also the screen's last column and row),
// left, top, x offset, y offset. A work area that DOS cannot give ends the program with the
// runtime's "out of memory" error, as the programs' language does when an array cannot be allocated.
ImageOutcome ImageDisplay(PictureDecoder& decoder, const ImageCaller& caller, float right,
                          float bottom, float left, float top, float x_offset, float y_offset);

// The lines of the error report for an ImageError code (empty for a code it has no text for).
std::string ImageErrorReport(int16_t code);

}  // namespace image
