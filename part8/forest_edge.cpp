// The "Waldrand", where FOLGA8 starts: the way into the Kristallwald from the map. The crystal
// gate in the middle lets the player north while the notice board at the salt silo is
// switched (Konrad's cable runs from the gate towards the silo); Konrad's field box with its
// blue lock stands by a stump on the left and holds the anchor's key card.
#include "part8/folga8.h"

namespace part8 {

namespace {

using engine::Label;
using engine::M;
namespace fs = forest_slot;

// 230 the gate shut and the box locked; +1 the gate open, +2 the box open.
constexpr int kEdgePicture = 230;
constexpr int kGateOpenPicture = 1;
constexpr int kBoxOpenPicture = 2;

int EdgePicture(const Folga8& p) {
  return kEdgePicture + (GateOpen(p) ? kGateOpenPicture : 0) +
         (p.Is(fs::kFieldBoxOpen) ? kBoxOpenPicture : 0);
}

bool LookAtGate(Folga8& p) { return M(GateOpen(p) ? 321 : 320)(p); }
bool UseGate(Folga8& p) { return M(GateOpen(p) ? 324 : 322)(p); }

bool LookAtBox(Folga8& p) { return M(p.Is(fs::kFieldBoxOpen) ? 329 : 325)(p); }

// The blue key opens the box once; the card inside is the player's from then on, and the
// box, open and empty, never gives it again.
bool UseBox(Folga8& p) {
  if (p.Is(fs::kFieldBoxOpen)) return M(330)(p);
  if (!p.Is(slot::kBlueKey)) return M(327)(p);
  engine::RoomMessage(p, 328);
  p.SetSlot(slot::kMagnetCard, 1);
  p.SetSlot(fs::kFieldBoxOpen, 1);
  return true;
}

Room MakeForestEdge() {
  return {
      .picture = EdgePicture,
      .exits = {{engine::Direction::kNorth, kClearing, GateOpen}},
      .plan_allowed = 1.0f,
      .pause_on_entry = false,
      .first_room = true,
      .hotspots =
          {
              {Label("Feldkiste"), {72, 172, 112, 147}, {}, M(326), LookAtBox, UseBox},
              {Label("Kabel"), {406, 624, 139, 154}, {}, M(332), M(331), M(333)},
              {Label("Wegweiser"), {474, 568, 70, 136}, {}, M(335), M(334), M(336)},
              {Label("Kristalltor "), {250, 406, 30, 141}, {}, M(323), LookAtGate, UseGate},
          },
  };
}

}  // namespace

const Room& ForestEdge() { return engine::RoomTable<MakeForestEdge>(); }

}  // namespace part8
