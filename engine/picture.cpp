// The program's picture call: the decoder's ImageDisplay with the program's picture options.
#include "engine/picture.h"

#include "engine/context.h"
#include "image/image_display.h"

namespace engine {

namespace {

// A word of the data segment's scratch area, behind any file name, that nothing reads.
constexpr uint16_t kColorCountOffset = 0x03FE;

}  // namespace

void ShowPicture(Context& ctx, const std::string& name, const Window& window,
                 PictureShift shift) {
  if (!ctx.pictures) ctx.pictures = std::make_unique<image::PictureDecoder>(ctx.m);
  image::ImageCaller caller;
  caller.options = ctx.rules.picture;
  const pc::FarPtr file = ctx.rt.Scratch(name);
  caller.data_seg = file.seg;
  caller.name_ofs = file.off;
  caller.color_count_ofs = kColorCountOffset;
  // The decoder's call takes the game's order: right, bottom, left, top, the offsets.
  const image::ImageOutcome outcome =
      image::ImageDisplay(*ctx.pictures, caller, float(window.x2), float(window.y2),
                          float(window.x1), float(window.y1), float(shift.x), float(shift.y));
  // Where the rules say so, ImageDisplay has put the picture's error report on the text screen.
  if (outcome == image::ImageOutcome::kEndProgram) ctx.rt.End(0);
}

}  // namespace engine
