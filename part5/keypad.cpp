// The device's keypad, close up: 26 letter keys in an order of their own and the red return
// key. Every key pressed goes down for half a second and its letter appears on the small
// display; the keypad keeps nothing of what is typed and checks nothing.
#include <array>

#include "engine/mouse.h"
#include "engine/text_renderer.h"
#include "engine/timing.h"
#include "engine/verb_bar.h"
#include "part5/folga5.h"

namespace part5 {

namespace {

constexpr int kKeysUp = 113;
constexpr int kKeysDown = 114;
constexpr int kFrame = 122;
constexpr engine::Window kFrameWindow{19, 14, 299, 149};
constexpr engine::Window kKeypadWindow{29, 22, 289, 140};

// The display: painted over before each letter, the letter at its top left.
constexpr int kDisplayX1 = 181, kDisplayY1 = 122, kDisplayX2 = 191, kDisplayY2 = 130;
constexpr int kDisplayColour = 120;
constexpr int16_t kLetterColour = 54;

struct Key {
  engine::MouseRect rect;  // mouse units, strict bounds
  engine::Window window;   // pixels, the key's part of the keys-up and keys-down pictures
  const char* letter;      // null: the return key, which closes the keypad
};

// The rectangles of neighbouring keys share their edges; a click on an edge hits neither.
constexpr std::array<Key, 27> kKeys = {{
    {{206, 236, 48, 62}, {105, 49, 118, 62}, "I"},
    {{236, 266, 48, 62}, {118, 49, 133, 62}, "W"},
    {{266, 296, 48, 62}, {133, 49, 148, 62}, "P"},
    {{296, 326, 48, 62}, {148, 49, 164, 62}, "K"},
    {{326, 356, 48, 62}, {164, 49, 179, 62}, "A"},
    {{356, 386, 48, 62}, {179, 49, 192, 62}, "S"},
    {{386, 406, 48, 62}, {194, 49, 210, 62}, "L"},
    {{206, 236, 63, 77}, {105, 64, 118, 76}, "F"},
    {{236, 266, 63, 77}, {118, 64, 133, 76}, "U"},
    {{266, 296, 63, 77}, {133, 64, 148, 76}, "Q"},
    {{296, 326, 63, 77}, {148, 64, 164, 76}, "Y"},
    {{326, 356, 63, 77}, {164, 64, 179, 76}, "N"},
    {{356, 386, 63, 77}, {179, 64, 192, 76}, "Z"},
    {{386, 406, 63, 77}, {194, 64, 210, 76}, "R"},
    {{206, 236, 78, 92}, {105, 79, 118, 91}, "E"},
    {{236, 266, 78, 92}, {118, 79, 133, 91}, "V"},
    {{266, 296, 78, 92}, {133, 79, 148, 91}, "H"},
    {{296, 326, 78, 92}, {148, 79, 164, 91}, "G"},
    {{326, 356, 78, 92}, {164, 79, 179, 91}, "D"},
    {{356, 386, 78, 92}, {179, 79, 192, 91}, "B"},
    {{386, 406, 78, 92}, {194, 79, 210, 91}, "O"},
    {{206, 236, 93, 107}, {105, 93, 118, 107}, "X"},
    {{236, 266, 93, 107}, {118, 93, 133, 107}, "M"},
    {{266, 296, 93, 107}, {133, 93, 148, 107}, "J"},
    {{296, 326, 93, 107}, {148, 93, 164, 107}, "T"},
    {{326, 356, 93, 107}, {164, 93, 179, 107}, "C"},
    {{360, 406, 93, 107}, {178, 93, 210, 107}, nullptr},
}};

void FlashLetter(Folga5& p, const Key& key) {
  engine::MouseHide(p.ctx);
  ShowPictureIn(p, kKeysDown, key.window);
  engine::Delay(p.ctx.rt, 0.5f);
  int16_t x = 182, y = 123;
  engine::TextRenderer(p.ctx, key.letter, x, y, {.colour = kLetterColour, .dx = 7});
  engine::MouseHide(p.ctx);
  ShowPictureIn(p, kKeysUp, key.window);
}

void FlashReturn(Folga5& p, const Key& key) {
  engine::MouseHide(p.ctx);
  ShowPictureIn(p, kKeysDown, key.window);
  engine::Delay(p.ctx.rt, 0.5f);
  engine::MouseHide(p.ctx);
  ShowPictureIn(p, kKeysUp, key.window);
  engine::Delay(p.ctx.rt, 0.5f);
}

}  // namespace

void KeypadScreen(Folga5& p) {
  engine::Context& ctx = p.ctx;
  engine::MouseHide(ctx);
  ShowPictureIn(p, kFrame, kFrameWindow);
  ShowPictureIn(p, kKeysUp, kKeypadWindow);
  // The first poll still sees the button that opened the keypad: a key under the pointer
  // reacts at once. A held button repeats its key on every pass.
  for (bool open = true; open;) {
    engine::MouseShowPoll(ctx);
    for (const Key& key : kKeys) {
      if (ctx.mouse.buttons != engine::kLeftButton || !engine::InRect(ctx.mouse, key.rect)) {
        continue;
      }
      if (key.letter) {
        ctx.rt.Box(kDisplayX1, kDisplayY1, kDisplayX2, kDisplayY2, kDisplayColour, true);
        FlashLetter(p, key);
      } else {
        FlashReturn(p, key);
        open = false;
      }
    }
  }
  p.redraw_pending = true;
}

}  // namespace part5
