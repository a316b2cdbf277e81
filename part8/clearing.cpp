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
      .plan_allowed = 1.0f,
      .pause_on_entry = false,
      .hotspots =
          {
              {Label("Kristallzapfen"), {440, 530, 92, 150}, ConeWhole, M(344), M(343), UseCone},
              {Label("Kristallzapfen"), {440, 530, 92, 150}, ConeBroken, M(347), M(346), M(347)},
              {Label("Taschenuhr  "), {76, 108, 68, 90}, {}, M(349), M(348), M(350)},
              {Label("Vogelschwarm  "), {136, 270, 26, 66}, {}, M(341), M(340), M(342)},
              {Label("Kristallbaum"), {14, 624, 6, 150}, {}, M(338), M(337), M(339)},
          },
  };
}

}  // namespace

const Room& Clearing() { return engine::RoomTable<MakeClearing>(); }

}  // namespace part8
