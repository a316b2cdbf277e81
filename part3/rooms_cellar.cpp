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
              {.label = Label("Holzkiste"), .rect = {72, 172, 122, 145},
               .take = M(1), .look = M(45), .use = M(1)},
              {.label = Label("Axt"), .rect = {22, 76, 101, 146},
               .condition = [](const Folga3& p) { return p.Slot(slot::kAxe) == 0; },
               .take =
                   engine::MessageThen<Folga3>(46, [](Folga3& p) { p.SetSlot(slot::kAxe, 1); }),
               .look = M(47),
               .use = M(1)},
              {.label = Label("Lüftungsschacht"), .rect = {162, 234, 46, 86},
               .take = M(1), .look = M(48), .use = M(1)},
              {.label = Label("Lüftungsschacht"), .rect = {456, 526, 46, 86},
               .take = M(1), .look = M(48), .use = M(1)},
              // The firebox door lies inside the boiler and is tested first.
              {.label = Label("Feuerungsklappe"), .rect = {298, 384, 91, 138},
               .take = M(1), .look = M(49), .use = M(50)},
              {.label = Label("Heizungsanlage"), .rect = {236, 448, 24, 146},
               .take = M(1), .look = M(51), .use = M(1)},
          },
  };
}

Room MakeCellarCorridor() {
  return {
      .picture = [](const Folga3&) { return 121; },
      .exits = {ExitTo(Direction::kWest, kBoilerRoom)},
      .hotspots =
          {
              {.label = Label("Tuere"), .rect = {454, 592, 41, 134},
               .take = M(1), .look = M(53), .use = M(54)},
              {.label = Label("Kasten an der Wand"), .rect = {322, 434, 43, 100},
               .take = M(1), .look = M(52), .use = M(1)},
          },
  };
}

Room MakeStudy() {
  return {
      .picture = [](const Folga3& p) { return LetterThere(p) ? 7 : 8; },
      .exits = {ExitTo(Direction::kSouth, kSideDoor)},
      .hotspots = StudyHotspots(
          {.label = Label("Brief"),
           .rect = {582, 602, 29, 34},
           .condition = LetterThere,
           .take = engine::MessageThen<Folga3>(
               113, [](Folga3& p) { p.SetSlot(slot::kLetter, 1); }),
           .look = LookAtLetter,
           .use = M(1)}),
  };
}

}  // namespace

std::vector<Hotspot> StudyHotspots(Hotspot letter) {
  return {
      std::move(letter),
      {.label = Label("Vitrine"), .rect = {480, 574, 16, 94},
       .take = M(1), .look = M(39), .use = M(1)},
      {.label = Label("Schatzkarte"), .rect = {124, 404, 15, 43},
       .take = M(1), .look = M(40), .use = M(1)},
      {.label = Label("Tresor"), .rect = {224, 266, 76, 89},
       .take = M(1), .look = M(41), .use = M(1)},
      {.label = Label("Buchregal"), .rect = {58, 448, 45, 94},
       .take = M(1), .look = M(42), .use = M(1)},
      {.label = Label("Pinboard"), .rect = {576, 624, 21, 50},
       .take = M(1), .look = M(43), .use = M(1)},
  };
}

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
