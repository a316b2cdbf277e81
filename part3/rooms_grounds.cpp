// The grounds of the house in the present: the house front (where the program starts), the
// courtyard with the cellar grille, the side door and the garden gate with the tree. These
// four are the only rooms of FOLGA3 from which "Plan" leads back to the map.
#include "engine/mouse.h"
#include "engine/verb_bar.h"
#include "part3/folga3.h"

namespace part3 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;

// The bucket at the house front: neither taken nor gone.
bool BucketThere(const Folga3& p) {
  return p.Slot(slot::kBucket) == 0 && p.Slot(slot::kBucketGone) == 0;
}

// The spray can on the tree at the garden gate: left in the fork in 1687, not yet taken back.
bool CanInTree(const Folga3& p) {
  return p.Is(slot::kSprayCanInTree) && p.Slot(slot::kSprayCan) == 0;
}

// A door opened by a reaction: its exit works at once (the exit reads the door), and its
// letter on the compass turns open in place.
void ShowDoorOpen(Folga3& p, const Room& room, Direction direction) {
  for (const Exit& exit : room.exits) {
    if (exit.direction == direction) {
      engine::FlagOf(p.exits, direction) = engine::ExitOpen(p, exit);
    }
  }
  engine::DrawCompass(p.ctx, p.exits);
}

Room MakeHouseFront() {
  return {
      .picture = [](const Folga3& p) { return BucketThere(p) ? 128 : 127; },
      .exits = {ExitTo(Direction::kEast, kCourtyard)},
      .plan_allowed = true,
      .label_limit = 141,
      .pause_on_entry = false,
      .first_room = true,
      .redraw_window = engine::Window{0, 0, 300, 160},
      .hotspots =
          {
              {.label = Label("Gitter"), .rect = {140, 192, 97, 107},
               .take = M(9), .look = M(10), .use = M(1)},
              {.label = Label("Gitter"), .rect = {558, 610, 97, 107},
               .take = M(9), .look = M(10), .use = M(1)},
              {.label = Label("Fußabtreter"), .rect = {288, 346, 95, 99},
               .take = M(6), .look = M(7), .use = M(8)},
              {.label = Label("Eimer"), .rect = {272, 298, 85, 100}, .condition = BucketThere,
               .take =
                   engine::MessageThen<Folga3>(3, [](Folga3& p) { p.SetSlot(slot::kBucket, 1); }),
               .look = M(2),
               .use = M(1)},
              {.label = Label("Klingelknopf"), .rect = {372, 378, 74, 76},
               .take = M(1), .look = M(4), .use = M(5)},
          },
      // Below the picture, with no button down, the driver's count of left presses is
      // cleared; this room alone does so.
      .after_no_match =
          [](Folga3& p) {
            if (p.ctx.mouse.buttons == engine::kNoButton && p.ctx.mouse.y > 148) {
              engine::MouseRearm(p.ctx);
            }
          },
  };
}

Room MakeCourtyard() {
  const auto grille_open = [](const Folga3& p) { return p.Is(slot::kCellarGrilleForced); };
  return {
      .picture = [](const Folga3& p) { return p.Is(slot::kCellarGrilleForced) ? 130 : 129; },
      .exits =
          {
              ExitTo(Direction::kEast, kSideDoor),
              ExitTo(Direction::kWest, kHouseFront),
              ExitTo(Direction::kNorth, kBoilerRoom, grille_open),
          },
      .plan_allowed = true,
      .hotspots =
          {
              {.label = Label("Gitter"), .rect = {160, 212, 97, 107},
               .condition = [](const Folga3& p) { return p.Slot(slot::kCellarGrilleForced) == 0; },
               .take = M(1),
               .look = M(12),
               // With the crowbar the grille gives way; the north exit reads the grille and works
               // at once, the compass letter keeps its colour until the next entry.
               .use = [](Folga3& p) {
                 if (p.Slot(slot::kCrowbar) == 0) return M(1)(p);
                 if (!p.Is(slot::kCrowbar)) return false;
                 engine::RoomMessage(p, 13);
                 p.SetSlot(slot::kCellarGrilleForced, 1);
                 return true;
               }},
              {.label = Label("Luke"), .rect = {160, 212, 97, 107}, .condition = grille_open,
               .take = M(1),
               .look = M(15),
               .use = [](Folga3& p) {
                 if (!p.Built(kBoilerRoom)) return false;
                 engine::RoomMessage(p, 16);
                 p.exit_code = kBoilerRoom;
                 return true;
               }},
              {.label = Label("Gitter"), .rect = {364, 416, 97, 107},
               .take = M(9), .look = M(10), .use = M(1)},
          },
  };
}

