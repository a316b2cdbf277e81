// DecodeImage, ImageWorkSize and ImageError: the picture decoder as the programs call it, on
// the machine. The file is read through DOS into the caller's work area, the palette goes to
// the video BIOS, the rows go straight into video memory.
#pragma once

#include <cstdint>

#include "image/kav_layout.h"
#include "pc/machine.h"

namespace image {

// The 19 arguments, in the order the caller pushes them. Coordinates and offsets are signed.
struct DecodeArgs {
  uint16_t WorkSeg = 0;      // the work area, kWorkParagraphs paragraphs from offset 0
  uint16_t NameSeg = 0;      // the zero-terminated file name
  uint16_t NameOfs = 0;
  uint16_t ScrType = 1;      // 0: 16-colour planar, 1: linear 256, 2: unchained 256
  uint16_t PageOffset = 0;   // byte offset of the screen's first row
  uint16_t BytesPerRow = 320;
  int16_t MaxX = 319;        // last screen column and row
  int16_t MaxY = 199;
  int16_t WinX1 = 0;         // window corners, in either order
  int16_t WinY1 = 0;
  int16_t WinX2 = 319;
  int16_t WinY2 = 199;
  int16_t XOffset = 0;       // added to every image column and row
  int16_t YOffset = 0;
  uint16_t AdapterType = 1;  // 0: EGA palette registers, 1: VGA DAC
  uint16_t KeepPalette = 0;  // non-zero: the hardware palette is left alone
  uint16_t PalSeg = 0;       // receives the 8-bit colour table unless 0
  uint16_t PalOfs = 0;
  uint16_t ColorCount = 0;   // offset in the caller's data segment of a 16-bit integer
};

// One program's decoder: its INT 24h handler and the error code kept between calls.
class PictureDecoder {
 public:
  explicit PictureDecoder(pc::Machine& machine);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Decodes and draws one picture. `data_seg` is the caller's data segment, where ColorCount
  // lies. Returns 0 (also for a window wholly off the screen) or -1; ImageError says why.
  int16_t DecodeImage(uint16_t data_seg, const DecodeArgs& args);
  // The work area's size in paragraphs.
  static uint16_t ImageWorkSize() { return kWorkParagraphs; }
  // The error of the most recent DecodeImage: 0, a negative format or parameter error, a
  // critical error 0..99, or 100 + the DOS extended error.
  int16_t ImageError() const { return last_error_; }

  pc::Machine& machine() { return machine_; }

 private:
  friend class DosFile;
  int16_t Decode(uint16_t data_seg, const DecodeArgs& args);
  // The error code after a DOS call that failed.
  int16_t DosError();

  pc::Machine& machine_;
  pc::FarPtr handler_;
  int16_t last_error_ = kImageOk;
  bool critical_seen_ = false;
  uint8_t critical_code_ = 0;
};

}  // namespace image
