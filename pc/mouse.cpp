// Mouse driver (INT 33h) with its show/hide counter; x 0..639 in 320-wide modes.
#include "pc/mouse.h"

#include <algorithm>

#include "pc/machine.h"

namespace pc {

namespace {

// Two sides share one driver state. The host writes position and buttons through HostMove and
// HostButtons, and programs read them when an INT 33h call reaches Service, which picks the
// function from AX. Whatever needs the range calls FollowMode first, so a video mode change takes
// effect at the next use and not when it happens. A click that begins and ends between two polls
// is held in the latched bits until Status has reported it once.
int ButtonIndex(uint16_t bx) { return bx == 1 ? 1 : 0; }

}  // namespace

void Mouse::Install(bool fresh) {
  // The handler is registered on every install, but only a fresh machine resets the state, so
  // otherwise position, counter and counts carry on.
  machine_.InstallBuiltin(0x33, [this](Regs& r) { Service(r); });
  if (!fresh) return;
  state_ = MouseDriverState{};
}

void Mouse::SetModeRange(uint8_t mode) {
  state_.x_min = 0;
  state_.x_max = 639;
  state_.y_min = 0;
  // Bit 7 of a mode number only asks the BIOS not to clear the screen, so 92h gets the range of
  // 12h.
  switch (mode & 0x7F) {
    case 0x11:
    case 0x12:
      state_.y_max = 479;
      break;
    case 0x0F:
    case 0x10:
      state_.y_max = 349;
      break;
    default:
      state_.y_max = 199;
      break;
  }
  state_.range_mode = mode;
}

void Mouse::FollowMode() {
  const uint8_t mode = machine_.vga().mode();
  // While the mode stays the same, a range that a program set with function 07h or 08h is kept.
  if (mode == state_.range_mode) return;
  SetModeRange(mode);
  Clamp();
}

void Mouse::Clamp() {
  state_.x = int16_t(std::clamp<int>(state_.x, state_.x_min, state_.x_max));
  state_.y = int16_t(std::clamp<int>(state_.y, state_.y_min, state_.y_max));
}

Mouse::Range Mouse::CurrentRange() {
  Locked lock(machine_);
  FollowMode();
  return {state_.x_min, state_.x_max, state_.y_min, state_.y_max};
}

void Mouse::HostMove(int x, int y) {
  Locked lock(machine_);
  FollowMode();
  // Clamping happens on the int, before narrowing: 70000 ends at x_max and does not wrap round to
  // 4464.
  state_.x = int16_t(std::clamp(x, int(state_.x_min), int(state_.x_max)));
  state_.y = int16_t(std::clamp(y, int(state_.y_min), int(state_.y_max)));
  ++state_.events;
}

void Mouse::HostButtons(uint16_t mask) {
  Locked lock(machine_);
  mask &= kLeft | kRight;
  // Only changes count. With left held (1) and a new mask of 2, pressed is 2 and released is 1; an
  // unchanged mask gives 0 for both.
  const uint16_t pressed = uint16_t(mask & ~state_.buttons);
  const uint16_t released = uint16_t(state_.buttons & ~mask);
  for (int b = 0; b < 2; ++b) {
    const uint16_t bit = uint16_t(1 << b);
    if (pressed & bit) {
      ++state_.press_count[b];
      state_.press_x[b] = state_.x;
      state_.press_y[b] = state_.y;
      state_.unseen_press |= bit;
    }
    if (released & bit) {
      ++state_.release_count[b];
      state_.release_x[b] = state_.x;
      state_.release_y[b] = state_.y;
      // A press that a poll has already seen is not latched, or it would be reported again after
      // its release.
      if (state_.unseen_press & bit) state_.latched |= bit;
    }
  }
  state_.buttons = mask;
  ++state_.events;
}

void Mouse::Status(Regs& r) {
  machine_.clock().Advance(Clock::kPollQuantumNs);
  HostLink* host = machine_.host();
  // The host is called before the lock is taken and the state is read, so input it delivers here
  // is already part of this poll's answer.
  if (host) host->OnMousePoll();
  bool changed = false;
  {
    Locked lock(machine_);
    FollowMode();
    // After a quick left click buttons is 0 and latched is 1, so this poll reports 1 and the next
    // one 0.
    const uint16_t reported = uint16_t(state_.buttons | state_.latched);
    state_.latched = 0;
    state_.unseen_press = 0;
    ++state_.polls;
    r.bx = reported;
    r.cx = uint16_t(state_.x);
    r.dx = uint16_t(state_.y);
    changed = state_.x != state_.polled_x || state_.y != state_.polled_y ||
              reported != state_.polled_buttons;
    state_.polled_x = state_.x;
    state_.polled_y = state_.y;
    state_.polled_buttons = reported;
  }
  if (!changed && host) host->IdlePoll();
}

void Mouse::Service(Regs& r) {
  switch (r.ax) {
    case 0x0000: {
      Locked lock(machine_);
      SetModeRange(machine_.vga().mode());
      state_.counter = -1;
      state_.x = int16_t((state_.x_max + 1) / 2);
      state_.y = int16_t((state_.y_max + 1) / 2);
      for (int b = 0; b < 2; ++b) {
        state_.press_count[b] = state_.release_count[b] = 0;
        state_.press_x[b] = state_.press_y[b] = state_.release_x[b] = state_.release_y[b] = 0;
      }
      state_.latched = state_.unseen_press = 0;
      r.ax = 0xFFFF;
      r.bx = 2;
      break;
    }
    case 0x0001:
      if (state_.counter < 0) ++state_.counter;
      break;
    case 0x0002:
      // The driver keeps the counter in a word; nobody hides 32768 times.
      if (state_.counter > -32767) --state_.counter;
      break;
    case 0x0003:
      Status(r);
      break;
    case 0x0004: {
      Locked lock(machine_);
      FollowMode();
      state_.x = int16_t(r.cx);
      state_.y = int16_t(r.dx);
      Clamp();
      ++state_.program_moves;
      break;
    }
    case 0x0005:
    case 0x0006: {
      Locked lock(machine_);
      const int b = ButtonIndex(r.bx);
      // The function number and button must be read from AX and BX before the answers overwrite
      // them.
      const bool press = r.ax == 0x0005;
      r.ax = state_.buttons;
      r.bx = press ? state_.press_count[b] : state_.release_count[b];
      r.cx = uint16_t(press ? state_.press_x[b] : state_.release_x[b]);
      r.dx = uint16_t(press ? state_.press_y[b] : state_.release_y[b]);
      (press ? state_.press_count[b] : state_.release_count[b]) = 0;
      break;
    }
    case 0x0007:
    case 0x0008: {
      Locked lock(machine_);
      FollowMode();
      // The bounds may come in either order: CX 400 and DX 100 give 100..400. std::clamp needs the
      // lower one first.
      const int16_t lo = int16_t(std::min<int16_t>(int16_t(r.cx), int16_t(r.dx)));
      const int16_t hi = int16_t(std::max<int16_t>(int16_t(r.cx), int16_t(r.dx)));
      if (r.ax == 0x0007) {
        state_.x_min = lo;
        state_.x_max = hi;
      } else {
        state_.y_min = lo;
        state_.y_max = hi;
      }
      Clamp();
      break;
    }
    default:
      break;
  }
}

}  // namespace pc
