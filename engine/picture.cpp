// The program's picture call over the decoder: the work area for the length of one call, the
// game's fixed screen settings (linear 256 colours, 320 bytes a row, the DAC, every picture
// its own palette), the window also as the largest x and y.
#include "engine/picture.h"

#include <cmath>
#include <memory>

#include "engine/context.h"
#include "image/decode_image.h"

namespace engine {

namespace {

int16_t Round(float v) { return int16_t(std::lround(v)); }

}  // namespace

void ShowPicture(Context& ctx, const std::string& name, float left, float top, float right,
                 float bottom, float x_offset, float y_offset) {
  if (!ctx.pictures) ctx.pictures = std::make_unique<image::PictureDecoder>(ctx.m);
  pc::Regs alloc;
  alloc.ax = 0x4800;
  alloc.bx = image::PictureDecoder::ImageWorkSize();
  ctx.m.Int(0x21, alloc);
  if (alloc.carry()) return;  // no memory for the work area: nothing is drawn
  image::DecodeArgs args;
  args.WorkSeg = alloc.ax;
  const pc::FarPtr file = ctx.rt.Scratch(name);
  args.NameSeg = file.seg;
  args.NameOfs = file.off;
  args.MaxX = Round(right);
  args.MaxY = Round(bottom);
  args.WinX1 = Round(left);
  args.WinY1 = Round(top);
  args.WinX2 = Round(right);
  args.WinY2 = Round(bottom);
  args.XOffset = Round(x_offset);
  args.YOffset = ctx.program == Program::kFolga3 ? 0 : Round(y_offset);
  args.ColorCount = 0x0300;  // a word in the data segment's scratch area that nobody reads
  ctx.pictures->DecodeImage(ctx.rt.data_segment(), args);
  pc::Regs release;
  release.ax = 0x4900;
  release.es = args.WorkSeg;
  ctx.m.Int(0x21, release);
}

}  // namespace engine
