// The knocker's scene: a burst of rings, the spirit rising from the knocker's ring, his
// greeting in typewriter text, and the menu of three player lines at the top left. Handing him
// the letter is the puzzle of the tower: it clears slot::kLetter ("Einladung"), sets
// slot::kLetterDelivered and opens the way north.
#include <array>

#include "engine/mouse.h"
#include "engine/text_renderer.h"
#include "engine/timing.h"
#include "part5/folga5.h"
#include "rt/catalogue.h"

namespace part5 {

namespace {

constexpr engine::Window kScene{0, 0, 319, 165};
constexpr engine::Window kSpiritAppearing{0, 0, 174, 165};
// The spirit's speech bubble, drawn again (from 117, whatever the door) before each answer.
constexpr engine::Window kAnswerArea{58, 40, 280, 90};

constexpr int16_t kSpeechColour = 0;
constexpr int16_t kMenuColour = 44;
constexpr int16_t kMenuHighlight = 55;
constexpr int16_t kOpenExitColour = 22;

struct Line {
  const char* text;
  int16_t x, y;
};

// A line of the spirit's keeps inside the bubble: its room runs from its start to the
// bubble's right edge.
void Speak(Folga5& p, const Line& line, int16_t dx) {
  int16_t x = line.x, y = line.y;
  const size_t room = size_t(kAnswerArea.x2 - line.x + 1) / size_t(dx);
  engine::TextRenderer(p.ctx, rt::Tr(line.text, room), x, y, dx, 0, kSpeechColour, 0, 0,
                       engine::kTypewriter);
}

template <size_t N>
void Answer(Folga5& p, const std::array<Line, N>& lines) {
  ShowPictureIn(p, 117, kAnswerArea);
  for (const Line& line : lines) Speak(p, line, 7);
}

constexpr std::array<Line, 4> kGreeting = {{
    {rt::N_("Wer bist Du,   "), 180, 40},
    {rt::N_("das Du es wagst"), 160, 50},
    {rt::N_("meine Kreise zu"), 160, 60},
    {rt::N_("stoeren???     "), 160, 70},
}};
constexpr std::array<Line, 4> kLetterTaken = {{
    {rt::N_("Einen Brief!?     "), 180, 40},
    {rt::N_("Gebt her, auf den"), 160, 50},
    {rt::N_("warte ich schon  "), 160, 60},
    {rt::N_("die ganze Zeit!  "), 160, 70},
}};
constexpr std::array<Line, 5> kLetterAlreadyGiven = {{
    {rt::N_("Du hast ihn      "), 180, 40},
    {rt::N_("mir doch gerade  "), 160, 50},
    {rt::N_("schon gegeben...!"), 160, 60},
    {rt::N_("Fopp mich bloss  "), 160, 70},
    {rt::N_("nicht, Du Wurm!  "), 155, 80},
}};
constexpr std::array<Line, 5> kHowAreYou = {{
    {rt::N_("Es koennte"), 180, 40},
    {rt::N_("mir nicht besser"), 160, 50},
    {rt::N_("gehen - und nun"), 160, 60},
    {rt::N_("lass mir bitte"), 160, 70},
    {rt::N_("meine Ruhe...!"), 155, 80},
}};
constexpr std::array<Line, 4> kWisdom = {{
    {rt::N_("Ja, dann"), 180, 40},
    {rt::N_("such mal schoen"), 160, 50},
    {rt::N_("weiter - Viel  "), 160, 60},
    {rt::N_("Spass dabei..."), 160, 70},
}};
constexpr std::array<Line, 4> kGoodbye = {{
    {rt::N_("Ja - bis  "), 180, 40},
    {rt::N_("dann mal. Es eilt"), 160, 50},
    {rt::N_("aber nicht..!"), 160, 60},
    {rt::N_("Und tschuess.."), 160, 80},
}};

// The three lines, all drawn again over the old ones (nothing is erased first). Each keeps
// to its hover row (OverLine), which ends at x 288.
void DrawMenu(Folga5& p, int highlighted) {
  constexpr int16_t kMenuX = 10, kMenuAdvance = 7, kMenuRight = 288;
  constexpr size_t kMenuRoom = size_t(kMenuRight - kMenuX + 1) / kMenuAdvance;
  for (int k = 1; k <= 3; ++k) {
    int16_t x = kMenuX, y = int16_t(10 * k);
    engine::TextRenderer(p.ctx, rt::Tr(p.dialogue_line[size_t(k - 1)], kMenuRoom), x, y,
                         kMenuAdvance, 0, k == highlighted ? kMenuHighlight : kMenuColour, 0, 0,
                         engine::kTextAtOnce);
  }
}

bool OverLine(const engine::MouseState& mouse, int k) {
  return engine::InRect(mouse, 24, 576, 10 * k, 10 * k + 7);
}

void AnswerLineOne(Folga5& p) {
  if (p.Is(slot::kLetter) && p.Slot(slot::kLetterDelivered) == 0) {
    p.SetSlot(slot::kLetterDelivered, 1);
    Answer(p, kLetterTaken);
    p.SetSlot(slot::kLetter, 0);
    p.SetSlot(slot::kLetterDelivered, 1);
  } else if (p.Slot(slot::kLetter) == 0 && p.Is(slot::kLetterDelivered)) {
    Answer(p, kLetterAlreadyGiven);
  } else {
    Answer(p, kHowAreYou);
  }
}

// Hovering highlights a line once; the flag of the line hovered last stays up, also into the
// next scene, until another line is hovered. A held button repeats its line's answer on every
// pass.
void MenuLoop(Folga5& p) {
  engine::Context& ctx = p.ctx;
  auto hover = [&](int k) {
    return ctx.mouse.buttons == engine::kNoButton && OverLine(ctx.mouse, k) &&
           p.hover_line[size_t(k - 1)] == 0;
  };
  auto click = [&](int k) {
    return ctx.mouse.buttons == engine::kLeftButton && OverLine(ctx.mouse, k);
  };
  auto highlight = [&](int k) {
    p.hover_line = {int16_t(k == 1), int16_t(k == 2), int16_t(k == 3)};
    engine::MouseHide(ctx);
    DrawMenu(p, k);
  };
  for (;;) {
    engine::MouseShowPoll(ctx);
    if (hover(1)) {
      highlight(1);
    } else if (click(1)) {
      engine::MouseHide(ctx);
      AnswerLineOne(p);
    } else if (hover(2)) {
      highlight(2);
    } else if (click(2)) {
      engine::MouseHide(ctx);
      Answer(p, kWisdom);
    } else if (hover(3)) {
      highlight(3);
    } else if (click(3)) {
      engine::MouseHide(ctx);
      Answer(p, kGoodbye);
      return;
    }
  }
}

}  // namespace

void RingBurst(Folga5& p, int cx, int cy) {
  constexpr int kRings = 46;
  for (int k = 1; k <= kRings; ++k) {
    p.ctx.rt.Circle(cx, cy, k, 55 + k);
    if (k < kRings) engine::Delay(p.ctx.rt, 0.01f);
  }
}

void KnockerDialogue(Folga5& p) {
  engine::Context& ctx = p.ctx;
  ShowPictureIn(p, EntrancePicture(p), kScene);
  engine::Delay(ctx.rt, 1.0f);
  engine::MouseHide(ctx);
  RingBurst(p, 125, 120);
  ShowPictureIn(p, 116, kSpiritAppearing);
  engine::Delay(ctx.rt, 0.5f);
  ShowPictureIn(p, p.door_open == 1 ? 111 : 117, kScene);

  // Line 1 follows the letter; with a slot that holds neither 0 nor 1 it stays as it was.
  // The lines are the German ones; DrawMenu shows them in the edition's language.
  if (p.Slot(slot::kLetter) == 0) {
    p.dialogue_line[0] = rt::N_("Ich wollte mal Fragen wie es so geht...");
  }
  if (p.Is(slot::kLetter)) p.dialogue_line[0] = rt::N_("Ich habe einen Brief! fuer Euch...");
  p.dialogue_line[1] = rt::N_("Ich Suche Weisheit...");
  p.dialogue_line[2] = rt::N_("Ich muss wieder los...");

  for (const Line& line : kGreeting) Speak(p, line, 8);
  DrawMenu(p, 1);
  MenuLoop(p);

  Pause(p, 1);
  ShowPictureIn(p, EntrancePicture(p), kScene);
  if (p.Is(slot::kLetterDelivered)) {
    int16_t x = 285, y = 170;
    engine::TextRenderer(ctx, rt::Tr("N"), x, y, 8, 0, kOpenExitColour, 0, 0,
                         engine::kTextAtOnce);
  }
}

}  // namespace part5
