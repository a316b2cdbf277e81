#pragma once
// The host's menu over the picture: go on, the save slots, the settings, the keys, quit;
// and the question before a quit that would lose the game. Esc opens it (a button on the
// page, Start on a gamepad); while it is open the window holds the machine (pc/clock.h's
// Hold), so the program's time stands still and the music pauses.
//
// The menu only keeps what it shows and tells the window what the player did (MenuAction);
// the window applies it. Up and down choose a row, left and right change a value, Enter
// takes the row, Esc (or the right button, B) goes back a page and from the first page back
// to the game. The pointer chooses the row it is over; a left click takes it (on a value, the
// left half lowers it, the right half raises it).
#include <cstdint>
#include <string>
#include <vector>

#include "host/overlay.h"
#include "host/save_slots.h"
#include "pc/options.h"

namespace host {

struct MenuValues {
  int volume = 100;
  int music = 100;
  int clicks = 100;
  bool muted = false;
  bool sound = true;  // an audio device plays: the sound's rows can change something
  bool fullscreen = false;
  int scale = 3;  // whole multiples of 320x240; on a page 0 is the picture as large as it fits
  int max_scale = 6;
  bool window = true;  // a window whose size the scale sets (not the browser's page)
  bool english_next = false;  // the edition of the next start
  pc::Realm realm_next = pc::Realm::kFull;
  int slot = 1;  // 1..9, 0 the automatic one
};

enum class MenuPage : uint8_t { kMain, kSlots, kSettings, kKeys, kAskQuit };
enum class MenuKey : uint8_t { kUp, kDown, kLeft, kRight, kEnter, kBack, kClose };

enum class MenuAction : uint8_t {
  kNone,
  kResume,      // the menu closed: the game goes on
  kQuit,        // "Beenden": the window asks first when the game would be lost
  kQuitNow,     // "Trotzdem beenden"
  kSound,       // volume, music, clicks or mute changed
  kFullscreen,
  kScale,
  kNextStart,   // the edition or the realm of the next start changed
  kSlot,        // another slot chosen
};

class Menu {
 public:
  explicit Menu(bool english) : english_(english) {}

  void Open(MenuPage page);
  void Close();
  bool open() const { return open_; }
  MenuPage page() const { return page_; }
  int row() const { return row_; }
  MenuValues& values() { return values_; }
  const MenuValues& values() const { return values_; }
  // What the slots page shows, read when it opens.
  void SetSlots(std::vector<SlotSummary> slots);

  MenuAction Key(MenuKey key);
  // The pointer at (x, y) in layer coordinates; `pressed`: 1 the left button went down now,
  // 2 the right one, 0 none.
  MenuAction Pointer(int x, int y, int pressed);

  void Draw(Canvas& canvas) const;
  // Moves whenever what the menu shows changes.
  uint32_t version() const { return version_; }

  // The rows of the page as drawn: where each lies, for the pointer and the tests.
  struct RowPlace {
    int x = 0, y = 0, w = 0, h = 0;
  };
  RowPlace RowAt(int row) const;
  int Rows() const;

 private:
  enum class Row : uint8_t {
    kResume, kSlots, kSettings, kKeys, kQuit, kBack, kQuitNow,
    kVolume, kMusic, kClicks, kSound, kFullscreen, kScale, kLanguage, kRealm, kSlot0
  };
  Row RowKind(int row) const;
  MenuAction Take(int row, int direction);  // direction: -1, +1, or 0 for Enter
  MenuAction Back();
  void Changed() { ++version_; }
  std::string Value(Row kind) const;
  std::string SlotLine(const SlotSummary& s) const;
  struct Frame {
    int x, y, w, h, first_row_y;
  };
  Frame FrameOf() const;

  bool english_;
  bool open_ = false;
  MenuPage page_ = MenuPage::kMain;
  int row_ = 0;
  MenuValues values_;
  std::vector<SlotSummary> slots_;
  uint32_t version_ = 0;
};

}  // namespace host
