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
              {.label = Label("Tafel am Baum", 22), .rect = {344, 398, 118, 130},
               .take = M(kNothingHappens), .look = M(65), .use = UseNoticeBoard},
              // The grating, the heap's upper rows and the gauge lie on the silo and come
              // before it; once the grating is open the silo answers where it was.
              {.label = Label("Salzgitter"), .rect = {526, 562, 123, 137},
               .condition = GratingShut,
               .take = M(149), .look = M(150), .use = OpenGrating},
              // The heap never runs out: every handful gives the grains again.
              {.label = Label("Salzhaufen"), .rect = {520, 570, 140, 157},
               .condition = GratingOpen,
               .take = engine::MessageThen<Folga7>(
                   155, [](Folga7& p) { p.SetSlot(slot::kSaltGrains, 1); }),
               .look = M(156),
               .use = M(157)},
              {.label = Label("Salzpegel"), .rect = {538, 550, 75, 121},
               .take = M(kNothingHappens), .look = LookAtGauge, .use = M(153)},
              {.label = Label("Salzsilo"), .rect = {474, 612, 57, 145},
               .take = M(kNothingHappens), .look = M(147), .use = M(148)},
              {.label = Label("Türe"), .rect = {36, 78, 100, 137},
               .take = M(kNothingHappens), .look = M(132), .use = M(133)},
              {.label = Label("Steinhaus", 22), .rect = {12, 254, 78, 137},
               .take = M(kNothingHappens), .look = M(131), .use = M(kNothingHappens)},
          },
  };
}

}  // namespace

const Room& SiloRoom() { return engine::RoomTable<MakeSiloRoom>(); }

}  // namespace part7
