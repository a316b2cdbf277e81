// The rooms off the grounds in the present: the boiler room below the courtyard's hatch, with
// the axe; the cellar corridor behind it; the study behind the side door, where the letter
// lies that becomes the invitation. "Plan" is refused in all three.
#include "engine/mouse.h"
#include "part3/folga3.h"

namespace part3 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;

// The letter's close-up lies over the left half of the room, inside the box's place.
constexpr engine::Window kLetterWindow{12, 16, 170, 154};
constexpr int kLetterPicture = 9;

// The letter on the pinboard: there until it is taken here, or delivered at the tower.
bool LetterThere(const Folga3& p) {
  return p.Slot(slot::kLetter) == 0 && p.Slot(slot::kLetterDelivered) == 0;
}

Room MakeBoilerRoom() {
  return {
      .picture = [](const Folga3& p) { return p.Is(slot::kAxe) ? 120 : 119; },
      .exits =
          {
              ExitTo(Direction::kSouth, kCourtyard),
              ExitTo(Direction::kEast, kCellarCorridor),
          },
      .hotspots =
          {
              {Label("Holzkiste"), {72, 172, 122, 145}, {}, M(1), M(45), M(1)},
              {Label("Axt"),
               {22, 76, 101, 146},
               [](const Folga3& p) { return p.Slot(slot::kAxe) == 0; },
               engine::MessageThen<Folga3>(46, [](Folga3& p) { p.SetSlot(slot::kAxe, 1); }),
               M(47),
               M(1)},
              {Label("Lüftungsschacht"), {162, 234, 46, 86}, {}, M(1), M(48), M(1)},
              {Label("Lüftungsschacht"), {456, 526, 46, 86}, {}, M(1), M(48), M(1)},
              // The firebox door lies inside the boiler and is tested first.
              {Label("Feuerungsklappe"), {298, 384, 91, 138}, {}, M(1), M(49), M(50)},
              {Label("Heizungsanlage"), {236, 448, 24, 146}, {}, M(1), M(51), M(1)},
          },
  };
}

Room MakeCellarCorridor() {
  return {
      .picture = [](const Folga3&) { return 121; },
      .exits = {ExitTo(Direction::kWest, kBoilerRoom)},
      .hotspots =
          {
              {Label("Tuere"), {454, 592, 41, 134}, {}, M(1), M(53), M(54)},
              {Label("Kasten an der Wand"), {322, 434, 43, 100}, {}, M(1), M(52), M(1)},
          },
  };
}

Room MakeStudy() {
  return {
      .picture = [](const Folga3& p) { return LetterThere(p) ? 7 : 8; },
      .exits = {ExitTo(Direction::kSouth, kSideDoor)},
      .hotspots =
          {
              {Label("Brief"),
               {582, 602, 29, 34},
               LetterThere,
               engine::MessageThen<Folga3>(113, [](Folga3& p) { p.SetSlot(slot::kLetter, 1); }),
               LookAtLetter,
               M(1)},
              {Label("Vitrine"), {480, 574, 16, 94}, {}, M(1), M(39), M(1)},
              {Label("Schatzkarte"), {124, 404, 15, 43}, {}, M(1), M(40), M(1)},
              {Label("Tresor"), {224, 266, 76, 89}, {}, M(1), M(41), M(1)},
              {Label("Buchregal"), {58, 448, 45, 94}, {}, M(1), M(42), M(1)},
              {Label("Pinboard"), {576, 624, 21, 50}, {}, M(1), M(43), M(1)},
          },
  };
}

}  // namespace

bool LookAtLetter(Folga3& p) {
  // No box and no hide: the close-up is drawn under the pointer, and the right button
  // brings the room back.
  p.picture_name = engine::PictureFile(kLetterPicture);
  p.picture_window = kLetterWindow;
  engine::DrawPicture(p);
  engine::MouseWaitRight(p.ctx);
  p.redraw_pending = true;
  return true;
}

const Room& BoilerRoom() { return engine::RoomTable<MakeBoilerRoom>(); }

const Room& CellarCorridor() { return engine::RoomTable<MakeCellarCorridor>(); }

const Room& Study() { return engine::RoomTable<MakeStudy>(); }

}  // namespace part3
