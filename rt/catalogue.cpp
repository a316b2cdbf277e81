// The message catalogue of an edition: the GNU .mo file as msgfmt writes it, read into a
// table of German text -> translation.
#include "rt/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <unordered_map>

#include "pc/cp437.h"

namespace rt {

namespace {

// .mo: magic 950412DEh in the writer's byte order, revision, number of strings N, offset of
// the table of originals, offset of the table of translations (then a hash table that a map
// makes unneeded). Each table holds N pairs (length, offset) of NUL-terminated strings.
constexpr uint32_t kMoMagic = 0x950412DE;
constexpr uint32_t kMoMagicSwapped = 0xDE120495;

struct Translation {
  std::string shown;     // in code page 437, padded to the German text's length
  size_t cells = 0;      // the translation's own length on the screen, blanks included
  size_t german_cells = 0;
  bool told = false;     // its refusal was said on standard error
};

struct Catalogue {
  // The translations live in the strings the map holds; keys are the German texts.
  std::unordered_map<std::string, Translation> texts;
};

std::string& Language() {
  static std::string language;
  return language;
}

std::unique_ptr<Catalogue>& Current() {
  static std::unique_ptr<Catalogue> current;
  return current;
}

class MoReader {
 public:
  explicit MoReader(std::string_view bytes) : bytes_(bytes) {}

  bool Begin() {
    const std::optional<uint32_t> magic = Word(0);
    if (!magic) return false;
    if (*magic == kMoMagicSwapped) {
      swapped_ = true;
    } else if (*magic != kMoMagic) {
      return false;
    }
    const std::optional<uint32_t> revision = Word(4), count = Word(8), originals = Word(12),
                                  translations = Word(16);
    if (!revision || !count || !originals || !translations || (*revision >> 16) > 1) return false;
    count_ = *count;
    originals_ = *originals;
    translations_ = *translations;
    return count_ <= bytes_.size() / 8;
  }
  uint32_t count() const { return count_; }
  std::optional<std::string_view> Original(uint32_t i) const { return String(originals_, i); }
  std::optional<std::string_view> Translation(uint32_t i) const {
    return String(translations_, i);
  }

 private:
  std::optional<uint32_t> Word(uint64_t at) const {
    if (at + 4 > bytes_.size()) return std::nullopt;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const uint8_t b = uint8_t(bytes_[size_t(at) + (swapped_ ? 3 - k : k)]);
      v |= uint32_t(b) << (8 * k);
    }
    return v;
  }
  std::optional<std::string_view> String(uint32_t table, uint32_t i) const {
    const std::optional<uint32_t> length = Word(uint64_t(table) + 8ull * i);
    const std::optional<uint32_t> offset = Word(uint64_t(table) + 8ull * i + 4);
    if (!length || !offset || uint64_t(*offset) + *length >= bytes_.size()) return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

  std::string_view bytes_;
  bool swapped_ = false;
  uint32_t count_ = 0, originals_ = 0, translations_ = 0;
};

size_t Cells(std::string_view utf8) {
  size_t cells = 0;
  for (size_t pos = 0; pos < utf8.size(); ++cells) pc::NextUtf8(utf8, pos);
  return cells;
}

// A text covers the cells it is printed in, and a German text often covers a longer one
// before it (a label, a place's name, a padded message line): a shorter translation is
// padded with blanks to the German one's length, so that it covers the same cells.
Translation Shown(std::string_view german, std::string_view translation) {
  Translation t;
  t.shown = Cp437FromUtf8(translation);
  t.cells = t.shown.size();
  t.german_cells = Cells(german);
  if (t.shown.size() < t.german_cells) t.shown.append(t.german_cells - t.shown.size(), ' ');
  return t;
}

// The translation of `german` when it keeps to its room (at least the German text's own
// length); null when there is none or it would spill over its room.
const std::string* Within(std::string_view german, size_t room) {
  const std::unique_ptr<Catalogue>& catalogue = Current();
  if (!catalogue) return nullptr;
  const auto found = catalogue->texts.find(std::string(german));
  if (found == catalogue->texts.end()) return nullptr;
  Translation& t = found->second;
  const size_t allowed = std::max(room, t.german_cells);
  if (t.cells <= allowed) return &t.shown;
  if (!t.told) {
    // The German text is the code's own; the translation is not printed, whatever it holds.
    std::fprintf(stderr,
                 "orvane: %s: the translation of \"%s\" takes %zu characters, its room %zu; "
                 "the text stays German\n",
                 kCatalogueFile, found->first.c_str(), t.cells, allowed);
    t.told = true;
  }
  return nullptr;
}

}  // namespace

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    const std::optional<char32_t> c = pc::NextUtf8(utf8, pos);
    const std::optional<uint8_t> code = c ? pc::Cp437FromUnicode(*c) : std::nullopt;
    out.push_back(code ? char(*code) : '?');
  }
  return out;
}

bool LoadCatalogue(std::string_view mo) {
  ClearCatalogue();
  MoReader reader(mo);
  if (!reader.Begin()) return false;
  auto catalogue = std::make_unique<Catalogue>();
  for (uint32_t i = 0; i < reader.count(); ++i) {
    const std::optional<std::string_view> german = reader.Original(i);
    const std::optional<std::string_view> translation = reader.Translation(i);
    if (!german || !translation) return false;
    // The header (the empty text), texts with a context or a plural: none of ours.
    if (german->empty() || german->find('\0') != std::string_view::npos ||
        german->find('\x04') != std::string_view::npos || translation->empty()) {
      continue;
    }
    catalogue->texts.emplace(std::string(*german), Shown(*german, *translation));
  }
  Current() = std::move(catalogue);
  return true;
}

void ClearCatalogue() { Current().reset(); }

const char* EditionLanguage() { return Language().c_str(); }

void SetEditionLanguage(std::string_view language) { Language() = language; }

size_t CatalogueSize() { return Current() ? Current()->texts.size() : 0; }

const char* Tr(const char* german) { return Tr(german, 0); }

std::string Tr(const std::string& german) { return Tr(german, 0); }

const char* Tr(const char* german, size_t room) {
  if (german == nullptr) return german;
  const std::string* shown = Within(german, room);
  return shown ? shown->c_str() : german;
}

std::string Tr(const std::string& german, size_t room) {
  const std::string* shown = Within(german, room);
  return shown ? *shown : german;
}

}  // namespace rt
