#pragma once
// The save slots: nine of the player's and an automatic one. The programs know one save
// game, "Score.dat", and still write and read only that name; the host shows them the chosen
// slot's file under it (the machine's alias, pc/dos_files.h). The files lie in the write
// directory, where "Score.dat" always lay, so that a single save of before is slot 1:
//
//   slot 1  Score.dat      slot 2..9  Score-2.dat .. Score-9.dat      automatic  Autosave.dat
//
// (every one an 8.3 name, as DOS can open it). The automatic slot holds the game as it was at
// each journey: the hand-off "Daten.tmp", copied there each time a program of the machine
// writes it. "Sichern" on the automatic slot writes it as well; the next journey writes over it.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/carried.h"
#include "pc/options.h"

namespace pc {
class Machine;
}

namespace host {

struct SaveSlot {
  static constexpr int kAuto = 0;
  static constexpr int kFirst = 1;
  static constexpr int kLast = 9;
  int number = kFirst;  // 1..9, or kAuto
  bool automatic() const { return number == kAuto; }
  bool operator==(const SaveSlot&) const = default;
};

// "1".."9" or "auto", as --slot and the settings file give it.
std::optional<SaveSlot> ParseSlot(std::string_view text);
std::string SlotText(SaveSlot slot);
// The slots in the order the menu lists them: 1..9, then the automatic one.
std::vector<SaveSlot> AllSlots();

inline constexpr const char* kSaveGameName = "Score.dat";
inline constexpr const char* kHandOffName = "Daten.tmp";
// The slot's file in the write directory.
std::string SlotFileName(SaveSlot slot);

// Whether a program's DOS name (any capitals, a drive, backslashes) is the file `name` in
// the root of its drive.
bool NamesRootFile(const std::string& dos_name, const char* name);

// Makes the programs' "Score.dat" the slot's file from now on (for every program of the
// machine: the alias is in the shared state).
void UseSlot(pc::Machine& machine, SaveSlot slot);

// Where the slot's file lies for the machine with these options: the write directory's,
// else the game directory's, as DOS finds it (empty: none).
std::string SlotPath(const pc::MachineOptions& options, SaveSlot slot);

// Copies the hand-off the programs just wrote to the automatic slot's file, whole or not at
// all (a temporary file beside it, renamed over it). Empty, or what went wrong.
std::string CopyHandOffToAuto(const pc::MachineOptions& options);

// What the menu shows of a slot.
struct SlotSummary {
  SaveSlot slot;
  bool used = false;        // the file is there and holds a game (more than 1 byte)
  std::time_t saved = 0;    // when it was written
  std::vector<std::string> carried;
};
SlotSummary ReadSlot(const pc::MachineOptions& options, SaveSlot slot, bool english);

}  // namespace host
