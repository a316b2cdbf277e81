// The idle wait in the browser build: every program of the machine runs in the one module,
// so there is no other process to wake; the wait gives the browser its turn.
#include <emscripten.h>

#include "host/pacing.h"

namespace host {

void WaitForInput(pc::Machine&, int ms) { emscripten_sleep(unsigned(ms)); }

void WakeInputWaiters(pc::Machine&) {}

}  // namespace host
