// The entrance room at the foot of the tower: the door knocker (which calls the spirit), the
// letterbox, a note, the flag on the privy's roof and the privy, whose door opens and shuts;
// shutting it the first time gives the yellow key. The north exit opens once the letter is
// delivered. This room alone arms the apparition's timer and plays the apparition.
//
// Its differences from the room pattern, as hooks of its table:
// - every answer restores the room at once, door as it is, before the end-of-pass redraw;
// - the first pass with the letter not delivered arms the timer and tests no hotspot;
// - with nothing matched below the picture the mouse is re-armed;
// - the end-of-pass redraw takes the left part of the shut-door picture, then the apparition
//   plays when its flag is up.
#include "engine/message_box.h"
#include "engine/mouse.h"
#include "engine/verb_bar.h"
#include "part5/folga5.h"

namespace part5 {

namespace {

using engine::Direction;
using engine::Label;

// Where an answer's restore draws the room: everything above the verb bar's frame.
constexpr engine::Window kRestoreWindow{0, 0, 319, 159};
// The end-of-pass redraws. With the door shut the whole width (clipped at 319) of picture
// 115. With it open, the redraw that the room's pictures are made for would take only the
// columns 0 to 150 of 115 and leave the inventory panel's right half on the screen; 112 over
// the whole width puts back the same left part and the open privy as well.
constexpr engine::Window kRedrawShut{0, 0, 390, 160};
constexpr engine::Window kRedrawOpen{0, 0, 319, 160};

constexpr int kTakeAnything = 1;

// The room's answer: the box, the room at once with the door as it is now, and the redraw at
// the end of the pass.
void Answer(Folga5& p, int number) {
  engine::ShowMessage(p.ctx, number);
  ShowPictureIn(p, EntrancePicture(p), kRestoreWindow);
  p.redraw_pending = true;
}

engine::Reaction<Folga5> A(int number) {
  return [number](Folga5& p) {
    Answer(p, number);
    return true;
  };
}

// "Benutze" on the knocker: before the letter is delivered it calls the spirit, with the
// timer stopped for the whole scene (it counts its 30 seconds anew afterwards).
bool UseKnocker(Folga5& p) {
  if (p.Slot(slot::kLetterDelivered) == 0) {
    engine::ShowMessage(p.ctx, 115);
    ShowPictureIn(p, EntrancePicture(p), kRestoreWindow);
    p.timer.Off();
    KnockerDialogue(p);
    p.timer.On();
    return true;
  }
  if (p.Is(slot::kLetterDelivered)) {
    Answer(p, 115);
    return true;
  }
  return false;
}

// The door is changed before the box, so that the restore after it shows the new state.
bool OpenPrivy(Folga5& p) {
  p.door_open = true;
  Answer(p, 122);
  return true;
}

bool ShutPrivy(Folga5& p) {
  if (p.Slot(slot::kYellowKey) == 0) {
    p.door_open = false;
    Answer(p, 125);
    p.SetSlot(slot::kYellowKey, 1);
    return true;
  }
  if (p.Is(slot::kYellowKey)) {
    p.door_open = false;
    Answer(p, 126);
    return true;
  }
  return false;
}

bool ArmingPass(Folga5& p) {
  if (p.Slot(slot::kLetterDelivered) != 0 || p.timer_armed) return false;
  ArmTimer(p);
  return true;
}

void Rearm(Folga5& p) {
  if (p.ctx.mouse.buttons == engine::kNoButton && p.ctx.mouse.y > 148) engine::MouseRearm(p.ctx);
}

void Redraw(Folga5& p) {
  engine::MouseHide(p.ctx);
  if (p.door_open) {
    ShowPictureIn(p, 112, kRedrawOpen);
  } else {
    ShowPictureIn(p, 115, kRedrawShut);
  }
}

void EndOfPass(Folga5& p) {
  if (p.event_flag) {
    TimedEvent(p);
    p.event_flag = false;
  }
}

Room MakeEntranceRoom() {
  const auto door_shut = [](const Folga5& p) { return !p.door_open; };
  return {
      .picture = EntrancePicture,
      .exits = {{Direction::kNorth, kDeviceRoom,
                 [](const Folga5& p) { return p.Is(slot::kLetterDelivered); }}},
      .plan_allowed = true,
      .label_limit = 141,
      .pause_on_entry = false,
      .first_room = true,
      .hotspots =
          {
              {.label = Label("Klopfring            ", 0), .rect = {151, 171, 115, 126},
               .take = A(kTakeAnything), .look = A(114), .use = UseKnocker},
              {.label = Label("Briefkasten           ", 0), .rect = {92, 118, 115, 128},
               .take = A(kTakeAnything), .look = A(116), .use = A(kTakeAnything)},
              {.label = Label("Zettel               ", 0), .rect = {180, 214, 113, 128},
               .take = A(kTakeAnything), .look = A(117), .use = A(kTakeAnything)},
              // The shut door lies over the bowl, the cistern and the open door's leaf.
              {.label = Label("Toilettentüre        ", 0), .rect = {350, 394, 98, 138},
               .condition = door_shut,
               .take = A(kTakeAnything), .look = A(121), .use = OpenPrivy},
              {.label = Label("Flagge               ", 0), .rect = {340, 372, 64, 77},
               .take = A(kTakeAnything), .look = A(118), .use = A(kTakeAnything)},
              {.label = Label("Toilettenbecken      ", 0), .rect = {354, 372, 124, 134},
               .take = A(kTakeAnything), .look = A(129), .use = A(130)},
              {.label = Label("Wasserkasten         ", 0), .rect = {354, 372, 105, 114},
               .take = A(kTakeAnything), .look = A(127), .use = A(128)},
              {.label = Label("Toilettentüre        ", 0), .rect = {372, 394, 100, 136},
               .take = A(kTakeAnything), .look = A(121), .use = ShutPrivy},
          },
      .before_hotspots = ArmingPass,
      .after_no_match = Rearm,
      .redraw = Redraw,
      .end_of_pass = EndOfPass,
  };
}

}  // namespace

const Room& EntranceRoom() { return engine::RoomTable<MakeEntranceRoom>(); }

}  // namespace part5
