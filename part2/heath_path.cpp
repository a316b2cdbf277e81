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
      .plan_allowed = true,
      .pause_on_entry = false,
      .first_room = true,
      .hotspots =
          {
              {.label = Label("Rabe"), .rect = {438, 478, 48, 67},
               .take = M(204), .look = M(203), .use = M(205)},
              {.label = Label("Wegweiser"), .rect = {172, 254, 75, 143},
               .take = M(201), .look = M(200), .use = M(202)},
              {.label = Label("Heidekraut"), .rect = {16, 162, 127, 158},
               .take = M(207), .look = M(206), .use = M(208)},
              {.label = Label("Heidekraut"), .rect = {492, 624, 127, 158},
               .take = M(207), .look = M(206), .use = M(208)},
          },
  };
}

}  // namespace

const Room& HeathPath() { return engine::RoomTable<MakeHeathPath>(); }

}  // namespace part2
