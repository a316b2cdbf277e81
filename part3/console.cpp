// The console of the KAV 300, opened by the machine hall's switch: two menu keys (the
// warnings, the choice of the target year) and the power button that switches the machine
// off and leads back into the hall. The machine types its texts onto the screen's dark glass
// with clicks; they stay there until the next key draws the console anew.
#include <string>

#include "engine/message_box.h"
#include "engine/mouse.h"
#include "engine/music.h"
#include "engine/text_renderer.h"
#include "engine/timing.h"
#include "part3/folga3.h"
#include "rt/catalogue.h"

namespace part3 {

namespace {

constexpr int kConsolePicture = 10;
constexpr int kPressedPicture = 11;

// A control: where it is clicked (mouse units) and the part of picture 011 that shows it
// pressed (pixels).
struct Control {
  engine::MouseRect click;
  engine::Window pressed;
};
constexpr Control kPowerButton{{560, 584, 106, 136}, {280, 13, 291, 150}};
constexpr Control kWarningsKey{{102, 434, 119, 129}, {45, 118, 220, 130}};
constexpr Control kDateKey{{102, 434, 131, 141}, {45, 130, 220, 145}};

// After a key's screen the console is "redrawn" in a single pixel row below the glass, so
// the texts on the glass stay until the next key.
constexpr engine::Window kAfterScreenRow{7, 100, 312, 100};

// The machine's texts: one left margin, yellow, typed; German, shown in the edition's language.
constexpr int16_t kTextX = 35;
constexpr int16_t kTextColour = 14;
constexpr engine::TextStyle kTextStyle{
    .colour = kTextColour, .dx = 7, .mode = engine::TextMode::kTypewriter};
struct Line {
  int16_t y;
  const char* text;
};
constexpr Line kFarewell[] = {
    {20, rt::N_("Sie beenden Ihre Arbeit am KAV 300!")},
    {40, rt::N_("Wann immer Sie es wuenschen,")},
    {50, rt::N_("koennen Sie ihn erneut einschalten")},
    {60, rt::N_("und benutzen.")},
    {70, rt::N_("Auf Wiedersehen bis zur naechsten")},
    {80, rt::N_("Sitzung - Viel Glueck!")},
};
constexpr Line kWarnings[] = {
    {20, rt::N_("Wenn Sie sich fuer eine Reise durch")},
    {30, rt::N_("die Zeit entscheiden, sollten Sie")},
    {40, rt::N_("sich fuer eine sichere Ankunftszeit")},
    {50, rt::N_("entscheiden.")},
    {60, rt::N_("Sollten sie in einer Zeit landen,")},
    {70, rt::N_("die von den Unwirren eines Krieges")},
    {80, rt::N_("gepraegt ist, kann dies zur totalen")},
    {90, rt::N_("Zerstoerung der Maschine fuehren!!!")},
};
constexpr Line kDateChosen[] = {
    {40, rt::N_("Zieldatum wurde gewaehlt und")},
    {50, rt::N_("gespeichert.")},
    {60, rt::N_("Bereit fuer Reise durch die Zeit.")},
    {80, rt::N_("Druecken sie 'ESC' - viel Glueck!")},
};

// The date screen: the prompt, the list of years beside the glass, and where each is
// clicked (x 462..562 for all; y per year). ChosenDate 1, 2, 3 in list order.
constexpr const char* kPrompt = rt::N_("Waehle Zieldatum:");
constexpr int16_t kPromptX = 35, kPromptY = 20, kChosenYearX = 180, kListX = 230;
// 8 pixels a character: the prompt typed (drawn at once where the console comes back after a
// box), the list at once, the chosen year typed.
constexpr engine::TextStyle kPromptStyle{.colour = kTextColour,
                                         .mode = engine::TextMode::kTypewriter};
constexpr engine::TextStyle kPromptAgainStyle{.colour = kTextColour};
constexpr engine::TextStyle kListStyle{.colour = 54};
constexpr engine::TextStyle kChosenStyle{.colour = 42, .mode = engine::TextMode::kTypewriter};
struct Year {
  const char* text;
  int16_t list_y;
  engine::MouseRect click;
};
constexpr Year kYears[] = {
    {"1532", 110, {462, 562, 109, 117}},
    {"1687", 120, {462, 562, 118, 127}},
    {"1488", 130, {462, 562, 128, 137}},
};

void Draw(Folga3& p, int picture, const engine::Window& window) {
  p.picture_name = engine::PictureFile(picture);
  p.picture_window = window;
  engine::DrawPicture(p);
}

// A text through the program's shared text settings, whose mode the inventory's names use.
void Type(Folga3& p, const std::string& text, int16_t x, int16_t y,
          const engine::TextStyle& style) {
  p.text_mode = style.mode;
  engine::TextRenderer(p.ctx, text, x, y, style);
}

template <size_t N>
void TypeLines(Folga3& p, const Line (&lines)[N]) {
  for (const Line& line : lines) {
    Type(p, rt::Tr(line.text), kTextX, line.y, kTextStyle);
  }
}

bool Clicked(const Folga3& p, const engine::MouseRect& rect) {
  return p.ctx.mouse.buttons == engine::kLeftButton && engine::InRect(p.ctx.mouse, rect);
}

// The console anew, the control sunk for a fifth of a second, then up again.
void Press(Folga3& p, const Control& control) {
  engine::MouseHide(p.ctx);
  Draw(p, kConsolePicture, engine::kRoomWindow);
  Draw(p, kPressedPicture, control.pressed);
  engine::Delay(p.ctx.rt, 0.2f, engine::WaitEnd::kPassed);
  Draw(p, kConsolePicture, control.pressed);
}

// One second, or less when a key is pressed; counted across midnight as every wait is.
void PauseOrKey(Folga3& p, float seconds) { engine::DelayOrKey(p.ctx.rt, seconds); }

void SwitchOff(Folga3& p) {
  Press(p, kPowerButton);
  TypeLines(p, kFarewell);
  engine::MouseShowPoll(p.ctx);
  PauseOrKey(p, 1.0f);
}

void Warnings(Folga3& p) {
  Press(p, kWarningsKey);
  TypeLines(p, kWarnings);
}

void DrawYearList(Folga3& p) {
  for (const Year& year : kYears) {
    Type(p, year.text, kListX, year.list_y, kListStyle);
  }
}

void ChooseDate(Folga3& p) {
  Press(p, kDateKey);
  engine::MouseShowPoll(p.ctx);
  Type(p, rt::Tr(kPrompt), kPromptX, kPromptY, kPromptStyle);
  DrawYearList(p);
  for (;;) {
    engine::MouseShowPoll(p.ctx);
    // "Inv." and "Plan" work here as in a room.
    engine::VerbBarClick(p);
    if (p.redraw_pending) {
      // The inventory or the refusal's box has closed over the console: the console comes
      // back with the prompt and the years, or the player would choose blind.
      p.redraw_pending = false;
      engine::MouseHide(p.ctx);
      Draw(p, kConsolePicture, engine::kRoomWindow);
      Type(p, rt::Tr(kPrompt), kPromptX, kPromptY, kPromptAgainStyle);
      DrawYearList(p);
    }
    const Year* chosen = nullptr;
    for (const Year& year : kYears) {
      if (Clicked(p, year.click)) chosen = &year;
    }
    if (chosen) {
      p.chosen_date = int16_t(chosen - kYears + 1);
      Type(p, chosen->text, kChosenYearX, kPromptY, kChosenStyle);
      engine::MouseHide(p.ctx);
      break;
    }
  }
  TypeLines(p, kDateChosen);
}

bool MusicOn(const Folga3& p) { return p.Is(slot::kMusicAvailable); }

}  // namespace

int16_t Console(Folga3& p) {
  engine::Context& ctx = p.ctx;
  p.exits = engine::ExitFlags{};
  p.verb = engine::Verb::kBenutze;
  Draw(p, kConsolePicture, engine::kRoomWindow);
  engine::DrawVerbBar(ctx, p.verb);
  engine::DrawCompass(ctx, p.exits);
  engine::MouseShowPoll(ctx);
  engine::MousePollPause(ctx);
  // The verb bar is not active here: only the console's own controls answer.
  for (;;) {
    engine::MouseShowPoll(ctx);
    if (Clicked(p, kPowerButton.click)) {
      SwitchOff(p);
      break;
    }
    if (Clicked(p, kWarningsKey.click)) {
      if (MusicOn(p)) engine::StopMusic(ctx);
      engine::MouseHide(ctx);
      Warnings(p);
      p.redraw_pending = true;
    } else if (Clicked(p, kDateKey.click)) {
      if (MusicOn(p)) engine::StopMusic(ctx);
      engine::MouseHide(ctx);
      ChooseDate(p);
      p.redraw_pending = true;
    } else if (ctx.mouse.y < 151) {
      engine::ClearLabel(ctx);
    }
    if (p.redraw_pending) {
      p.redraw_pending = false;
      engine::MouseHide(ctx);
      Draw(p, kConsolePicture, kAfterScreenRow);
    }
  }
  engine::MousePollPause(ctx);
  engine::MouseHide(ctx);
  if (MusicOn(p)) engine::StartMusic(ctx, kMusic);
  return kMachineHall;
}

}  // namespace part3
