// The inventory panel.
#include "engine/inventory.h"

#include "engine/context.h"
#include "engine/picture.h"
#include "engine/text_renderer.h"
#include "rt/catalogue.h"

namespace engine {

// The first pair of each entry is the drawing range in pixels, the second the click range in the
// mouse driver's x units, which run at about two to a pixel: 105 to 130 is drawn, 203 to 253 is
// clicked.
const InventoryCell kInventoryColumns[6] = {
    {74, 100, 141, 189}, {105, 130, 203, 253}, {135, 160, 265, 313},
    {165, 190, 329, 375}, {195, 220, 391, 439}, {230, 250, 453, 501},
};

// Drawing range, then click range. Mouse y is not doubled, so the two pairs nearly agree.
const InventoryRow kInventoryRows[3] = {
    {46, 66, 47, 65},
    {71, 90, 71, 89},
    {95, 113, 95, 113},
};

// column, row, slot, picture unless, name unless, name also, name (slot 0: always; the name
// German, shown in the edition's language)
const InventoryItem kInventoryItems[19] = {
    {1, 1, 0, 0, 0, 0, rt::N_("Landkarte        ")},
    {1, 2, slot::kCrystal, 0, 0, 0, rt::N_("Kristall         ")},
    {1, 3, slot::kRedKey, 0, 0, 0, rt::N_("Roter Schluessel ")},
    {2, 1, slot::kBlueKey, 0, 0, 0, rt::N_("Blauer Schluessel")},
    {2, 2, slot::kAxe, 0, 0, 0, rt::N_("Axt              ")},
    {2, 3, slot::kSprayCan, 0, 0, 0, rt::N_("Spraydose        ")},
    {3, 1, slot::kCable, 0, 0, 0, rt::N_("Kabel            ")},
    {3, 2, slot::kCup, 0, slot::kCupHoldsAcid, 0, rt::N_("Pokal             ")},
    {3, 2, slot::kCup, 0, 0, slot::kCupHoldsAcid, rt::N_("Pokal mit Saeure  ")},
    {3, 3, slot::kCrowbar, 0, 0, 0, rt::N_("Brecheisen       ")},
    {4, 1, slot::kYellowKey, 0, 0, 0, rt::N_("Gelber Schluessel")},
    {4, 2, slot::kBucket, 0, 0, 0, rt::N_("Wassereimer      ")},
    {4, 3, slot::kBlueMarble, 0, 0, 0, rt::N_("Blaue Murmel     ")},
    {5, 1, slot::kUvLamp, 0, 0, 0, rt::N_("Uv - Lampe       ")},
    {5, 2, slot::kMagnetCard, 0, 0, 0, rt::N_("Magnetkarte      ")},
    {5, 3, slot::kSaltGrains, 0, 0, 0, rt::N_("Salzkoerner      ")},
    {6, 1, slot::kPowerPack, slot::kPowerPackFitted, slot::kPowerPackFitted, 0,
     rt::N_("Powerpaeckchen   ")},
    {6, 2, slot::kLetter, 0, 0, 0, rt::N_("Einladung        ")},
    {6, 3, slot::kCloverLeaf, 0, 0, 0, rt::N_("Kleeblatt        ")},
};

namespace {

// The test for 0 must come first: slots start at 1, and reading slot 0 throws.
bool Held(const Context& ctx, int k) { return k == 0 || ctx.state.Is(k); }
// "Slot k = 0" in the panel's conditions: exactly 0, as the program compares.
bool Clear(const Context& ctx, int k) { return k == 0 || ctx.state[k] == 0.0f; }

// Column and row are 1-based, and the bounds are inclusive. A pointer at x 150, y 50 lies in
// 141..189 and 47..65, so it hits column 1, row 1.
bool Inside(const MouseState& mouse, const InventoryItem& item) {
  const InventoryCell& c = kInventoryColumns[item.column - 1];
  const InventoryRow& r = kInventoryRows[item.row - 1];
  return mouse.x >= c.click_x1 && mouse.x <= c.click_x2 && mouse.y >= r.click_y1 &&
         mouse.y <= r.click_y2;
}

}  // namespace

bool PictureShown(const Context& ctx, const InventoryItem& item) {
  return Held(ctx, item.slot) && Clear(ctx, item.picture_unless);
}

// The cup has two table entries for one cell, told apart here: with kCupHoldsAcid at 0 the plain
// name passes, at 1 the acid one. At any other value neither does.
bool NameShown(const Context& ctx, const InventoryItem& item) {
  return Held(ctx, item.slot) && Clear(ctx, item.name_unless) &&
         (item.name_also == 0 || ctx.state.Is(item.name_also));
}

// The pointers in the options may be null. The call returns only after a right click.
void InventoryScreen(Context& ctx, const InventoryOptions& options) {
  if (options.reset_text_mode && options.text_mode) *options.text_mode = TextMode::kAtOnce;
  ShowPicture(ctx, kInventoryPanel, {20, 12, 300, 147});
  for (const InventoryItem& item : kInventoryItems) {
    if (!PictureShown(ctx, item)) continue;
    const InventoryCell& c = kInventoryColumns[item.column - 1];
    const InventoryRow& r = kInventoryRows[item.row - 1];
    // For column 1, row 1 the rectangle is {74, 46, 100, 66}.
    ShowPicture(ctx, kInventorySheet, {c.draw_x1, r.draw_y1, c.draw_x2, r.draw_y2});
  }
  // Whether a name stands in the field since the last pass without a hit: holding the button
  // and moving to the next item writes its name over the first without clearing the field.
  bool name_box = false;
  for (;;) {
    MouseShowPoll(ctx);
    if (ctx.mouse.buttons == kRightButton) break;
    bool hit = false;
    for (const InventoryItem& item : kInventoryItems) {
      if (!NameShown(ctx, item) || ctx.mouse.buttons != kLeftButton || !Inside(ctx.mouse, item)) {
        continue;
      }
      // The field is painted only on the first pass of a press; later passes write the name again
      // without clearing.
      if (!name_box) ctx.rt.Box(72, 123, 219, 133, 6, true);
      int16_t x = 75;
      int16_t y = 125;
      const TextMode mode = options.text_mode ? *options.text_mode : TextMode::kAtOnce;
      TextRenderer(ctx, rt::Tr(item.name), x, y, {.colour = 55, .mode = mode});
      name_box = true;
      hit = true;
      break;
    }
    // Letting go leaves the name on the screen and only makes the next hit clear the field first.
    if (!hit) name_box = false;
  }
  // The pointer goes before the map is drawn, or the driver would later put back the panel pixels
  // it saved beneath it.
  MouseHide(ctx);
  if (options.close == InventoryClose::kRestoreMap) {
    ShowPicture(ctx, kMapPicture, {0, 0, 319, 159});
  }
  // Set whichever way the panel closes, also when the map was not restored here.
  if (options.redraw_pending) *options.redraw_pending = true;
}

}  // namespace engine
