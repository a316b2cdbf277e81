// The verb bar and the compass rose.
#include "engine/verb_bar.h"

#include "engine/context.h"
#include "engine/text_renderer.h"

namespace engine {

namespace {

// Paints the bar's words on the runtime's text grid and the compass letters at pixel positions
// through TextRenderer. The current verb decides which word is highlighted, and the exit flags
// decide each letter's colour. CompassOf supplies both the position drawn here and the rectangle
// that TakeExit tests by default, so a letter that moves needs its rectangle moved too.
constexpr int kBarRow = 24;
constexpr int kLabelRow = 22;
constexpr int kLabelColumn = 2;

void PrintAt(rt::Runtime& rt, int row, int column, const char* text, int16_t colour) {
  rt.Color(colour);
  rt.Locate(row, column);
  rt.Print(text, false);
}

// The letters are the German ones ("O" for Ost); the rose shows them in the edition's
// language.
constexpr CompassLetter kNorth{rt::N_("N"), 285, 170, {568, 586, 169, 177}};
// The rectangle gives left, right, top and bottom, its columns at twice the pixel scale: pixel 285
// is column 570, inside 566 to 590.
constexpr CompassLetter kSouth{rt::N_("S"), 285, 182, {566, 590, 179, 191}};
constexpr CompassLetter kEast{rt::N_("O"), 299, 176, {596, 616, 174, 184}};
constexpr CompassLetter kWest{rt::N_("W"), 271, 176, {540, 560, 174, 184}};

}  // namespace

void DrawVerbBar(Context& ctx, Verb verb) {
  if (verb < Verb::kNehme || verb > Verb::kInv) return;
  for (const VerbBarEntry& entry : kVerbBar) {
    if (&entry == &BarEntryOf(verb)) {
      PrintAt(ctx.rt, kBarRow, entry.column, rt::Tr(entry.bar_text), kBarSelectedColour);
      PrintAt(ctx.rt, kLabelRow, kLabelColumn, rt::Tr(entry.label), kBarColour);
    } else {
      PrintAt(ctx.rt, kBarRow, entry.column, rt::Tr(entry.bar_text), kBarColour);
    }
  }
}

CompassLetter CompassOf(Direction direction) {
  switch (direction) {
    case Direction::kNorth: return kNorth;
    case Direction::kSouth: return kSouth;
    case Direction::kEast: return kEast;
    case Direction::kWest: return kWest;
  }
  return kNorth;
}

bool& FlagOf(ExitFlags& flags, Direction direction) {
  switch (direction) {
    case Direction::kNorth: return flags.north;
    case Direction::kSouth: return flags.south;
    case Direction::kEast: return flags.east;
    case Direction::kWest: return flags.west;
  }
  return flags.north;
}

bool FlagOf(const ExitFlags& flags, Direction direction) {
  ExitFlags copy = flags;
  return FlagOf(copy, direction);
}

void DrawCompass(Context& ctx, const ExitFlags& flags) {
  // The rose is drawn north, south, west, east; the order shows only where letters overlap,
  // and they do not.
  for (Direction d : {Direction::kNorth, Direction::kSouth, Direction::kWest, Direction::kEast}) {
    const int16_t colour = FlagOf(flags, d) ? kExitOpenColour : kExitClosedColour;
    const CompassLetter letter = CompassOf(d);
    int16_t x = letter.x;
    int16_t y = letter.y;
    TextRenderer(ctx, rt::Tr(letter.letter), x, y, {.colour = colour});
  }
}

}  // namespace engine
