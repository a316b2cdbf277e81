// The garden ("Garten"), Wenzel's half, east of the clearing: Wenzel, his withered flower bed,
// the clover patch and the scarecrow. Water from the well poured over the bed brings it back,
// and Wenzel gives a four-leaf clover for it.
#include "part4/folga4.h"
#include "part4/lines.h"
#include "part4/pixels.h"

namespace part4 {

namespace {

using engine::Label;
using engine::M;

constexpr int kNothingHappens = 1;

bool Watered(const Folga4& p) { return p.Is(kBedWatered); }
bool Dry(const Folga4& p) { return !p.Is(kBedWatered); }

bool TalkToWenzel(Folga4& p) {
  const bool peace = p.Is(kPeaceMade);
  if (!peace && p.Is(slot::kBlueMarble)) return Say(p, kWenzelSays, lines::kWenzelTakeItToJost);
  int16_t& n = p.wenzel_line;
  const char* text = peace ? (Watered(p) ? NextLine(n, lines::kWenzelAtPeace)
                                         : NextLine(n, lines::kWenzelDryAtPeace))
                           : (Watered(p) ? NextLine(n, lines::kWenzelWatered)
                                         : NextLine(n, lines::kWenzelDry));
  return Say(p, kWenzelSays, text);
}

bool LookAtWenzel(Folga4& p) { return M(Watered(p) ? 271 : 270)(p); }

// Water from the well brings the bed back: the box, the bed in bloom behind Wenzel, his thanks
// and his cloverleaf. The bucket is empty again.
bool WaterBed(Folga4& p) {
  if (!p.Is(slot::kBucket)) return M(273)(p);
  if (p.bucket_full != 1) return M(274)(p);
  engine::RoomMessage(p, 275);
  p.bucket_full = 0;
  p.SetSlot(kBedWatered, 1);
  p.SetSlot(slot::kCloverLeaf, 1);
  engine::RedrawRoomPicture(p, GardenPicture(p), std::nullopt);
  return Say(p, kWenzelSays, lines::kWenzelThanks);
}

bool WenzelSays(Folga4& p, const char* german) { return Say(p, kWenzelSays, german); }

// The clover is Wenzel's to give: after the watering the player has his leaf.
bool PickClover(Folga4& p) {
  if (Watered(p)) return M(278)(p);
  return WenzelSays(p, lines::kWenzelHandsOff);
}

Room MakeGarden() {
  return {
      .picture = GardenPicture,
      .exits = {{engine::Direction::kWest, kClearing}},
      // The scene reaches down to the window's last row: nothing under the pointer there clears
      // the label too.
      .label_limit = kLabelLimit,
      .pause_on_entry = false,
      .hotspots =
          {
              {Label("Wenzel"), Px(84, 46, 120, 150), {},
               [](Folga4& p) { return WenzelSays(p, lines::kWenzelNotARadish); }, LookAtWenzel,
               TalkToWenzel},
              {Label("Welkes Beet"), Px(114, 118, 244, 154), Dry,
               [](Folga4& p) { return WenzelSays(p, lines::kWenzelThirsty); }, M(272), WaterBed},
              {Label("Blühendes Beet"), Px(114, 118, 244, 154), Watered,
               [](Folga4& p) { return WenzelSays(p, lines::kWenzelLetThemBe); }, M(276),
               [](Folga4& p) { return WenzelSays(p, lines::kWenzelLetThemBe); }},
              {Label("Kleebeet"), Px(245, 131, 308, 157), {}, PickClover, M(277), PickClover},
              {Label("Vogelscheuche"), Px(256, 34, 296, 118), {}, M(kNothingHappens), M(279),
               M(kNothingHappens)},
          },
  };
}

}  // namespace

int GardenPicture(const Folga4& p) { return Watered(p) ? 217 : 216; }

const Room& Garden() { return engine::RoomTable<MakeGarden>(); }

}  // namespace part4
