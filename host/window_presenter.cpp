// The window's picture: the screen, the pointer and the comforts' layer, in software into the
// window's own pixels or through SDL's renderer.
#include "host/window_presenter.h"

#include <algorithm>

namespace host {

WindowPresenter::~WindowPresenter() {
  if (scaled_) SDL_DestroyTexture(scaled_);
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool WindowPresenter::Open(bool gl) {
  // Where the window has no surface of its own (a display SDL draws on only through GL), the
  // renderer draws instead.
  if (!gl && SDL_GetWindowSurface(window_)) return true;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  return renderer_ != nullptr;
}

void WindowPresenter::OutputSize(int* w, int* h) const {
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, w, h);
  } else {
    SDL_GetWindowSizeInPixels(window_, w, h);
  }
}

void WindowPresenter::Show(const pc::Snapshot& shot, std::optional<PointerSpot> pointer,
                           const DrawOver& over) {
  if (renderer_) {
    ShowRendered(shot, pointer, over);
  } else {
    ShowOnSurface(shot, pointer, over);
  }
}

void WindowPresenter::ShowOnSurface(const pc::Snapshot& shot, std::optional<PointerSpot> pointer,
                                    const DrawOver& over) {
  // Made anew by SDL when the window's size changed.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const Rect picture = PictureRect(surface->w, surface->h, shot.width, shot.height, aspect_);
  const bool whole = dirty_ || surface != surface_ || shot.width != shown_w_ ||
                     shot.height != shown_h_ || picture != picture_;
  picture_ = picture;
  scale_.Layout(shot.width, shot.height, picture_.w, picture_.h);
  surface_ = surface;
  dirty_ = false;

  // The screen in the surface's own pixels where it has 32 bits a pixel (any order of the
  // channels: the blends work channel by channel), else in ARGB for a conversion at the end.
  const bool direct = surface->format->BytesPerPixel == 4;
  Compose(shot, direct ? surface->format : nullptr, pointer, over);
  const Rect area = TakeChange(shot, whole);
  if (area.w <= 0 || area.h <= 0) return;

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (whole) FillBorders(surface);
  DrawInto(surface, area);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect r{picture_.x + area.x, picture_.y + area.y, area.w, area.h};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
  }
}

void WindowPresenter::Compose(const pc::Snapshot& shot, const SDL_PixelFormat* format,
                              std::optional<PointerSpot> pointer, const DrawOver& over) {
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = &shot.rgb[size_t(i) * 3];
    palette[i] = format ? SDL_MapRGB(format, c[0], c[1], c[2])
                        : 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
  }
  const size_t n = size_t(shot.width) * size_t(shot.height);
  screen_.resize(n);
  for (size_t i = 0; i < n; ++i) screen_[i] = palette[shot.pixels[i]];
  const uint32_t white = format ? SDL_MapRGB(format, 255, 255, 255) : 0xFFFFFFFFu;
  const uint32_t black = format ? SDL_MapRGB(format, 0, 0, 0) : 0xFF000000u;
  // The pointer goes into this picture only, never into video memory.
  if (pointer) {
    DrawPointerArgb(screen_.data(), shot.width, shot.width, shot.height, pointer->x, pointer->y,
                    white, black);
  }
  over(screen_.data(), shot.width, shot.width, shot.height, format, white, black);
}

Rect WindowPresenter::TakeChange(const pc::Snapshot& shot, bool whole) {
  // What changed since the last frame: the rows and the columns between the first and the
  // last differing pixel.
  Rect changed{0, 0, shot.width, shot.height};
  if (!whole && shown_.size() == screen_.size()) {
    changed = ChangedArea(screen_.data(), shown_.data(), shot.width, shot.height);
    if (changed.w <= 0) return Rect{0, 0, 0, 0};
  }
  shown_.swap(screen_);
  shown_w_ = shot.width;
  shown_h_ = shot.height;
  return whole ? Rect{0, 0, picture_.w, picture_.h} : scale_.Reach(changed);
}

