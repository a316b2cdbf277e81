// The pond room, where FOLGA7 starts: the stone house with its door and lamp, the pond in
// front of it, salt grains in the grass and the notice board on the tree. The cable fitted to
// the lamp turns the pond into fish soup, the salt turns the soup corrosive, and the cup can
// be filled with it.
#include "engine/mouse.h"
#include "part7/animations.h"
#include "part7/folga7.h"

namespace part7 {

namespace {

using engine::Label;
using engine::M;

constexpr int kNothingHappens = 1;

// The pond's three states. Slots are tested for exactly 0 or 1: a damaged value matches none.
bool Pond(const Folga7& p) { return p.Slot(slot::kPondIsFishSoup) == 0; }
bool FishSoup(const Folga7& p) {
  return p.Is(slot::kPondIsFishSoup) && p.Slot(slot::kSoupSalted) == 0;
}
bool Acid(const Folga7& p) { return p.Is(slot::kPondIsFishSoup) && p.Is(slot::kSoupSalted); }

bool LookAtLamp(Folga7& p) {
  if (p.Slot(slot::kLampFitted) == 0) return M(139)(p);
  if (p.Is(slot::kLampFitted)) return M(144)(p);
  return false;
}

// With the cable the lamp sparks and the cable drops into the pond. Once the lamp is fitted
// and the cable gone, the lamp has nothing to say to "Benutze" and the house answers.
bool UseLamp(Folga7& p) {
  const float lamp = p.Slot(slot::kLampFitted), cable = p.Slot(slot::kCable);
  if (lamp == 0 && cable == 0) return M(140)(p);
  if (lamp == 0 && cable == 1) {
    engine::RoomMessage(p, 141);
    p.SetSlot(slot::kLampFitted, 1);
    p.SetSlot(slot::kCable, 0);
    PondAnimation(p);
    return true;
  }
  if (lamp == 1 && cable == 1) return M(kNothingHappens)(p);
  return false;
}

// The salt goes in before the box tells of it; the grains are not used up.
bool SaltTheSoup(Folga7& p) {
  if (p.Slot(slot::kSaltGrains) == 0) return M(kNothingHappens)(p);
  if (!p.Is(slot::kSaltGrains)) return false;
  p.SetSlot(slot::kSoupSalted, 1);
  engine::RoomMessage(p, 158);
  return true;
}

// The cup is filled once; the box after it names it.
bool TakeAcid(Folga7& p) {
  const float cup = p.Slot(slot::kCup), filled = p.Slot(slot::kCupHoldsAcid);
  if (cup == 0) return M(161)(p);
  if (cup == 1 && filled == 0) {
    p.SetSlot(slot::kCupHoldsAcid, 1);
    engine::RoomMessage(p, 145);
    return true;
  }
  if (cup == 1 && filled == 1) return M(146)(p);
  return false;
}

Room MakePondRoom() {
  return {
      .picture = [](const Folga7& p) { return p.Is(slot::kPondIsFishSoup) ? 15 : 14; },
      .exits = {{engine::Direction::kEast, kSiloRoom}},
      .pause_on_entry = false,
      .first_room = true,
      .hotspots =
          {
              // The lamp and the door hang on the house and are tested before it.
              {.label = Label("Lampe", 22), .rect = {180, 202, 96, 109},
               .take = M(138), .look = LookAtLamp, .use = UseLamp},
              {.label = Label("Salzkorn", 22), .rect = {16, 70, 144, 156},
               .take = M(135), .look = M(136), .use = M(137)},
              {.label = Label("Teich"), .rect = {72, 152, 146, 153}, .condition = Pond,
               .take = M(kNothingHappens), .look = M(134), .use = M(kNothingHappens)},
              {.label = Label("Fischsuppe"), .rect = {72, 152, 146, 153}, .condition = FishSoup,
               .take = M(142), .look = M(143), .use = SaltTheSoup},
              {.label = Label("ätzende Substanz"), .rect = {72, 152, 146, 153}, .condition = Acid,
               .take = TakeAcid, .look = M(159), .use = M(160)},
              {.label = Label("Türe"), .rect = {224, 268, 100, 137},
               .take = M(kNothingHappens), .look = M(132), .use = M(133)},
              {.label = Label("Steinhaus", 22), .rect = {174, 446, 78, 137},
               .take = M(kNothingHappens), .look = M(131), .use = M(kNothingHappens)},
              {.label = Label("Tafel am Baum", 22), .rect = {534, 590, 117, 129},
               .take = M(kNothingHappens), .look = M(65), .use = UseNoticeBoard},
          },
      // The redraw after a box asks whether the lamp is fitted; the lamp puzzle sets that
      // before its animation and the soup at its end, so both rules agree on the picture.
      .redraw_picture = [](const Folga7& p) { return p.Is(slot::kLampFitted) ? 15 : 14; },
  };
}

}  // namespace

const Room& PondRoom() { return engine::RoomTable<MakePondRoom>(); }

}  // namespace part7
