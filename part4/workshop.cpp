// The workshop ("Werkstatt"), Jost's half of the hut, west of the clearing: Jost, his tool wall
// with the crowbar, the workbench, the cable drum and Wenzel's old bucket. Jost keeps his hands
// on his tools until he has his blue marble back; then the two make peace at the well, and he
// gives the crowbar and a length of cable.
#include "engine/mouse.h"
#include "part4/folga4.h"
#include "part4/lines.h"
#include "part4/pixels.h"

namespace part4 {

namespace {

using engine::Label;
using engine::M;

// The two at the well, shaking hands, drawn into the room window.
constexpr int kPeacePicture = 218;

bool Peace(const Folga4& p) { return p.Is(kPeaceMade); }
bool NoPeace(const Folga4& p) { return !p.Is(kPeaceMade); }

// The marble back: Jost's joy in the workshop, the two at the well (Wenzel first, then Jost),
// then the box with the presents over the workshop as it is now.
void MakePeace(Folga4& p) {
  ShowBubble(p, kJostSays, lines::kJostJoy);
  engine::RedrawRoomPicture(p, kPeacePicture, std::nullopt);
  ShowBubble(p, kWenzelAtTheWell, lines::kWenzelSorry);
  engine::RedrawRoomPicture(p, kPeacePicture, std::nullopt);
  ShowBubble(p, kJostAtTheWell, lines::kJostForgiven);
  p.SetSlot(slot::kBlueMarble, 0);
  p.SetSlot(kPeaceMade, 1);
  p.SetSlot(slot::kCrowbar, 1);
  p.SetSlot(slot::kCable, 1);
  // The box over the two at the well, the last bubble taken away first.
  engine::RedrawRoomPicture(p, kPeacePicture, std::nullopt);
  engine::RoomMessage(p, 269);
}

bool TalkToJost(Folga4& p) {
  if (NoPeace(p) && p.Is(slot::kBlueMarble)) {
    MakePeace(p);
    return true;
  }
  return Say(p, kJostSays,
             Peace(p) ? NextLine(p.jost_line, lines::kJostAfter)
                      : NextLine(p.jost_line, lines::kJostBefore));
}

bool LookAtJost(Folga4& p) { return M(Peace(p) ? 261 : 260)(p); }

// His tools: not to be touched before the peace; afterwards the player has what he needs.
bool HandsOff(Folga4& p) {
  return Say(p, kJostSays, Peace(p) ? lines::kJostEnough : lines::kJostHandsOff);
}
bool UnwindCable(Folga4& p) { return Peace(p) ? Say(p, kJostSays, lines::kJostEnough) : M(267)(p); }
bool TakeBucket(Folga4& p) {
  return Say(p, kJostSays, Peace(p) ? lines::kJostGiveBack : lines::kJostBorrowed);
}

bool JostSays(Folga4& p, const char* german) { return Say(p, kJostSays, german); }

Room MakeWorkshop() {
  return {
      .picture = WorkshopPicture,
      .exits = {{engine::Direction::kEast, kClearing}},
      // The scene reaches down to the window's last row: nothing under the pointer there clears
      // the label too.
      .label_limit = kLabelLimit,
      .pause_on_entry = false,
      .hotspots =
          {
              {Label("Jost"), Px(184, 58, 232, 152), {},
               [](Folga4& p) { return JostSays(p, lines::kJostNotATool); }, LookAtJost,
               TalkToJost},
              // The crowbar hangs on the tool wall and is tested before it; once given, its
              // place answers as the wall.
              {Label("Brecheisen"), Px(158, 18, 182, 82), NoPeace, HandsOff, M(264), HandsOff},
              {Label("Werkzeugwand"), Px(69, 15, 191, 87), {}, HandsOff, M(265), HandsOff},
              {Label("Werkbank"), Px(222, 78, 306, 148), {}, HandsOff, M(262), M(263)},
              {Label("Kabeltrommel"), Px(11, 107, 70, 155), {}, HandsOff, M(266), UnwindCable},
              {Label("Eimer mit Schrauben"), Px(82, 120, 104, 152), {}, TakeBucket, M(268),
               [](Folga4& p) { return JostSays(p, lines::kJostScrews); }},
          },
  };
}

}  // namespace

int WorkshopPicture(const Folga4& p) { return Peace(p) ? 215 : 214; }

const Room& Workshop() { return engine::RoomTable<MakeWorkshop>(); }

}  // namespace part4
