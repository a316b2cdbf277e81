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

// Entry c: suffix[c] low byte = the string's last byte; the string's length less one is
// split over suffix[c] high byte (low 8 bits) and prefix[c] top nibble (high 4 bits);
// prefix[c] low 12 bits = the prefix code. Roots have length 1. All through one base, the
// work area, so that the hot loop keeps few pointers.
inline int LengthOf(const uint8_t* w, size_t c) {
  return ((Load16(w + work::kSuffix + 2 * c) >> 8) |
          (Load16(w + work::kPrefix + 2 * c) >> 12 << 8)) + 1;
}

inline void AddEntry(uint8_t* w, size_t c, uint32_t pfx, uint8_t last, int length) {
  Store16(w + work::kSuffix + 2 * c, uint16_t(last | ((length - 1) & 0xFF) << 8));
  Store16(w + work::kPrefix + 2 * c, uint16_t(pfx | uint32_t(length - 1) >> 8 << 12));
}

// Writes the string of c, `length` bytes, to dst[0..length) from its end; returns its first
// byte.
inline uint8_t Unfold(const uint8_t* w, size_t c, int length, uint8_t* dst) {
  const uint8_t* const suffix = w + work::kSuffix;
  const uint8_t* const prefix = w + work::kPrefix;
  uint8_t* q = dst + length - 1;
  while (q > dst) {
    *q-- = suffix[2 * c];
    c = Load16(prefix + 2 * c) & 0xFFFu;
  }
  *q = uint8_t(c);
  return *q;
}

// The same for strings of at most 4 bytes, without a loop whose end the processor would have
// to guess: three steps along the chain always (past a root they read harmless entries), the
// bytes gathered in a word and stored at once. dst must have room for 4 bytes.
inline uint8_t UnfoldShort(const uint8_t* w, size_t c, int length, uint8_t* dst) {
  const uint8_t* const suffix = w + work::kSuffix;
  const uint8_t* const prefix = w + work::kPrefix;
  const uint32_t b0 = suffix[2 * c];
  c = Load16(prefix + 2 * c) & 0xFFFu;
  const uint32_t b1 = suffix[2 * c];
  c = Load16(prefix + 2 * c) & 0xFFFu;
  const uint32_t b2 = suffix[2 * c];
  c = Load16(prefix + 2 * c) & 0xFFFu;
  const uint32_t b3 = suffix[2 * c];
  // The string's bytes in order are b(length-1) .. b0.
  const uint32_t word = (b3 | b2 << 8 | b1 << 16 | b0 << 24) >> (8 * (4 - length));
  dst[0] = uint8_t(word);
  dst[1] = uint8_t(word >> 8);
  dst[2] = uint8_t(word >> 16);
  dst[3] = uint8_t(word >> 24);
  return uint8_t(word);
}

// Interlace passes, counted from the image's top row.
constexpr int kPassStart[5] = {0, 0, 4, 2, 1};
constexpr int kPassStep[5] = {0, 8, 8, 4, 2};

class Core {
 public:
  Core(std::span<uint8_t> work, ByteSource& source, ImageOutput& output, const CoreSetup& setup)
      : w_(work.data()), buf_(work.data() + work::kFileBuffer), source_(source),
        output_(output), setup_(setup) {}

  int16_t Run(KavHeader& header, CodeStats& stats);
  void WantStats() { stats_ = true; }

 private:
  // The header and block reader: one byte at a time, a fresh 8192-byte read when the
  // bytes of the last read are used up.
  bool Fill();
  bool GetByte(uint8_t& b);
  bool GetWord(uint16_t& v);
  bool Skip(int count);

  int16_t DecodeCodes(CodeStats& stats);
  template <bool kStats>
  int16_t Codes(int min_size, CodeStats& stats);
  bool NextSubBlock(const uint8_t*& p, const uint8_t*& lim, int& sub_rest, CodeStats& stats);
  bool FinishRow(CodeStats& stats);
  void EmitRow() const;

  uint8_t* w_;
  uint8_t* buf_;
  ByteSource& source_;
  ImageOutput& output_;
  const CoreSetup& setup_;
  int16_t error_ = kImageOk;
  bool stats_ = false;  // the caller wants statistics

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
  if (setup_.header_only) return kImageOk;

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
  if (take == 0) {  // the file ended right after the size byte: the reader must not go on
    error_ = kImageEndOfFile;
    return false;
  }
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
  stats.max_width = min_size + 1;
  return stats_ ? Codes<true>(min_size, stats) : Codes<false>(min_size, stats);
}

