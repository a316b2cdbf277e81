// The device room inside the tower, north of the entrance: a strange input device high on the
// wall, whose keypad shows the letter of every key pressed, and a picture with a hint. The map
// cannot be opened here; the way out is the stair down, the compass's "S".
#include "engine/verb_bar.h"
#include "part5/folga5.h"

namespace part5 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;

bool UseDevice(Folga5& p) {
  KeypadScreen(p);
  return true;
}

Room MakeDeviceRoom() {
  return {
      .picture = [](const Folga5&) { return 110; },
      // Not the compass's usual "S" rectangle: this room tests a smaller one.
      .exits = {{Direction::kSouth, kEntrance, {}, engine::MouseRect{568, 586, 180, 190}}},
      .plan_allowed = false,
      .label_limit = 151,
      .pause_on_entry = false,
      .hotspots =
          {
              {.label = Label("Seltsames Eingabebegrät", 0), .rect = {264, 386, 26, 65},
               .take = M(1), .look = M(119), .use = UseDevice},
              {.label = Label("Bild mit Hinweis       ", 0), .rect = {500, 564, 87, 123},
               .take = M(1),
               .look = engine::MessageThen<Folga5>(
                   120, [](Folga5& p) { p.SetSlot(slot::kHintSeen, 1); }),
               .use = M(1)},
          },
  };
}

}  // namespace

const Room& DeviceRoom() { return engine::RoomTable<MakeDeviceRoom>(); }

}  // namespace part5
