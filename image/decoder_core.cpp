// The picture decoder's core. The hot path keeps its state in locals: the bit reader takes
// bytes straight from the file buffer and stops only at sub-block edges, and every table
// entry knows its string's length, so a string is unfolded backwards into its final place in
// the row buffer (or, when it runs past the row's end, onto the string stack and copied
// forward row by row).
#include "image/decoder_core.h"

#include <algorithm>
#include <cstring>

namespace image {

const char* ImageErrorText(int code) {
  switch (code) {
    case kImageOk: return "No error.";
    case kImageEndOfFile: return "End of file before GIF terminator.";
    case kImageCorruptLzw: return "LZW data stream is corrupted.";
    case kImageNotKav: return "Not a GIF file.";
    case kImageTooManyColours: return "Too many colors in GIF file for screen mode.";
    case kImageBadDescriptor: return "Bad image descriptor or GIF too big to be processed.";
    case kImageBadScrType: return "ScrType parameter is bad. Must be 0, 1 or 2.";
    case kImageBadAdapterType:
      return "AdapterType parameter is bad or EGA palette specified for a 256 color mode.";
    default: return code >= kImageDosErrorBase ? "DOS Error." : "Critical Error.";
  }
}

std::optional<Window> ClipWindow(int x1, int y1, int x2, int y2, int max_x, int max_y) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || x1 > max_x || y2 < 0 || y1 > max_y) return std::nullopt;
  return Window{std::max(x1, 0), std::max(y1, 0), std::min(x2, max_x), std::min(y2, max_y)};
}

namespace {

inline uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void Store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Interlace passes, counted from the image's top row.
constexpr int kPassStart[5] = {0, 0, 4, 2, 1};
constexpr int kPassStep[5] = {0, 8, 8, 4, 2};

class Core {
 public:
  Core(std::span<uint8_t> work, ByteSource& source, ImageOutput& output, const CoreSetup& setup)
      : w_(work.data()), buf_(work.data() + work::kFileBuffer), source_(source),
        output_(output), setup_(setup) {}

  int16_t Run(KavHeader& header, CodeStats& stats);

 private:
  // The header and block reader: one byte at a time, a fresh 8192-byte read when the
  // bytes of the last read are used up.
  bool Fill();
  bool GetByte(uint8_t& b);
  bool GetWord(uint16_t& v);
  bool Skip(int count);

  int16_t DecodeCodes(CodeStats& stats);
  bool NextSubBlock(const uint8_t*& p, const uint8_t*& lim, int& sub_rest, CodeStats& stats);
  bool FinishRow(CodeStats& stats);
  void EmitRow() const;

  uint8_t* w_;
  uint8_t* buf_;
  ByteSource& source_;
  ImageOutput& output_;
  const CoreSetup& setup_;
  int16_t error_ = kImageOk;

  int pos_ = 0;  // read position in the file buffer
  int end_ = 0;  // bytes of the buffer that the file supplied
  bool eof_ = false;

