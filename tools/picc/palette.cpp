// Reading palette.txt and index lists.
#include "tools/picc/palette.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace picc {
namespace {

// Parses the master palette and index lists, and splits the 256 indices into reserved and art
// entries. These 20 singles and the 46 ring entries 56 to 101 don't overlap, which leaves 190 for
// art. LoadPalette feeds a file's text to ParsePalette, and AllowFromSvgComments passes each allow
// list to ParseIndexList; both parsers take their numbers through TakeNumber. Nothing is kept
// between calls, and the first bad entry ends a parse with a message.
constexpr int kReserved[] = {0,   6,   14,  15,  19,  22,  29,  42,  44,  54,
                             55,  120, 130, 140, 149, 155, 200, 215, 227, 236};
constexpr int kRingFirst = 56;
constexpr int kRingLast = 101;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads one decimal number from the front of s and drops it with the blanks before it.
bool TakeNumber(std::string_view& s, int& out) {
  s = Trim(s);
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // from_chars stops at the first non-digit, so "12x" gives 12 and leaves "x" for the caller to
  // judge. It accepts a minus sign, so callers check the range; a number too big for int fails
  // here.
  if (ec != std::errc() || ptr == s.data()) return false;
  s.remove_prefix(static_cast<size_t>(ptr - s.data()));
  return true;
}

}  // namespace

IndexSet ReservedIndices() {
  IndexSet set;
  for (int i : kReserved) set.set(static_cast<size_t>(i));
  for (int i = kRingFirst; i <= kRingLast; ++i) set.set(static_cast<size_t>(i));
  return set;
}

IndexSet ArtIndices() { return ~ReservedIndices(); }

Result<Palette> ParsePalette(std::string_view text) {
  Palette palette;
  int expected = 0;
  int line_no = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    // Without a final newline nl is npos, and substr takes the whole remainder.
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // Blank and comment lines count too, so messages give the line's real position in the file.
    ++line_no;
    std::string_view body = Trim(line);
    if (body.empty() || body.front() == '#') continue;

    std::string note;
    // The note is cut off first, so the check for extra text sees only the numbers.
    if (size_t hash = body.find('#'); hash != std::string_view::npos) {
      note = std::string(Trim(body.substr(hash + 1)));
      body = Trim(body.substr(0, hash));
    }
    int values[4] = {};
    for (int& v : values) {
      if (!TakeNumber(body, v)) {
        return Result<Palette>::Fail("line " + std::to_string(line_no) +
                                     ": expected \"index R G B\"");
      }
    }
    if (!Trim(body).empty()) {
      return Result<Palette>::Fail("line " + std::to_string(line_no) + ": extra text after B");
    }
    // Requiring the next index in sequence rules out gaps, duplicates and swapped lines in one
    // test.
    if (values[0] != expected) {
      return Result<Palette>::Fail("line " + std::to_string(line_no) + ": index " +
                                   std::to_string(values[0]) + " where " +
                                   std::to_string(expected) + " was expected");
    }
    // Reached with 256 when a 257th entry follows in order; it must precede the array write below.
    if (expected > 255) return Result<Palette>::Fail("more than 256 entries");
    for (int k = 1; k < 4; ++k) {
      if (values[k] < 0 || values[k] > 255) {
        return Result<Palette>::Fail("line " + std::to_string(line_no) +
                                     ": component outside 0..255");
      }
    }
    auto& c = palette.colours[static_cast<size_t>(expected)];
    c = {static_cast<uint8_t>(values[1]), static_cast<uint8_t>(values[2]),
         static_cast<uint8_t>(values[3])};
    palette.notes[static_cast<size_t>(expected)] = std::move(note);
    ++expected;
  }
  // After the loop expected equals the number of entries read, so a short or empty text fails
  // here.
  if (expected != 256) {
    return Result<Palette>::Fail("palette has " + std::to_string(expected) +
                                 " entries, needs 256");
  }
  return palette;
}

Result<Palette> LoadPalette(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result<Palette>::Fail(path + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lasts through the call, and the Palette owns its notes, so no view into
  // it survives.
  Result<Palette> palette = ParsePalette(text.str());
  if (!palette.ok()) return Result<Palette>::Fail(path + ": " + palette.error());
  return palette;
}

Result<IndexSet> ParseIndexList(std::string_view text) {
  IndexSet set;
  std::string cleaned(text);
  for (char& ch : cleaned) {
    // Newlines become blanks as well because Trim doesn't strip them. Repeated separators merge,
    // so "0,,227" gives {0, 227}, and an empty list gives an empty set.
    if (ch == ',' || ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
  }
  std::string_view rest = cleaned;
  while (!Trim(rest).empty()) {
    int index = 0;
    if (!TakeNumber(rest, index) || index < 0 || index > 255) {
      return Result<IndexSet>::Fail("bad palette index in list \"" + std::string(text) + "\"");
    }
    // A number must end at a blank or the end of the list, which rejects "12x" and "1.5".
    if (!rest.empty() && rest.front() != ' ') {
      return Result<IndexSet>::Fail("bad palette index in list \"" + std::string(text) + "\"");
    }
    set.set(static_cast<size_t>(index));
  }
  return set;
}

Result<IndexSet> AllowFromSvgComments(std::string_view svg) {
  IndexSet set;
  constexpr std::string_view kOpen = "<!--";
  constexpr std::string_view kClose = "-->";
  size_t pos = 0;
  while ((pos = svg.find(kOpen, pos)) != std::string_view::npos) {
    size_t end = svg.find(kClose, pos);
    // An unclosed comment ends the scan, keeping what was gathered so far.
    if (end == std::string_view::npos) break;
    std::string_view body = Trim(svg.substr(pos + kOpen.size(), end - pos - kOpen.size()));
    // Moved on before any continue, so a skipped comment isn't found again.
    pos = end + kClose.size();
    constexpr std::string_view kTag = "picc:";
    if (body.substr(0, kTag.size()) != kTag) continue;
    body = Trim(body.substr(kTag.size()));
    constexpr std::string_view kAllow = "allow";
    // Ordinary comments are passed over, but a picc: comment with another word is an error, so a
    // misspelt request doesn't go unnoticed.
    if (body.substr(0, kAllow.size()) != kAllow) {
      return Result<IndexSet>::Fail("unknown picc comment \"" + std::string(body) + "\"");
    }
    Result<IndexSet> list = ParseIndexList(body.substr(kAllow.size()));
    if (!list.ok()) return list;
    // Lists add up: "allow 0" and "allow 227" in separate comments give {0, 227}.
    set |= list.value();
  }
  return set;
}

}  // namespace picc
