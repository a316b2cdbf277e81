// The programs' rules records.
#include "engine/program_rules.h"

namespace engine {

namespace {

// Each builder starts from the defaults in ProgramRules, sets the picture options and then assigns
// only the other fields in which its program departs from them. RulesFor builds the four records
// once and hands out references to them. A field that a builder leaves out follows its default in
// program_rules.h, so changing a default there changes every program that is silent about it.
ProgramRules OrvaneRules() {
  ProgramRules r;
  r.picture.x_offset = true;
  r.picture.y_offset = true;
  r.picture.failure_ends_program = false;
  return r;
}

ProgramRules Folga3Rules() {
  ProgramRules r;
  r.typewriter_clicks = true;
  r.picture.x_offset = true;
  r.picture.y_offset = false;
  r.picture.failure_ends_program = false;
  return r;
}

ProgramRules Folga5Rules() {
  ProgramRules r;
  r.picture.x_offset = false;
  r.picture.y_offset = false;
  r.picture.failure_ends_program = true;
  r.room.hide_after_inventory = false;
  r.room.inventory_ends_click = true;
  r.room.refusal_hides = true;
  r.room.verb_after_refusal = Verb::kNehme;
  r.room.entry_polls = false;
  return r;
}

ProgramRules Folga7Rules() {
  ProgramRules r;
  r.picture.x_offset = true;
  r.picture.y_offset = true;
  r.picture.failure_ends_program = true;
  r.message_box_picture = "DATEN00\\Daten122.Kav";
  r.room.inventory_hides = 2;
  r.room.hide_after_inventory = false;
  r.room.inventory_ends_click = true;
  // VerbBarClick then leaves without testing plan_allowed and never reaches RefusePlan, so the two
  // refusal settings can stay at their defaults.
  r.room.plan_refusal = false;
  r.room.entry_hides = true;
  r.room.entry_polls = false;
  r.room.entry_window = {0, 0, 319, 160};
  // Beyond the screen's right edge: the picture call clips it to the picture.
  r.room.redraw_window = {0, 0, 390, 160};
  return r;
}

// The four part programs of the full realm share one record, chosen for the player rather
// than kept from an older program: "Plan" leaves from every room, the inventory opens and
// closes with the pointer back after one pass and its closing click ends the bar's pass, the
// room pictures go into the room window as FOLGA3 draws them (the first one the whole screen),
// every picture is drawn with the pointer hidden, and a picture that cannot be shown leaves the
// room as it was and the program running, so that "Plan" still hands the state back.
ProgramRules RealmRules() {
  ProgramRules r;
  r.picture.x_offset = true;
  r.picture.y_offset = true;
  r.picture.failure_ends_program = false;
  r.room.inventory_hides = 1;
  r.room.hide_after_inventory = false;
  r.room.inventory_ends_click = true;
  r.room.plan_refusal = false;
  r.room.entry_hides = true;
  r.room.entry_polls = true;
  r.room.entry_window = kRoomWindow;
  r.room.redraw_window = kRoomWindow;
  return r;
}

}  // namespace

const ProgramRules& RulesFor(Program program) {
  static const ProgramRules orvane = OrvaneRules();
  static const ProgramRules folga3 = Folga3Rules();
  static const ProgramRules folga5 = Folga5Rules();
  static const ProgramRules folga7 = Folga7Rules();
  static const ProgramRules realm = RealmRules();
  switch (program) {
    case Program::kOrvane: return orvane;
    case Program::kFolga3: return folga3;
    case Program::kFolga5: return folga5;
    case Program::kFolga7: return folga7;
    case Program::kFolga2:
    case Program::kFolga4:
    case Program::kFolga6:
    case Program::kFolga8: return realm;
  }
  return orvane;
}

}  // namespace engine
