// The window's sharp look drawn in software against the same look drawn by SDL's own software
// renderer (a streaming texture scaled by the nearest pixel into a whole-multiple target,
// that target scaled smoothly to the picture's rectangle): the same picture, pixel for pixel
// within the rounding of the two blends, and the part that a small change reaches.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "host/scale.h"

namespace {

// A screen whose every pixel differs from its neighbours, so that a row or a column taken
// from the wrong place, or blended with the wrong one, shows.
std::vector<uint32_t> NoiseFrame(int w, int h) {
  std::mt19937 rng(uint32_t(w * 7919 + h));
  std::vector<uint32_t> frame(size_t(w) * size_t(h));
  for (uint32_t& p : frame) p = 0xFF000000u | (rng() & 0x00FFFFFFu);
  return frame;
}

// The picture as SDL's software renderer draws it, the window's earlier way.
std::vector<uint32_t> RendererPicture(const std::vector<uint32_t>& frame, int fw, int fh, int pw,
                                      int ph) {
  std::vector<uint32_t> out;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) return out;
  SDL_Texture* small = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, fw, fh);
  const int sw = fw * std::max(1, (pw + fw - 1) / fw);
  const int sh = fh * std::max(1, (ph + fh - 1) / fh);
  SDL_Texture* big =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sw, sh);
  if (small && big) {
    SDL_SetTextureScaleMode(small, SDL_ScaleModeNearest);
    SDL_SetTextureScaleMode(big, SDL_ScaleModeLinear);
    SDL_UpdateTexture(small, nullptr, frame.data(), fw * 4);
    SDL_SetRenderTarget(r, big);
    SDL_RenderCopy(r, small, nullptr, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, big, nullptr, nullptr);
    SDL_RenderPresent(r);
    out.resize(size_t(pw) * size_t(ph));
    for (int y = 0; y < ph; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                          size_t(y) * size_t(surface->pitch));
      std::copy(row, row + pw, &out[size_t(y) * size_t(pw)]);
    }
  }
  if (big) SDL_DestroyTexture(big);
  if (small) SDL_DestroyTexture(small);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return out;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  }
  return most;
}

struct SizeCase {
  int frame_w, frame_h, picture_w, picture_h;
  friend void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.frame_w << "x" << c.frame_h << " to " << c.picture_w << "x" << c.picture_h;
  }
};

class SharpScaleTest : public testing::TestWithParam<SizeCase> {};

// Guards the look: every pixel of the picture as the renderer drew it, on noise, where a
// pixel out of place or a weight the wrong way round differs by far more than the rounding.
TEST_P(SharpScaleTest, SameAsTheRenderer) {
  const SizeCase c = GetParam();
  const std::vector<uint32_t> frame = NoiseFrame(c.frame_w, c.frame_h);
  const std::vector<uint32_t> want =
      RendererPicture(frame, c.frame_w, c.frame_h, c.picture_w, c.picture_h);
  ASSERT_FALSE(want.empty()) << SDL_GetError();
  host::SharpScale scale;
  scale.Layout(c.frame_w, c.frame_h, c.picture_w, c.picture_h);
  std::vector<uint32_t> got(want.size(), 0);
  scale.Draw(frame.data(), {0, 0, c.picture_w, c.picture_h}, got.data(), c.picture_w);
  int worst = 0;
  size_t worst_at = 0;
  double total = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    const int d = ChannelDifference(got[i], want[i]);
    total += d;
    if (d > worst) {
      worst = d;
      worst_at = i;
    }
  }
  // The renderer weighs a blend in 7 bits, this in 8, and finds its sample points by adding
  // up a rounded step: a blended channel may differ by a few of 255, never a whole pixel.
  EXPECT_LE(worst, 4) << "at " << worst_at % size_t(c.picture_w) << ","
                      << worst_at / size_t(c.picture_w);
  EXPECT_LT(total / double(got.size()), 1.0);
}

// Guards the redraw of a change alone: drawing only the part a changed pixel reaches, over
// the picture of the screen before, gives the picture of the screen after.
TEST_P(SharpScaleTest, ChangeRedrawsWhatItReaches) {
  const SizeCase c = GetParam();
  std::vector<uint32_t> frame = NoiseFrame(c.frame_w, c.frame_h);
  host::SharpScale scale;
  scale.Layout(c.frame_w, c.frame_h, c.picture_w, c.picture_h);
  const host::Rect all{0, 0, c.picture_w, c.picture_h};
  std::vector<uint32_t> picture(size_t(c.picture_w) * size_t(c.picture_h), 0);
  scale.Draw(frame.data(), all, picture.data(), c.picture_w);
  // A pointer-sized patch, and one at the far corner.
  const host::Rect patches[] = {{c.frame_w / 3, c.frame_h / 2, 10, 16},
                                {c.frame_w - 1, c.frame_h - 1, 1, 1}};
  for (const host::Rect& patch : patches) {
    for (int y = patch.y; y < patch.y + patch.h; ++y) {
      for (int x = patch.x; x < patch.x + patch.w; ++x) {
        frame[size_t(y) * size_t(c.frame_w) + size_t(x)] ^= 0x00A5C3E1u;
      }
    }
    const host::Rect reach = scale.Reach(patch);
    EXPECT_GT(reach.w, 0);
    EXPECT_LT(size_t(reach.w) * size_t(reach.h), picture.size() / 4);
    scale.Draw(frame.data(), reach, picture.data(), c.picture_w);
    std::vector<uint32_t> whole(picture.size(), 0);
    scale.Draw(frame.data(), all, whole.data(), c.picture_w);
    EXPECT_EQ(picture, whole) << "patch at " << patch.x << "," << patch.y;
  }
}

// Guards what is drawn again: the box around every changed pixel, nothing for a screen
// that did not change.
TEST(ChangedArea, BoxAroundTheChangedPixels) {
  const struct {
    std::vector<std::pair<int, int>> changed;
    host::Rect want;
  } cases[] = {
      {{}, {}},
      {{{5, 7}}, {5, 7, 1, 1}},
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{319, 199}}, {319, 199, 1, 1}},
      {{{300, 10}, {20, 150}}, {20, 10, 281, 141}},
      {{{10, 50}, {200, 50}, {100, 51}}, {10, 50, 191, 2}},
  };
  for (const auto& c : cases) {
    const std::vector<uint32_t> before = NoiseFrame(320, 200);
    std::vector<uint32_t> now = before;
    for (auto [x, y] : c.changed) now[size_t(y) * 320 + size_t(x)] ^= 1;
    EXPECT_EQ(host::ChangedArea(now.data(), before.data(), 320, 200), c.want)
        << c.changed.size() << " changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SharpScaleTest,
    testing::Values(SizeCase{320, 200, 960, 720},    // the default window
                    SizeCase{320, 200, 1280, 960},   // fullscreen on 1920x1080
                    SizeCase{320, 200, 640, 480},    // --scale 2
                    SizeCase{320, 200, 320, 240},    // --scale 1
                    SizeCase{320, 200, 960, 600},    // without the aspect correction
                    SizeCase{640, 480, 960, 720},    // mode 12h: both axes blend
                    SizeCase{640, 200, 960, 720},    // text mode
                    SizeCase{320, 200, 266, 200},    // a window smaller than one multiple
                    SizeCase{320, 200, 1000, 750}),  // no whole multiple at all
    [](const testing::TestParamInfo<SizeCase>& info) {
      const SizeCase& c = info.param;
      return std::to_string(c.frame_w) + "x" + std::to_string(c.frame_h) + "_to_" +
             std::to_string(c.picture_w) + "x" + std::to_string(c.picture_h);
    });

}  // namespace
