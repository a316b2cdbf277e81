// The "Heidepfad", where FOLGA2 starts: the way into the "Druidenstein" from the map. Its
// picture, whole screen at the program's first entry, and "Plan" back to the map.
#include "part2/folga2.h"

namespace part2 {

namespace {

// The house front's picture stands in until the place has pictures of its own.
constexpr int kPicture = 127;

Room MakeHeathPath() {
  return {
      .picture = [](const Folga2&) { return kPicture; },
      .pause_on_entry = false,
      .first_room = true,
  };
}

}  // namespace

const Room& HeathPath() { return engine::RoomTable<MakeHeathPath>(); }

}  // namespace part2
