// The "Heidepfad", where FOLGA2 starts: the sandy path through the heath with the signpost,
// the raven on its post and the heather. North the path climbs to the stone ring, east lies
// Mirelda's earth hut. Nothing here is more than a look and a word; it is the way in.
#include "part2/folga2.h"

namespace part2 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;

Room MakeHeathPath() {
  return {
      .picture = [](const Folga2&) { return kHeathPathPicture; },
      .exits = {{Direction::kNorth, kStoneRing}, {Direction::kEast, kEarthHut}},
      .plan_allowed = 1.0f,
      .pause_on_entry = false,
      .first_room = true,
      .hotspots =
          {
              {Label("Rabe"), {438, 478, 48, 67}, {}, M(204), M(203), M(205)},
              {Label("Wegweiser"), {172, 254, 75, 143}, {}, M(201), M(200), M(202)},
              {Label("Heidekraut"), {16, 162, 127, 158}, {}, M(207), M(206), M(208)},
              {Label("Heidekraut"), {492, 624, 127, 158}, {}, M(207), M(206), M(208)},
          },
  };
}

}  // namespace

const Room& HeathPath() { return engine::RoomTable<MakeHeathPath>(); }

}  // namespace part2
