// The page's short presses (a tap, a quick click) are kept down until the program has seen
// them on two status polls and a click's time has passed; a press held longer is let go when
// the hand lets go; what the page does meanwhile comes after, in order.
#include "host/press_hold.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace host {
namespace {

constexpr uint16_t kLeft = 1, kRight = 2;
constexpr double kHold = PressHold::kMinHoldMs;
const std::optional<uint16_t> kNone = std::nullopt;

// Guards the tap's hold: the press stays down until two polls have seen it and the hold has
// lasted, whichever comes later.
TEST(PressHold, ATapLastsUntilTwoPollsSawItAndAClicksTimePassed) {
  PressHold hold;
  EXPECT_EQ(hold.Tap(kLeft, 0, 7), kLeft) << "the tap presses at once";
  EXPECT_TRUE(hold.Waiting());
  EXPECT_EQ(hold.Due(3 * kHold, 7), kNone) << "no poll has seen it yet";
  EXPECT_EQ(hold.Due(3 * kHold, 8), kNone) << "one poll has seen it";
  EXPECT_EQ(hold.Due(kHold / 2, 9), kNone) << "seen, but too short for a click";
  EXPECT_EQ(hold.Due(kHold, 9), std::optional<uint16_t>(0)) << "seen and long enough";
  EXPECT_FALSE(hold.Waiting());
  EXPECT_EQ(hold.Due(2 * kHold, 10), kNone) << "let go once";
}

// Guards FOLGA5's entrance room: below the picture it rearms the mouse and polls again at the
// end of a pass, and the next pass's first poll overwrites that answer. A tap that the
// rearm's poll sees first, while the program then stays busy longer than a click, must
// still be down on the loop head's poll, which the room acts on.
TEST(PressHold, AProgramThatThrowsItsFirstAnswerAwaySeesThePressOnTheNext) {
  PressHold hold;
  hold.Tap(kLeft, 0, 40);
  EXPECT_EQ(hold.Due(1, 41), kNone) << "the rearm's poll saw it (its answer is thrown away)";
  EXPECT_EQ(hold.Due(5 * kHold, 41), kNone) << "busy: the loop head has not polled yet";
  EXPECT_EQ(hold.Due(5 * kHold, 42), std::optional<uint16_t>(0))
      << "let go only after the loop head's poll";
}

// Guards the mouse's ordinary clicks and holds: a release after the hold is at once, and a
// button that the hand keeps down is never let go by the host.
TEST(PressHold, AHandsReleaseAfterTheHoldIsAtOnce) {
  PressHold hold;
  EXPECT_EQ(hold.Set(kLeft, 0, 1), kLeft);
  EXPECT_EQ(hold.Due(10 * kHold, 50), kNone) << "the hand still holds it";
  EXPECT_EQ(hold.Set(0, 10 * kHold, 50), 0);
  EXPECT_FALSE(hold.Waiting());
}

TEST(PressHold, AQuickClickIsKeptThenLetGo) {
  PressHold hold;
  EXPECT_EQ(hold.Set(kRight, 0, 4), kRight);
  EXPECT_EQ(hold.Set(0, 20, 4), kRight) << "released before any poll saw it";
  EXPECT_EQ(hold.Due(kHold + 20, 6), std::optional<uint16_t>(0));
}

// Guards two buttons apart: letting go of one that is kept leaves the other as the hand has it.
TEST(PressHold, EachButtonAsTheHandHasIt) {
  PressHold hold;
  hold.Set(kLeft, 0, 0);
  EXPECT_EQ(hold.Set(kLeft | kRight, 500, 10), kLeft | kRight);
  EXPECT_EQ(hold.Set(kRight, 510, 10), kLeft | kRight) << "the right press keeps both";
  EXPECT_EQ(hold.Due(500 + kHold, 12), std::optional<uint16_t>(kRight));
}

// The machine's buttons after each step: a page event at a time, then the program's polls
// (each followed by the host's Due, as the machine's poll points call it).
struct Step {
  double ms;
  int tap;       // a tap of these buttons, or 0
  int set;       // the page holds these buttons (when tap is 0 and set >= 0), or -1
  int polls;     // the machine's status polls so far
  uint16_t shown;  // the machine's buttons after the step
};

void Play(const std::vector<Step>& steps, const char* what) {
  PressHold hold;
  uint16_t shown = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.tap) {
      shown = hold.Tap(uint16_t(s.tap), s.ms, uint32_t(s.polls));
    } else if (s.set >= 0) {
      shown = hold.Set(uint16_t(s.set), s.ms, uint32_t(s.polls));
    }
    if (auto due = hold.Due(s.ms, uint32_t(s.polls))) shown = *due;
    EXPECT_EQ(shown, s.shown) << what << ", step " << i;
  }
  EXPECT_FALSE(hold.Waiting()) << what << ": everything shown in the end";
}

// Guards taps that come faster than a click's hold (a phone's quick taps, a test's): each is
// a click of its own, never merged into the one still kept (one long press for two taps, or
// both buttons at once for a right tap after a left one, which no screen takes), with the
// buttons up on a poll between them.
TEST(PressHold, ATapWhileAnotherIsKeptIsAClickOfItsOwn) {
  Play({{0, kLeft, -1, 10, kLeft},
        {5, 0, -1, 12, kLeft},           // seen twice: the program acted, it waits again
        {40, kLeft, -1, 15, kLeft},      // the second tap: kept behind the first
        {kHold, 0, -1, 15, 0},           // the first is over: up, until a poll sees it
        {kHold + 1, 0, -1, 15, 0},
        {kHold + 2, 0, -1, 16, kLeft},   // a poll saw it up: the second tap presses
        {kHold + 3, 0, -1, 18, kLeft},
        {2 * kHold + 2, 0, -1, 18, 0}},
       "two left taps");
  Play({{0, kRight, -1, 3, kRight},      // a right tap closes a message
        {30, kLeft, -1, 6, kRight},      // a left tap on the verb bar: not both buttons
        {kHold, 0, -1, 6, 0},
        {kHold, 0, -1, 7, kLeft},
        {2 * kHold, 0, -1, 9, 0}},
       "a right tap, then a left one");
  // A double click of the mouse that came before the program polled the buttons up.
  Play({{0, 0, kLeft, 0, kLeft},
        {kHold, 0, 0, 2, 0},
        {kHold + 5, 0, kLeft, 2, 0},
        {kHold + 10, 0, 0, 2, 0},
        {kHold + 11, 0, -1, 3, kLeft},
        {2 * kHold + 11, 0, -1, 5, 0}},
       "a mouse's double click");
}

}  // namespace
}  // namespace host
