// Whether closing the window would lose the game.
#include "host/save_watch.h"

#include "host/save_slots.h"
#include "pc/machine.h"

namespace host {

namespace {
constexpr uint8_t kFarewellMode = 0x12;
}  // namespace

void SaveWatch::FileUsed(const std::string& dos_name, pc::FileUse use) {
  if (NamesRootFile(dos_name, kSaveGameName)) {
    changed_ = false;
  } else if (use == pc::FileUse::kWritten && NamesRootFile(dos_name, kHandOffName)) {
    changed_ = true;
  }
}

bool SaveWatch::AskBeforeQuit(pc::Machine& machine) const {
  return changed_ && machine.vga().mode() != kFarewellMode;
}

}  // namespace host
