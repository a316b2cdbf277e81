// ImageDisplay and its error report.
#include "image/image_display.h"

#include <cmath>

#include "rt/runtime.h"

namespace image {

namespace {

// The language's conversion to a 16-bit integer: to the nearest, halves to even; values
// beyond the range are held at its ends.
int16_t Round16(float v) {
  const double r = std::nearbyint(double(v));
  if (!(r > -32768.0)) return -32768;  // also NaN
  if (r > 32767.0) return 32767;
  return int16_t(r);
}

// A number as the language prints it: a blank (or the minus sign), the digits, a blank.
std::string Number(int v) {
  return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

void Bios(pc::Machine& m, uint16_t ax, uint16_t bx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  m.Int(0x10, r);
}

// 80x25 text mode, then the report through the BIOS teletype, line ends as CR LF.
void ShowReport(pc::Machine& m, int16_t code) {
  Bios(m, 0x0003);
  for (char c : ImageErrorReport(code)) {
    if (c == '\n') {
      Bios(m, 0x0E0D, 0x0007);
      Bios(m, 0x0E0A, 0x0007);
    } else {
      Bios(m, uint16_t(0x0E00 | uint8_t(c)), 0x0007);
    }
  }
}

}  // namespace

std::string ImageErrorReport(int16_t code) {
  if (code >= 0 && code <= 99) return "Critical Error #:" + Number(code) + "\n";
  if (code >= 100) return "DOS Error #:" + Number(code) + "\n";
  switch (code) {
    case kImageEndOfFile: return "End of file before GIF terminator.\n";
    case kImageCorruptLzw: return "LZW data stream is corrupted.\n";
    case kImageNotKav: return "Not a GIF file.\n";
    case kImageTooManyColours: return "Too many colors in GIF file for screen mode.\n";
    case kImageBadDescriptor: return "Bad image descriptor or GIF too big to be processed.\n";
    case kImageBadScrType: return "ScrType parameter is bad. Must be 0, 1 or 2.\n";
    case kImageBadAdapterType:
      return "AdapterType parameter is bad or EGA palette specified for\na 256 color mode.\n";
    default: return "";
  }
}

ImageOutcome ImageDisplay(PictureDecoder& decoder, const ImageCaller& caller, float right,
                          float bottom, float left, float top, float x_offset, float y_offset) {
  pc::Machine& m = decoder.machine();
  const int16_t r = Round16(right), b = Round16(bottom), l = Round16(left), t = Round16(top);
  const int16_t xo = Round16(x_offset), yo = Round16(y_offset);

  // The work area: a 16-bit array with indices 0 to 8 x ImageWorkSize, from offset 0 of its
  // own segment.
  const uint32_t bytes = 2u * (8u * PictureDecoder::ImageWorkSize() + 1u);
  pc::Regs alloc;
  alloc.ax = 0x4800;
  alloc.bx = uint16_t((bytes + 15) / 16);
  m.Int(0x21, alloc);
  if (alloc.carry()) throw rt::RuntimeError{rt::ErrorCode::kOutOfMemory};
  const uint16_t work = alloc.ax;

  DecodeArgs args;
  args.WorkSeg = work;
  args.NameSeg = caller.data_seg;
  args.NameOfs = caller.name_ofs;
  args.ScrType = 1;
  args.PageOffset = 0;
  args.BytesPerRow = 320;
  args.MaxX = r;
  args.MaxY = b;
  args.WinX1 = l;
  args.WinY1 = t;
  args.WinX2 = r;
  args.WinY2 = b;
  args.XOffset = caller.options.x_offset ? xo : 0;
  args.YOffset = caller.options.y_offset ? yo : 0;
  args.AdapterType = 1;
  args.KeepPalette = 0;
  args.PalSeg = 0;
  args.PalOfs = 0;
  args.ColorCount = caller.color_count_ofs;

  // Released on every path, also when the machine is switched off during the call.
  struct Release {
    pc::Machine& m;
    uint16_t seg;
    ~Release() {
      try {
        pc::Regs r;
        r.ax = 0x4900;
        r.es = seg;
        m.Int(0x21, r);
      } catch (...) {
      }
    }
  } release{m, work};

  const int16_t result = decoder.DecodeImage(caller.data_seg, args);
  pc::Regs shrink;  // the array shrinks to its index 0
  shrink.ax = 0x4A00;
  shrink.bx = 1;
  shrink.es = work;
  m.Int(0x21, shrink);
  if (result == 0) return ImageOutcome::kDrawn;
  if (!caller.options.failure_ends_program) return ImageOutcome::kFailed;
  ShowReport(m, decoder.ImageError());
  return ImageOutcome::kEndProgram;
}

}  // namespace image
