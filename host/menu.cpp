// The host's menu over the picture.
#include "host/menu.h"

#include <algorithm>
#include <ctime>

#include "host/host_texts.h"

namespace host {

namespace {

// Runs a menu of five pages: it keeps the page, the row under the cursor and the values shown, and
// draws them from that state. Keys and pointer both end in Take or Back, which change the state
// and return an action for the caller to apply. Shape and RowKind say where a page's rows lie and
// what each one means; drawing and hit testing both read them, so what is seen and what is clicked
// agree. Changes to what is shown raise a version count through Changed. The slot list has to be
// handed in with SetSlots, and Open sets the page and the starting row.
constexpr int kFrameX = 24;
constexpr int kFrameW = kLayerW - 2 * kFrameX;
constexpr int kTextX = kFrameX + 16;          // a row's label, after the cursor's cell
constexpr int kValueX = kFrameX + 19 * kGlyph;  // a setting's value
constexpr int kStep = 10;                     // volume steps, as the + and - keys

constexpr int kSettingsRows = 9;
constexpr int kSlotRows = 11;  // ten slots and "Zurück"

// A page's geometry in layer pixels: y and h are the panel's, first_row_y is the text line of row
// 0, and pitch is the distance from one row to the next.
struct PageShape {
  int y, h;
  int first_row_y;
  int pitch;
  int rows;
};

// The free space between heading and rows, and below the rows, is sized for the extra text that
// Draw puts there. On the slots page the last row ends at 50 + 10 * 10 - 2 + 10 = 158, above the
// rule that Draw lays at 162. A change of rows or pitch has to be checked against those offsets.
PageShape Shape(MenuPage page) {
  switch (page) {
    case MenuPage::kMain: return {50, 96, 76, 12, 5};
    case MenuPage::kAskQuit: return {54, 84, 104, 12, 2};
    case MenuPage::kSettings: return {18, 156, 42, 11, kSettingsRows};
    case MenuPage::kSlots: return {4, 192, 50, 10, kSlotRows};
    case MenuPage::kKeys: return {8, 184, 166, 12, 1};
  }
  return {0, 0, 0, 0, 0};
}

// The question before quitting has no heading of its own and shares the main page's.
const char* Heading(MenuPage page, bool english) {
  switch (page) {
    case MenuPage::kSlots: return Say(Words::kSlots, english);
    case MenuPage::kSettings: return Say(Words::kSettings, english);
    case MenuPage::kKeys: return Say(Words::kKeys, english);
    default: return Say(Words::kMenuTitle, english);
  }
}

// Words joined with ", " in lines of at most `width` cells, at most `lines` of them (the
// last one ends in "..." when more would follow).
std::vector<std::string> Wrap(const std::vector<std::string>& words, int width, int lines) {
  std::vector<std::string> out;
  std::string line;
  for (size_t i = 0; i < words.size(); ++i) {
    // The comma belongs to the word before it and counts in the width. With width 10, "rope",
    // "lamp", "key" become "rope," and "lamp, key", since "rope, lamp," would take 11 cells.
    const std::string word = words[i] + (i + 1 < words.size() ? "," : "");
    if (!line.empty() && Cells(line) + 1 + Cells(word) > width) {
      out.push_back(line);
      line.clear();
      // Reached only when a further word did not fit, so a last line that holds the final word
      // gets no "...".
      if (int(out.size()) == lines) {
        std::string& last = out.back();
        while (Cells(last) > width - 3) last.pop_back();
        last += "...";
        return out;
      }
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace

void Menu::Open(MenuPage page) {
  open_ = true;
  page_ = page;
  // The cursor starts on the first row; Back relies on this reset and sets its own row afterwards.
  row_ = 0;
  if (page == MenuPage::kSlots) {
    // The slot in use first under the cursor.
    row_ = values_.slot == SaveSlot::kAuto ? SaveSlot::kLast : values_.slot - 1;
  }
  Changed();
}

// Leaves page and row as they were; the next Open sets both anew.
void Menu::Close() {
  open_ = false;
  Changed();
}

// The list must be in the order of AllSlots(): Draw takes a row's text from this list, but the
// mark and the choice of a slot go by AllSlots() at the same index.
void Menu::SetSlots(std::vector<SlotSummary> slots) {
  slots_ = std::move(slots);
  Changed();
}

int Menu::Rows() const { return Shape(page_).rows; }

// The place starts 2 pixels above the text line and is one pitch high, so neighbouring rows touch
// and the pointer finds no gap between them. Row 2 of the settings lies at y = 42 + 2 * 11 - 2 =
// 62 and ends before 73.
Menu::RowPlace Menu::RowAt(int row) const {
  const PageShape s = Shape(page_);
  return {kFrameX + 4, s.first_row_y + row * s.pitch - 2, kFrameW - 8, s.pitch};
}

// The row must lie in 0..Rows() - 1, as the tables are indexed unchecked. The tables' lengths have
// to match the row counts in Shape.
Menu::Row Menu::RowKind(int row) const {
  switch (page_) {
    case MenuPage::kMain: {
      constexpr Row kRows[] = {Row::kResume, Row::kSlots, Row::kSettings, Row::kKeys, Row::kQuit};
      return kRows[row];
    }
    // Going on is the first row, so Enter right after the question opens does not quit.
    case MenuPage::kAskQuit: return row == 0 ? Row::kResume : Row::kQuitNow;
    case MenuPage::kSettings: {
      constexpr Row kRows[] = {Row::kVolume,     Row::kMusic, Row::kClicks,
                               Row::kSound,      Row::kFullscreen, Row::kScale,
                               Row::kLanguage,   Row::kRealm, Row::kBack};
      return kRows[row];
    }
    // Slot rows have no enumerators beyond kSlot0: row 2 is kSlot0 + 2. That is why kSlot0 must
    // stay last in Row, or these values would run into other rows.
    case MenuPage::kSlots: return row + 1 == kSlotRows ? Row::kBack : Row(int(Row::kSlot0) + row);
    case MenuPage::kKeys: return Row::kBack;
  }
  return Row::kBack;
}

MenuAction Menu::Back() {
  if (page_ == MenuPage::kMain || page_ == MenuPage::kAskQuit) {
    Close();
    return MenuAction::kResume;
  }
  // Open overwrites page_ and resets row_, so the page left is kept first and the row is set
  // after. The numbers 1, 2 and 3 are the places of these pages in RowKind's main table.
  const MenuPage from = page_;
  Open(MenuPage::kMain);
  // Back on the row that led there.
  row_ = from == MenuPage::kSlots ? 1 : from == MenuPage::kSettings ? 2 : 3;
  return MenuAction::kNone;
}

// Carries out a row for an arrow (-1 or +1) or Enter (0). Rows that lead somewhere answer only to
// Enter. A setting already at the wanted value gives kNone, so the caller is not told to apply
// something that did not change.
MenuAction Menu::Take(int row, int direction) {
  const Row kind = RowKind(row);
  MenuValues& v = values_;
  // Moves a number by one step and tells whether it moved. From 100 in steps of 10, Enter reaches
  // 110 and goes round to 0, while the right arrow is clamped back to 100 and returns false.
  const auto step = [&](int* value, int lo, int hi, int by) {
    int next = *value + (direction == 0 ? by : direction * by);
    // Enter goes round; the arrows stop at the ends.
    if (direction == 0 && next > hi) next = lo;
    next = std::clamp(next, lo, hi);
    if (next == *value) return false;
    *value = next;
    Changed();
    return true;
  };
  switch (kind) {
    case Row::kResume:
      if (direction != 0) return MenuAction::kNone;
      Close();
      return MenuAction::kResume;
    case Row::kSlots:
    case Row::kSettings:
    case Row::kKeys:
      if (direction != 0) return MenuAction::kNone;
      Open(kind == Row::kSlots ? MenuPage::kSlots
           : kind == Row::kSettings ? MenuPage::kSettings
                                    : MenuPage::kKeys);
      return MenuAction::kNone;
    case Row::kQuit: return direction == 0 ? MenuAction::kQuit : MenuAction::kNone;
    case Row::kQuitNow: return direction == 0 ? MenuAction::kQuitNow : MenuAction::kNone;
    case Row::kBack: return direction == 0 ? Back() : MenuAction::kNone;
    case Row::kVolume:
      // Without an audio device the four sound rows do nothing; Draw dims the same rows.
      if (!v.sound) return MenuAction::kNone;
      if (!step(&v.volume, 0, 100, kStep)) return MenuAction::kNone;
      // Raising the volume, or stepping it with Enter, also lifts the mute; lowering leaves the
      // mute as it is.
      if (direction > 0 || direction == 0) v.muted = false;
      return MenuAction::kSound;
    case Row::kMusic:
      if (!v.sound || !step(&v.music, 0, 100, kStep)) return MenuAction::kNone;
      return MenuAction::kSound;
    case Row::kClicks:
      if (!v.sound || !step(&v.clicks, 0, 100, kStep)) return MenuAction::kNone;
      return MenuAction::kSound;
    case Row::kSound:
      if (!v.sound) return MenuAction::kNone;
      // Left means off and right means on. Here muted is the stored value, so left asks for true;
      // the fullscreen row below stores "on" and compares the other way round.
      if (direction != 0 && v.muted == (direction < 0)) return MenuAction::kNone;
      v.muted = direction == 0 ? !v.muted : direction < 0;
      Changed();
      return MenuAction::kSound;
    case Row::kFullscreen:
      if (direction != 0 && v.fullscreen == (direction > 0)) return MenuAction::kNone;
      v.fullscreen = direction == 0 ? !v.fullscreen : direction > 0;
      Changed();
      return MenuAction::kFullscreen;
    // The upper end is at least 1, since std::clamp needs its low end not above its high one.
    // Enter at the largest size goes round to 1 for a window and to 0 for a page.
    case Row::kScale:
      // A window's size in whole multiples; a page's picture also as large as the page
      // allows (0), which whole multiples leave a margin around.
      if (!step(&v.scale, v.window ? 1 : 0, std::max(1, v.max_scale), 1)) return MenuAction::kNone;
      return MenuAction::kScale;
    case Row::kLanguage:
      // With two choices an arrow in either direction flips the value, as Enter does. The menu's
      // own texts stay in english_, which the constructor sets.
      v.english_next = !v.english_next;
      Changed();
      return MenuAction::kNextStart;
    case Row::kRealm:
      v.realm_next = v.realm_next == pc::Realm::kFull ? pc::Realm::kClassic : pc::Realm::kFull;
      Changed();
      return MenuAction::kNextStart;
    // What is left are the slot rows, whose distance from kSlot0 is the index into AllSlots().
    // Taking the slot already in use is no change.
    default: {
      if (direction != 0) return MenuAction::kNone;
      const std::vector<SaveSlot> all = AllSlots();
      const int index = int(kind) - int(Row::kSlot0);
      if (index < 0 || index >= int(all.size())) return MenuAction::kNone;
      if (v.slot == all[size_t(index)].number) return MenuAction::kNone;
      v.slot = all[size_t(index)].number;
      Changed();
      return MenuAction::kSlot;
    }
  }
}

MenuAction Menu::Key(MenuKey key) {
  if (!open_) return MenuAction::kNone;
  const int rows = Rows();
  switch (key) {
    case MenuKey::kUp:
      // Adding rows - 1 rather than subtracting 1 keeps the remainder from going negative: from
      // row 0 of 5 it gives 4, the last row.
      row_ = (row_ + rows - 1) % rows;
      Changed();
      return MenuAction::kNone;
    case MenuKey::kDown:
      row_ = (row_ + 1) % rows;
      Changed();
      return MenuAction::kNone;
    case MenuKey::kLeft: return Take(row_, -1);
    case MenuKey::kRight: return Take(row_, +1);
    case MenuKey::kEnter: return Take(row_, 0);
    case MenuKey::kBack: return Back();
    // Leaves the menu at once from whichever page is open, where kBack would go to the main page
    // first.
    case MenuKey::kClose:
      Close();
      return MenuAction::kResume;
  }
  return MenuAction::kNone;
}

MenuAction Menu::Pointer(int x, int y, int pressed) {
  if (!open_) return MenuAction::kNone;
  // The right button goes back wherever the pointer is, so it is handled before the search for a
  // row.
  if (pressed == 2) return Back();
  for (int row = 0; row < Rows(); ++row) {
    const RowPlace r = RowAt(row);
    if (x < r.x || x >= r.x + r.w || y < r.y || y >= r.y + r.h) continue;
    // Moving within one row leaves the version alone, so hovering does not ask for a new drawing
    // each time.
    if (row != row_) {
      row_ = row;
      Changed();
    }
    if (pressed != 1) return MenuAction::kNone;
    const Row kind = RowKind(row);
    // Rows with a number or size need a direction from a click. The other rows, on and off among
    // them, are taken as with Enter.
    const bool valued = kind == Row::kVolume || kind == Row::kMusic || kind == Row::kClicks ||
                        kind == Row::kScale;
    if (valued) {
      // The value's arrows: "◄  80 ►" from kValueX; its left half lowers.
      const int middle = kValueX + 3 * kGlyph;
      // Everything left of the middle counts as lowering, the row's label included.
      return Take(row, x < middle ? -1 : +1);
    }
    return Take(row, 0);
  }
  return MenuAction::kNone;
}

std::string Menu::Value(Row kind) const {
  const MenuValues& v = values_;
  // Padding to three digits keeps the text at seven cells, so the arrows stand still as the number
  // changes and Pointer's fixed middle of three cells fits.
  const auto number = [](int n) {
    std::string s = std::to_string(n);
    while (s.size() < 3) s = " " + s;
    return "◄ " + s + " ►";
  };
  switch (kind) {
    case Row::kVolume: return number(v.volume);
    case Row::kMusic: return number(v.music);
    case Row::kClicks: return number(v.clicks);
    case Row::kSound: return Say(v.muted ? Words::kOff : Words::kOn, english_);
    case Row::kFullscreen: return Say(v.fullscreen ? Words::kOn : Words::kOff, english_);
    case Row::kScale:
      return v.window || v.scale > 0 ? number(v.scale)
                                     : "◄ " + std::string(Say(Words::kScaleFit, english_)) + " ►";
    // The star points to the note at the foot of the page, that the change applies at the next
    // start. The language names are the same in both editions.
    case Row::kLanguage: return std::string(v.english_next ? "English" : "Deutsch") + " *";
    case Row::kRealm:
      return std::string(Say(v.realm_next == pc::Realm::kFull ? Words::kRealmFull
                                                               : Words::kRealmClassic,
                             english_)) +
             " *";
    // Empty means the row has no value, and Draw then leaves the column blank.
    default: return {};
  }
}

// The name is filled up to five cells, so "3" and "Auto" are followed by text starting in the same
// column. The time is local time, in the edition's order of day and month.
std::string Menu::SlotLine(const SlotSummary& s) const {
  std::string line = s.slot.automatic() ? std::string(Say(Words::kSlotAuto, english_))
                                        : std::to_string(s.slot.number);
  while (Cells(line) < 5) line += " ";
  if (!s.used) return line + Say(Words::kSlotEmpty, english_);
  std::tm tm{};
  localtime_r(&s.saved, &tm);
  char when[32];
  std::strftime(when, sizeof when, english_ ? "%Y-%m-%d %H:%M" : "%d.%m.%Y %H:%M", &tm);
  return line + when;
}

void Menu::Draw(Canvas& canvas) const {
  if (!open_) return;
  const PageShape s = Shape(page_);
  canvas.Panel(kFrameX, s.y, kFrameW, s.h);
  const std::string heading = Heading(page_, english_);
  canvas.Text(kFrameX + (kFrameW - Cells(heading) * kGlyph) / 2, s.y + 7, heading, Ink::kHeading);
  canvas.Fill(kFrameX + 8, s.y + 18, kFrameW - 16, 1, Ink::kEdge);

  if (page_ == MenuPage::kAskQuit) {
    canvas.Text(kFrameX + 12, s.y + 26, Say(Words::kChangedLine1, english_), Ink::kHeading);
    canvas.Text(kFrameX + 12, s.y + 36, Say(Words::kChangedLine2, english_), Ink::kHeading);
  } else if (page_ == MenuPage::kSlots) {
    canvas.Text(kFrameX + 12, s.y + 23, Say(Words::kSlotHint1, english_), Ink::kHeading);
    canvas.Text(kFrameX + 12, s.y + 32, Say(Words::kSlotHint2, english_), Ink::kHeading);
  } else if (page_ == MenuPage::kKeys) {
    constexpr Words kLines[] = {Words::kKeyMenu,  Words::kKeyFullscreen, Words::kKeyShot,
                                Words::kKeyMute,  Words::kKeyVolume,     Words::kKeyLeft,
                                Words::kKeyRight, Words::kKeyPad,        Words::kKeyPadCross,
                                Words::kKeyPadButtons};
    int y = s.y + 26;
    for (Words w : kLines) {
      canvas.Text(kFrameX + 12, y, Say(w, english_), Ink::kText);
      y += 13;
    }
  }

  for (int row = 0; row < Rows(); ++row) {
    const RowPlace r = RowAt(row);
    const Row kind = RowKind(row);
    const bool chosen = row == row_;
    const Ink ink = chosen ? Ink::kChosen : Ink::kText;
    // Centres the glyph in the row's height, so the text follows when a page's pitch changes.
    const int ty = r.y + (r.h - kGlyph) / 2;
    if (chosen) canvas.Text(kFrameX + 6, ty, "►", Ink::kChosen);
    std::string label;
    switch (kind) {
      case Row::kResume: label = Say(Words::kResume, english_); break;
      case Row::kSlots: label = Say(Words::kSlots, english_); break;
      case Row::kSettings: label = Say(Words::kSettings, english_); break;
      case Row::kKeys: label = Say(Words::kKeys, english_); break;
      case Row::kQuit: label = Say(Words::kQuit, english_); break;
      case Row::kQuitNow: label = Say(Words::kQuitAnyway, english_); break;
      case Row::kBack: label = Say(Words::kBack, english_); break;
      case Row::kVolume: label = Say(Words::kVolume, english_); break;
      case Row::kMusic: label = Say(Words::kMusic, english_); break;
      case Row::kClicks: label = Say(Words::kClicks, english_); break;
      case Row::kSound: label = Say(Words::kSound, english_); break;
      case Row::kFullscreen: label = Say(Words::kFullscreen, english_); break;
      case Row::kScale:
        label = Say(values_.window ? Words::kScale : Words::kPictureSize, english_);
        break;
      case Row::kLanguage: label = Say(Words::kLanguage, english_); break;
      case Row::kRealm: label = Say(Words::kRealm, english_); break;
      default: {
        const size_t index = size_t(int(kind) - int(Row::kSlot0));
        // Until summaries have been set for this row, it shows just the slot's number or "Auto".
        if (index < slots_.size()) {
          label = SlotLine(slots_[index]);
        } else {
          const std::vector<SaveSlot> all = AllSlots();
          label = all[index].automatic() ? Say(Words::kSlotAuto, english_)
                                         : std::to_string(all[index].number);
        }
        const std::vector<SaveSlot> all = AllSlots();
        // Marks the slot in use, which may be another row than the one under the cursor.
        if (index < all.size() && all[index].number == values_.slot) {
          canvas.Text(kFrameX + kFrameW - 20, ty, "√", Ink::kChosen);
        }
        break;
      }
    }
    // The rows that Take refuses without a device. Dimming goes before the cursor's ink, so a
    // chosen row stays dim and only its arrow shows the cursor.
    const bool quiet = !values_.sound && (kind == Row::kVolume || kind == Row::kMusic ||
                                          kind == Row::kClicks || kind == Row::kSound);
    canvas.Text(kTextX, ty, label, quiet ? Ink::kDim : ink);
    const std::string value = Value(kind);
    if (!value.empty()) canvas.Text(kValueX, ty, value, quiet ? Ink::kDim : ink);
  }

  if (page_ == MenuPage::kSettings) {
    const std::string note = values_.sound ? std::string("* ") + Say(Words::kNextStart, english_)
                                           : std::string(Say(Words::kNoSound, english_)) +
                                                 ", * " + Say(Words::kNextStart, english_);
    // The note explains the star after the language and realm values; without a device it also
    // says why the sound rows are dim.
    canvas.Text(kFrameX + 12, s.y + s.h - 14, note, Ink::kHeading);
  } else if (page_ == MenuPage::kSlots && row_ < int(AllSlots().size()) &&
             size_t(row_) < slots_.size()) {
    // What the player of the slot under the cursor carries.
    const SlotSummary& slot = slots_[size_t(row_)];
    std::vector<std::string> lines;
    // An unused slot leaves the lines empty, so only the rule is drawn.
    if (slot.used) {
      lines = slot.carried.empty()
                  ? std::vector<std::string>{Say(Words::kNothingCarried, english_)}
                  : Wrap(slot.carried, (kFrameW - 24) / kGlyph, 3);
    }
    // Room for the three lines that Wrap may return: with the slots page they stand at 166, 175
    // and 184, and the panel ends at 196.
    int y = s.y + s.h - 30;
    canvas.Fill(kFrameX + 8, y - 4, kFrameW - 16, 1, Ink::kEdge);
    for (const std::string& line : lines) {
      canvas.Text(kFrameX + 12, y, line, Ink::kHeading);
      y += 9;
    }
  }
}

}  // namespace host
