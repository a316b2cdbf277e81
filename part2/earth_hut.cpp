// The "Erdhuette", east of the heath path: Mirelda's earth hut with its herbs, the calendar of
// knotted strings, the cauldron over the fire and Konrad's red key on a nail. Mirelda keeps
// the key for Konrad and gives it for a four-leaf clover; afterwards she tells of the altar
// stone, the menhir and where Konrad went.
#include "part2/folga2.h"

namespace part2 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;

bool CloverNotGiven(const Folga2& p) { return p.Slot(kCloverGiven) == 0; }

// "Benutze" on Mirelda is talking to her: before the clover she asks for one, with it she
// takes it and gives the key, afterwards she tells what she knows.
bool UseMirelda(Folga2& p) {
  if (p.Is(kCloverGiven)) return M(227)(p);
  if (!CloverNotGiven(p)) return false;
  if (!p.Is(slot::kCloverLeaf)) return M(225)(p);
  engine::RoomMessage(p, 226);
  p.SetSlot(slot::kCloverLeaf, 0);
  p.SetSlot(slot::kRedKey, 1);
  p.SetSlot(kCloverGiven, 1);
  return true;
}

Room MakeEarthHut() {
  return {
      .picture =
          [](const Folga2& p) {
            return p.Is(kCloverGiven) ? kCloverGivenPicture : kEarthHutPicture;
          },
      .exits = {{Direction::kWest, kHeathPath}},
      .plan_allowed = 1.0f,
      .pause_on_entry = false,
      .hotspots =
          {
              // The key hangs on its nail until Mirelda has given it.
              {Label("Roter Schlüssel"),
               {454, 484, 87, 105},
               CloverNotGiven,
               M(238),
               M(237),
               M(238)},
              {Label("Mirelda"), {140, 262, 41, 149}, {}, M(224), M(223), UseMirelda},
              {Label("Kräuter"), {256, 474, 17, 51}, {}, M(229), M(228), M(230)},
              {Label("Knotenkalender"), {488, 602, 43, 117}, {}, M(232), M(231), M(233)},
              {Label("Kessel"), {316, 432, 95, 153}, {}, M(235), M(234), M(236)},
          },
  };
}

}  // namespace

const Room& EarthHut() { return engine::RoomTable<MakeEarthHut>(); }

}  // namespace part2
