// LoadVoiceDriver: Creative's voice driver into a memory block of its own.
#include <cstdlib>

#include "sound/doscall.h"

namespace sound {

uint16_t DosCall::LoadVoiceDriver() {
  // The card's installation directory, as its installer leaves it in the environment.
  std::string name;
  if (const char* dir = std::getenv("SOUND"); dir && *dir) {
    name = std::string(dir) + "\\DRV\\CT-VOICE.DRV";
    if (!DosFileExists(name)) name.clear();
  }
  if (name.empty()) {
    name = "CT-VOICE.DRV";
    if (!DosFileExists(name)) return 0;
  }
  uint16_t handle = DosOpen(name);
  if (!handle) {
    PrintLine("Error in openning " + name);
    return 0;
  }
  uint16_t result = 0;
  const uint32_t length = DosFileSize(handle);
  // A block of 64 KiB paragraphs is DOS's limit; a driver of a megabyte is no driver.
  if (length <= 0xFFFF0) {
    uint16_t paragraphs = uint16_t((length + 15) / 16);
    uint16_t segment = DosAlloc(paragraphs);
    if (segment) {
      const uint16_t block = segment;
      uint16_t offset = 0;
      uint32_t count = length;
      if (DosReadFar(handle, offset, segment, count)) result = block;
    }
  }
  DosClose(handle);
  return result;
}

}  // namespace sound