Room MakeSideDoor() {
  return {
      .picture = [](const Folga3& p) { return p.side_door_open ? 133 : 132; },
      .exits =
          {
              ExitTo(Direction::kEast, kGardenGate),
              ExitTo(Direction::kWest, kCourtyard),
              ExitTo(Direction::kNorth, kStudy,
                     [](const Folga3& p) { return p.side_door_open; }),
          },
      .plan_allowed = true,
      .hotspots =
          {
              {.label = Label("Tuerklinke"), .rect = {276, 292, 75, 79},
               .condition = [](const Folga3& p) { return !p.side_door_open; },
               .take = M(1),
               .look = M(11),
               // The rusted handle gives only to the spray can.
               .use = [](Folga3& p) {
                 if (p.Slot(slot::kSprayCan) == 0) return M(14)(p);
                 if (!p.Is(slot::kSprayCan)) return false;
                 engine::RoomMessage(p, 17);
                 p.side_door_open = true;
                 ShowDoorOpen(p, SideDoor(), Direction::kNorth);
                 return true;
               }},
              {.label = Label("Gitter"), .rect = {74, 128, 97, 107},
               .take = M(9), .look = M(10), .use = M(1)},
              {.label = Label("Gitter"), .rect = {558, 610, 97, 107},
               .take = M(9), .look = M(10), .use = M(1)},
          },
  };
}

Room MakeGardenGate() {
  return {
      .picture =
          [](const Folga3& p) {
            if (!p.garden_gate_open) return 134;
            return CanInTree(p) ? 137 : 136;
          },
      .exits =
          {
              ExitTo(Direction::kWest, kSideDoor),
              ExitTo(Direction::kNorth, kMachineHall,
                     [](const Folga3& p) { return p.garden_gate_open; }),
          },
      .plan_allowed = true,
      .hotspots =
          {
              {.label = Label("Gitter"), .rect = {232, 284, 97, 107},
               .take = M(9), .look = M(10), .use = M(1)},
              {.label = Label("Schloss"), .rect = {348, 362, 79, 86},
               .condition = [](const Folga3& p) { return !p.garden_gate_open; },
               .take = M(1),
               .look = M(18),
               // The yellow key opens the gate.
               .use = [](Folga3& p) {
                 if (p.Slot(slot::kYellowKey) == 0) return M(20)(p);
                 if (!p.Is(slot::kYellowKey)) return false;
                 engine::RoomMessage(p, 19);
                 p.garden_gate_open = true;
                 ShowDoorOpen(p, GardenGate(), Direction::kNorth);
                 return true;
               }},
              // The can hangs in the fork whether the gate is open or not.
              {.label = Label("Sprydose im Baum"), .rect = {498, 514, 5, 11},
               .condition = CanInTree,
               .take = engine::MessageThen<Folga3>(
                   21, [](Folga3& p) { p.SetSlot(slot::kSprayCan, 1); }),
               .look = M(22),
               .use = M(1)},
          },
  };
}

}  // namespace

const Room& HouseFront() { return engine::RoomTable<MakeHouseFront>(); }

const Room& Courtyard() { return engine::RoomTable<MakeCourtyard>(); }

const Room& SideDoor() { return engine::RoomTable<MakeSideDoor>(); }

const Room& GardenGate() { return engine::RoomTable<MakeGardenGate>(); }

}  // namespace part3
