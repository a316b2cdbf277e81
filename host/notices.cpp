// The host's notices over the picture.
#include "host/notices.h"

#include <algorithm>

namespace host {

void Notices::Show(std::string text, uint64_t now_ns) {
  text_ = std::move(text);
  until_ns_ = now_ns + kShownNs;
  ++version_;
}

const std::string* Notices::Current(uint64_t now_ns) const {
  if (text_.empty() || now_ns >= until_ns_) return nullptr;
  return &text_;
}

uint32_t Notices::Version(uint64_t now_ns) {
  if (!text_.empty() && now_ns >= until_ns_) {
    text_.clear();
    ++version_;
  }
  return version_;
}

void Notices::Draw(Canvas& canvas, uint64_t now_ns) const {
  const std::string* text = Current(now_ns);
  if (!text) return;
  // At most a line of the layer; centred near the top, where the rooms' pictures are
  // quietest and the verb bar is far.
  std::string shown = *text;
  const int most = kLayerW / kGlyph - 2;
  while (Cells(shown) > most) shown.pop_back();
  const int w = Cells(shown) * kGlyph + 8;
  const int x = std::max(0, (kLayerW - w) / 2);
  canvas.Panel(x, 6, w, 14);
  canvas.Text(x + 4, 9, shown, Ink::kChosen);
}

}  // namespace host
