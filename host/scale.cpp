// The sharp look in software, the nearest pixel and the smooth step in one pass.
#include "host/scale.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {

namespace {

// p and q mixed channel by channel, q weighing w of 256: the two pairs of 8-bit channels
// each get 16 bits to multiply in, so nothing spills into its neighbour.
inline uint32_t Blend(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t odd = (((p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t even = ((p >> 8 & 0x00FF00FFu) * v + (q >> 8 & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return odd | even;
}

// A row of n pixels of a and b mixed, b weighing w of 256: four pixels at a time where the
// processor has SSE2 (every x86-64 does), the same sums as Blend.
void BlendRow(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wb = _mm_set1_epi16(short(w));
  const __m128i wa = _mm_set1_epi16(short(256 - w));
  for (; x + 4 <= n; x += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    // 255 * 256 at the most: the 16-bit sums never overflow.
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb)),
        8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb)),
        8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) out[x] = Blend(a[x], b[x], w);
}

}  // namespace

Rect ChangedArea(const uint32_t* now, const uint32_t* before, int w, int h) {
  const size_t row_bytes = size_t(w) * sizeof(uint32_t);
  auto same_row = [&](int y) {
    return std::memcmp(now + size_t(y) * size_t(w), before + size_t(y) * size_t(w), row_bytes) ==
           0;
  };
  int y0 = 0;
  while (y0 < h && same_row(y0)) ++y0;
  if (y0 == h) return {};
  int y1 = h;
  while (same_row(y1 - 1)) --y1;
  int x0 = w, x1 = 0;
  for (int y = y0; y < y1; ++y) {
    const uint32_t* a = now + size_t(y) * size_t(w);
    const uint32_t* b = before + size_t(y) * size_t(w);
    int left = 0;
    while (left < x0 && a[left] == b[left]) ++left;
    x0 = left;
    int right = w;
    while (right > x1 && a[right - 1] == b[right - 1]) --right;
    x1 = right;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<SharpScale::Tap> SharpScale::Taps(int src, int out) {
  std::vector<Tap> taps(size_t(std::max(out, 0)));
  if (src <= 0 || out <= 0) return taps;
  // The whole multiple at or above the output: the smooth step only ever shrinks it.
  const int64_t k = std::max<int64_t>(1, (int64_t(out) + src - 1) / src);
  const int64_t s = src * k;
  for (int i = 0; i < out; ++i) {
    // The centre of output pixel i in the multiple's pixels, (i + 1/2) s / out - 1/2, as the
    // fraction num / den; before the first centre and after the last one the edge holds.
    const int64_t num = (2 * int64_t(i) + 1) * s - out;
    const int64_t den = 2 * int64_t(out);
    Tap& t = taps[size_t(i)];
    if (num <= 0) {
      t = {0, 0};
      continue;
    }
    int64_t at = num / den;
    int64_t weight = ((num % den) * 256 + out) / den;
    if (weight == 256) {
      ++at;
      weight = 0;
    }
    if (at >= s - 1) {
      t = {uint16_t(src - 1), 0};
      continue;
    }
    // Two neighbours of the multiple are one screen pixel unless a boundary lies between.
    const int64_t a = at / k;
    const int64_t b = (at + 1) / k;
    t = {uint16_t(a), uint16_t(b == a ? 0 : weight)};
  }
  return taps;
}

void SharpScale::Layout(int frame_w, int frame_h, int picture_w, int picture_h) {
  if (frame_w == frame_w_ && frame_h == frame_h_ && picture_w == out_w() &&
      picture_h == out_h()) {
    return;
  }
  frame_w_ = frame_w;
  frame_h_ = frame_h;
  cols_ = Taps(frame_w, picture_w);
  rows_ = Taps(frame_h, picture_h);
  cols_blend_ = std::any_of(cols_.begin(), cols_.end(), [](Tap t) { return t.weight != 0; });
  for (auto& line : lines_) line.assign(cols_.size(), 0);
  line_row_[0] = line_row_[1] = -1;
}

Rect SharpScale::Reach(const Rect& changed) const {
  auto reach = [](const std::vector<Tap>& taps, int lo, int hi, int* first, int* end) {
    *first = int(taps.size());
    *end = 0;
    for (int i = 0; i < int(taps.size()); ++i) {
      const Tap& t = taps[size_t(i)];
      const int last = t.at + (t.weight != 0 ? 1 : 0);
      if (last >= lo && t.at < hi) {
        *first = std::min(*first, i);
        *end = i + 1;
      }
    }
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  reach(cols_, changed.x, changed.x + changed.w, &x0, &x1);
  reach(rows_, changed.y, changed.y + changed.h, &y0, &y1);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

const uint32_t* SharpScale::Line(const uint32_t* frame, int y, int x0, int x1) {
  const int slot = y & 1;
  uint32_t* line = lines_[slot].data();
  if (line_row_[slot] == y) return line;
  line_row_[slot] = y;
  const uint32_t* row = frame + size_t(y) * size_t(frame_w_);
  const Tap* taps = cols_.data();
  if (!cols_blend_) {
    // Each screen pixel repeated: the common case, the width a whole multiple.
    for (int x = x0; x < x1; ++x) line[x] = row[taps[x].at];
    return line;
  }
  for (int x = x0; x < x1; ++x) {
    const Tap t = taps[x];
    line[x] = t.weight == 0 ? row[t.at] : Blend(row[t.at], row[t.at + 1], t.weight);
  }
  return line;
}

void SharpScale::Draw(const uint32_t* frame, const Rect& area, uint32_t* out, int out_stride_px) {
  const int x0 = std::max(area.x, 0);
  const int x1 = std::min(area.x + area.w, out_w());
  const int y0 = std::max(area.y, 0);
  const int y1 = std::min(area.y + area.h, out_h());
  if (x1 <= x0 || y1 <= y0) return;
  // The lines hold the frame of the last call.
  line_row_[0] = line_row_[1] = -1;
  const size_t bytes = size_t(x1 - x0) * sizeof(uint32_t);
  for (int y = y0; y < y1; ++y) {
    const Tap t = rows_[size_t(y)];
    uint32_t* dst = out + size_t(y) * size_t(out_stride_px);
    const uint32_t* a = Line(frame, t.at, x0, x1);
    if (t.weight == 0) {
      std::memcpy(dst + x0, a + x0, bytes);
      continue;
    }
    const uint32_t* b = Line(frame, t.at + 1, x0, x1);
    BlendRow(a + x0, b + x0, t.weight, dst + x0, x1 - x0);
  }
}

}  // namespace host
