// The apparition: while the letter is not delivered, every 30 seconds a burst of rings at the
// left of the entrance and a pale ghost before the tower door, for about three and a half
// seconds. The timer's handler only raises the flag; the entrance room plays this at the end
// of the pass in which it finds the flag up, and clears the flag afterwards.
#include "engine/mouse.h"
#include "engine/timing.h"
#include "part5/folga5.h"

namespace part5 {

namespace {
constexpr engine::Window kGhostWindow{0, 0, 150, 165};
constexpr int kGhostPicture = 118;
}  // namespace

void ArmTimer(Folga5& p) {
  p.timer.On();
  p.timer_armed = true;
  p.timer.Install(kEventIntervalSeconds);
}

void TimedEvent(Folga5& p) {
  // The letter is delivered: the ghost is at peace, and the timer stops for good (only the
  // knocker switches it on again, and the knocker no longer calls the spirit).
  if (p.Is(slot::kLetterDelivered)) {
    p.timer.Off();
    return;
  }
  engine::MouseHide(p.ctx);
  RingBurst(p, 85, 120);
  ShowPictureIn(p, kGhostPicture, kGhostWindow);
  engine::Delay(p.ctx.rt, 0.5f);
  engine::MouseShowPoll(p.ctx);
  Pause(p, 3);
  p.redraw_pending = true;
  // The next apparition comes 30 seconds after this one has ended.
  p.timer.Off();
  p.timer.On();
}

}  // namespace part5
