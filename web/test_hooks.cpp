// The test build's own calls from the page (web/test_hooks.js): the screen as a script's
// `find` and `text` read it, whether the program waits for input, whether the pointer is on
// the picture, the sound's own rendering. The release's module has none of them.
#include <emscripten.h>

#include <string>

#include "host/web_host.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* orvane_web_find(const char* text) {
  static std::string answer;
  host::WebHost* h = host::WebHost::Current();
  answer = h ? h->Find(text) : "";
  return answer.c_str();
}
// How many mouse polls in a row found nothing new: a test waits for the program to wait
// for input before it acts, as a script's `idle` does.
EMSCRIPTEN_KEEPALIVE int orvane_web_quiet_polls() {
  host::WebHost* h = host::WebHost::Current();
  return h ? int(h->QuietPolls()) : 0;
}
EMSCRIPTEN_KEEPALIVE const char* orvane_web_text() {
  static std::string answer;
  host::WebHost* h = host::WebHost::Current();
  answer = h ? h->Text() : "";
  return answer.c_str();
}

// Whether the last picture went up with the pointer drawn over it.
EMSCRIPTEN_KEEPALIVE int orvane_web_pointer_drawn() {
  host::WebHost* h = host::WebHost::Current();
  return h && h->pointer_drawn() ? 1 : 0;
}

// The module's own rendering of the next frames the sound's worklet is sent, to compare
// with what the worklet played.
EMSCRIPTEN_KEEPALIVE void orvane_web_sound_reference(int frames) {
  if (host::WebHost* h = host::WebHost::Current()) h->RecordReference(frames);
}
EMSCRIPTEN_KEEPALIVE const int32_t* orvane_web_sound_reference_data() {
  static const int32_t none[3] = {0, 0, 0};
  host::WebHost* h = host::WebHost::Current();
  if (!h || h->ReferenceSound().empty()) return none;
  return h->ReferenceSound().data();
}

}  // extern "C"
