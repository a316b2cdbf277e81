// The picture decoder's core. The hot path keeps its state in locals: the code reader takes
// each code with one load straight from the file buffer and stops only at sub-block edges,
// and every table entry knows its string's length, so a string is unfolded backwards into its
// final place in the row buffer (or, when it runs past the row's end, onto the string stack
// and copied forward row by row).
#include "image/decoder_core.h"

#include <algorithm>
#include <bit>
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

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
// Four bytes at once, the lowest first.
inline void Store32Le(uint8_t* p, uint32_t v) {
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  std::memcpy(p, &v, 4);
}

// The string table: one 32-bit entry a code, bits 0-11 the prefix code, 12-23 the string's
// length, 24-31 its last byte. Roots have length 1 and prefix 0; a code without an entry
// (clear, end, the next free code and those above it) has length 0, so that one test on the
// length finds both the short strings and the codes that need care.
constexpr uint32_t kLengthShift = 12;
constexpr uint32_t kLastShift = 24;
constexpr uint32_t kPrefixMask = 0xFFF;

inline uint32_t Entry(const uint8_t* w, uint32_t c) { return Load32(w + work::kCodeTable + 4 * c); }
inline uint32_t LengthOf(uint32_t e) { return e >> kLengthShift & 0xFFF; }

// Writes the string of entry e, `length` bytes, to dst[0..length) from its end; returns its
// first byte.
inline uint32_t Unfold(const uint8_t* w, uint32_t e, uint32_t length, uint8_t* dst) {
  uint8_t* q = dst + length - 1;
  while (q > dst) {
    *q-- = uint8_t(e >> kLastShift);
    e = Entry(w, e & kPrefixMask);
  }
  *q = uint8_t(e >> kLastShift);
  return *q;
}

// The bytes of the sub-block at hand that the buffer holds, and how many of it the file did
// not supply.
struct Block {
  const uint8_t* p = nullptr;
  const uint8_t* lim = nullptr;
  int rest = 0;
};

// The code reader's 8-byte loads reach at most 7 bytes past the file buffer, into the planar
// row buffer that follows it.
static_assert(work::kFileBuffer + kFileBufferBytes + 7 <= kWorkUsedBytes);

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
  Block NextSubBlock(const uint8_t* at, int rest, CodeStats& stats);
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

