// The pond's sparks and the silo's grating, frame by frame from the animation sheet.
#include "part7/animations.h"

#include "engine/timing.h"
#include "part7/folga7.h"

namespace part7 {

namespace {

constexpr int kFishSoup = 15;
constexpr int kBoltDrawn = 17;
// The room's redraw window: its right bound lies beyond the screen, the picture ends first.
constexpr engine::Window kPondPictureWindow{0, 0, 390, 160};
constexpr engine::Window kSiloPictureWindow{0, 0, 319, 160};

// The picture, window and shift stay in p after the draw, so a shifted caller has to clear the
// shift itself.
void Draw(Folga7& p, int picture, const engine::Window& window, engine::PictureShift shift) {
  p.picture_name = engine::PictureFile(picture);
  p.picture_window = window;
  p.picture_shift = shift;
  engine::DrawPicture(p);
}

template <size_t N>
void PlayFrames(Folga7& p, const std::array<Frame, N>& frames) {
  for (const Frame& frame : frames) {
    Draw(p, kAnimationSheet, frame.window, frame.shift);
    engine::Delay(p.ctx.rt, kFrameDelay_s, engine::WaitEnd::kReached);
  }
}

}  // namespace

std::array<Frame, 60> PondSparkFrames() {
  std::array<Frame, 60> frames{};
  size_t n = 0;
  for (int round = 0; round < kPondSparkRounds; ++round) {
    for (int row : kPondSparkRowShifts) {
      // Screen column 28 shows sheet column 28 + 195 = 223, and screen row 142 shows sheet rows
      // 18, 37 and 56 in turn; 20 rounds of 3 fill the 60 places exactly.
      frames[n++] = {kPondSparkWindow, {kPondSparkColumnShift, row}};
    }
  }
  return frames;
}

std::array<Frame, 18> GratingFrames() {
  std::array<Frame, 18> frames{};
  size_t n = 0;
  for (int column : kGratingColumnShifts) {
    engine::Window window = kGratingStrip1Window;
    if (n == 0) window.x1 = kGratingStrip1FirstLeft;
    // Screen column 261 shows sheet column 0 in the first frame, 24 in the second and 192 in the
    // ninth.
    frames[n++] = {window, {column, kGratingStrip1RowShift}};
  }
  for (int column : kGratingColumnShifts) {
    // n runs on from 9, so strip 2 fills places 9 to 17 and plays after strip 1.
    frames[n++] = {kGratingStrip2Window, {column, kGratingStrip2RowShift}};
  }
  return frames;
}

void PondAnimation(Folga7& p) {
  Draw(p, kFishSoup, kPondPictureWindow, {});
  PlayFrames(p, PondSparkFrames());
  p.SetSlot(slot::kPondIsFishSoup, 1);
  // The last spark frame left a shift of -195 columns and 86 rows behind.
  p.picture_shift = {};
}

void GratingAnimation(Folga7& p) {
  Draw(p, kBoltDrawn, kSiloPictureWindow, {});
  // The drawn bolt stands for one frame's time before the first grating frame covers part of it.
  engine::Delay(p.ctx.rt, kFrameDelay_s, engine::WaitEnd::kReached);
  PlayFrames(p, GratingFrames());
  p.picture_shift = {};
  p.SetSlot(slot::kSaltGratingOpen, 1);
}

}  // namespace part7
