#pragma once
// The host's notices over the picture: a short line for two seconds (the volume, the sound
// off, a screenshot's name, the slot chosen), in the edition's language, at the top of the
// picture. A new notice takes the place of the one before.
#include <cstdint>
#include <string>

#include "host/overlay.h"

namespace host {

class Notices {
 public:
  static constexpr uint64_t kShownNs = 2'000'000'000;

  void Show(std::string text, uint64_t now_ns);
  // The notice standing at now_ns (it ends by itself), or null.
  const std::string* Current(uint64_t now_ns) const;
  // When the notice standing now ends, for a host that sleeps meanwhile (0: none).
  uint64_t EndsNs() const { return text_.empty() ? 0 : until_ns_; }
  // Moves each time what is shown changes (a notice comes or goes); `now_ns` lets one
  // that ended go.
  uint32_t Version(uint64_t now_ns);
  void Draw(Canvas& canvas, uint64_t now_ns) const;

 private:
  std::string text_;
  uint64_t until_ns_ = 0;
  uint32_t version_ = 0;
};

}  // namespace host
