// The year 1687, where the time machine lands: the landing site with the machine and the
// locker behind its hatch door, the young tree with the fork, the crossroads, and the house
// as it was then (its study, courtyard and front). The spray can lies in the machine's locker;
// it must be left in the fork before the machine will travel back, and the tree keeps it for
// the present. "Plan" is refused in all six rooms.
#include "part3/folga3.h"

namespace part3 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;

// The spray can still in the locker: neither held nor left in the fork.
bool CanInLocker(const Folga3& p) {
  return p.Slot(slot::kSprayCan) == 0 && p.Slot(slot::kSprayCanInTree) == 0;
}

Room MakeLandingSite() {
  return {
      .picture =
          [](const Folga3& p) {
            if (!p.hatch_door_open) return 1;
            return CanInLocker(p) ? 3 : 2;
          },
      .exits = {ExitTo(Direction::kSouth, kOldTree)},
      .redraw_compass = true,
      .hotspots =
          {
              // Shut, the hatch door covers the can; open, it lies flat over the hatch.
              {.label = Label("Lukentüre", 17), .rect = {542, 612, 36, 80},
               .condition = [](const Folga3& p) { return !p.hatch_door_open; },
               .take = M(1),
               .look = M(57),
               .use = engine::MessageThen<Folga3>(59, [](Folga3& p) { p.hatch_door_open = true; })},
              {.label = Label("Lukentüre", 17), .rect = {460, 534, 36, 80},
               .condition = [](const Folga3& p) { return p.hatch_door_open; },
               .take = M(1),
               .look = M(57),
               .use =
                   engine::MessageThen<Folga3>(58, [](Folga3& p) { p.hatch_door_open = false; })},
              {.label = Label("Spraydose", 17), .rect = {582, 600, 43, 60},
               .condition = CanInLocker,
               .take = engine::MessageThen<Folga3>(
                   56, [](Folga3& p) { p.SetSlot(slot::kSprayCan, 1); }),
               .look = M(55),
               .use = M(1)},
              {.label = Label("Luke", 20), .rect = {466, 526, 38, 89},
               .take = M(1),
               .look = M(35),
               .use = [](Folga3& p) {
                 if (!p.Built(kCabin)) return false;
                 engine::RoomMessage(p, 36);
                 p.exit_code = kCabin;
                 return true;
               }},
          },
  };
}

Room MakeOldTree() {
  return {
      .picture = [](const Folga3& p) { return p.Is(slot::kSprayCanInTree) ? 5 : 4; },
      .exits =
          {
              ExitTo(Direction::kWest, kCrossroads),
              ExitTo(Direction::kNorth, kLandingSite),
          },
      .hotspots =
          {
              // Once the can is in the fork it fills the fork's place.
              {.label = Label("Spraydose im Astgabel"), .rect = {536, 552, 46, 57},
               .condition = [](const Folga3& p) { return p.Is(slot::kSprayCanInTree); },
               .take = M(1), .look = M(60), .use = M(1)},
              {.label = Label("Astgabel"), .rect = {536, 552, 52, 57},
               .take = M(1),
               .look = M(61),
               .use = [](Folga3& p) {
                 if (p.Slot(slot::kSprayCan) == 0) return M(1)(p);
                 if (!p.Is(slot::kSprayCan)) return false;
                 engine::RoomMessage(p, 62);
                 p.SetSlot(slot::kSprayCanInTree, 1);
                 p.SetSlot(slot::kSprayCan, 0);
                 return true;
               }},
          },
  };
}

Room MakeCrossroads() {
  return {
      .picture = [](const Folga3&) { return 131; },
      .exits =
          {
              ExitTo(Direction::kEast, kOldTree),
              ExitTo(Direction::kWest, kOldCourtyard),
              ExitTo(Direction::kNorth, kOldStudy),
          },
  };
}

// The study of 1687 is the study of today: the same pictures and things, but the letter
// on the pinboard cannot be taken yet.
Room MakeOldStudy() {
  return {
      .picture = [](const Folga3& p) { return p.Is(slot::kLetter) ? 8 : 7; },
      .exits = {ExitTo(Direction::kSouth, kCrossroads)},
      .pause_on_entry = false,
      .hotspots = StudyHotspots({.label = Label("Brief"),
                                 .rect = {582, 602, 29, 34},
                                 .condition =
                                     [](const Folga3& p) { return p.Slot(slot::kLetter) == 0; },
                                 .take = M(1),
                                 .look = LookAtLetter,
                                 .use = M(1)}),
  };
}

Room MakeOldCourtyard() {
  return {
      .picture = [](const Folga3&) { return 129; },
      .exits =
          {
              ExitTo(Direction::kEast, kCrossroads),
              ExitTo(Direction::kWest, kOldHouseFront),
          },
  };
}

Room MakeOldHouseFront() {
  return {
      .picture = [](const Folga3&) { return 6; },
      .exits = {ExitTo(Direction::kEast, kOldCourtyard)},
      .hotspots =
          {
              {.label = Label("Stein"), .rect = {408, 468, 118, 135},
               .take = M(63), .look = M(64), .use = M(1)},
              {.label = Label("Klingelknopf"), .rect = {372, 378, 74, 76},
               .take = M(1), .look = M(4), .use = M(5)},
          },
  };
}

}  // namespace

const Room& LandingSite() { return engine::RoomTable<MakeLandingSite>(); }

const Room& OldTree() { return engine::RoomTable<MakeOldTree>(); }

const Room& Crossroads() { return engine::RoomTable<MakeCrossroads>(); }

const Room& OldStudy() { return engine::RoomTable<MakeOldStudy>(); }

const Room& OldCourtyard() { return engine::RoomTable<MakeOldCourtyard>(); }

const Room& OldHouseFront() { return engine::RoomTable<MakeOldHouseFront>(); }

}  // namespace part3
