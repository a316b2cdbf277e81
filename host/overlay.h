#pragma once
// What the host draws over the picture (its menu, its notices): a layer of 320x200 that
// lies over the screen's frame in whole multiples, centred (over a 640x480 frame twice as
// large), drawn in the machine's 8x8 font and in colours of the game's own palette: the
// quit dialog's box and text, the verb bar's label and its chosen verb. It is drawn into the
// picture the host shows, never into the machine's video memory.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

inline constexpr int kLayerW = 320;
inline constexpr int kLayerH = 200;
inline constexpr int kGlyph = 8;

// The inks, each a colour of the game's palette (assets/palette/palette.txt).
enum class Ink : uint8_t {
  kPanel,    // 130, the quit dialog's box
  kEdge,     // 227, the verb bar's label
  kText,     // 227
  kChosen,   // 236, the verb bar's chosen verb
  kHeading,  // 155, the quit dialog's text
  kDim,      // 215, a closed exit's compass letter
  kShade,    // 0, black
  kCount
};
// The ink as 0xRRGGBB.
uint32_t InkRgb(Ink ink);

// The inks in the pixel format of the picture drawn into.
using InkTable = std::array<uint32_t, size_t(Ink::kCount)>;
// 0xFFRRGGBB, the window's textures and the picture of the tests.
InkTable ArgbInks();

// UTF-8 in the font's code page 437 (the letters the host's words use; others as '?').
std::string Cp437(std::string_view utf8);
// How many cells a UTF-8 text takes.
int Cells(std::string_view utf8);

// Where the layer lies on a frame of frame_w x frame_h pixels.
struct LayerPlace {
  int x = 0, y = 0;  // the layer's top left on the frame
  int sx = 1, sy = 1;
  static LayerPlace On(int frame_w, int frame_h);
  // A frame pixel in layer coordinates (may lie outside it).
  void ToLayer(int fx, int fy, int* lx, int* ly) const;
};

// Drawing in layer coordinates into a frame of 32-bit pixels.
class Canvas {
 public:
  Canvas(uint32_t* pixels, int stride_px, int frame_w, int frame_h, const InkTable& inks);
  void Fill(int x, int y, int w, int h, Ink ink);
  // A box with an edge of one pixel.
  void Panel(int x, int y, int w, int h);
  // Text in the font at (x, y), its cells' background left as it is.
  void Text(int x, int y, std::string_view utf8, Ink ink);
  const LayerPlace& place() const { return place_; }

 private:
  void Pixel(int x, int y, uint32_t colour);
  uint32_t* pixels_;
  int stride_;
  int frame_w_, frame_h_;
  InkTable inks_;
  LayerPlace place_;
};

}  // namespace host
