// The quit dialog, which asks four times, and the farewell in the 640x480 mode.
#include "engine/music.h"
#include "engine/picture.h"
#include "engine/timing.h"
#include "hub/orvane.h"
#include "rt/catalogue.h"

namespace hub {

namespace {

constexpr const char* kDialog = "DATEN00\\Daten065.kav";
constexpr const char* kDialogPressed = "DATEN00\\Daten066.kav";
constexpr const char* kMap = "DATEN00\\Daten060.kav";
// The farewell's text, typed out as stored. A plain text file: the message files of DATEN02
// are stored scrambled and read as they are, they are no text.
constexpr const char* kFarewellText = "Daten02\\Abschied.txt";
constexpr int kFarewellRead = 66;
constexpr int kFarewellTyped = 65;

struct Stage {
  const char* lines[3];
};
// The questions after the first, second and third yes (German; DrawText shows them in the
// edition's language).
constexpr Stage kStages[3] = {
    {{rt::N_("Triffst Du diese Wahl im"), rt::N_("Vollbesitz Deiner geisti-"),
      rt::N_("gen Kraefte?")}},
    {{rt::N_("Ist das denn wirklich"), rt::N_("Deine Eigene Entscheidung?"),
      rt::N_("Sei bitte ehrlich!!!")}},
    {{rt::N_("Also gut, dann beendest"), rt::N_("Du das Programm jetzt!"),
      rt::N_("Ganz sicher?")}},
};

void YesStep(Hub& hub) {
  if (hub.quit_stage >= 3) {
    hub.ctx.rt.Cls();
    FarewellScreen(hub);
  }
  const Stage& stage = kStages[hub.quit_stage];
  hub.ctx.rt.Box(42, 22, 280, 100, 130, true);
  DrawText(hub, stage.lines[0], 65, 40, 155);
  DrawText(hub, stage.lines[1], 65, 55, 155);
  DrawText(hub, stage.lines[2], 65, 70, 155);
  ++hub.quit_stage;
}

}  // namespace

void QuitConfirmation(Hub& hub) {
  engine::Context& ctx = hub.ctx;
  hub.text_mode = engine::TextMode::kAtOnce;
  engine::ShowPicture(ctx, kDialog, {19, 14, 299, 149});
  DrawText(hub, "Moechtest Du das Programm", 65, 40, 155);
  DrawText(hub, "wirklich beenden?        ", 65, 55, 155);
  for (;;) {
    engine::MouseShowPoll(ctx);
    if (ctx.mouse.buttons == engine::kLeftButton && Within(ctx.mouse, 137, 265, 112, 131)) {
      ButtonFlash(hub, kDialogPressed, kDialog, {68, 111, 134, 132}, 0.5f);
      YesStep(hub);
    }
    if (ctx.mouse.buttons == engine::kLeftButton && Within(ctx.mouse, 375, 505, 112, 131)) {
      ButtonFlash(hub, kDialogPressed, kDialog, {188, 111, 254, 132}, 0.5f);
      break;
    }
  }
  engine::MouseHide(ctx);
  engine::ShowPicture(ctx, kMap, {0, 0, 319, 159});
  hub.quit_stage = 0;
}

void FarewellScreen(Hub& hub) {
  engine::Context& ctx = hub.ctx;
  rt::Runtime& rt = ctx.rt;
  if (ctx.state.Is(slot::kMusicAvailable)) engine::StopMusic(ctx);
  rt.Cls();
  rt.Screen(12);
  rt.Cls();
  rt.CloseAll();
  rt.Cls();
  rt.Color(15);
  rt.Open(kFarewellText, rt::FileMode::kInput, 1);
  const std::string text = rt.Input(kFarewellRead, 1);
  rt.Close(1);
  for (int i = 1; i <= kFarewellTyped; ++i) {
    rt.Locate(2, 1);
    rt.Print(text.substr(0, size_t(i)));
    if (i < kFarewellTyped) {
      engine::Delay(rt, 0.1f);
      rt.Sound(4500, 0.1);
    }
  }
  SleepOrKey(hub, 1.0f);
  rt.End(0);
}

}  // namespace hub
