// The two controls below every room picture: the verb bar on text row 24 (the selected verb
// highlighted, its name repeated on row 22) and the compass rose in the lower right corner,
// whose letters show the room's exits. Where they are clicked is here too; what a click does
// is the room loop's business (room.h).
//
// The bar is grid text: each cell opaque, the glyph in the colour and the rest in index 0.
// The compass letters are drawn with the transparent text renderer over the picture's rose.
#pragma once

#include <cstdint>

#include "engine/mouse.h"
#include "rt/catalogue.h"

namespace engine {

struct Context;

// The verbs, as the program's Verb variable holds them, in bar order. kNone (and any value
// outside 1..5) selects none.
enum class Verb : int16_t {
  kNone = 0,
  kNehme = 1,
  kSchaue = 2,
  kBenutze = 3,
  kPlan = 4,
  kInv = 5,
};

// A click rectangle in mouse units (x 0..639, y 0..199), tested with strict bounds.
struct MouseRect {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

constexpr bool InRect(const MouseState& mouse, const MouseRect& r) {
  return InRect(mouse, r.left, r.right, r.top, r.bottom);
}

// The texts are the German ones; the bar shows them in the edition's language (rt::Tr).
struct VerbBarEntry {
  const char* bar_text;  // row 24
  int column;            // row 24, from 1
  const char* label;     // row 22, column 2; seven characters, so each covers the one before
  MouseRect click;       // selects the verb
};

// Verbs 1..5 in bar order.
inline constexpr VerbBarEntry kVerbBar[5] = {
    {rt::N_("Nehme"), 2, rt::N_("Nehme  "), {10, 96, 182, 191}},
    {rt::N_("Schaue"), 8, rt::N_("Schaue "), {108, 206, 182, 191}},
    {rt::N_("Benutze"), 15, rt::N_("Benutze"), {216, 332, 182, 191}},
    {rt::N_("Plan"), 23, rt::N_("Plan   "), {342, 418, 182, 191}},
    {rt::N_("Inv."), 28, rt::N_("Inv.   "), {428, 515, 182, 191}},
};
// The bar's entry of verb kNehme .. kInv.
constexpr const VerbBarEntry& BarEntryOf(Verb verb) { return kVerbBar[int(verb) - 1]; }

// "Inv." has two rectangles: this one opens the inventory, the table's one (a column wider
// on each side) only selects the verb. x = 514 therefore selects verb 5 and opens nothing.
inline constexpr MouseRect kInventoryOpenRect{426, 514, 182, 191};

inline constexpr int16_t kBarColour = 227;
inline constexpr int16_t kBarSelectedColour = 236;

// Prints the five verbs on row 24, the selected one highlighted and its label on row 22.
// Leaves the text colour at 227. A verb outside 1..5 (kNone) draws nothing at all.
void DrawVerbBar(Context& ctx, Verb verb);

// The four exits of a room: open (the letter in colour 22) or closed (colour 215).
struct ExitFlags {
  bool north = false;
  bool south = false;
  bool east = false;
  bool west = false;
};

enum class Direction { kNorth, kSouth, kEast, kWest };

struct CompassLetter {
  const char* letter;
  int16_t x, y;     // the cell's top left, pixels
  MouseRect click;  // the exit's click rectangle, the same in every room
};

// North "N", south "S", east "O" (Ost), west "W".
CompassLetter CompassOf(Direction direction);
bool& FlagOf(ExitFlags& flags, Direction direction);
bool FlagOf(const ExitFlags& flags, Direction direction);

inline constexpr int16_t kExitOpenColour = 22;
inline constexpr int16_t kExitClosedColour = 215;

// Draws the letters north, south, west, east in the colour of their flags.
void DrawCompass(Context& ctx, const ExitFlags& flags);

}  // namespace engine