// The hot loop. Its state lives in locals, few enough to stay in registers; statistics are
// kept only when asked for.
template <bool kStats>
int16_t Core::Codes(int min_size, CodeStats& stats) {
  uint8_t* const w = w_;
  const uint32_t clear = 1u << min_size;
  for (uint32_t c = 0; c < clear; ++c) Store16(w + work::kSuffix + 2 * c, uint16_t(c & 0xFF));

  int width = min_size + 1;
  uint32_t avail = clear + 2;
  // The first code of a stream is treated like any later one: its entry is built on code 0.
  // After a clear, prev is kNone: the next code adds no entry.
  constexpr uint32_t kNone = 0xFFFF;
  uint32_t prev = 0;
  int prev_length = 1;
  uint8_t prev_first = 0;

  const uint8_t* p;
  const uint8_t* lim;
  int sub_rest;
  {
    uint8_t size;
    if (!GetByte(size)) return error_;
    if (size == 0) return kImageEndOfFile;
    p = buf_ + pos_;
    const int take = std::min<int>(size, end_ - pos_);
    lim = p + take;
    sub_rest = size - take;
    ++stats.sub_blocks;
  }
  // Bits above nbits are either zero or the very stream bits that come next from the same
  // sub-block (a wide load reads ahead only inside it), so or-ing bytes in again is harmless.
  uint64_t acc = 0;
  int nbits = 0;

  uint8_t* const row = w + work::kRowBuffer;
  int pos = drawing_ ? left_ : 0;
  int row_end = drawing_ ? left_ + width_ : kRowBufferBytes;

  for (;;) {
    if (nbits < width) {
      if (lim - p >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        acc |= v << nbits;
        const int take = (63 - nbits) >> 3;
        p += take;
        nbits += take * 8;
      } else {
        do {
          if (p == lim && !NextSubBlock(p, lim, sub_rest, stats)) return error_;
          acc |= uint64_t(*p++) << nbits;
          nbits += 8;
        } while (nbits < width);
      }
    }
    const uint32_t code = uint32_t(acc) & ((1u << width) - 1);
    acc >>= width;
    nbits -= width;
    if constexpr (kStats) ++stats.codes;

    if (code - clear < 2) [[unlikely]] {
      if (code == clear + 1) {
        if constexpr (kStats) stats.end_code = true;
        return kImageOk;
      }
      if constexpr (kStats) ++stats.clears;
      width = min_size + 1;
      avail = clear + 2;
      prev = kNone;
      continue;
    }
    if (code >= avail) [[unlikely]] {
      if (code > avail || prev == kNone) return kImageCorruptLzw;
      // The previous string followed by its own first byte: its entry is known already.
      if constexpr (kStats) ++stats.self_references;
      AddEntry(w, avail, prev, prev_first, prev_length + 1);
      prev = kNone - 1;  // entry made; only the width is left to grow
    } else if (code > clear && prev == kNone) [[unlikely]] {
      return kImageCorruptLzw;  // after a clear only a root may come
    }
    int length = 1;
    uint8_t first;
    if (code < clear) {
      first = uint8_t(code);
      row[pos++] = first;
    } else {
      length = LengthOf(w, code);
      if (length <= 4 && length <= row_end - pos && pos + 4 <= kRowBufferBytes) {
        first = UnfoldShort(w, code, length, row + pos);
        pos += length;
      } else if (length <= row_end - pos) {
        first = Unfold(w, code, length, row + pos);
        pos += length;
      } else {
        uint8_t* const stack = w + work::kStack + kMaxCodes - length;
        first = Unfold(w, code, length, stack);
        const uint8_t* from = stack;
        int rest = length;
        for (;;) {
          const int n = std::min(rest, row_end - pos);
          std::memcpy(row + pos, from, size_t(n));
          pos += n;
          from += n;
          rest -= n;
          if (rest == 0) break;
          if (!FinishRow(stats)) return kImageOk;
          pos = drawing_ ? left_ : 0;
          row_end = drawing_ ? left_ + width_ : kRowBufferBytes;
        }
      }
    }
    if (prev != kNone && avail < kMaxCodes) {
      if (prev != kNone - 1) AddEntry(w, avail, prev, first, prev_length + 1);
      ++avail;
      if ((avail >> width) != 0 && width < kMaxCodeBits) {
        ++width;
        if constexpr (kStats) stats.max_width = std::max(stats.max_width, width);
      }
    } else if (kStats && prev != kNone) {
      ++stats.codes_at_full;
    }
    prev = code;
    prev_length = length;
    prev_first = first;
    if (pos == row_end) {
      if (!FinishRow(stats)) return kImageOk;
      pos = drawing_ ? left_ : 0;
      row_end = drawing_ ? left_ + width_ : kRowBufferBytes;
    }
  }
}

}  // namespace

int16_t DecodeStream(std::span<uint8_t> work, ByteSource& source, ImageOutput& output,
                     const CoreSetup& setup, KavHeader* header, CodeStats* stats) {
  KavHeader h;
  CodeStats s;
  Core core(work, source, output, setup);
  if (stats) core.WantStats();
  s.max_width = 0;
  int16_t result = core.Run(h, s);
  if (header) *header = h;
  if (stats) *stats = s;
  return result;
}

}  // namespace image
