// The "Waldrand", where FOLGA8 starts: the way into the "Kristallwald" from the map. Its
// picture, whole screen at the program's first entry, and "Plan" back to the map.
#include "part8/folga8.h"

namespace part8 {

namespace {

// The house front's picture stands in until the place has pictures of its own.
constexpr int kPicture = 127;

Room MakeForestEdge() {
  return {
      .picture = [](const Folga8&) { return kPicture; },
      .pause_on_entry = false,
      .first_room = true,
  };
}

}  // namespace

const Room& ForestEdge() { return engine::RoomTable<MakeForestEdge>(); }

}  // namespace part8
