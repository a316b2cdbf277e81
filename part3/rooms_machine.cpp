// The time machine "KAV 300": the hall behind the garden gate, where the power pack is fitted,
// the machine switched on (its console) and the hatch opened; and the cabin inside, with the
// start button and the door opener. "Plan" is refused in both.
#include "engine/mouse.h"
#include "engine/text_renderer.h"
#include "part3/folga3.h"

namespace part3 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;

bool Powered(const Folga3& p) { return p.Is(slot::kPowerPackFitted); }

int HallPicture(const Folga3& p) {
  if (!Powered(p)) return 126;
  return p.hatch_open ? 124 : 123;
}

Room MakeMachineHall() {
  return {
      .picture = HallPicture,
      .exits = {ExitTo(Direction::kSouth, kGardenGate)},
      .hotspots =
          {
              // With power the switch wakes the machine and opens its console.
              {.label = Label("Schalter"), .rect = {258, 268, 73, 78},
               .take = M(1),
               .look = M(23),
               .use = [](Folga3& p) {
                 if (p.Slot(slot::kPowerPackFitted) == 0) return M(24)(p);
                 if (!Powered(p) || !p.Built(kConsole)) return false;
                 engine::RoomMessage(p, 25);
                 p.exit_code = kConsole;
                 return true;
               }},
              {.label = Label("KAV 300"), .rect = {202, 280, 44, 95},
               .take = M(1), .look = M(26), .use = M(27)},
              // The power pack goes in before the message, so the redraw shows it fitted.
              {.label = Label("Zeitleitung"), .rect = {454, 538, 89, 97},
               .condition = [](const Folga3& p) { return p.Slot(slot::kPowerPackFitted) == 0; },
               .take = M(1),
               .look = M(28),
               .use = [](Folga3& p) {
                 if (p.Slot(slot::kPowerPack) == 0) return M(29)(p);
                 if (!p.Is(slot::kPowerPack)) return false;
                 p.SetSlot(slot::kPowerPackFitted, 1);
                 engine::RoomMessage(p, 30);
                 return true;
               }},
              {.label = Label("Powerpäckchen"), .rect = {476, 520, 89, 97}, .condition = Powered,
               .take = M(1), .look = M(31), .use = M(1)},
              {.label = Label("Knöpfchen", 20), .rect = {466, 474, 55, 59},
               .condition = [](const Folga3& p) { return !p.hatch_open; },
               .take = M(1),
               .look = M(32),
               .use = [](Folga3& p) {
                 if (p.Slot(slot::kPowerPackFitted) == 0) return M(33)(p);
                 if (!Powered(p)) return false;
                 p.hatch_open = true;
                 engine::RoomMessage(p, 34);
                 return true;
               }},
              {.label = Label("Luke", 20), .rect = {466, 526, 38, 89},
               .condition = [](const Folga3& p) { return p.hatch_open; },
               .take = M(1),
               .look = M(35),
               .use = [](Folga3& p) {
                 if (!p.Built(kCabin)) return false;
                 engine::RoomMessage(p, 36);
                 p.exit_code = kCabin;
                 return true;
               }},
              {.label = Label("Zeitmaschine"), .rect = {422, 568, 5, 100},
               .take = M(1), .look = M(37), .use = M(38)},
          },
      // The console's texts leave the shared typewriter mode at 1; the inventory's names
      // must appear at once again.
      .on_entry = [](Folga3& p) { p.text_mode = engine::TextMode::kAtOnce; },
  };
}

Room MakeCabin() {
  return {
      .picture = [](const Folga3&) { return 125; },
      .exits = {},
      .plan_allowed = std::nullopt,
      .entry_verb = engine::Verb::kBenutze,
      // The cabin's own window for the redraw after a box: inside its curved walls.
      .redraw_window = engine::Window{7, 7, 312, 154},
      .hotspots =
          {
              {.label = Label("Startknopf"), .rect = {264, 332, 88, 98},
               .take = M(1),
               .look = M(124),
               .use = [](Folga3& p) {
                 StartJourney(p);
                 return true;
               }},
              {.label = Label("Tueroeffner"), .rect = {264, 332, 77, 87},
               .take = M(1),
               .look = M(123),
               .use = [](Folga3& p) {
                 const RoomId outside = p.at_target ? kLandingSite : kMachineHall;
                 if (!p.Built(outside)) return false;
                 engine::MouseHide(p.ctx);
                 p.exit_code = outside;
                 return true;
               }},
          },
  };
}

}  // namespace

const Room& MachineHall() { return engine::RoomTable<MakeMachineHall>(); }

const Room& Cabin() { return engine::RoomTable<MakeCabin>(); }

}  // namespace part3
