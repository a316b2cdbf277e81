#pragma once
// Whether closing the window would lose the game: the host cannot read the GameState the
// hub holds, so it tells a changed game by the files the programs use. The GameState changes
// only on journeys, and each journey begins with the hub's hand-off "Daten.tmp" (the hub's
// own screens, the map with its bar and inventory, change nothing of it). So:
//
//   - the game has changed when a hand-off was written since "Score.dat" was last written
//     or read (the game's "Sichern" and "Laden"; the name is the programs', whatever slot
//     it stands for); a player inside a location has changed it;
//   - the farewell (the only screen in the 640x480 mode, after the game's own quit
//     question) asks nothing; the title and the main menu never follow a journey, so
//     nothing has changed there.
//
// A quit on a changed game asks first; everything else quits at once.
#include <string>

#include "pc/host_link.h"

namespace pc {
class Machine;
}

namespace host {

class SaveWatch {
 public:
  // A program of the machine used one of its files (HostLink::FileUsed).
  void FileUsed(const std::string& dos_name, pc::FileUse use);
  // The game holds more than its last save or load.
  bool changed() const { return changed_; }
  // Whether a quit now should ask first.
  bool AskBeforeQuit(pc::Machine& machine) const;

 private:
  bool changed_ = false;
};

}  // namespace host
