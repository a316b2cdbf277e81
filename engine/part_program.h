// A part program's way back to the hub: the changed GameState handed back in "Daten.tmp",
// its music stopped, the pointer hidden, the screen cleared, the program ended. The hub then
// goes on at its map.
#pragma once

namespace engine {

struct Context;

[[noreturn]] void PartProgramEnd(Context& ctx);

}  // namespace engine
