// The "Bootshaus", north of the shore once the red padlock is open: the rowing boat in its
// slip (the way to the mill island), the angling club's goblet on the shelf, and Konrad's
// locker with the UV lamp. Each item is taken once; its slot keeps it from being offered again.
#include "part6/folga6.h"

namespace part6 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;
using namespace lake_slot;

constexpr int kBoathouseFull = 224;  // +1 without the goblet, +2 without the lamp

bool CupThere(const Folga6& p) { return p.Slot(kCupTaken) == 0; }
bool LampThere(const Folga6& p) { return p.Slot(kLampTaken) == 0; }

int BoathousePicture(const Folga6& p) {
  return kBoathouseFull + (p.Is(kCupTaken) ? 1 : 0) + (p.Is(kLampTaken) ? 2 : 0);
}

// The item and its slot before the box: the redraw after it shows the shelf or the locker
// without the item.
engine::Reaction<Folga6> TakeItem(int message, int item, int progress) {
  return [=](Folga6& p) {
    p.SetSlot(item, 1);
    p.SetSlot(progress, 1);
    engine::RoomMessage(p, message);
    return true;
  };
}

// Out through the water gate to the island.
bool RowToIsland(Folga6& p) {
  engine::RoomMessage(p, 298);
  p.exit_code = kIsland;
  return true;
}

Room MakeBoathouse() {
  return {
      .picture = BoathousePicture,
      .exits = {{Direction::kSouth, kShore}},
      .plan_allowed = true,
      .label_limit = kLabelLimit,
      .pause_on_entry = false,
      .hotspots =
          {
              {.label = Label("Pokal"), .rect = {66, 112, 44, 67}, .condition = CupThere,
               .take = TakeItem(300, slot::kCup, kCupTaken), .look = M(299), .use = M(301)},
              // The lamp lies inside the locker and comes before it.
              {.label = Label("Uv - Lampe"), .rect = {500, 542, 50, 66}, .condition = LampThere,
               .take = TakeItem(305, slot::kUvLamp, kLampTaken), .look = M(304), .use = M(306)},
              {.label = Label("Spind"), .rect = {440, 582, 28, 138},
               .take = M(303), .look = M(302), .use = M(303)},
              {.label = Label("Boot"), .rect = {216, 426, 97, 159},
               .take = M(297), .look = M(296), .use = RowToIsland},
          },
  };
}

}  // namespace

const Room& Boathouse() { return engine::RoomTable<MakeBoathouse>(); }

}  // namespace part6
