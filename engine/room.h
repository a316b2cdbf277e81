// The rooms of the part programs. A room is a table: its picture rule, its exits, whether
// "Plan" may leave the program there, its label limit, whether it pauses on entry, and its
// hotspots in test order, each a rectangle, a condition and a reaction per verb. One loop,
// RoomLoop, plays every room of FOLGA3, FOLGA5 and FOLGA7; where the programs differ it reads
// the program's PartProgramRules (engine/program_rules.h), and where a room does more than the
// pattern it has a hook.
//
// A program keeps its variables in a struct that derives from PartProgramState, builds its
// rooms as Room<ThatStruct> tables, and enters them one after another:
//
//   for (int16_t room = kHouseFront;;) room = engine::RoomLoop(p, TableOf(room));
//
// A room's loop ends only by entering another room: RoomLoop returns the number of the room
// to enter next (the ExitCode; room numbers are never 0), or the program ends inside it
// ("Plan", an error, the time machine's crash).
//
// Gotchas:
// - An exit's condition is read twice: on entry, for the compass letter's colour, and at
//   every click on the letter. A door opened inside the room works at once; its letter changes
//   colour only where the reaction sets the flag and redraws the compass.
// - A click whose verb has no reaction at a hotspot, or whose reaction declines (returns
//   false), is no match: the chain goes on, so a later, larger hotspot can answer.
// - A reaction that leaves the room (sets exit_code) ends the pass at once: no label
//   clearing, no redraw; the next room draws its own picture.
// - Labels are printed as given: pass them through Label(), which turns the German letters
//   into the machine's code page and pads with spaces.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context.h"
#include "engine/verb_bar.h"

namespace engine {

inline constexpr int kLabelRow = 22;
inline constexpr int kLabelColumn = 10;
inline constexpr int kLabelWidth = 21;
inline constexpr int16_t kLabelColour = 140;

struct PictureShift {
  float x = 0;
  float y = 0;
};

// The variables every part program has for its rooms.
struct PartProgramState {
  PartProgramState(rt::Runtime& rt, Program program) : ctx(rt, program), rules(ctx.rules.room) {}

  Context ctx;
  PartProgramRules rules;
  int16_t verb = 0;
  ExitFlags exits;
  float plan_allowed = 0;
  int16_t exit_code = 0;
  int16_t redraw_pending = 0;
  // The picture call's arguments: the DOS name, the window, the offsets.
  std::string picture_name;
  Window picture_window;
  PictureShift picture_shift;
  int16_t first_picture = 0;
  // The typewriter mode of the program's shared text settings; the inventory's names use it.
  int16_t text_mode = 0;

