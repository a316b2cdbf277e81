// The "Kristalllichtung", north of the gate: trees of time crystal, a flock of birds hanging
// still in the air, Konrad's pocket watch on a branch, and the crystal cone from which the
// axe breaks the crystal that the time anchor's lens holder waits for.
#include "part8/folga8.h"

namespace part8 {

namespace {

using engine::Label;
using engine::M;
namespace fs = forest_slot;

constexpr int kClearingPicture = 234;
constexpr int kConeBrokenPicture = 235;

bool ConeWhole(const Folga8& p) { return p.Slot(fs::kCrystalBroken) == 0; }
bool ConeBroken(const Folga8& p) { return p.Is(fs::kCrystalBroken); }

// Bare hands only make the cone ring; the axe breaks one crystal off, once.
bool UseCone(Folga8& p) {
  if (!p.Is(slot::kAxe)) return M(344)(p);
  engine::RoomMessage(p, 345);
  p.SetSlot(slot::kCrystal, 1);
  p.SetSlot(fs::kCrystalBroken, 1);
  return true;
}

Room MakeClearing() {
  return {
      .picture = [](const Folga8& p) {
        return ConeBroken(p) ? kConeBrokenPicture : kClearingPicture;
      },
      .exits = {{engine::Direction::kSouth, kForestEdge}, {engine::Direction::kNorth, kHeart}},
      .plan_allowed = true,
      .pause_on_entry = false,
      .hotspots =
          {
              {.label = Label("Kristallzapfen"), .rect = {440, 530, 92, 150},
               .condition = ConeWhole,
               .take = M(344), .look = M(343), .use = UseCone},
              {.label = Label("Kristallzapfen"), .rect = {440, 530, 92, 150},
               .condition = ConeBroken,
               .take = M(347), .look = M(346), .use = M(347)},
              {.label = Label("Taschenuhr  "), .rect = {76, 108, 68, 90},
               .take = M(349), .look = M(348), .use = M(350)},
              {.label = Label("Vogelschwarm  "), .rect = {136, 270, 26, 66},
               .take = M(341), .look = M(340), .use = M(342)},
              {.label = Label("Kristallbaum"), .rect = {14, 624, 6, 150},
               .take = M(338), .look = M(337), .use = M(339)},
          },
  };
}

}  // namespace

const Room& Clearing() { return engine::RoomTable<MakeClearing>(); }

}  // namespace part8
