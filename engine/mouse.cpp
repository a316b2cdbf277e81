// The mouse routines over the driver call block.
#include "engine/mouse.h"

#include "engine/context.h"
#include "engine/timing.h"

namespace engine {

namespace {

// One driver call with the input set; the output is the driver's answer.
pc::Regs CallDriver(Context& ctx, uint16_t function) {
  ctx.mouse_in.ax = function;
  pc::Regs out = ctx.mouse_in;
  ctx.m.Int(0x33, out);
  return out;
}

void Poll(Context& ctx) {
  const pc::Regs out = CallDriver(ctx, 3);
  ctx.mouse.buttons = int16_t(out.bx);
  ctx.mouse.x = int16_t(out.cx);
  ctx.mouse.y = int16_t(out.dx);
}

}  // namespace

void MouseShowPoll(Context& ctx) {
  CallDriver(ctx, 1);
  Poll(ctx);
}

void MouseHide(Context& ctx) { CallDriver(ctx, 2); }

void MousePollPause(Context& ctx) {
  MouseShowPoll(ctx);
  Delay(ctx.rt, 0.3f, WaitEnd::kPassed);
}

void MouseWaitRight(Context& ctx) {
  // A right button still down from the box before (the last poll ended that box's wait)
  // counts only once it has been let go, so a click closes one box, not the next as well.
  bool held_from_before = ctx.mouse.buttons == kRightButton;
  for (;;) {
    MouseShowPoll(ctx);
    if (held_from_before) {
      held_from_before = (ctx.mouse.buttons & kRightButton) != 0;
      continue;
    }
    if (ctx.mouse.buttons == kRightButton) break;
  }
  MouseHide(ctx);
}

void MouseRearm(Context& ctx) {
  CallDriver(ctx, 5);  // BX of the input set is 0: the left button
  MouseShowPoll(ctx);
}

}  // namespace engine
