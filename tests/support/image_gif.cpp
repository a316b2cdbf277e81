// giflib as the reference encoder and decoder of the picture tests.
#include "tests/support/image_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace image_test {

namespace {

// Runs giflib over byte vectors in memory. For decoding, a cursor over the caller's vector reaches
// the read callback through giflib's UserData, and the first image is copied into a plain struct
// before giflib's memory is released. For encoding, the output vector takes the same route and the
// write callback appends to it.
struct Reader {
  const std::vector<uint8_t>* file;
  size_t at;
};

int ReadBytes(GifFileType* gif, GifByteType* dst, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  // Cut to what is left, so the cursor never passes the end and the subtraction cannot wrap; at
  // the end giflib gets a short count.
  size_t take = std::min(size_t(n), r->file->size() - r->at);
  std::memcpy(dst, r->file->data() + r->at, take);
  // giflib checks the signature: show it "GIF" whatever the file says.
  for (size_t i = 0; i < take; ++i)
    if (r->at + i < 3) dst[i] = GifByteType("GIF"[r->at + i]);
  r->at += take;
  return int(take);
}

int WriteBytes(GifFileType* gif, const GifByteType* src, int n) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), src, src + n);
  return n;
}

}  // namespace

GifPicture GifDecode(const std::vector<uint8_t>& file) {
  GifPicture pic;
  Reader reader{&file, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&reader, ReadBytes, &err);
  if (!gif) {
    pic.error = GifErrorString(err);
    return pic;
  }
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    pic.error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &err);
    return pic;
  }
  const SavedImage& img = gif->SavedImages[0];
  pic.left = img.ImageDesc.Left;
  pic.top = img.ImageDesc.Top;
  pic.width = img.ImageDesc.Width;
  pic.height = img.ImageDesc.Height;
  pic.interlaced = img.ImageDesc.Interlace;
  // The raster belongs to gif and goes with DGifCloseFile, so it is copied first.
  pic.pixels.assign(img.RasterBits, img.RasterBits + size_t(pic.width) * size_t(pic.height));
  if (gif->SColorMap) {
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      pic.palette.insert(pic.palette.end(), {c.Red, c.Green, c.Blue});
    }
  }
  // The pixels stay filled in, but the palette holds global colours only, so the picture is
  // reported as an error.
  if (img.ImageDesc.ColorMap) pic.error = "local colour table";
  DGifCloseFile(gif, &err);
  return pic;
}

std::vector<uint8_t> GifEncode(int width, int height, const std::vector<uint8_t>& pixels,
                               const std::vector<std::array<uint8_t, 3>>& palette, int bits,
                               bool interlaced) {
  std::vector<uint8_t> out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, WriteBytes, &err);
  // The table has exactly 2^bits entries: with bits = 2, three palette colours leave the fourth
  // black, and a fifth would be dropped.
  std::vector<GifColorType> colours(size_t(1) << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size() && i < colours.size(); ++i)
    colours[i] = GifColorType{palette[i][0], palette[i][1], palette[i][2]};
  ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
  EGifPutScreenDesc(gif, width, height, bits, 0, map);
  EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  // EGifPutLine takes rows in file order. For height 8 the interlaced passes send rows 0, then 4,
  // then 2 and 6, then 1, 3, 5 and 7.
  for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
    for (int y = interlaced ? kStart[pass] : 0; y < height; y += interlaced ? kStep[pass] : 1) {
      EGifPutLine(gif, const_cast<GifPixelType*>(pixels.data() + size_t(y) * size_t(width)),
                  width);
    }
  }
  // The screen descriptor holds its own copy of the map, so this one is freed here.
  GifFreeMapObject(map);
  EGifCloseFile(gif, &err);
  return out;
}

std::vector<uint8_t> AsKav(std::vector<uint8_t> file) {
  if (file.size() >= 3) std::memcpy(file.data(), "KAV", 3);
  return file;
}

}  // namespace image_test
