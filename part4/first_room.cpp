// The "Lichtung", where FOLGA4 starts: the way into the "Zweisiedlerhuette" from the map. Its
// picture, whole screen at the program's first entry, and "Plan" back to the map.
#include "part4/folga4.h"

namespace part4 {

namespace {

// The house front's picture stands in until the place has pictures of its own.
constexpr int kPicture = 127;

Room MakeClearing() {
  return {
      .picture = [](const Folga4&) { return kPicture; },
      .pause_on_entry = false,
      .first_room = true,
  };
}

}  // namespace

const Room& Clearing() { return engine::RoomTable<MakeClearing>(); }

}  // namespace part4