  int left_ = 0;
  int width_ = 0;
  int top_ = 0;
  int bottom_ = 0;  // top + height
  int row_ = 0;
  int pass_ = 1;
  int step_ = 8;
  bool interlaced_ = false;
  bool drawing_ = false;  // false once the image has no rows left to fill
};

bool Core::Fill() {
  if (eof_) {
    error_ = kImageEndOfFile;
    return false;
  }
  ReadResult r = source_.Read(work::kFileBuffer, kFileBufferBytes);
  if (r.error != kImageOk) {
    error_ = r.error;
    return false;
  }
  pos_ = 0;
  end_ = r.got;
  eof_ = r.got < kFileBufferBytes;
  return true;
}

bool Core::GetByte(uint8_t& b) {
  if (pos_ == end_) {
    if (!Fill()) return false;
    if (end_ == 0) {
      error_ = kImageEndOfFile;
      return false;
    }
  }
  b = buf_[pos_++];
  return true;
}

bool Core::GetWord(uint16_t& v) {
  uint8_t lo = 0, hi = 0;
  if (!GetByte(lo) || !GetByte(hi)) return false;
  v = uint16_t(lo | hi << 8);
  return true;
}

bool Core::Skip(int count) {
  while (count > 0) {
    if (pos_ == end_) {
      uint8_t b;
      if (!GetByte(b)) return false;
      --count;
      continue;
    }
    int n = std::min(count, end_ - pos_);
    pos_ += n;
    count -= n;
  }
  return true;
}

int16_t Core::Run(KavHeader& h, CodeStats& stats) {
  if (!Fill()) return error_;

  uint8_t sig[3];
  for (uint8_t& b : sig)
    if (!GetByte(b)) return error_;
  if (sig[0] != 'K' || sig[1] != 'A' || sig[2] != 'V') return kImageNotKav;
  if (!Skip(3) || !GetWord(h.screen_width) || !GetWord(h.screen_height) || !GetByte(h.flags))
    return error_;
  h.colour_entries = 2 << (h.flags & 7);
  h.global_table = (h.flags & 0x80) != 0;
  if (h.colour_entries > setup_.colour_limit) return kImageTooManyColours;
  output_.ColourCount(int16_t(h.global_table ? h.colour_entries : -h.colour_entries));
  if (!Skip(2)) return error_;
  uint8_t* table = w_ + work::kColourTable;
  if (h.global_table) {
    for (int i = 0; i < 3 * h.colour_entries; ++i)
      if (!GetByte(table[i])) return error_;
    output_.ColourTable(table, h.colour_entries);
  }

  for (;;) {
    uint8_t introducer;
    if (!GetByte(introducer)) return error_;
    if (introducer == 0x2C) break;
    if (introducer != 0x21) return kImageBadDescriptor;
    ++h.extensions;
    uint8_t size;
    if (!GetByte(size)) return error_;  // the label, any value
    for (;;) {
      if (!GetByte(size)) return error_;
      if (size == 0) break;
      if (!Skip(size)) return error_;
    }
  }

  uint8_t image_flags;
  if (!GetWord(h.left) || !GetWord(h.top) || !GetWord(h.width) || !GetWord(h.height) ||
      !GetByte(image_flags))
    return error_;
  if (h.left + h.width > kRowBufferBytes || (image_flags & 0x80) != 0)
    return kImageBadDescriptor;
  h.interlaced = (image_flags & 0x40) != 0;
  h.descriptor = true;
  left_ = h.left;
  width_ = h.width;
  top_ = h.top;
  bottom_ = h.top + h.height;
  row_ = top_;
  interlaced_ = h.interlaced;
  drawing_ = h.width > 0 && h.height > 0;

  // The palette is set before the first pixel.
  if (!setup_.keep_palette && h.global_table) {
    int16_t e = output_.LoadPalette(table, h.colour_entries);
    if (e != kImageOk) return e;
  }
  return DecodeCodes(stats);
}

// At the edge of a sub-block: refill the buffer when little is left, then take the next
// size byte. A sub-block has at most 255 bytes, so the code reader stays inside the buffer
// until the next edge.
bool Core::NextSubBlock(const uint8_t*& p, const uint8_t*& lim, int& sub_rest,
                        CodeStats& stats) {
  if (sub_rest > 0) {  // the file ended inside the sub-block
    error_ = kImageEndOfFile;
    return false;
  }
  pos_ = int(p - buf_);
  if (end_ - pos_ < kRefillBelowBytes && !eof_) {
    int rest = end_ - pos_;
    std::memmove(buf_, buf_ + pos_, size_t(rest));
    pos_ = 0;
    end_ = rest;
    uint16_t want = uint16_t(kFileBufferBytes - rest);
    ReadResult r = source_.Read(uint16_t(work::kFileBuffer + rest), want);
    if (r.error != kImageOk) {
      error_ = r.error;
      return false;
    }
    end_ += r.got;
    eof_ = r.got < want;
  }
  if (pos_ == end_ || buf_[pos_] == 0) {  // no more data, or the terminator before the end code
    error_ = kImageEndOfFile;
    return false;
  }
  int size = buf_[pos_++];
  int take = std::min(size, end_ - pos_);
  p = buf_ + pos_;
  lim = p + take;
  sub_rest = size - take;
  ++stats.sub_blocks;
  return true;
}

void Core::EmitRow() const {
  const Window& win = setup_.window;
  int screen_row = row_ + setup_.y_offset;
  if (screen_row < win.y1 || screen_row > win.y2) return;
  int first = left_ + setup_.x_offset;
  int last = first + width_ - 1;
  if (last < win.x1 || first > win.x2) return;
  int from = std::max(first, win.x1);
  int to = std::min(last, win.x2);
  output_.Row(screen_row, from, w_ + work::kRowBuffer + left_ + (from - first), to - from + 1);
}

// A row is complete. Returns false when decoding stops here with success.
bool Core::FinishRow(CodeStats& stats) {
  if (!drawing_) return true;
  ++stats.rows;
  EmitRow();
  if (!interlaced_) {
    ++row_;
    if (row_ + setup_.y_offset > setup_.window.y2) return false;
    if (row_ >= bottom_) drawing_ = false;
    return true;
  }
  row_ += step_;
  while (row_ >= bottom_) {
    if (pass_ == 4) {
      drawing_ = false;
      break;
    }
    ++pass_;
    row_ = top_ + kPassStart[pass_];
    step_ = kPassStep[pass_];
  }
  return true;
}

int16_t Core::DecodeCodes(CodeStats& stats) {
  uint8_t min_size;
  if (!GetByte(min_size)) return error_;
  stats.min_code_size = min_size;
  if (min_size + 1 > kMaxCodeBits) return kImageCorruptLzw;

  const int clear = 1 << min_size;
  const int end = clear + 1;
  uint8_t* const suffix = w_ + work::kSuffix;
  uint8_t* const prefix = w_ + work::kPrefix;
  uint8_t* const stack = w_ + work::kStack;
  uint8_t* const row = w_ + work::kRowBuffer;

  // Entry c: suffix[c] low byte = the string's last byte; the string's length less one is
  // split over suffix[c] high byte (low 8 bits) and prefix[c] top nibble (high 4 bits);
  // prefix[c] low 12 bits = the prefix code. Roots have length 1.
  for (int c = 0; c < clear; ++c) Store16(suffix + 2 * c, uint16_t(c & 0xFF));
  auto length_of = [&](int c) {
    return ((Load16(suffix + 2 * c) >> 8) | (Load16(prefix + 2 * c) >> 12 << 8)) + 1;
  };
  auto add = [&](int c, int pfx, uint8_t last, int length) {
    Store16(suffix + 2 * c, uint16_t(last | ((length - 1) & 0xFF) << 8));
    Store16(prefix + 2 * c, uint16_t(pfx | (length - 1) >> 8 << 12));
  };
  // Writes the string of c, `length` bytes, to dst[0..length) from its end; returns its
  // first byte.
  auto unfold = [&](int c, int length, uint8_t* dst) {
    uint8_t* q = dst + length;
    while (--length > 0) {
      *--q = uint8_t(Load16(suffix + 2 * c));
      c = Load16(prefix + 2 * c) & 0xFFF;
    }
    *--q = uint8_t(c);
    return *q;
  };

  int width = min_size + 1;
  uint32_t mask = (1u << width) - 1;
  int avail = clear + 2;
  // The first code of a stream is treated like any later one: its entry is built on code 0.
  int prev = 0;
  int prev_length = 1;
  uint8_t prev_first = 0;
  bool after_clear = false;
  stats.max_width = width;

  uint32_t acc = 0;
  int nbits = 0;
  const uint8_t* p = buf_ + pos_;
  const uint8_t* lim = p;
  int sub_rest = 0;
  {
    uint8_t size;
    if (!GetByte(size)) return error_;
    if (size == 0) return kImageEndOfFile;
    p = buf_ + pos_;
    int take = std::min<int>(size, end_ - pos_);
    lim = p + take;
    sub_rest = size - take;
    ++stats.sub_blocks;
  }

  int pos = drawing_ ? left_ : 0;
  int row_end = drawing_ ? left_ + width_ : kRowBufferBytes;
  auto next_row = [&]() {
    if (!FinishRow(stats)) return false;
    pos = drawing_ ? left_ : 0;
    row_end = drawing_ ? left_ + width_ : kRowBufferBytes;
    return true;
  };
  auto grow = [&]() {
    ++avail;
    if (avail > int(mask) && width < kMaxCodeBits) {
      ++width;
      mask = mask << 1 | 1;
      stats.max_width = std::max(stats.max_width, width);
    }
  };

  for (;;) {
    while (nbits < width) {
      if (p == lim && !NextSubBlock(p, lim, sub_rest, stats)) return error_;
      acc |= uint32_t(*p++) << nbits;
      nbits += 8;
    }
    int code = int(acc & mask);
    acc >>= width;
    nbits -= width;
    ++stats.codes;

    if (code < clear) {
      row[pos++] = uint8_t(code);
      if (!after_clear) {
        if (avail < kMaxCodes) {
          add(avail, prev, uint8_t(code), prev_length + 1);
          grow();
        } else {
          ++stats.codes_at_full;
        }
      }
      after_clear = false;
      prev = code;
      prev_length = 1;
      prev_first = uint8_t(code);
      if (pos == row_end && !next_row()) return kImageOk;
      continue;
    }
    if (code == clear) {
      ++stats.clears;
      width = min_size + 1;
      mask = (1u << width) - 1;
      avail = clear + 2;
      after_clear = true;
      continue;
    }
    if (code == end) {
      stats.end_code = true;
      return kImageOk;
    }
    if (after_clear || code > avail) {
      return kImageCorruptLzw;
    }
    const bool self_reference = code == avail;
    if (self_reference) {
      // The previous string followed by its own first byte: its entry is known already.
      ++stats.self_references;
      add(avail, prev, prev_first, prev_length + 1);
    }
    const int length = length_of(code);
    uint8_t first;
    if (length <= row_end - pos) {
      first = unfold(code, length, row + pos);
      pos += length;
    } else {
      uint8_t* from = stack + kMaxCodes - length;
      first = unfold(code, length, from);
      int rest = length;
      while (rest > 0) {
        int n = std::min(rest, row_end - pos);
        std::memcpy(row + pos, from, size_t(n));
        pos += n;
        from += n;
        rest -= n;
        if (pos == row_end && !next_row()) return kImageOk;
      }
    }
    if (self_reference) {
      grow();
    } else if (avail < kMaxCodes) {
      add(avail, prev, first, prev_length + 1);
      grow();
    } else {
      ++stats.codes_at_full;
    }
    prev = code;
    prev_length = length;
    prev_first = first;
    if (pos == row_end && !next_row()) return kImageOk;
  }
}

}  // namespace

int16_t DecodeStream(std::span<uint8_t> work, ByteSource& source, ImageOutput& output,
                     const CoreSetup& setup, KavHeader* header, CodeStats* stats) {
  KavHeader h;
  CodeStats s;
  int16_t result = Core(work, source, output, setup).Run(h, s);
  if (header) *header = h;
  if (stats) *stats = s;
  return result;
}

}  // namespace image
