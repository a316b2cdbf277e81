// The cabin's start button: the journey that the year chosen on the console decides. 1687 is
// the one safe year: the machine shakes and its display counts the years down from today's
// to 1687, and later up again. 1532 and 1488 lie in wars: the display runs from 1994 down to
// 1900 under a hard shaking, the machine is wrecked and FOLGA3 ends without handing the game
// back, so the hub goes on as before the visit.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/game_state.h"
#include "engine/message_box.h"
#include "engine/music.h"
#include "engine/mouse.h"
#include "engine/text_renderer.h"
#include "engine/timing.h"
#include "part3/folga3.h"

namespace part3 {

namespace {

constexpr int kTargetYear = 1687;
// The first year after the target: the count-down's start and the count-up's end can be no
// earlier, or the count would never meet its end (a clock set to 1687 or before).
constexpr int kYearAfterTarget = kTargetYear + 1;
constexpr int kCrashFrom = 1995;
constexpr int kCrashTo = 1900;
constexpr int kCrashMessage = 0;
constexpr int kNotPossibleMessage = 44;

// The year display in the cabin's console: lit glass, the year in yellow.
constexpr int kDisplayX1 = 129, kDisplayY1 = 53, kDisplayX2 = 173, kDisplayY2 = 67;
constexpr int16_t kDisplayColour = 149;
constexpr int16_t kYearX = 128, kYearY = 57, kYearAdvance = 8, kYearColour = 14;

// The year of the machine's date: the digits from the 7th character of "mm-dd-yyyy" on.
int SystemYear(rt::Runtime& rt) {
  const std::string date = rt.Date();
  int year = 0;
  for (size_t i = 6; i < date.size() && std::isdigit(uint8_t(date[i])) && year < 10000; ++i) {
    year = year * 10 + (date[i] - '0');
  }
  return year;
}

// The year as the console prints a number: a blank before the digits.
void ShowYear(Folga3& p, int year) {
  p.ctx.rt.Box(kDisplayX1, kDisplayY1, kDisplayX2, kDisplayY2, kDisplayColour, true);
  p.text_mode = engine::TextMode::kAtOnce;
  int16_t x = kYearX;
  int16_t y = kYearY;
  engine::TextRenderer(p.ctx, " " + std::to_string(year), x, y,
                       {.colour = kYearColour, .dx = kYearAdvance, .mode = p.text_mode});
}

// The cabin drawn once moved left by `shift` pixels, then at its place again.
void Shake(Folga3& p, float shift) {
  p.picture_shift.x = -shift;
  engine::DrawPicture(p);
  p.picture_shift.x = 0;
  engine::DrawPicture(p);
}

void JourneyTo1687(Folga3& p) {
  engine::MouseHide(p.ctx);
  int year = std::max(SystemYear(p.ctx.rt), kYearAfterTarget);
  do {
    --year;
    Shake(p, 2);
    ShowYear(p, year);
    engine::Delay(p.ctx.rt, 0.01f);
  } while (year != kTargetYear);
  p.at_target = true;
}

void JourneyBack(Folga3& p) {
  engine::MouseHide(p.ctx);
  // The spray can must stay behind in the tree fork: holding it, the machine will not go.
  if (p.Slot(slot::kSprayCanInTree) == 0 && p.Is(slot::kSprayCan)) {
    engine::RoomMessage(p, kNotPossibleMessage);
    return;
  }
  const int target = std::max(SystemYear(p.ctx.rt), kYearAfterTarget);
  int count = kTargetYear;
  do {
    ++count;
    Shake(p, 2);
    ShowYear(p, count);
    engine::Delay(p.ctx.rt, 0.01f);
  } while (count != target);
  p.at_target = false;
}

[[noreturn]] void Crash(Folga3& p) {
  engine::MouseHide(p.ctx);
  int year = kCrashFrom;
  do {
    Shake(p, 8);
    --year;
    ShowYear(p, year);
  } while (year != kCrashTo);
  engine::ShowMessage(p.ctx, kCrashMessage);
  // No "Daten.tmp": the hub keeps the game as it was before it started FOLGA3. The music
  // stops as at every other end: the driver would play on from this program's buffer.
  if (p.Is(slot::kMusicAvailable)) engine::StopMusic(p.ctx);
  p.ctx.rt.Cls();
  p.ctx.rt.End(0);
}

}  // namespace

void StartJourney(Folga3& p) {
  switch (p.chosen_date) {
    case 1:
    case 3: Crash(p);
    case 2:
      if (p.at_target) {
        JourneyBack(p);
      } else {
        JourneyTo1687(p);
      }
      return;
    default: engine::RoomMessage(p, kNotPossibleMessage); return;
  }
}

}  // namespace part3
