// The "Ufer", where FOLGA6 starts: Konrad's boathouse with its red padlock, the jetty, the
// reeds with the marble in their mud, and the mill island far off in the mist. The red key
// opens the boathouse for good (its north exit); the bucket scoops the marble out of the mud.
#include "part6/folga6.h"

namespace part6 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;
using namespace lake_slot;

constexpr int kShoreLocked = 220;  // +1 without the marble, +2 with the door open

bool Locked(const Folga6& p) { return p.Slot(kBoathouseOpen) == 0; }
bool Open(const Folga6& p) { return p.Is(kBoathouseOpen); }
bool MarbleThere(const Folga6& p) { return p.Slot(kMarbleFound) == 0; }

int ShorePicture(const Folga6& p) {
  return kShoreLocked + (Open(p) ? 2 : 0) + (p.Is(kMarbleFound) ? 1 : 0);
}

// The padlock: the red key opens it; the crowbar would break Konrad's boathouse, another key
// does not fit. The box first, then the door opens: the redraw shows it open, and the north
// exit's letter turns open at once.
bool UseLock(Folga6& p) {
  if (!Locked(p)) return false;
  if (p.Is(slot::kRedKey)) {
    engine::RoomMessage(p, 284);
    p.SetSlot(kBoathouseOpen, 1);
    for (const Exit& exit : Shore().exits) {
      engine::FlagOf(p.exits, exit.direction) = engine::ExitOpen(p, exit) ? 1.0f : 0.0f;
    }
    engine::DrawCompass(p.ctx, p.exits);
    return true;
  }
  if (p.Is(slot::kCrowbar)) return M(283)(p);
  if (p.Is(slot::kYellowKey) || p.Is(slot::kBlueKey)) return M(282)(p);
  return M(281)(p);
}

// The boathouse: shut, "Benutze" tries its lock; open, it is the way in.
bool LookAtBoathouse(Folga6& p) { return M(Open(p) ? 286 : 285)(p); }
bool UseBoathouse(Folga6& p) {
  if (Open(p)) {
    p.exit_code = kBoathouse;
    return true;
  }
  return UseLock(p);
}

// The marble lies too deep for a hand; the bucket scoops it out with the mud, once.
bool TakeFromReeds(Folga6& p) {
  if (MarbleThere(p)) return M(289)(p);
  if (p.Is(kMarbleFound)) return M(292)(p);
  return false;
}
bool LookAtReeds(Folga6& p) {
  if (MarbleThere(p)) return M(287)(p);
  if (p.Is(kMarbleFound)) return M(288)(p);
  return false;
}
bool UseReeds(Folga6& p) {
  if (p.Is(kMarbleFound)) return M(292)(p);
  if (!MarbleThere(p)) return false;
  if (!p.Is(slot::kBucket)) return M(290)(p);
  engine::RoomMessage(p, 291);
  p.SetSlot(slot::kBlueMarble, 1);
  p.SetSlot(kMarbleFound, 1);
  return true;
}

Room MakeShore() {
  return {
      .picture = ShorePicture,
      .exits = {{Direction::kNorth, kBoathouse, Open}},
      .plan_allowed = 1.0f,
      .label_limit = kLabelLimit,
      .pause_on_entry = false,
      .first_room = true,
      .hotspots =
          {
              // The padlock hangs on the door and the jetty's sign stands before the side
              // wall: both come before the boathouse.
              {Label("Vorhängeschloss"), {160, 190, 98, 116}, Locked, M(281), M(280), UseLock},
              {Label("Steg"), {300, 418, 95, 152}, {}, M(kNothingHappens), M(293), M(294)},
              {Label("Steg"), {280, 320, 116, 142}, {}, M(kNothingHappens), M(293), M(294)},
              {Label("Insel"), {400, 582, 54, 86}, {}, M(kNothingHappens), M(295), M(294)},
              {Label("Schilf"), {444, 626, 91, 159}, {}, TakeFromReeds, LookAtReeds, UseReeds},
              {Label("Bootshaus"), {22, 302, 14, 136}, {}, M(kNothingHappens), LookAtBoathouse,
               UseBoathouse},
          },
  };
}

}  // namespace

const Room& Shore() { return engine::RoomTable<MakeShore>(); }

}  // namespace part6
