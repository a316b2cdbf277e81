// The "Ufer", where FOLGA6 starts: the way into the "Velmoriasee" from the map. Its
// picture, whole screen at the program's first entry, and "Plan" back to the map.
#include "part6/folga6.h"

namespace part6 {

namespace {

// The house front's picture stands in until the place has pictures of its own.
constexpr int kPicture = 127;

Room MakeShore() {
  return {
      .picture = [](const Folga6&) { return kPicture; },
      .pause_on_entry = false,
      .first_room = true,
  };
}

}  // namespace

const Room& Shore() { return engine::RoomTable<MakeShore>(); }

}  // namespace part6
