// The speech bubble: its shape drawn row by row with the runtime's lines, the tail as a fan of
// lines from its tip, the words typed line after line.
#include "part4/speech.h"

#include <algorithm>

#include "engine/mouse.h"
#include "engine/text_renderer.h"
#include "part4/folga4.h"
#include "rt/catalogue.h"

namespace part4 {

namespace {

// The room window: a bubble never leaves it, so the room's redraw takes it away whole.
constexpr int16_t kLeftmost = 8, kRightmost = 311, kTopmost = 7, kBottommost = 157;
// The words' inset from the bubble's left and top edge.
constexpr int16_t kPadX = 6, kPadY = 5;
// The tail's half width where it meets the bubble.
constexpr int16_t kTailHalf = 4;

void Row(rt::Runtime& rt, int x1, int x2, int y, int colour) {
  if (x1 <= x2) rt.Line(x1, y, x2, y, colour);
}

// A rounded rectangle: the rim, the fill, the light line inside the rim.
void DrawBody(rt::Runtime& rt, const BubbleBox& b) {
  const int l = b.x1, r = b.x2, t = b.y1, bo = b.y2;
  Row(rt, l + 2, r - 2, t, kBubbleRim);
  Row(rt, l + 2, r - 2, bo, kBubbleRim);
  for (int y : {t + 1, bo - 1}) {
    rt.PSet(l + 1, y, kBubbleRim);
    rt.PSet(r - 1, y, kBubbleRim);
    Row(rt, l + 2, r - 2, y, kBubbleFill);
  }
  for (int y = t + 2; y <= bo - 2; ++y) {
    rt.PSet(l, y, kBubbleRim);
    rt.PSet(r, y, kBubbleRim);
    Row(rt, l + 1, r - 1, y, kBubbleFill);
  }
  rt.Box(l + 2, t + 2, r - 2, bo - 2, kBubbleLight, false);
}

// The tail from the bubble's lower edge to the tip, when the tip lies below the bubble.
void DrawTail(rt::Runtime& rt, const BubbleBox& b, const BubblePlace& place) {
  if (place.tip_y <= b.y2 + 1) return;
  const int base = std::clamp<int>(place.tip_x, b.x1 + 8, b.x2 - 8);
  for (int x = base - kTailHalf + 1; x <= base + kTailHalf - 1; ++x) {
    rt.Line(x, b.y2 - 1, place.tip_x, place.tip_y, kBubbleFill);
  }
  rt.Line(base - kTailHalf, b.y2, place.tip_x, place.tip_y, kBubbleRim);
  rt.Line(base + kTailHalf, b.y2, place.tip_x, place.tip_y, kBubbleRim);
  // the rim is open where the tail joins it, the light line too
  Row(rt, base - kTailHalf + 1, base + kTailHalf - 1, b.y2, kBubbleFill);
  Row(rt, base - kTailHalf + 1, base + kTailHalf - 1, b.y2 - 2, kBubbleFill);
}

}  // namespace

std::vector<std::string> BubbleLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(kBubbleLineBreak, start);
    std::string line(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

BubbleBox BubbleFor(const BubblePlace& place, std::string_view text) {
  const std::vector<std::string> lines = BubbleLines(text);
  size_t columns = 1;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  const int width = int(columns) * kBubbleAdvance + 2 * kPadX;
  const int height = int(lines.size()) * kBubbleLineHeight + 2 * kPadY - 1;
  BubbleBox b;
  // A wide bubble moves left rather than leave the room window.
  const int leftmost_fit = std::max<int>(kLeftmost, kRightmost - width + 1);
  b.x1 = int16_t(std::clamp<int>(place.left, kLeftmost, leftmost_fit));
  b.x2 = int16_t(std::min<int>(kRightmost, b.x1 + width - 1));
  b.y1 = int16_t(std::max<int>(kTopmost, place.top));
  b.y2 = int16_t(std::min<int>(kBottommost, b.y1 + height - 1));
  return b;
}

void ShowBubble(Folga4& p, const BubblePlace& place, const char* german) {
  engine::Context& ctx = p.ctx;
  const std::string text = rt::Tr(std::string(german));
  const BubbleBox box = BubbleFor(place, text);
  engine::MouseHide(ctx);
  DrawBody(ctx.rt, box);
  DrawTail(ctx.rt, box, place);
  int16_t line_y = int16_t(box.y1 + kPadY);
  for (const std::string& line : BubbleLines(text)) {
    int16_t x = int16_t(box.x1 + kPadX), y = line_y;
    engine::TextRenderer(ctx, line, x, y, kBubbleAdvance, 0, kBubbleInk, 0, 0, engine::kTypewriter);
    line_y = int16_t(line_y + kBubbleLineHeight);
  }
  engine::MouseWaitRight(ctx);
}

bool Say(Folga4& p, const BubblePlace& place, const char* german) {
  ShowBubble(p, place, german);
  p.redraw_pending = 1;
  return true;
}

}  // namespace part4
