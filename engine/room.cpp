// The parts of the room loop that every room shares: the program rules, the picture calls of
// entry and redraw, the label line, the verb bar's clicks with "Inv." and "Plan".
#include "engine/room.h"

#include <algorithm>
#include <cstdio>

#include "engine/inventory.h"
#include "engine/message_box.h"
#include "engine/part_program.h"
#include "engine/picture.h"
#include "rt/catalogue.h"

namespace engine {

namespace {

// Carries out the steps of RoomLoop that need only PartProgramState, with its rules choosing
// between the programs' variants. Entering a room picks the picture's name and window, draws it,
// then draws the bar and the compass; after that each pass begins with VerbBarClick. The message,
// the inventory and a refused "Plan" cover the room picture, so they raise redraw_pending instead
// of drawing, and RoomLoop answers the flag later in the pass.
constexpr int kRefusalMessage = 112;

void RefusePlan(PartProgramState& s) {
  Context& ctx = s.ctx;
  s.verb = kPlan;
  MouseHide(ctx);
  DrawVerbBar(ctx, s.verb);
  MouseShowPoll(ctx);
  ctx.rt.Open(MessageFile(kRefusalMessage), rt::FileMode::kInput, 1);
  if (s.rules.refusal_hides) MouseHide(ctx);
  MessageBox(ctx);
  // The new verb is stored now, but the bar goes on showing "Plan" until MouseWaitRight has
  // returned and DrawVerbBar runs below.
  s.verb = s.rules.verb_after_refusal;
  MouseWaitRight(ctx);
  s.redraw_pending = 1;
  DrawVerbBar(ctx, s.verb);
}

}  // namespace

std::string PictureFile(int number) {
  char name[32];
  // The remainder keeps the number to three digits: 60 gives Daten060, and 1060 would give the
  // same name.
  std::snprintf(name, sizeof name, "DATEN00\\Daten%03d.kav", number % 1000);
  return name;
}

std::string Label(std::string_view german, int width) {
  // A translation comes in code page 437 already; the German text is written in UTF-8.
  const std::string translated = rt::Tr(std::string(german), size_t(std::max(width, 0)));
  std::string out = translated == german ? rt::Cp437FromUtf8(german) : translated;
  if (int(out.size()) < width) out.append(size_t(width) - out.size(), ' ');
  return out;
}

void DrawPicture(PartProgramState& s) {
  const Window& w = s.picture_window;
  ShowPicture(s.ctx, s.picture_name, w.x1, w.y1, w.x2, w.y2, s.picture_shift.x, s.picture_shift.y);
}

void RoomMessage(PartProgramState& s, int number) {
  ShowMessage(s.ctx, number);
  s.redraw_pending = 1;
}

void PartProgramInventory(PartProgramState& s) {
  InventoryOptions options;
  options.text_mode = &s.text_mode;
  options.close = InventoryClose::kLeaveToRoom;
  // The panel gets pointers into s, so the flag it raises is the very one RoomLoop tests.
  options.redraw_pending = &s.redraw_pending;
  InventoryScreen(s.ctx, options);
}

void LeaveForMap(PartProgramState& s) {
  const int16_t verb = s.verb;
  s.verb = kPlan;
  MouseHide(s.ctx);
  DrawVerbBar(s.ctx, s.verb);
  PartProgramEnd(s.ctx);
  // The hand-off could not be written: the player stays where he was.
  s.verb = verb;
  DrawVerbBar(s.ctx, s.verb);
}

void VerbBarClick(PartProgramState& s) {
  Context& ctx = s.ctx;
  const PartProgramRules& rules = s.rules;
  // PrintLabel sets no colour itself, so a label printed later in the pass relies on this call.
  ctx.rt.Color(kLabelColour);
  // Every test reads the mouse as it is now: after the inventory that is the panel's last
  // poll, the right button, so none of the later tests fires.
  auto clicked = [&ctx](const MouseRect& r) {
    return ctx.mouse.buttons == kLeftButton && InRect(ctx.mouse, r);
  };
  if (clicked(kInventoryOpenRect)) {
    for (int i = 0; i < rules.inventory_hides; ++i) MouseHide(ctx);
    PartProgramInventory(s);
    if (rules.hide_after_inventory) MouseHide(ctx);
    s.verb = kSchaue;
    DrawVerbBar(ctx, s.verb);
    if (rules.inventory_ends_click) return;
  }
  for (int16_t verb : {kNehme, kSchaue, kBenutze, kInv}) {
    // A held button is seen again on every pass; the comparison with the current verb keeps the
    // bar from being redrawn each time. "Plan" is left out of the list because it has its own
    // rules below.
    if (clicked(kVerbBar[verb - 1].click) && s.verb != verb) {
      s.verb = verb;
      MouseHide(ctx);
      DrawVerbBar(ctx, s.verb);
    }
  }
  if (!clicked(kVerbBar[kPlan - 1].click)) return;
  if (!rules.plan_refusal) {
    if (s.verb != kPlan) LeaveForMap(s);
  } else if (s.plan_allowed == 0) {
    RefusePlan(s);
  } else if (s.plan_allowed == 1 && s.verb != kPlan) {
    // Only exactly 1 leaves here; a plan_allowed that is neither 0 nor 1 makes the click do
    // nothing.
    LeaveForMap(s);
  }
}

void EnterRoomPicture(PartProgramState& s, int picture, bool first_room,
                      const std::optional<Window>& window, bool pause) {
  Context& ctx = s.ctx;
  if (s.rules.entry_hides) MouseHide(ctx);
  s.picture_name = PictureFile(picture);
  if (first_room && s.first_picture == 0) {
    // Once first_picture is set, coming back to this room takes the smaller window in the other
    // branch.
    s.picture_window = kFullScreen;
    s.first_picture = 1;
  } else {
    s.picture_window = window.value_or(s.rules.entry_window);
  }
  DrawPicture(s);
  // The bar and the compass must follow the picture, since the full-screen one paints over both.
  // The rules' other windows end at row 160 or higher up, above them, which is why a redraw can
  // leave them alone.
  DrawVerbBar(ctx, s.verb);
  DrawCompass(ctx, s.exits);
  if (s.rules.entry_polls) MouseShowPoll(ctx);
  if (pause) {
    MousePollPause(ctx);
    MouseShowPoll(ctx);
  }
}

void RedrawRoomPicture(PartProgramState& s, int picture, const std::optional<Window>& window) {
  // The pointer stays hidden after the drawing; the MouseShowPoll at the start of RoomLoop's next
  // pass brings it back.
  MouseHide(s.ctx);
  s.picture_name = PictureFile(picture);
  s.picture_window = window.value_or(s.rules.redraw_window);
  DrawPicture(s);
}

void PrintLabel(Context& ctx, const std::string& label) {
  ctx.rt.Locate(kLabelRow, kLabelColumn);
  ctx.rt.Print(label);
}

void ClearLabel(Context& ctx) {
  ctx.rt.Locate(kLabelRow, kLabelColumn);
  // Blanks columns 10 to 32, two more than the default label width of 21.
  ctx.rt.Print(std::string(23, ' '));
}

}  // namespace engine
