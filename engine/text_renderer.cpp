// The bitmap text renderer, drawing into mode 13h video memory at A000:0000.
#include "engine/text_renderer.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/timing.h"

namespace engine {

namespace {

constexpr uint16_t kVideoSegment = 0xA000;
constexpr int kWidth = 320;
constexpr int kHeight = 200;

void Plot(pc::Memory& mem, int x, int y, uint8_t colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  mem.Write8(kVideoSegment, uint16_t(y * kWidth + x), colour);
}

// The set bits of a 16-bit line pattern from column a on, bit 15 first, 8 columns.
void Pattern(pc::Memory& mem, int a, int y, uint16_t mask, uint8_t colour) {
  for (int k = 0; k < 8; ++k) {
    if (mask & (0x8000u >> k)) Plot(mem, a + k, y, colour);
  }
}

void FillBox(pc::Memory& mem, int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kWidth - 1);
  if (x1 > x2) return;
  for (int y = std::max(y1, 0); y <= std::min(y2, kHeight - 1); ++y) {
    mem.Fill(kVideoSegment, uint16_t(y * kWidth + x1), colour, size_t(x2 - x1 + 1));
  }
}

}  // namespace

void TextRenderer(Context& ctx, const std::string& text, int16_t& x, int16_t& y,
                  const TextStyle& style) {
  pc::Memory& mem = ctx.m.memory();
  int16_t ax = style.dx;
  int16_t ay = style.dy;
  const size_t n = text.size();
  for (size_t i = 1; i <= n; ++i) {
    const uint8_t code = uint8_t(text[i - 1]);
    if (style.mode == TextMode::kTypewriter) {
      Delay(ctx.rt, 0.01f, WaitEnd::kReached);
      if (ctx.rules.typewriter_clicks) {
        // A tick is 1/18.2 s; a tenth of one is the shortest click the speaker gives.
        ctx.rt.Sound(70, 0.1);
        ctx.rt.Sound(170, 0.1);
      }
    } else if (style.mode == TextMode::kSilentTypewriter && ctx.rules.typewriter_clicks) {
      Delay(ctx.rt, 0.01f, WaitEnd::kReached);
    }
    if (style.box) {
      if (i == n) {
        ax = 0;
        ay = 0;
      }
      FillBox(mem, x, y, x + ax + 7, y + ay + 7, *style.box);
    }
    for (int j = 0; j < 8; ++j) {
      const uint8_t b = mem.Read8(kFontSegment, uint16_t(kFontOffset + 8 * code + j));
      const uint16_t m = uint16_t(b * 128);
      if (style.shadow) Pattern(mem, x + 2, y + j + 2, m, 0);
      Pattern(mem, x, y + j, m, uint8_t(style.colour));
    }
    x = int16_t(x + ax);
    y = int16_t(y + ay);
  }
}

}  // namespace engine
