// A part program's start and its way back to the hub. The start: the screen cleared, the
// GameState taken over from "Daten.tmp" (started without the hub there is none: the bell,
// and the program ends), the program's music when the music flag allows it, mode 13h. The
// end: the changed GameState handed back in "Daten.tmp", its music stopped, the pointer
// hidden, the screen cleared, the program ended; the hub then goes on at its map.
#pragma once

namespace engine {

struct Context;

void PartProgramStart(Context& ctx, const char* music);
// The end. Returns only where the hand-off cannot be written (a write directory that cannot
// be written, a full disk): the player is told on the label line, in the way of the hub's
// failed save ("Rueckkehr unmoeglich!", then the reason), and the program goes on where it
// was, nothing of the play lost.
void PartProgramEnd(Context& ctx);

}  // namespace engine
