// A part program's start and end.
#include "engine/part_program.h"

#include <string>

#include "engine/context.h"
#include "engine/music.h"
#include "engine/room.h"
#include "engine/timing.h"
#include "rt/catalogue.h"

namespace engine {

namespace {

// The label line's text when the hand-off cannot be written, before the reason (the
// runtime's German error text, such as "Zugriff verweigert" or "Datentraeger voll").
constexpr const char* kNotHandedBack = rt::N_("Rueckkehr unmoeglich!");

// Each text on the label line for a while, then the line blank again.
void TellOnLabelLine(Context& ctx, const std::string& text) {
  rt::Runtime& rt = ctx.rt;
  std::string shown = text;
  if (shown.size() < size_t(kLabelWidth)) shown.append(size_t(kLabelWidth) - shown.size(), ' ');
  rt.Color(kLabelColour);
  rt.Locate(kLabelRow, kLabelColumn);
  rt.Print(shown, false);
  Delay(rt, 2.0f);
  rt.Locate(kLabelRow, kLabelColumn);
  rt.Print(std::string(shown.size(), ' '), false);
}

}  // namespace

// Brackets a part program's run: the hand-off is read before the music flag is tested, because
// that flag is part of it, and written back before the program ends.
void PartProgramStart(Context& ctx, const char* music) {
  ctx.rt.Cls();
  TakeHandOffAtStart(ctx.rt, ctx.state);
  if (ctx.state.Is(slot::kMusicAvailable)) StartMusic(ctx, music);
  ctx.rt.Screen(13);
}

void PartProgramEnd(Context& ctx) {
  try {
    WriteHandOff(ctx.rt, ctx.state);
  } catch (const rt::RuntimeError& e) {
    // Without the hand-off the hub would go on with the game as it was before the journey:
    // the player stays, told why.
    TellOnLabelLine(ctx, rt::Tr(kNotHandedBack));
    TellOnLabelLine(ctx, rt::ErrorText(e.code));
    return;
  }
  if (ctx.state.Is(slot::kMusicAvailable)) StopMusic(ctx);
  MouseHide(ctx);
  ctx.rt.Cls();
  ctx.rt.End(0);
}

}  // namespace engine
