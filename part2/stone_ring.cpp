// The "Steinkreis" on the hill north of the heath path: the great menhir, the altar stone
// and the ring's other stones. Konrad hid the power pack under the altar stone's lid, which
// only a lever shifts; the menhir shows its numerals only in the ultraviolet lamp's light.
#include "engine/mouse.h"
#include "part2/folga2.h"

namespace part2 {

namespace {

using engine::Direction;
using engine::Label;
using engine::M;

// The lid: shut while slot 29 is 0. A damaged value is neither, so the altar's reactions
// that depend on it pass the click on.
bool AltarShut(const Folga2& p) { return p.Slot(kAltarOpened) == 0; }
bool AltarOpen(const Folga2& p) { return p.Is(kAltarOpened); }

bool LookAtAltar(Folga2& p) {
  if (AltarShut(p)) return M(214)(p);
  if (AltarOpen(p)) return M(218)(p);
  return false;
}

// With the crowbar the lid slides aside and the power pack is taken at once; the room is
// redrawn with the open altar after the box.
bool UseAltar(Folga2& p) {
  if (AltarOpen(p)) return M(219)(p);
  if (!AltarShut(p)) return false;
  if (!p.Is(slot::kCrowbar)) return M(216)(p);
  engine::RoomMessage(p, 217);
  p.SetSlot(kAltarOpened, 1);
  p.SetSlot(slot::kPowerPack, 1);
  return true;
}

bool LookAtMenhir(Folga2& p) { return M(p.Is(slot::kUvLamp) ? 213 : 209)(p); }

// The lamp on the stone: the numerals glow in the room window until the right button, then
// the box tells what they say. Nothing is stored: the player reads the combination here and
// sets it on the board at the salt silo.
bool UseMenhir(Folga2& p) {
  if (!p.Is(slot::kUvLamp)) return M(211)(p);
  engine::MouseHide(p.ctx);
  engine::ClearLabel(p.ctx);
  p.picture_name = engine::PictureFile(kRunesPicture);
  p.picture_window = engine::kRoomWindow;
  engine::DrawPicture(p);
  engine::MouseWaitRight(p.ctx);
  engine::RoomMessage(p, 212);
  return true;
}

Room MakeStoneRing() {
  return {
      .picture =
          [](const Folga2& p) { return AltarOpen(p) ? kAltarOpenPicture : kStoneRingPicture; },
      .exits = {{Direction::kSouth, kHeathPath}},
      .plan_allowed = 1.0f,
      .pause_on_entry = false,
      .hotspots =
          {
              {Label("Menhir"), {76, 172, 17, 143}, {}, M(210), LookAtMenhir, UseMenhir},
              // The altar comes before the ring's stones behind it (the trilithon rises
              // above its lid).
              {Label("Altarstein"), {248, 500, 97, 151}, {}, M(215), LookAtAltar, UseAltar},
              {Label("Steinkreis"), {180, 500, 69, 113}, {}, M(221), M(220), M(222)},
              {Label("Steinkreis"), {504, 626, 59, 155}, {}, M(221), M(220), M(222)},
          },
  };
}

}  // namespace

const Room& StoneRing() { return engine::RoomTable<MakeStoneRing>(); }

}  // namespace part2
