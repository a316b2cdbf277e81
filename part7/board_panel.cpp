// The notice board close-up: eight switches in two columns of four, turned on and off with
// the left button; the right button closes the board. Switches 2 and 7 on and the others off
// bring the board's second picture, but only when the game state handed over says the board
// may be solved (slot::kBoardAllowed); slot::kBoardSolved then records it.
//
// Each switch is drawn by copying its window out of one of two pictures of the whole board:
// 012 with every switch off, 013 with every switch on. The second picture lies in 012 below
// the first, 77 rows further down; a shift of the picture call brings it into the board's
// place.
//
// The poll between the "on" and "off" tests is the board's character: a switch turned on is
// drawn, the mouse is polled again, and if the button is still down the same pass turns it
// off again. A quick click leaves it on; a held button makes it flicker on and off with every
// redraw and 0.2 s wait.
#include "engine/mouse.h"
#include "engine/timing.h"
#include "engine/verb_bar.h"
#include "part7/folga7.h"

namespace part7 {

namespace {

constexpr int kBoardOff = 12;
constexpr int kBoardOn = 13;
constexpr engine::Window kBoardWindow{60, 46, 252, 122};
constexpr engine::PictureShift kSecondPictureShift{0, -77};
constexpr float kSwitchDelay_s = 0.2f;

struct BoardSwitch {
  engine::MouseRect click;
  engine::Window window;
};

constexpr BoardSwitch kSwitches[8] = {
    {{144, 308, 60, 70}, {70, 60, 155, 70}},   {{144, 308, 72, 82}, {70, 72, 155, 82}},
    {{144, 308, 84, 94}, {70, 84, 155, 94}},   {{144, 308, 96, 106}, {70, 96, 155, 106}},
    {{316, 478, 60, 70}, {158, 60, 240, 70}},  {{316, 478, 72, 82}, {158, 72, 240, 82}},
    {{316, 478, 84, 94}, {158, 84, 240, 94}},  {{316, 478, 96, 106}, {158, 96, 240, 106}},
};

// Switches 2 and 7 on, all others off.
constexpr std::array<bool, 8> kPattern{false, true, false, false, false, false, true, false};

void Draw(Folga7& p, int picture, const engine::Window& window) {
  p.picture_name = engine::PictureFile(picture);
  p.picture_window = window;
  engine::DrawPicture(p);
}

bool ClickedOn(const Folga7& p, const BoardSwitch& s) {
  return p.ctx.mouse.buttons == engine::kLeftButton && engine::InRect(p.ctx.mouse, s.click);
}

// One switch turned: its picture, a fresh poll, the new state, the pause.
void Turn(Folga7& p, size_t index, bool on) {
  engine::MouseHide(p.ctx);
  Draw(p, on ? kBoardOn : kBoardOff, kSwitches[index].window);
  engine::MouseShowPoll(p.ctx);
  p.board_switch[index] = on;
  engine::Delay(p.ctx.rt, kSwitchDelay_s, engine::WaitEnd::kReached);
  engine::MouseHide(p.ctx);
}

}  // namespace

void BoardPanel(Folga7& p) {
  // Drawn under the pointer as it stands, without a hide: the pointer lies over the screen
  // and is never part of the picture, so it leaves nothing behind.
  Draw(p, kBoardOff, kBoardWindow);
  for (;;) {
    engine::MouseShowPoll(p.ctx);
    for (size_t i = 0; i < 8; ++i) {
      if (ClickedOn(p, kSwitches[i]) && !p.board_switch[i]) Turn(p, i, true);
      // With the poll of that moment: a button still down turns the switch off again.
      if (ClickedOn(p, kSwitches[i]) && p.board_switch[i]) Turn(p, i, false);
    }
    if (p.ctx.mouse.buttons == engine::kRightButton) break;
    if (p.Is(slot::kBoardAllowed) && p.board_switch == kPattern) {
      p.picture_shift = kSecondPictureShift;
      Draw(p, kBoardOff, kBoardWindow);
      p.picture_shift = {};
      p.SetSlot(slot::kBoardSolved, 1);
      engine::MouseWaitRight(p.ctx);
      break;
    }
  }
  p.board_switch.fill(false);
}

bool UseNoticeBoard(Folga7& p) {
  BoardPanel(p);
  p.redraw_pending = true;
  return true;
}

}  // namespace part7