  // GameState slot k (engine/slots.h names them), and whether that flag is exactly 1.
  float Slot(int k) const { return ctx.state[k]; }
  bool Is(int k) const { return ctx.state.Is(k); }
  void SetSlot(int k, float value) { ctx.state[k] = value; }
};

// "DATEN00\DatenNNN.kav" for picture NNN.
std::string PictureFile(int number);
// A label as the text grid prints it, in the edition's language: the German text (UTF-8,
// its letters äöüÄÖÜß to code page 437) or its translation, padded with spaces to `width`
// characters. Room tables are made when the program first enters the room, after the
// runtime has read the edition's catalogue.
std::string Label(std::string_view german, int width = kLabelWidth);

// The program's picture call on picture_name, picture_window and picture_shift.
void DrawPicture(PartProgramState& s);
// The message box protocol of a room, then RedrawPending = 1.
void RoomMessage(PartProgramState& s, int number);
// The inventory panel as the part programs show it; RedrawPending = 1 when it closes.
void PartProgramInventory(PartProgramState& s);
// The verb bar's clicks, at the start of every pass: the verbs, "Inv." and "Plan".
void VerbBarClick(PartProgramState& s);
// "Plan" where it is allowed: the hand-off written, the music stopped, the program ended.
// Returns only where the hand-off cannot be written (PartProgramEnd told the player): the
// verb and the bar as they were, the program goes on in its room.
void LeaveForMap(PartProgramState& s);

template <class P>
using Condition = std::function<bool(const P&)>;
// A verb's reaction; false declines the click, and the hotspot chain goes on.
template <class P>
using Reaction = std::function<bool(P&)>;

template <class P>
struct Exit {
  Direction direction = Direction::kNorth;
  int16_t target = 0;               // the room it leads to
  Condition<P> open{};              // empty: always open
  std::optional<MouseRect> rect{};  // empty: the compass letter's rectangle
};

template <class P>
struct Hotspot {
  std::string label{};  // as printed (Label())
  MouseRect rect{};
  Condition<P> condition{};           // empty: always there
  Reaction<P> take{}, look{}, use{};  // "Nehme", "Schaue", "Benutze"; empty: no reaction
};

template <class P>
struct Room {
  // The picture number by the room's rule, on entry and for every redraw; redraw_picture
  // replaces it for the redraw where a room chooses by another rule.
  std::function<int(const P&)> picture{};
  std::vector<Exit<P>> exits{};
  // nullopt: the room leaves PlanAllowed as the room before set it.
  std::optional<float> plan_allowed = 0.0f;
  // Nothing matched above this row: the label line is cleared.
  int label_limit = 151;
  bool pause_on_entry = true;
  // The program's first room: its first drawing is the whole screen, frame and bar included.
  bool first_room = false;
  int16_t entry_verb = kSchaue;
  std::optional<Window> entry_window{};   // empty: the rules' window
  std::optional<Window> redraw_window{};  // empty: the rules' window
  bool redraw_compass = false;
  std::vector<Hotspot<P>> hotspots{};
  std::function<int(const P&)> redraw_picture{};

