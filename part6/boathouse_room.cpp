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
      .plan_allowed = 1.0f,
      .label_limit = kLabelLimit,
      .pause_on_entry = false,
      .hotspots =
          {
              {Label("Pokal"), {66, 112, 44, 67}, CupThere, TakeItem(300, slot::kCup, kCupTaken),
               M(299), M(301)},
              // The lamp lies inside the locker and comes before it.
              {Label("Uv - Lampe"), {500, 542, 50, 66}, LampThere,
               TakeItem(305, slot::kUvLamp, kLampTaken), M(304), M(306)},
              {Label("Spind"), {440, 582, 28, 138}, {}, M(303), M(302), M(303)},
              {Label("Boot"), {216, 426, 97, 159}, {}, M(297), M(296), RowToIsland},
          },
  };
}

}  // namespace

const Room& Boathouse() { return engine::RoomTable<MakeBoathouse>(); }

}  // namespace part6
