// The silo room, east of the pond: the salt silo with its grating and level gauge, the house
// and its door on the left, the notice board on the tree between them. Opening the grating
// pours out a heap of salt, from which the player takes grains as often as he likes.
#include "part7/animations.h"
#include "part7/folga7.h"

namespace part7 {

namespace {

using engine::Label;
using engine::M;

constexpr int kNothingHappens = 1;

bool GratingShut(const Folga7& p) { return p.Slot(slot::kSaltGratingOpen) == 0; }
bool GratingOpen(const Folga7& p) { return p.Is(slot::kSaltGratingOpen); }

// The box first, then the grating swings open; the room redraws the open silo after it.
bool OpenGrating(Folga7& p) {
  engine::RoomMessage(p, 151);
  GratingAnimation(p);
  return true;
}

bool LookAtGauge(Folga7& p) {
  if (GratingShut(p)) return M(152)(p);
  if (GratingOpen(p)) return M(154)(p);
  return false;
}

Room MakeSiloRoom() {
  return {
      .picture = [](const Folga7& p) { return GratingOpen(p) ? 18 : 16; },
      .exits = {{engine::Direction::kWest, kPondRoom}},
      .pause_on_entry = false,
      .hotspots =
          {
              {Label("Tafel am Baum", 22),
               {344, 398, 118, 130},
               {},
               M(kNothingHappens),
               M(65),
               UseNoticeBoard},
              // The grating, the heap's upper rows and the gauge lie on the silo and come
              // before it; once the grating is open the silo answers where it was.
              {Label("Salzgitter"), {526, 562, 123, 137}, GratingShut, M(149), M(150), OpenGrating},
              // The heap never runs out: every handful gives the grains again.
              {Label("Salzhaufen"),
               {520, 570, 140, 157},
               GratingOpen,
               engine::MessageThen<Folga7>(155, [](Folga7& p) { p.SetSlot(slot::kSaltGrains, 1); }),
               M(156),
               M(157)},
              {Label("Salzpegel"),
               {538, 550, 75, 121},
               {},
               M(kNothingHappens),
               LookAtGauge,
               M(153)},
              {Label("Salzsilo"), {474, 612, 57, 145}, {}, M(kNothingHappens), M(147), M(148)},
              {Label("Türe"), {36, 78, 100, 137}, {}, M(kNothingHappens), M(132), M(133)},
              {Label("Steinhaus", 22),
               {12, 254, 78, 137},
               {},
               M(kNothingHappens),
               M(131),
               M(kNothingHappens)},
          },
  };
}

}  // namespace

const Room& SiloRoom() { return engine::RoomTable<MakeSiloRoom>(); }

}  // namespace part7
