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
              {Label("Schalter"),
               {258, 268, 73, 78},
               {},
               M(1),
               M(23),
               [](Folga3& p) {
                 if (p.Slot(slot::kPowerPackFitted) == 0) return M(24)(p);
                 if (!Powered(p) || !p.Built(kConsole)) return false;
                 engine::RoomMessage(p, 25);
                 p.exit_code = kConsole;
                 return true;
               }},
              {Label("KAV 300"), {202, 280, 44, 95}, {}, M(1), M(26), M(27)},
              // The power pack goes in before the message, so the redraw shows it fitted.
              {Label("Zeitleitung"),
               {454, 538, 89, 97},
               [](const Folga3& p) { return p.Slot(slot::kPowerPackFitted) == 0; },
               M(1),
               M(28),
               [](Folga3& p) {
                 if (p.Slot(slot::kPowerPack) == 0) return M(29)(p);
                 if (!p.Is(slot::kPowerPack)) return false;
                 p.SetSlot(slot::kPowerPackFitted, 1);
                 engine::RoomMessage(p, 30);
                 return true;
               }},
              {Label("Powerpäckchen"), {476, 520, 89, 97}, Powered, M(1), M(31), M(1)},
              {Label("Knöpfchen", 20),
               {466, 474, 55, 59},
               [](const Folga3& p) { return !p.hatch_open; },
               M(1),
               M(32),
               [](Folga3& p) {
                 if (p.Slot(slot::kPowerPackFitted) == 0) return M(33)(p);
                 if (!Powered(p)) return false;
                 p.hatch_open = true;
                 engine::RoomMessage(p, 34);
                 return true;
               }},
              {Label("Luke", 20),
               {466, 526, 38, 89},
               [](const Folga3& p) { return p.hatch_open; },
               M(1),
               M(35),
               [](Folga3& p) {
                 if (!p.Built(kCabin)) return false;
                 engine::RoomMessage(p, 36);
                 p.exit_code = kCabin;
                 return true;
               }},
              {Label("Zeitmaschine"), {422, 568, 5, 100}, {}, M(1), M(37), M(38)},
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
              {Label("Startknopf"),
               {264, 332, 88, 98},
               {},
               M(1),
               M(124),
               [](Folga3& p) {
                 StartJourney(p);
                 return true;
               }},
              {Label("Tueroeffner"),
               {264, 332, 77, 87},
               {},
               M(1),
               M(123),
               [](Folga3& p) {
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
