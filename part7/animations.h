// The two animations of FOLGA7, both played from the animation sheet, picture 019: the sparks
// over the pond when the cable falls into it, and the silo's grating swinging open.
//
// The sheet holds every frame cut to its window. A frame is shown by drawing the whole sheet
// into the frame's small window with a shift (screen column = sheet column + x shift, screen
// row = sheet row + y shift), so that only the frame's part of the sheet lands in the window.
// The pointer is hidden while they play (the message before them left it so).
#pragma once

#include <array>

#include "engine/room.h"

namespace part7 {

struct Folga7;

inline constexpr int kAnimationSheet = 19;
// Each frame stands for 0.1 s on the clock (two ticks of the BIOS clock).
inline constexpr float kFrameDelay_s = 0.1f;

struct Frame {
  engine::Window window;
  engine::PictureShift shift;
};

// --- The pond: three frames of sparks at the cable's end, twenty times over ---
inline constexpr engine::Window kPondSparkWindow{28, 142, 80, 158};
inline constexpr int kPondSparkColumnShift = -195;
// One 19-row step down the sheet per frame.
inline constexpr std::array<int, 3> kPondSparkRowShifts{124, 105, 86};
inline constexpr int kPondSparkRounds = 20;

// --- The grating: nine frames in each of two strips, 24 sheet columns apart ---
inline constexpr std::array<int, 9> kGratingColumnShifts{261, 237, 213, 189, 165,
                                                        141, 117, 93,  69};
// Strip 1: the grating swings open and the salt bursts out (the upper outlet and gauge).
inline constexpr int kGratingStrip1RowShift = 68;
inline constexpr engine::Window kGratingStrip1Window{261, 0, 280, 155};
// Its first frame is drawn from column 0; the shift brings nothing left of 261 in.
inline constexpr int kGratingStrip1FirstLeft = 0;
// Strip 2: the heap grows below the outlet.
inline constexpr int kGratingStrip2RowShift = -22;
inline constexpr engine::Window kGratingStrip2Window{261, 80, 284, 156};

// The frames in the order they play: 60 for the pond, 18 for the grating.
std::array<Frame, 60> PondSparkFrames();
std::array<Frame, 18> GratingFrames();

// After message 141: picture 015 (the pond as fish soup) into the room's redraw window, then
// the 60 spark frames; the pond is fish soup from then on (slot 22).
void PondAnimation(Folga7& p);
// After message 151: picture 017 (the bolt drawn back) over the scene, then the 18 frames of
// the grating; the grating stays open from then on (slot 21).
void GratingAnimation(Folga7& p);

}  // namespace part7
