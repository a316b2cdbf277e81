// The "Herz des Waldes": a ring of crystal spires round a hollow where Konrad stands frozen
// in a shell of time crystal beside his humming time anchor. The key card, a crystal for the
// lens holder and the tower's saying stop the anchor; the acid in the cup then dissolves the
// shell and the ending plays. Afterwards the hollow shows the empty place where the shell
// stood: Konrad has gone home.
#include "part8/folga8.h"

namespace part8 {

namespace {

using engine::Label;
using engine::M;
namespace fs = forest_slot;

constexpr int kAnchorRunningPicture = 236;
constexpr int kAnchorStoppedPicture = 237;
constexpr int kEmptyPlacePicture = 238;

bool AnchorStopped(const Folga8& p) { return p.Is(fs::kAnchorStopped); }
bool KonradFree(const Folga8& p) { return p.Is(fs::kKonradFree); }
bool KonradInShell(const Folga8& p) { return p.Slot(fs::kKonradFree) == 0; }

int HeartPicture(const Folga8& p) {
  if (KonradFree(p)) return kEmptyPlacePicture;
  return AnchorStopped(p) ? kAnchorStoppedPicture : kAnchorRunningPicture;
}

bool LookAtShell(Folga8& p) { return M(AnchorStopped(p) ? 352 : 351)(p); }

// The shell heals itself while the anchor holds time still; once it stands, only the acid
// eats into it. The cup is emptied, the cup itself stays the player's.
bool UseShell(Folga8& p) {
  if (!AnchorStopped(p)) return M(353)(p);
  if (!p.Is(slot::kCup) || !p.Is(slot::kCupHoldsAcid)) return M(354)(p);
  engine::RoomMessage(p, 355);
  p.SetSlot(slot::kCupHoldsAcid, 0);
  EndSequence(p);
  return true;
}

bool LookAtAnchor(Folga8& p) { return M(AnchorStopped(p) ? 363 : 357)(p); }

// Each missing piece has its own answer, in the order the player meets them on the anchor:
// the card slot, the lens holder, the display that asks for the saying.
bool UseAnchor(Folga8& p) {
  if (AnchorStopped(p)) return M(364)(p);
  if (!p.Is(slot::kMagnetCard)) return M(359)(p);
  if (!p.Is(slot::kCrystal)) return M(360)(p);
  if (!p.Is(slot::kHintSeen)) return M(361)(p);
  engine::RoomMessage(p, 362);
  p.SetSlot(slot::kMagnetCard, 0);
  p.SetSlot(slot::kCrystal, 0);
  p.SetSlot(fs::kAnchorStopped, 1);
  return true;
}

Room MakeHeart() {
  return {
      .picture = HeartPicture,
      .exits = {{engine::Direction::kSouth, kClearing}},
      .plan_allowed = 1.0f,
      .pause_on_entry = false,
      .hotspots =
          {
              {Label("Kristallhuelle"), {206, 324, 34, 148}, KonradInShell, M(356), LookAtShell,
               UseShell},
              {Label("Leerer Platz"), {206, 324, 34, 148}, KonradFree, M(369), M(368), M(369)},
              {Label("Zeitanker  "), {388, 500, 66, 148}, {}, M(358), LookAtAnchor, UseAnchor},
              {Label("Notizbuch"), {76, 134, 128, 147}, KonradInShell, M(366), M(365), M(367)},
              {Label("Kristallspitzen"), {14, 624, 6, 66}, {}, M(371), M(370), M(372)},
          },
  };
}

}  // namespace

const Room& Heart() { return engine::RoomTable<MakeHeart>(); }

}  // namespace part8
