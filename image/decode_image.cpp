// DecodeImage on the machine: parameters, window, the critical-error handler, the file
// through DOS, then the shared decoder core with the screen outputs.
#include "image/decode_image.h"

#include <cstring>

#include "image/decoder_core.h"
#include "image/screen_output.h"

namespace image {

namespace {

constexpr uint8_t kCriticalVector = 0x24;
constexpr uint8_t kFailAction = 3;
// DOS error 9, invalid memory block address: a work area that does not lie wholly in
// conventional memory.
constexpr int16_t kBadWorkArea = kImageDosErrorBase + 9;
constexpr uint32_t kConventionalEnd = 0xA0000;

}  // namespace

// The open picture file, read into the work area's file buffer through DOS.
class DosFile final : public ByteSource {
 public:
  DosFile(PictureDecoder& decoder, uint16_t work_seg) : decoder_(decoder), work_seg_(work_seg) {}

  int16_t Open(uint16_t name_seg, uint16_t name_ofs) {
    pc::Regs r;
    r.ax = 0x3D00;
    r.ds = name_seg;
    r.dx = name_ofs;
    if (!Call(r)) return decoder_.DosError();
    handle_ = r.ax;
    open_ = true;
    return kImageOk;
  }

  ReadResult Read(uint16_t work_offset, uint16_t count) override {
    pc::Regs r;
    r.ax = 0x3F00;
    r.bx = handle_;
    r.cx = count;
    r.ds = work_seg_;
    r.dx = work_offset;
    if (!Call(r)) return {0, decoder_.DosError()};
    return {uint16_t(r.ax > count ? count : r.ax), kImageOk};
  }

  int16_t Close() {
    if (!open_) return kImageOk;
    open_ = false;
    pc::Regs r;
    r.ax = 0x3E00;
    r.bx = handle_;
    return Call(r) ? int16_t(kImageOk) : decoder_.DosError();
  }

  ~DosFile() override {
    // Only when unwinding (the machine was switched off in the middle of a read).
    if (open_) {
      try {
        Close();
      } catch (...) {
      }
    }
  }

 private:
  bool Call(pc::Regs& r) {
    decoder_.critical_seen_ = false;
    decoder_.machine_.Int(0x21, r);
    return !r.carry();
  }

  PictureDecoder& decoder_;
  uint16_t work_seg_;
  uint16_t handle_ = 0;
  bool open_ = false;
};

PictureDecoder::PictureDecoder(pc::Machine& machine) : machine_(machine) {
  // DOS calls this on a critical error during the decoder's own calls: keep the code (the
  // low byte of DI) and answer "fail", so that the call returns an error.
  handler_ = machine_.AddCallback([this](pc::Regs& r) {
    critical_seen_ = true;
    critical_code_ = uint8_t(r.di & 0xFF);
    r.set_al(kFailAction);
  });
}

PictureDecoder::~PictureDecoder() { machine_.RemoveCallback(handler_); }

int16_t PictureDecoder::DosError() {
  if (critical_seen_) return critical_code_ == 0 ? int16_t(kImageCriticalZero) : int16_t(critical_code_);
  pc::Regs r;
  r.ax = 0x5900;
  r.bx = 0;
  machine_.Int(0x21, r);
  return int16_t(kImageDosErrorBase + r.ax);
}

int16_t PictureDecoder::DecodeImage(uint16_t data_seg, const DecodeArgs& args) {
  // The critical-error vector is the decoder's for the length of the call, on every path.
  struct Vector {
    pc::Memory& memory;
    pc::FarPtr saved;
    ~Vector() { memory.WriteVector(kCriticalVector, saved); }
  } vector{machine_.memory(), machine_.memory().ReadVector(kCriticalVector)};
  machine_.memory().WriteVector(kCriticalVector, handler_);
  last_error_ = kImageOk;
  critical_seen_ = false;
  const int16_t e = Decode(data_seg, args);
  last_error_ = e == kImageCriticalZero ? int16_t(0) : e;
  return e == kImageOk ? 0 : -1;
}

int16_t PictureDecoder::Decode(uint16_t data_seg, const DecodeArgs& a) {
  const uint32_t work_start = pc::Linear(a.WorkSeg, 0);
  if (work_start + kWorkUsedBytes > kConventionalEnd) return kBadWorkArea;
  uint8_t* work = machine_.memory().raw() + work_start;
  std::memset(work, 0, kWorkUsedBytes);

  if (a.ScrType > 2) return kImageBadScrType;
  CoreSetup setup;
  setup.colour_limit = a.ScrType == 0 ? 16 : 256;
  if (a.AdapterType > 1 || (a.AdapterType == 0 && setup.colour_limit > 16))
    return kImageBadAdapterType;
  setup.keep_palette = a.KeepPalette != 0;

  std::optional<Window> window = ClipWindow(a.WinX1, a.WinY1, a.WinX2, a.WinY2, a.MaxX, a.MaxY);
  if (!window) return kImageOk;  // wholly off the screen: nothing to open, nothing to draw
  setup.window = *window;
  setup.x_offset = a.XOffset;
  setup.y_offset = a.YOffset;

  DosFile file(*this, a.WorkSeg);
  if (int16_t e = file.Open(a.NameSeg, a.NameOfs); e != kImageOk) return e;
  ScreenOutput output(machine_, data_seg, a);
  // The browser's module runs the decoder outside ASYNCIFY (web/CMakeLists.txt): no poll of
  // the picture's may sleep.
  int16_t result;
  {
    const pc::TurnsHeld held(machine_.host());
    result = DecodeStream(std::span<uint8_t>(work, kWorkUsedBytes), file, output, setup);
  }
  int16_t closed = file.Close();
  return result != kImageOk ? result : closed;
}

}  // namespace image