void WindowPresenter::FillBorders(SDL_Surface* surface) {
  // The borders around the picture are black.
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect borders[4] = {
      {0, 0, surface->w, picture_.y},
      {0, picture_.y + picture_.h, surface->w, surface->h - picture_.y - picture_.h},
      {0, picture_.y, picture_.x, picture_.h},
      {picture_.x + picture_.w, picture_.y, surface->w - picture_.x - picture_.w, picture_.h},
  };
  for (const SDL_Rect& r : borders) {
    if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, black);
  }
}

void WindowPresenter::DrawInto(SDL_Surface* surface, const Rect& area) {
  auto* base = static_cast<uint8_t*>(surface->pixels) + size_t(picture_.y) * size_t(surface->pitch);
  if (surface->format->BytesPerPixel == 4) {
    scale_.Draw(shown_.data(), area, reinterpret_cast<uint32_t*>(base) + picture_.x,
                surface->pitch / 4);
    return;
  }
  staging_.resize(size_t(picture_.w) * size_t(picture_.h));
  scale_.Draw(shown_.data(), area, staging_.data(), picture_.w);
  const int bpp = surface->format->BytesPerPixel;
  SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888,
                    &staging_[size_t(area.y) * size_t(picture_.w) + size_t(area.x)],
                    picture_.w * 4, surface->format->format,
                    base + size_t(area.y) * size_t(surface->pitch) +
                        size_t(picture_.x + area.x) * size_t(bpp),
                    surface->pitch);
}

void WindowPresenter::ShowRendered(const pc::Snapshot& shot, std::optional<PointerSpot> pointer,
                                   const DrawOver& over) {
  UpdateLayout(shot.width, shot.height);
  if (!frame_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) return;
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    palette[i] = 0xFF000000u | uint32_t(shot.rgb[size_t(i) * 3]) << 16 |
                 uint32_t(shot.rgb[size_t(i) * 3 + 1]) << 8 | shot.rgb[size_t(i) * 3 + 2];
  }
  for (int y = 0; y < shot.height; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch));
    const uint8_t* src = &shot.pixels[size_t(y) * size_t(shot.width)];
    for (int x = 0; x < shot.width; ++x) row[x] = palette[src[x]];
  }
  // The pointer goes into this upload only, never into video memory.
  if (pointer) {
    DrawPointerArgb(static_cast<uint32_t*>(pixels), pitch / 4, shot.width, shot.height,
                    pointer->x, pointer->y);
  }
  over(static_cast<uint32_t*>(pixels), pitch / 4, shot.width, shot.height, nullptr, 0xFFFFFFFFu,
       0xFF000000u);
  SDL_UnlockTexture(frame_);
  dirty_ = false;
  RenderScaled();
}

void WindowPresenter::RenderScaled() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dst{picture_.x, picture_.y, picture_.w, picture_.h};
  if (scaled_ && SDL_SetRenderTarget(renderer_, scaled_) == 0) {
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, scaled_, nullptr, &dst);
  } else {
    SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

void WindowPresenter::UpdateLayout(int frame_w, int frame_h) {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  picture_ = PictureRect(out_w, out_h, frame_w, frame_h, aspect_);
  if (frame_w != frame_w_ || frame_h != frame_h_ || !frame_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               frame_w, frame_h);
    if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    frame_w_ = frame_w;
    frame_h_ = frame_h;
  }
  // The whole multiple at or just above the picture's size: the smooth step after it only
  // ever shrinks, by less than one source pixel.
  const int sw = frame_w * std::max(1, (picture_.w + frame_w - 1) / frame_w);
  const int sh = frame_h * std::max(1, (picture_.h + frame_h - 1) / frame_h);
  if ((sw != scaled_w_ || sh != scaled_h_ || !scaled_) && SDL_RenderTargetSupported(renderer_)) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sw, sh);
    if (scaled_) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    scaled_w_ = sw;
    scaled_h_ = sh;
  }
}

}  // namespace host