  // Hooks, all optional. on_entry runs after the entry has set the variables and before the
  // picture is drawn. before_hotspots returning true skips the hotspots (and the label
  // clearing) for this pass. after_no_match runs after the label clearing when nothing
  // matched. redraw replaces the picture redraw (it hides the pointer itself). end_of_pass
  // runs last in every pass.
  std::function<void(P&)> on_entry{};
  std::function<bool(P&)> before_hotspots{};
  std::function<void(P&)> after_no_match{};
  std::function<void(P&)> redraw{};
  std::function<void(P&)> end_of_pass{};
};

// --- A program's rooms ---

// The table of a room, made by its Make function at the room's first entry and kept for the
// program's run. Each room file offers its room so:
//   const Room& HouseFront() { return engine::RoomTable<MakeHouseFront>(); }
template <auto Make>
const auto& RoomTable() {
  static const auto table = Make();
  return table;
}

// One line of a program's list of rooms: the room's number and its table.
template <class P>
struct RoomEntry {
  int16_t room = 0;
  const Room<P>& (*table)() = nullptr;
};

// The line of room `room` in a program's list (of RoomEntry, or of anything else with a
// `room` number, such as FOLGA3's scenes); nullptr when the program has no such room.
template <class Entry>
const Entry* FindRoom(std::span<const Entry> rooms, int16_t room) {
  for (const Entry& entry : rooms) {
    if (entry.room == room) return &entry;
  }
  return nullptr;
}

// The table of room `room` in a program's list; the list's first room for a number it does
// not hold.
template <class P>
const Room<P>& TableOf(std::span<const RoomEntry<P>> rooms, int16_t room) {
  const RoomEntry<P>* entry = FindRoom(rooms, room);
  return (entry ? *entry : rooms.front()).table();
}

// "m NNN": the message box, then the room is redrawn at the end of the pass. One reaction for
// the room tables of every program: M(12).
struct M {
  // A constructor of its own: clang before 16 (the browser build's) makes no aggregate from
  // M(1).
  constexpr explicit M(int n) : number(n) {}
  int number = 0;
  bool operator()(PartProgramState& p) const {
    RoomMessage(p, number);
    return true;
  }
};

// "m NNN, then <change>": the change after the player has closed the box.
template <class P>
Reaction<P> MessageThen(int number, std::function<void(P&)> change) {
  return [number, change = std::move(change)](P& p) {
    RoomMessage(p, number);
    change(p);
    return true;
  };
}

// --- The loop ---

// Steps of the loop that do not depend on the program's struct.
void EnterRoomPicture(PartProgramState& s, int picture, bool first_room,
                      const std::optional<Window>& window, bool pause);
void RedrawRoomPicture(PartProgramState& s, int picture, const std::optional<Window>& window);
void PrintLabel(Context& ctx, const std::string& label);
void ClearLabel(Context& ctx);

template <class P>
bool ExitOpen(const P& p, const Exit<P>& exit) {
  return !exit.open || exit.open(p);
}

template <class P>
const Reaction<P>* ReactionFor(const Hotspot<P>& hotspot, int16_t verb) {
  switch (verb) {
    case kNehme: return &hotspot.take;
    case kSchaue: return &hotspot.look;
    case kBenutze: return &hotspot.use;
    default: return nullptr;  // "Plan" and "Inv." never reach a hotspot
  }
}

// A left click on an open exit's letter: sets exit_code.
template <class P>
bool TakeExit(P& p, const Room<P>& room) {
  const MouseState& mouse = p.ctx.mouse;
  if (mouse.buttons != kLeftButton) return false;
  for (const Exit<P>& exit : room.exits) {
    if (!ExitOpen(p, exit)) continue;
    if (InRect(mouse, exit.rect ? *exit.rect : CompassOf(exit.direction).click)) {
      p.exit_code = exit.target;
      return true;
    }
  }
  return false;
}

// The hotspots in table order; the first match ends the chain. Returns whether one matched.
template <class P>
bool HotspotChain(P& p, const Room<P>& room) {
  for (const Hotspot<P>& hotspot : room.hotspots) {
    if (hotspot.condition && !hotspot.condition(p)) continue;
    if (!InRect(p.ctx.mouse, hotspot.rect)) continue;
    if (p.ctx.mouse.buttons == kNoButton) {
      PrintLabel(p.ctx, hotspot.label);
      return true;
    }
    if (p.ctx.mouse.buttons == kLeftButton) {
      const Reaction<P>* reaction = ReactionFor(hotspot, p.verb);
      if (reaction && *reaction && (*reaction)(p)) return true;
    }
  }
  return false;
}

// Plays one room from its entry until the player leaves it; returns the room to enter next.
template <class P>
int16_t RoomLoop(P& p, const Room<P>& room) {
  PartProgramState& s = p;
  s.exits = ExitFlags{};
  for (const Exit<P>& exit : room.exits) {
    FlagOf(s.exits, exit.direction) = ExitOpen(p, exit) ? 1.0f : 0.0f;
  }
  s.verb = room.entry_verb;
  s.exit_code = 0;
  if (room.plan_allowed) s.plan_allowed = *room.plan_allowed;
  if (room.on_entry) room.on_entry(p);
  EnterRoomPicture(s, room.picture(p), room.first_room, room.entry_window, room.pause_on_entry);

  while (s.exit_code == 0) {
    MouseShowPoll(s.ctx);
    VerbBarClick(s);
    if (TakeExit(p, room)) break;
    if (!room.before_hotspots || !room.before_hotspots(p)) {
      const bool matched = HotspotChain(p, room);
      if (s.exit_code != 0) break;
      if (!matched) {
        if (s.ctx.mouse.y < room.label_limit) ClearLabel(s.ctx);
        if (room.after_no_match) room.after_no_match(p);
      }
    }
    if (s.redraw_pending == 1) {
      s.redraw_pending = 0;
      if (room.redraw) {
        room.redraw(p);
      } else {
        const auto& rule = room.redraw_picture ? room.redraw_picture : room.picture;
        RedrawRoomPicture(s, rule(p), room.redraw_window);
        if (room.redraw_compass) DrawCompass(s.ctx, s.exits);
      }
    }
    if (room.end_of_pass) room.end_of_pass(p);
  }
  MouseHide(s.ctx);
  // The next room draws its whole picture; a redraw still pending here would only repeat it.
  s.redraw_pending = 0;
  return s.exit_code;
}

}  // namespace engine
