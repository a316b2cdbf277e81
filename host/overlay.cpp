// The host's layer over the picture.
#include "host/overlay.h"

#include <algorithm>

#include "pc/font.h"

namespace host {

namespace {

// The palette's entries: 130, 227, 227, 236, 155, 215, 0.
constexpr uint32_t kInkRgb[size_t(Ink::kCount)] = {0x1C2055, 0xAEAEC3, 0xAEAEC3, 0xFFFF82,
                                                   0xFFEFB6, 0x696159, 0x000000};

// The code page 437 bytes of the letters beyond ASCII the host's words use.
struct Letter {
  char32_t code;
  uint8_t byte;
};
constexpr Letter kLetters[] = {
    {U'ä', 0x84}, {U'ö', 0x94}, {U'ü', 0x81}, {U'Ä', 0x8E}, {U'Ö', 0x99}, {U'Ü', 0x9A},
    {U'ß', 0xE1}, {U'é', 0x82}, {U'►', 0x10}, {U'◄', 0x11}, {U'√', 0xFB}, {U'·', 0xFA},
    {U'▲', 0x1E}, {U'▼', 0x1F},
};

// The next code point of `s` from `i`, which moves past it; U+FFFD for a broken sequence.
char32_t NextCode(std::string_view s, size_t* i) {
  const uint8_t b = uint8_t(s[*i]);
  // The lead byte's high bits give the number of continuation bytes; a stray continuation byte or
  // one from 0xF8 up gives -1. For "ä", C3 A4, one byte follows and (0x03 << 6) | 0x24 makes 0xE4.
  int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  // Moves on before any check, so even a broken byte is consumed and the loop in Cp437, which has
  // no increment of its own, comes to an end.
  ++*i;
  if (more < 0) return 0xFFFD;
  char32_t c = more == 0 ? b : more == 1 ? (b & 0x1F) : more == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 0; k < more; ++k) {
    // The byte that breaks a sequence is not consumed but starts the next one: C3 41 yields
    // U+FFFD, then "A".
    if (*i >= s.size() || (uint8_t(s[*i]) & 0xC0) != 0x80) return 0xFFFD;
    c = c << 6 | (uint8_t(s[*i]) & 0x3F);
    ++*i;
  }
  return c;
}

}  // namespace

uint32_t InkRgb(Ink ink) { return kInkRgb[size_t(ink)]; }

InkTable ArgbInks() {
  InkTable inks{};
  for (size_t i = 0; i < inks.size(); ++i) inks[i] = 0xFF000000u | kInkRgb[i];
  return inks;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCode(utf8, &i);
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
      continue;
    }
    // Each code point yields exactly one byte, which Cells and Text rely on; control characters, a
    // newline included, become '?' too.
    char byte = '?';
    for (const Letter& l : kLetters) {
      if (l.code == c) byte = char(l.byte);
    }
    out += byte;
  }
  return out;
}

int Cells(std::string_view utf8) { return int(Cp437(utf8).size()); }

LayerPlace LayerPlace::On(int frame_w, int frame_h) {
  LayerPlace p;
  // At least 1 even on a frame smaller than the layer, as ToLayer divides by it.
  p.sx = std::max(1, frame_w / kLayerW);
  p.sy = std::max(1, frame_h / kLayerH);
  // Square cells: the smaller of the two multiples.
  p.sx = p.sy = std::min(p.sx, p.sy);
  // On 640x480 the scale is min(2, 2), so x is 0 and y is (480 - 400) / 2 = 40. On a frame smaller
  // than the layer the offsets turn negative.
  p.x = (frame_w - kLayerW * p.sx) / 2;
  p.y = (frame_h - kLayerH * p.sy) / 2;
  return p;
}

void LayerPlace::ToLayer(int fx, int fy, int* lx, int* ly) const {
  // Rounds down rather than towards zero: at scale 2, -1 gives -1, where a plain division would
  // give 0 and count a pixel outside the layer as its first column.
  const auto down = [](int v, int s) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
  *lx = down(fx - x, sx);
  *ly = down(fy - y, sy);
}

Canvas::Canvas(uint32_t* pixels, int stride_px, int frame_w, int frame_h, const InkTable& inks)
    : pixels_(pixels), stride_(stride_px), frame_w_(frame_w), frame_h_(frame_h), inks_(inks),
      place_(LayerPlace::On(frame_w, frame_h)) {}

void Canvas::Pixel(int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= kLayerW || y >= kLayerH) return;
  for (int dy = 0; dy < place_.sy; ++dy) {
    const int fy = place_.y + y * place_.sy + dy;
    if (fy < 0 || fy >= frame_h_) continue;
    for (int dx = 0; dx < place_.sx; ++dx) {
      const int fx = place_.x + x * place_.sx + dx;
      // Checked against the frame as well, since a layer larger than the frame hangs over its
      // edges. The stride counts pixels, not bytes.
      if (fx >= 0 && fx < frame_w_) pixels_[size_t(fy) * size_t(stride_) + size_t(fx)] = colour;
    }
  }
}

void Canvas::Fill(int x, int y, int w, int h, Ink ink) {
  const uint32_t c = inks_[size_t(ink)];
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) Pixel(xx, yy, c);
  }
}

void Canvas::Panel(int x, int y, int w, int h) {
  // A shadow one pixel down and right, the box, its edge.
  Fill(x + 2, y + h, w, 2, Ink::kShade);
  Fill(x + w, y + 2, 2, h, Ink::kShade);
  Fill(x, y, w, h, Ink::kPanel);
  // The edge lies inside the w x h box, so it has to be drawn after the fill.
  Fill(x, y, w, 1, Ink::kEdge);
  Fill(x, y + h - 1, w, 1, Ink::kEdge);
  Fill(x, y, 1, h, Ink::kEdge);
  Fill(x + w - 1, y, 1, h, Ink::kEdge);
}

void Canvas::Text(int x, int y, std::string_view utf8, Ink ink) {
  const uint32_t c = inks_[size_t(ink)];
  const uint8_t* font = pc::Font8x8();
  const std::string text = Cp437(utf8);
  for (size_t i = 0; i < text.size(); ++i) {
    // Without the cast to uint8_t, bytes from 0x80 up could be negative where char is signed and
    // index before the font.
    const uint8_t* glyph = font + size_t(uint8_t(text[i])) * kGlyph;
    for (int row = 0; row < kGlyph; ++row) {
      for (int col = 0; col < kGlyph; ++col) {
        // Bit 7 is the glyph's leftmost column.
        if (glyph[row] & (0x80 >> col)) Pixel(x + int(i) * kGlyph + col, y + row, c);
      }
    }
  }
}

}  // namespace host
