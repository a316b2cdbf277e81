// The hub's start-up: the title with its start button, the sound messages and the music,
// the main menu with its three buttons, and the prologue's page loop.
#include "engine/music.h"
#include "engine/picture.h"
#include "engine/text_renderer.h"
#include "engine/timing.h"
#include "hub/modul00.h"
#include "hub/orvane.h"
#include "rt/catalogue.h"

namespace hub {

namespace {

// The normal and pressed pictures work in pairs: a button is drawn pressed by showing its window
// from the second picture, and released by showing the same window from the first.
constexpr const char* kTitle = "DATEN00\\Daten062.kav";
constexpr const char* kTitlePressed = "DATEN00\\Daten061.kav";
constexpr const char* kMenu = "DATEN00\\Daten063.kav";
constexpr const char* kMenuPressed = "DATEN00\\Daten152.kav";
constexpr const char* kArrival = "DATEN00\\Daten064.kav";
constexpr const char* kHubMusic = "DATEN01\\Sound00.dat";

// The three menu buttons: click x (mouse units) and the window of the pressed picture.
struct MenuButton {
  // Both ends count as hits. Mouse x runs to 639 across a picture 320 wide, so click values are
  // about twice the window's, while y is the same in both.
  int x1, x2;
  float left, top, right, bottom;
};
// The order matters: TitleScreen switches on the index. A click at x 300 misses 25 to 213, falls
// in 225 to 413 and so gives index 1, the prologue; x 219 lies in a gap and does nothing.
constexpr MenuButton kMenuButtons[3] = {
    {25, 213, 12, 168, 110, 181},
    {225, 413, 110, 168, 210, 181},
    {421, 611, 210, 168, 306, 181},
};

// Must run before PlayMusic, which is handed the music slot set here. An answer other than 0 or 1
// from the driver check leaves the slot unchanged.
void SoundMessages(Hub& hub) {
  engine::Context& ctx = hub.ctx;
  // Each check runs twice, once for each message, as the module answers it.
  if (engine::SoundCardPresent(ctx) == 1) DrawText(hub, "Soundkarte erkannt!             ", 25, 58, 15);
  if (engine::SoundCardPresent(ctx) == 0) DrawText(hub, "Soundkarte nicht erkannt!       ", 25, 58, 15);
  if (engine::FmDriverPresent(ctx) == 1) {
    DrawText(hub, "Treiber installiert!      ", 25, 76, 15);
    ctx.state[slot::kMusicAvailable] = 1;
  }
  if (engine::FmDriverPresent(ctx) == 0) {
    DrawText(hub, "Treiber nicht installiert!", 25, 76, 15);
    ctx.state[slot::kMusicAvailable] = 0;
  }
}

}  // namespace

bool Within(const engine::MouseState& mouse, int x1, int x2, int y1, int y2) {
  return mouse.x >= x1 && mouse.x <= x2 && mouse.y >= y1 && mouse.y <= y2;
}

// Blocks for the given seconds and returns with the pointer still hidden, so the caller has to
// show it again.
void ButtonFlash(Hub& hub, const std::string& pressed, const std::string& normal, float x1,
                 float y1, float x2, float y2, float seconds) {
  engine::MouseHide(hub.ctx);
  engine::ShowPicture(hub.ctx, pressed, x1, y1, x2, y2);
  engine::Delay(hub.ctx.rt, seconds);
  engine::ShowPicture(hub.ctx, normal, x1, y1, x2, y2);
}

void PlayMusic(Hub& hub, const float& flag) {
  if (flag == 1) engine::StartMusic(hub.ctx, kHubMusic);
}

// The text is translated here, so callers pass the German source text. The layout follows
// hub.text_mode as it stands at the call.
void DrawText(Hub& hub, const std::string& text, int x, int y, int colour) {
  int16_t px = int16_t(x);
  int16_t py = int16_t(y);
  engine::TextRenderer(hub.ctx, rt::Tr(text), px, py, 8, 0, int16_t(colour), 0, 0,
                       hub.text_mode);
}

void SleepOrKey(Hub& hub, float seconds) { engine::DelayOrKey(hub.ctx.rt, seconds); }

MenuResult TitleScreen(Hub& hub) {
  engine::Context& ctx = hub.ctx;
  ctx.rt.Screen(13);
  ctx.rt.Cls();
  engine::Delay(ctx.rt, 0.5f);
  engine::ShowPicture(ctx, kTitle, 0, 0, 320, 199);
  // The button state must equal the left button exactly, so a click with a second button held does
  // not start the game.
  do {
    engine::MouseShowPoll(ctx);
  } while (!(ctx.mouse.buttons == engine::kLeftButton && Within(ctx.mouse, 69, 297, 185, 191)));
  engine::MouseHide(ctx);
  engine::ShowPicture(ctx, kTitlePressed, 35, 184, 148, 192);
  engine::Delay(ctx.rt, 0.2f);
  engine::ShowPicture(ctx, kTitle, 35, 184, 148, 192);
  engine::MouseShowPoll(ctx);

  engine::MouseHide(ctx);
  engine::ShowPicture(ctx, kMenu, 0, 0, 320, 199);
  SoundMessages(hub);
  PlayMusic(hub, ctx.state[slot::kMusicAvailable]);
  engine::MouseHide(ctx);

  for (;;) {
    engine::MouseShowPoll(ctx);
    // A cheap test of the whole button row first; the loop below then finds the column, and
    // polling resumes if none matches.
    if (ctx.mouse.buttons != engine::kLeftButton || !Within(ctx.mouse, 0, 639, 170, 179)) continue;
    for (int b = 0; b < 3; ++b) {
      const MenuButton& button = kMenuButtons[b];
      if (!Within(ctx.mouse, button.x1, button.x2, 170, 179)) continue;
      ButtonFlash(hub, kMenuPressed, kMenu, button.left, button.top, button.right, button.bottom,
                  0.3f);
      if (b == 0) engine::MouseShowPoll(ctx);
      engine::Delay(ctx.rt, 0.3f);
      engine::MouseHide(ctx);
      // The prologue leaves menu_choice as it was. If the quit confirmation returns, kTitle makes
      // Orvane run the whole title again.
      switch (b) {
        case 0:
          hub.menu_choice = 1;
          return MenuResult::kMap;
        case 1:
          return MenuResult::kPrologue;
        default:
          hub.menu_choice = 2;
          QuitConfirmation(hub);
          return MenuResult::kTitle;
      }
    }
  }
}

void PrologueLoop(Hub& hub) {
  engine::Context& ctx = hub.ctx;
  ctx.rt.Cls();
  engine::MouseHide(ctx);
  int16_t page = 0;
  PrologueScreen(ctx, page);
  engine::MouseShowPoll(ctx);
  // The pause gives the player time to release the button; one still held afterwards counts as the
  // next click and turns another page.
  engine::Delay(ctx.rt, 0.5f);
  for (;;) {
    engine::MouseShowPoll(ctx);
    if (ctx.mouse.buttons != engine::kLeftButton) continue;
    // Tested before the increment, so page never passes the last one; the click on that page ends
    // the prologue.
    if (page == kLastProloguePage) break;
    ++page;
    engine::MouseHide(ctx);
    PrologueScreen(ctx, page);
    engine::MouseShowPoll(ctx);
    engine::Delay(ctx.rt, 0.5f);
  }
  engine::MouseHide(ctx);
  ctx.rt.Screen(13);
  ctx.rt.Cls();
  engine::ShowPicture(ctx, kArrival, 0, 0, 319, 199);
  MapBar(hub, 1);
  hub.text_mode = 1;
}

void Orvane(rt::Runtime& rt) {
  Hub hub(rt);
  RemoveLeftovers(hub);
  // A new game: every slot 0; slot 43 follows from the driver check on the menu.
  hub.ctx.state.Clear();
  // Only kTitle repeats the loop, and the state is not cleared again; kMap and kPrologue both go
  // on to the map.
  for (;;) {
    const MenuResult result = TitleScreen(hub);
    if (result == MenuResult::kTitle) continue;
    if (result == MenuResult::kPrologue) PrologueLoop(hub);
    break;
  }
  // From here on the map is the home screen; a journey always comes back to its entry.
  for (;;) MapScreen(hub);
}

}  // namespace hub
