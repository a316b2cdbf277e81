// The world map: the bar of commands, the seven locations, the journeys to the part programs
// and the danger picture of the closed places. In the classic realm four places are closed;
// in the full realm (pc::Realm) each has a part program of its own.
#include <string>

#include "engine/game_state.h"
#include "engine/picture.h"
#include "engine/timing.h"
#include "hub/orvane.h"
#include "rt/catalogue.h"

namespace hub {

namespace {

constexpr const char* kMap = "DATEN00\\Daten060.kav";
constexpr const char* kDanger = "DATEN00\\danger.kav";

struct Location {
  const char* name;  // 18 characters, printed at row 22, column 10 (German; rt::Tr)
  int x1, x2, y1, y2;
  const char* program;  // the part program played there
  bool full_realm_only;  // in the classic realm the place shows the danger picture
};
constexpr Location kLocations[7] = {
    {rt::N_("Schloss Velmastein"), 197, 207, 40, 46, "Daten00\\FOLGA3.exe", false},
    {rt::N_("Druidenstein      "), 129, 141, 122, 128, "Daten00\\FOLGA2.exe", true},
    {rt::N_("Zweisiedlerhuette "), 363, 377, 64, 69, "Daten00\\FOLGA4.exe", true},
    {rt::N_("Velmoriasee       "), 465, 481, 110, 116, "Daten00\\FOLGA6.exe", true},
    {rt::N_("Turm              "), 569, 583, 83, 89, "Daten00\\FOLGA5.exe", false},
    {rt::N_("Salzsilo          "), 535, 549, 141, 147, "Daten00\\FOLGA7.exe", false},
    {rt::N_("Kristallwald      "), 255, 269, 140, 146, "Daten00\\FOLGA8.exe", true},
};

struct BarItem {
  const char* text;
  int column;
  int x1, x2;  // click x on the bar, y 183..191
};
// Selection 1..5; "Gehe" is the map's own mode and takes no click.
constexpr BarItem kBar[5] = {
    {rt::N_("Gehe"), 2, 0, -1},
    {rt::N_("Laden"), 8, 109, 205},
    {rt::N_("Sichern"), 15, 217, 331},
    {rt::N_("Ende"), 23, 345, 417},
    {rt::N_("Inv."), 28, 427, 511},
};

void BarText(rt::Runtime& rt, int row, int column, const char* text, int colour) {
  rt.Color(colour);
  rt.Locate(row, column);
  rt.Print(rt::Tr(text), false);
}

// The BIOS's current video mode.
int VideoMode(pc::Machine& m) {
  pc::Regs r;
  r.ax = 0x0F00;
  m.Int(0x10, r);
  return r.al() & 0x7F;
}

}  // namespace

void MapBar(Hub& hub, int selection) {
  rt::Runtime& rt = hub.ctx.rt;
  BarText(rt, 24, 2, rt::N_("Gehe"), 227);
  if (selection == 1) {
    BarText(rt, 24, 2, rt::N_("Gehe"), 236);
    BarText(rt, 22, 2, rt::N_("Gehe zu"), 227);
  }
  for (int item = 2; item <= 5; ++item) {
    const BarItem& b = kBar[item - 1];
    BarText(rt, 24, b.column, b.text, item == selection ? 236 : 227);
  }
  rt.Color(227);
}

void DangerScreen(Hub& hub) {
  engine::Context& ctx = hub.ctx;
  hub.map_restore_flag = 1;
  engine::ShowPicture(ctx, kDanger, 83, 66, 260, 142);
  do {
    engine::MouseShowPoll(ctx);
  } while (ctx.mouse.buttons != engine::kRightButton);
  engine::MouseHide(ctx);
}

bool TravelTo(Hub& hub) {
  engine::Context& ctx = hub.ctx;
  const Location& place = kLocations[hub.destination - 1];
  if (place.full_realm_only && ctx.rt.realm() != pc::Realm::kFull) {
    engine::MouseHide(ctx);
    DangerScreen(hub);
    hub.return_pause = 1;
    return true;
  }
  try {
    engine::WriteHandOff(ctx.rt, ctx.state);
  } catch (const rt::RuntimeError& e) {
    // Without its hand-off the part program would not start: the player stays on the map.
    engine::MouseHide(ctx);
    TravelFailed(hub, e.code);
    return false;
  }
  engine::MouseHide(ctx);
  ctx.rt.Cls();
  if (ctx.rt.Shell(place.program) < 0) {
    // What the command interpreter answers for a program it cannot find.
    ctx.rt.Print(rt::Tr("Befehl oder Dateiname nicht gefunden."));
  }
  // A part program that ended on its picture error report leaves the text mode behind.
  if (VideoMode(ctx.m) != 0x13) ctx.rt.Screen(13);
  hub.return_pause = 1;
  engine::ReadHandOff(ctx.rt, ctx.state);
  PlayMusic(hub, ctx.state[slot::kMusicAvailable]);
  return true;
}

void MapScreen(Hub& hub) {
  engine::Context& ctx = hub.ctx;
  rt::Runtime& rt = ctx.rt;
  engine::ReadHandOff(rt, ctx.state);
  if (hub.map_restore_flag == 0) {
    engine::ShowPicture(ctx, kMap, 0, 0, 319, 199);
  } else {
    engine::ShowPicture(ctx, kMap, 0, 0, 319, 150);
    hub.map_restore_flag = 0;
  }
  MapBar(hub, 1);
  if (hub.return_pause == 1) {
    engine::Delay(rt, 0.05f);
    hub.return_pause = 0;
  }
  // A button still down from the screen before counts only once it has been let go: the
  // click on "Plan" that ended a part program lies on "Ende" here, and the click that left
  // the prologue's last page anywhere on the map.
  bool held_from_before = true;
  for (;;) {
    engine::MouseShowPoll(ctx);
    if (held_from_before) {
      if (ctx.mouse.buttons != engine::kNoButton) continue;
      held_from_before = false;
    }
    for (int item = 2; item <= 5; ++item) {
      const BarItem& b = kBar[item - 1];
      if (ctx.mouse.buttons != engine::kLeftButton || !Within(ctx.mouse, b.x1, b.x2, 183, 191)) {
        continue;
      }
      engine::MouseHide(ctx);
      MapBar(hub, item);
      switch (item) {
        case 2: LoadGame(hub); break;
        case 3: SaveGame(hub); break;
        case 4: QuitConfirmation(hub); break;
        default: InventoryScreen(hub); break;
      }
      MapBar(hub, 1);
    }
    bool named = false;
    for (int d = 1; d <= 7 && !named; ++d) {
      const Location& place = kLocations[d - 1];
      if (!Within(ctx.mouse, place.x1, place.x2, place.y1, place.y2)) continue;
      if (ctx.mouse.buttons == engine::kNoButton) {
        rt.Locate(22, 10);
        rt.Print(rt::Tr(place.name));
        named = true;
      } else if (ctx.mouse.buttons == engine::kLeftButton) {
        hub.destination = int16_t(d);
        if (TravelTo(hub)) return;
        // The map goes on; the click that failed counts once.
        MapBar(hub, 1);
        held_from_before = true;
        named = true;
      }
    }
    if (!named && ctx.mouse.y < 154) {
      rt.Locate(22, 10);
      rt.Print(std::string(23, ' '));
    }
  }
}

}  // namespace hub
