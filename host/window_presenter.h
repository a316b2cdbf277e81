#pragma once
// The window's picture: the machine's screen at 4:3 with a sharp filter, the pointer and the
// comforts' layer over it, put on the window. In software it is drawn straight into the
// window's own pixels (scale.h), and only the part that changed is drawn and handed to the
// display: no GPU, no GL stack. Through SDL's renderer (--renderer gl, or a display where the
// window has no surface of its own) the GPU scales it, in the same look.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/frame.h"
#include "host/scale.h"
#include "host/view.h"
#include "pc/vga.h"

namespace host {

// What is drawn over the screen and the pointer (the comforts' layer): into `pixels` of 32 bits
// in `format`'s order (null: ARGB), with white and black in that order.
using DrawOver = std::function<void(uint32_t* pixels, int stride_px, int frame_w, int frame_h,
                                    const SDL_PixelFormat* format, uint32_t white,
                                    uint32_t black)>;

class WindowPresenter {
 public:
  WindowPresenter(SDL_Window* window, bool aspect) : window_(window), aspect_(aspect) {}
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Makes SDL's renderer where the picture goes through one (`gl`, or a window without its
  // own surface); false where it needs one and SDL makes none.
  bool Open(bool gl);
  // Shows `shot` with the pointer at `pointer` (none: hidden) and `over` drawn over both.
  void Show(const pc::Snapshot& shot, std::optional<PointerSpot> pointer, const DrawOver& over);
  // The whole window is drawn anew at the next Show (its size changed, it was uncovered).
  void Invalidate() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  // Where the picture lies in the window's pixels.
  const Rect& picture() const { return picture_; }
  // The window's size in pixels (more than its size on high-density displays).
  void OutputSize(int* w, int* h) const;

 private:
  void ShowOnSurface(const pc::Snapshot& shot, std::optional<PointerSpot> pointer,
                     const DrawOver& over);
  // The screen with the pointer and the layer over it into screen_, in the surface's pixels.
  void Compose(const pc::Snapshot& shot, const SDL_PixelFormat* format,
               std::optional<PointerSpot> pointer, const DrawOver& over);
  // The part of the picture that the new screen_ changes (all of it when `whole`), with
  // screen_ then kept as shown_; empty when nothing changed.
  Rect TakeChange(const pc::Snapshot& shot, bool whole);
  void FillBorders(SDL_Surface* surface);
  void DrawInto(SDL_Surface* surface, const Rect& area);
  void ShowRendered(const pc::Snapshot& shot, std::optional<PointerSpot> pointer,
                    const DrawOver& over);
  // The textures for a frame of that size and the picture's place for the renderer's output.
  void UpdateLayout(int frame_w, int frame_h);
  void RenderScaled();

  SDL_Window* window_ = nullptr;
  bool aspect_ = true;
  SDL_Renderer* renderer_ = nullptr;  // only with --renderer gl (or no window surface)
  SDL_Texture* frame_ = nullptr;      // the screen at its own size
  SDL_Texture* scaled_ = nullptr;     // the screen at whole multiples, nearest pixel
  // Without a renderer: the picture drawn into the window's surface, from the screen in the
  // surface's pixel format with the pointer over it; the screen as last shown, to find what
  // changed; a line of the picture for surfaces of other than 32 bits a pixel.
  SharpScale scale_;
  std::vector<uint32_t> screen_;
  std::vector<uint32_t> shown_;
  std::vector<uint32_t> staging_;
  const SDL_Surface* surface_ = nullptr;
  int shown_w_ = 0, shown_h_ = 0;
  int frame_w_ = 0, frame_h_ = 0;
  int scaled_w_ = 0, scaled_h_ = 0;
  Rect picture_;
  bool dirty_ = true;
};

}  // namespace host
