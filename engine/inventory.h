// The inventory panel: a picture for every item held, in six columns by three rows over the
// screen; a left click on an item names it, the right button closes the panel. It only reads
// the GameState. The hub and the part programs show the same panel and differ only in the
// text mode of the names and in what the panel leaves behind when it closes.
#pragma once

#include <cstdint>

#include "engine/text_renderer.h"

namespace engine {

struct Context;

// An item of the panel: its cell, the slots its picture and its name need, its name.
struct InventoryItem {
  int column = 0;  // 1..6
  int row = 0;     // 1..3
  // Slot that must be 1 for the picture and the name (0: always).
  int slot = 0;
  // Slot that must be 0 as well (0: none): the cup's plain name, the power pack once fitted.
  int picture_unless = 0;
  int name_unless = 0;
  // Slot that must also be 1 for the name only (the cup with the acid).
  int name_also = 0;
  const char* name = "";
};

struct InventoryCell {
  int draw_x1, draw_x2;    // pixels, inclusive
  int click_x1, click_x2;  // mouse units, inclusive
};
struct InventoryRow {
  int draw_y1, draw_y2;
  int click_y1, click_y2;
};

extern const InventoryCell kInventoryColumns[6];
extern const InventoryRow kInventoryRows[3];
// In the order the panel tests them; the cup stands twice, once per name.
extern const InventoryItem kInventoryItems[19];

bool PictureShown(const Context& ctx, const InventoryItem& item);
bool NameShown(const Context& ctx, const InventoryItem& item);

enum class InventoryClose {
  kRestoreMap,  // the hub: hide the pointer and draw the map over the panel
  kLeaveToRoom, // a part program: hide the pointer; the room redraws its picture
};

struct InventoryOptions {
  // The program's text mode variable, whose value the names are drawn with (null: at once).
  TextMode* text_mode = nullptr;
  // The hub sets its text mode to "at once" when the panel opens.
  bool reset_text_mode = false;
  InventoryClose close = InventoryClose::kRestoreMap;
  // Set on closing when given (a part program's redraw_pending).
  bool* redraw_pending = nullptr;
};

inline constexpr const char* kInventoryPanel = "DATEN00\\Daten150.kav";
inline constexpr const char* kInventorySheet = "DATEN00\\DATEN151.KAV";
inline constexpr const char* kMapPicture = "DATEN00\\Daten060.kav";

// Returns after the right button; ctx.mouse is then that last poll.
void InventoryScreen(Context& ctx, const InventoryOptions& options);

}  // namespace engine