// At the edge of a sub-block (`at` its end, `rest` the bytes of it the file did not
// supply): refill the buffer when little is left, then take the next size byte. A sub-block
// has at most 255 bytes, so the code reader stays inside the buffer until the next edge.
// Returns the next sub-block's bytes in the buffer, or no bytes (error_ says why).
Block Core::NextSubBlock(const uint8_t* at, int rest, CodeStats& stats) {
  if (rest > 0) {  // the file ended inside the sub-block
    error_ = kImageEndOfFile;
    return {};
  }
  pos_ = int(at - buf_);
  if (end_ - pos_ < kRefillBelowBytes && !eof_) {
    const int left = end_ - pos_;
    std::memmove(buf_, buf_ + pos_, size_t(left));
    pos_ = 0;
    end_ = left;
    const uint16_t want = uint16_t(kFileBufferBytes - left);
    ReadResult r = source_.Read(uint16_t(work::kFileBuffer + left), want);
    if (r.error != kImageOk) {
      error_ = r.error;
      return {};
    }
    end_ += r.got;
    eof_ = r.got < want;
  }
  if (pos_ == end_ || buf_[pos_] == 0) {  // no more data, or the terminator before the end code
    error_ = kImageEndOfFile;
    return {};
  }
  const int size = buf_[pos_++];
  const int take = std::min(size, end_ - pos_);
  if (take == 0) {  // the file ended right after the size byte: the reader must not go on
    error_ = kImageEndOfFile;
    return {};
  }
  ++stats.sub_blocks;
  return {buf_ + pos_, buf_ + pos_ + take, size - take};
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

// The hot loop. Statistics are kept only when asked for.
//
// The common codes run in an inner loop without calls, so that both compilers keep its state
// in registers: the code reader's position, the next free code, the output pointer and the
// next entry without its last byte. A code that lies wholly in its sub-block is read with one
// 8-byte load at its first byte; a root is one byte; a string of up to 4 bytes is gathered in
// a word by three steps along its chain and stored at once. Everything else leaves the inner
// loop: a code across a sub-block edge, a row's end, a longer string, and the codes without
// an entry (clear, end, the next free code, a bad code), which one test on the entry's length
// finds. The code after a clear, a root that adds no entry, is taken out there too, so the
// inner loop always has a previous code.
template <bool kStats>
int16_t Core::Codes(int min_size, CodeStats& stats) {
  // Everything through the one base, the work area, so that the loop needs few registers.
  uint8_t* const w = w_;
  uint8_t* const table = w + work::kCodeTable;  // for the cold paths
  const uint32_t clear = 1u << min_size;
  for (uint32_t c = 0; c < clear; ++c)
    Store32(table + 4 * c, (c & 0xFF) << kLastShift | 1u << kLengthShift);

  int width = min_size + 1;
  uint32_t mask = (1u << width) - 1;
  uint32_t avail = clear + 2;
  // The next entry: the previous code as its prefix, one byte longer; until it is made, bits
  // 24-31 hold the previous string's first byte, the last byte of a code equal to avail. The
  // first code of a stream is treated like any later one: its entry is built on code 0.
  uint32_t pending = 2u << kLengthShift;

  Block block;
  {
    uint8_t size;
    if (!GetByte(size)) return error_;
    if (size == 0) return kImageEndOfFile;
    const int take = std::min<int>(size, end_ - pos_);
    block = {buf_ + pos_, buf_ + pos_ + take, size - take};
    ++stats.sub_blocks;
  }
  // The code reader: `bit` is the next code's first bit and `bits` the end of the sub-block's
  // bytes in the buffer, both counted from the file buffer's start. The 8-byte load may reach
  // a few bytes past the sub-block (the next size byte, the buffer's end), whose bits the
  // mask drops. A code that runs on into the next sub-block is gathered piece by piece, and
  // the next sub-block is only looked at when a code needs its bits.
  uint32_t bit = 8 * uint32_t(block.p - buf_);
  uint32_t bits = 8 * uint32_t(block.lim - buf_);

  // The next code, or kNoData when the data ended first (error_ says why).
  constexpr uint32_t kNoData = ~0u;
  const auto next_code = [&]() __attribute__((always_inline)) -> uint32_t {
    uint32_t code;
    if (bit + uint32_t(width) <= bits) {
      uint64_t v;
      std::memcpy(&v, w + work::kFileBuffer + (bit >> 3), 8);
      code = uint32_t(v >> (bit & 7)) & mask;
      bit += uint32_t(width);
    } else {
      code = 0;
      uint32_t got = 0;
      while (got < uint32_t(width)) {
        if (bit == bits) {
          block = NextSubBlock(buf_ + (bits >> 3), block.rest, stats);
          if (block.p == nullptr) return kNoData;
          bit = 8 * uint32_t(block.p - buf_);
          bits = 8 * uint32_t(block.lim - buf_);
        }
        const uint32_t take = std::min(uint32_t(width) - got, 8 - (bit & 7));
        code |= (uint32_t(buf_[bit >> 3]) >> (bit & 7) & ((1u << take) - 1)) << got;
        got += take;
        bit += take;
      }
    }
    if constexpr (kStats) ++stats.codes;
    return code;
  };

  // Makes the pending entry, ending in `first`, and the code wider when the next free code
  // needs it; then the code of `length` bytes just written begins the next pending entry.
  const auto add_entry = [&](uint32_t code, uint32_t length, uint32_t first)
      __attribute__((always_inline)) {
    if (avail < kMaxCodes) [[likely]] {
      Store32(w + work::kCodeTable + 4 * avail, (pending & 0xFFFFFFu) | first << kLastShift);
      ++avail;
      if (avail > mask && width < kMaxCodeBits) [[unlikely]] {
        ++width;
        mask = mask << 1 | 1;
        if constexpr (kStats) stats.max_width = std::max(stats.max_width, width);
      }
    } else if constexpr (kStats) {
      ++stats.codes_at_full;
    }
    pending = code | (length + 1) << kLengthShift | first << kLastShift;
  };

  // Pixels go to out; the row is complete at out_end. Up to out_end - 4 a string of up to 4
  // bytes may be stored as a whole word.
  uint8_t* const row = w + work::kRowBuffer;
  uint8_t* out;
  uint8_t* out_end;
  const auto start_row = [&]() __attribute__((always_inline)) {
    out = row + (drawing_ ? left_ : 0);
    out_end = row + (drawing_ ? left_ + width_ : kRowBufferBytes);
  };
  start_row();

  for (;;) {
    uint32_t code = kNoData;
    for (;;) {
      if (bit + uint32_t(width) > bits) [[unlikely]] break;
      uint64_t v;
      std::memcpy(&v, w + work::kFileBuffer + (bit >> 3), 8);
      const uint32_t c = uint32_t(v >> (bit & 7)) & mask;
      bit += uint32_t(width);
      if constexpr (kStats) ++stats.codes;
      uint32_t length = 1;
      uint32_t first = c;
      if (c < clear) {
        // A root: one byte, no table. In noise nearly every code is one; on photographs the
        // branch is guessed wrong now and then, which they can afford.
        *out++ = uint8_t(c);
      } else {
        const uint32_t e = Entry(w, c);
        length = LengthOf(e);
        if (length - 1 >= 4 || out + 4 > out_end) [[unlikely]] {
          code = c;
          break;
        }
        // Three steps along the chain always (past a root they read harmless entries); the
        // string's bytes in order are b(length-1) .. b0.
        const uint32_t e1 = Entry(w, e & kPrefixMask);
        const uint32_t e2 = Entry(w, e1 & kPrefixMask);
        const uint32_t e3 = Entry(w, e2 & kPrefixMask);
        const uint32_t word = (e & 0xFF000000u) | (e1 >> 8 & 0xFF0000u) | (e2 >> 16 & 0xFF00u) |
                              e3 >> 24;
        const uint32_t str = uint32_t(uint64_t(word) << (8 * length) >> 32);
        Store32Le(out, str);
        first = str & 0xFF;
        out += length;
      }
      add_entry(c, length, first);
      if (out == out_end) [[unlikely]] break;
    }

    if (out == out_end) {  // the inner loop ended a row
      if (!FinishRow(stats)) return kImageOk;
      start_row();
      continue;
    }
    if (code == kNoData) {  // the next code runs on into the next sub-block
      code = next_code();
      if (code == kNoData) return error_;
    }

    // Any code, the long way.
    uint32_t length = 1;
    uint32_t first = code;
    if (code < clear) {
      *out++ = uint8_t(code);
    } else {
      uint32_t e = Entry(w, code);
      length = LengthOf(e);
      if (length == 0) {  // a code without an entry
        if (code == clear) {
          do {
            if constexpr (kStats) ++stats.clears;
            std::memset(table + 4 * (clear + 2), 0, 4 * (avail - (clear + 2)));
            width = min_size + 1;
            mask = (1u << width) - 1;
            avail = clear + 2;
            code = next_code();
            if (code == kNoData) return error_;
          } while (code == clear);
          if (code > clear + 1) return kImageCorruptLzw;  // after a clear only a root may come
          if (code < clear) {  // a root, which adds no entry
            *out++ = uint8_t(code);
            pending = code | 2u << kLengthShift | code << kLastShift;
            if (out == out_end) {
              if (!FinishRow(stats)) return kImageOk;
              start_row();
            }
            continue;
          }
        }
        if (code == clear + 1) {
          if constexpr (kStats) stats.end_code = true;
          return kImageOk;
        }
        if (code != avail) return kImageCorruptLzw;
        // The previous string followed by its own first byte: the pending entry with that
        // byte, made now and once more below with the same bytes.
        if constexpr (kStats) ++stats.self_references;
        e = pending;
        Store32(table + 4 * avail, e);
        length = LengthOf(e);
      }
      if (length <= uint32_t(out_end - out)) {
        first = Unfold(w, e, length, out);
        out += length;
      } else {
        uint8_t* const stack = w + work::kStack + kMaxCodes - length;
        first = Unfold(w, e, length, stack);
        const uint8_t* from = stack;
        size_t rest = length;
        for (;;) {
          const size_t n = std::min(rest, size_t(out_end - out));
          std::memcpy(out, from, n);
          out += n;
          from += n;
          rest -= n;
          if (rest == 0) break;
          if (!FinishRow(stats)) return kImageOk;
          start_row();
        }
      }
    }
    add_entry(code, length, first);
    if (out == out_end) {
      if (!FinishRow(stats)) return kImageOk;
      start_row();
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
