// The "Mühleninsel", reached by the boat from the boathouse and left by it: Ottilie the
// fisherwoman, her water mill's wheel jammed by driftwood, and the first pole of the line
// that carries the mill's power to the notice board at the salt silo. The crowbar frees the
// wheel (slot 19: the board takes its combination from then on).
#include "part6/folga6.h"

namespace part6 {

namespace {

using engine::Label;
using engine::M;

constexpr int kWheelJammed = 228;
constexpr int kWheelTurning = 229;

bool Jammed(const Folga6& p) { return p.Slot(slot::kBoardAllowed) == 0; }
bool Turning(const Folga6& p) { return p.Is(slot::kBoardAllowed); }

// Ottilie has two things to tell and tells them in turn: the jammed wheel (or, once it turns,
// Konrad and her clock), then the two settlers' marble.
bool TalkToOttilie(Folga6& p) {
  int message = 0;
  if (p.ottilie_line == 1) {
    message = 309;
  } else if (Jammed(p)) {
    message = 308;
  } else if (Turning(p)) {
    message = 310;
  } else {
    return false;
  }
  p.ottilie_line = static_cast<int16_t>(1 - p.ottilie_line);
  engine::RoomMessage(p, message);
  return true;
}

bool LookAtWheel(Folga6& p) {
  if (Jammed(p)) return M(312)(p);
  if (Turning(p)) return M(313)(p);
  return false;
}

// The crowbar levers the log out; the box tells what Ottilie says, then the wheel turns.
bool UseWheel(Folga6& p) {
  if (Turning(p)) return M(316)(p);
  if (!Jammed(p)) return false;
  if (!p.Is(slot::kCrowbar)) return M(314)(p);
  engine::RoomMessage(p, 315);
  p.SetSlot(slot::kBoardAllowed, 1);
  return true;
}

// Back through the mist into the boathouse.
bool RowBack(Folga6& p) {
  engine::RoomMessage(p, 319);
  p.exit_code = kBoathouse;
  return true;
}

Room MakeIsland() {
  return {
      .picture = [](const Folga6& p) { return Turning(p) ? kWheelTurning : kWheelJammed; },
      .plan_allowed = 1.0f,
      .label_limit = kLabelLimit,
      .pause_on_entry = false,
      .hotspots =
          {
              // Ottilie stands in front of the boat's post.
              {Label("Ottilie"), {212, 302, 56, 152}, {}, M(311), M(307), TalkToOttilie},
              {Label("Mühlrad"), {316, 466, 62, 137}, {}, M(kNothingHappens), LookAtWheel,
               UseWheel},
              {Label("Strommast"), {20, 102, 9, 134}, {}, M(318), M(317), M(318)},
              {Label("Boot"), {52, 250, 122, 159}, {}, M(297), M(296), RowBack},
          },
  };
}

}  // namespace

const Room& Island() { return engine::RoomTable<MakeIsland>(); }

}  // namespace part6
