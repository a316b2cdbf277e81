// kavinfo: what a picture file of the game holds: header, colour table, extensions, the
// image descriptor and the statistics of its code stream, decoded by the game's decoder core.
//
//   kavinfo FILE.kav...
#include <cstdio>
#include <string>
#include <vector>

#include "image/buffer_output.h"

namespace {

// Prints one report to standard output and returns 0 or 1 for the exit status. ReadPictureInfo
// supplies the header lines; a full decode supplies the code statistics and the result, while the
// decoded pixels are dropped when the function returns.
int Show(const char* path) {
  std::vector<uint8_t> file;
  if (!image::ReadWholeFile(path, file)) {
    std::printf("%s: cannot read\n", path);
    return 1;
  }
  std::vector<uint8_t> work(image::kWorkUsedBytes);
  image::ImageBuffer picture;
  image::CodeStats stats;
  image::PictureInfo info = image::ReadPictureInfo(file);
  // Without an image descriptor there is nothing to decode, so the header reader's own error
  // becomes the result and stats is neither filled nor printed.
  int16_t e = info.header.descriptor ? image::DecodeToBuffer(file, work, picture, &stats)
                                     : info.error;
  const image::KavHeader& h = info.header;
  std::printf("%s: %zu bytes\n", path, file.size());
  // The signature and version take bytes 0 to 5, so a shorter file skips this line. The precision
  // in %.3s stops printf after three bytes, since the file data has no terminating zero.
  if (file.size() >= 6)
    std::printf("  signature  \"%.3s\", version \"%.3s\"\n",
                reinterpret_cast<const char*>(file.data()),
                reinterpret_cast<const char*>(file.data()) + 3);
  std::printf("  screen     %u x %u, flags %02Xh\n", h.screen_width, h.screen_height, h.flags);
  std::printf("  colours    %d entries, %s\n", h.colour_entries,
              h.global_table ? "global table" : "no table (count reported negative)");
  std::printf("  extensions %u\n", h.extensions);
  // This tests for the descriptor, not for success: a picture whose decoding fails still gets
  // these lines, and the result line below gives the error.
  if (h.descriptor) {
    std::printf("  image      at (%u, %u), %u x %u, %s\n", h.left, h.top, h.width, h.height,
                h.interlaced ? "interlaced" : "rows in order");
    std::printf("  codes      %u, minimum code size %d, widest %d bits\n", stats.codes,
                stats.min_code_size, stats.max_width);
    std::printf("  clears     %u, self-references %u, codes with a full table %u\n",
                stats.clears, stats.self_references, stats.codes_at_full);
    std::printf("  data       %u sub-blocks, %u rows, %s\n", stats.sub_blocks, stats.rows,
                stats.end_code ? "end code met" : "no end code");
  }
  std::printf("  result     %d: %s\n", e, image::ImageErrorText(e));
  return e == image::kImageOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kavinfo FILE.kav...\n");
    return 2;
  }
  int status = 0;
  // OR-ing keeps a failure from an earlier file while the remaining files are still shown.
  for (int i = 1; i < argc; ++i) status |= Show(argv[i]);
  return status;
}
