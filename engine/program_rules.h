// The programs of the game and how they differ. Every difference between them that an
// engine routine or the picture call knows of is in one record per program, ProgramRules:
// the typewriter's clicks, the picture call's options, the message box's picture name, and
// for the part programs the room pattern. A routine reads ctx.rules; none asks which program
// runs.
#pragma once

#include <cstdint>

#include "engine/picture.h"
#include "engine/verb_bar.h"
#include "image/image_display.h"

namespace engine {

// The programs: the hub, the three part programs of the classic realm, and the four of the
// full realm (FOLGA2, FOLGA4, FOLGA6, FOLGA8), which share one rules record.
enum class Program { kOrvane, kFolga3, kFolga5, kFolga7, kFolga2, kFolga4, kFolga6, kFolga8 };

// The part of a room picture inside the frame: after the program's first picture only this
// part is drawn. It covers the message box (19,14)-(299,149) and the inventory (20,12)-(300,147).
inline constexpr Window kRoomWindow{7, 6, 312, 158};
inline constexpr Window kFullScreen{0, 0, 319, 199};

// How the part programs differ in the room pattern.
struct PartProgramRules {
  // "Inv.": MouseHide calls before the panel (FOLGA7 hides twice), whether FOLGA3's third
  // hide follows it, and whether VerbBarClick returns at once after it (FOLGA5, FOLGA7).
  int inventory_hides = 1;
  bool hide_after_inventory = true;
  bool inventory_ends_click = false;
  // "Plan": FOLGA7 has no plan_allowed and always leaves. Elsewhere a room without it shows
  // message 112 and then selects verb_after_refusal (FOLGA5: "Nehme"); FOLGA5's message call
  // hides the pointer before the box, FOLGA3's does not.
  bool plan_refusal = true;
  bool refusal_hides = false;
  Verb verb_after_refusal = Verb::kSchaue;
  // Room entry: FOLGA7 hides the pointer before the picture; FOLGA3 shows and polls after the
  // compass (FOLGA5 starts the loop at once).
  bool entry_hides = false;
  bool entry_polls = true;
  // Where a room picture goes on entry and on a redraw, unless the room says otherwise.
  Window entry_window = kRoomWindow;
  Window redraw_window = kRoomWindow;
};

struct ProgramRules {
  // Text: FOLGA3's typewriter clicks the speaker at every letter, and its silent typewriter
  // waits as long; elsewhere the typewriter only waits and the silent one prints at once.
  bool typewriter_clicks = false;
  // Pictures: which offsets move the picture and whether a failed one ends the program.
  image::ImageOptions picture;
  // The message box's frame picture (FOLGA7 spells its extension "Kav").
  const char* message_box_picture = "DATEN00\\Daten122.kav";
  // The room pattern (ORVANE has no rooms and keeps FOLGA3's defaults unread).
  PartProgramRules room;
};

const ProgramRules& RulesFor(Program program);

}  // namespace engine
