// The clearing ("Lichtung"), where FOLGA4 starts: the hut with the two doors and the chalk line,
// the well, the woodpile with the knotty log. The well fills the bucket for Wenzel's bed; the
// axe splits the log, in whose hollow lies the blue key of Konrad's field box.
#include "engine/mouse.h"
#include "engine/picture.h"
#include "part4/folga4.h"
#include "part4/pixels.h"

namespace part4 {

namespace {

using engine::Label;
using engine::M;

constexpr int kNothingHappens = 1;

// The key's close-up (picture 219) in its window over the clearing.
constexpr int kKeyCloseUp = 219;
constexpr engine::Window kCloseUpWindow{88, 24, 232, 136};

bool Peace(const Folga4& p) { return p.Is(kPeaceMade); }
bool NoPeace(const Folga4& p) { return !p.Is(kPeaceMade); }
bool LogWhole(const Folga4& p) { return !p.Is(kLogSplit); }
bool LogSplit(const Folga4& p) { return p.Is(kLogSplit); }

// The hook comes up empty without the bucket; with it the bucket is filled, once.
bool UseWell(Folga4& p) {
  if (!p.Is(slot::kBucket)) return M(243)(p);
  if (p.bucket_full == 1) return M(245)(p);
  engine::RoomMessage(p, 244);
  p.bucket_full = 1;
  return true;
}

// The axe splits the log: the box, the split log, the key's close-up until the right button.
bool SplitLog(Folga4& p) {
  if (!p.Is(slot::kAxe)) return M(250)(p);
  engine::RoomMessage(p, 251);
  p.SetSlot(kLogSplit, 1);
  p.SetSlot(slot::kBlueKey, 1);
  engine::RedrawRoomPicture(p, ClearingPicture(p), std::nullopt);
  const engine::Window& w = kCloseUpWindow;
  engine::ShowPicture(p.ctx, engine::PictureFile(kKeyCloseUp), w.x1, w.y1, w.x2, w.y2);
  engine::MouseWaitRight(p.ctx);
  p.redraw_pending = 1;
  return true;
}

// A door a player clicks with "Benutze" leads in, as the compass does.
engine::Reaction<Folga4> EnterRoom(RoomId room) {
  return [room](Folga4& p) {
    p.exit_code = room;
    return true;
  };
}

bool LookAtHut(Folga4& p) { return M(Peace(p) ? 255 : 254)(p); }
bool KnockAtHut(Folga4& p) { return M(Peace(p) ? 257 : 256)(p); }

Room MakeClearing() {
  return {
      .picture = ClearingPicture,
      .exits = {{engine::Direction::kWest, kWorkshop}, {engine::Direction::kEast, kGarden}},
      // The scene reaches down to the window's last row: nothing under the pointer there clears
      // the label too.
      .label_limit = kLabelLimit,
      .pause_on_entry = false,
      .first_room = true,
      .hotspots =
          {
              // The chalk line runs over the wall between the doors and on across the path
              // in front of the well; both parts come before the well and the hut.
              {Label("Kreidestrich"), Px(154, 52, 166, 94), NoPeace, M(241), M(240), M(241)},
              {Label("Kreidestrich"), Px(152, 149, 168, 158), NoPeace, M(241), M(240), M(241)},
              {Label("Brunnen"), Px(140, 95, 180, 148), {}, M(kNothingHappens), M(242), UseWell},
              {Label("Knorriger Klotz"), Px(36, 133, 80, 154), LogWhole, M(249), M(248), SplitLog},
              {Label("Gespaltener Klotz"), Px(34, 134, 82, 157), LogSplit, M(253), M(252), M(253)},
              {Label("Holzstapel"), Px(12, 87, 101, 135), {}, M(247), M(246), M(247)},
              {Label("Tür von Jost"), Px(114, 98, 134, 129), {}, M(kNothingHappens), M(258),
               EnterRoom(kWorkshop)},
              {Label("Tür von Wenzel"), Px(186, 98, 206, 129), {}, M(kNothingHappens), M(259),
               EnterRoom(kGarden)},
              {Label("Hütte"), Px(86, 18, 236, 130), {}, M(kNothingHappens), LookAtHut,
               KnockAtHut},
          },
  };
}

}  // namespace

int ClearingPicture(const Folga4& p) { return 210 + (Peace(p) ? 1 : 0) + (LogSplit(p) ? 2 : 0); }

const Room& Clearing() { return engine::RoomTable<MakeClearing>(); }

}  // namespace part4
