// The page's short presses (a tap, a quick click) are kept down until a mouse poll has seen
// them and a click's time has passed; a press held longer is let go when the hand lets go.
#include "host/press_hold.h"

#include <gtest/gtest.h>

#include <optional>

namespace host {
namespace {

constexpr uint16_t kLeft = 1, kRight = 2;
constexpr double kHold = PressHold::kMinHoldMs;

// Guards against a tap that a program polling twice a pass sees on the wrong poll only: the
// press stays down until a poll has seen it and the hold has lasted, whichever comes later.
TEST(PressHold, ATapLastsUntilAPollSawItAndAClicksTimePassed) {
  PressHold hold;
  EXPECT_EQ(hold.Tap(kLeft, 0, 7), kLeft) << "the tap presses at once";
  EXPECT_TRUE(hold.Waiting());
  EXPECT_EQ(hold.Due(3 * kHold, 7), std::nullopt) << "no poll has seen it yet";
  EXPECT_EQ(hold.Due(kHold / 2, 8), std::nullopt) << "seen, but too short for a click";
  EXPECT_EQ(hold.Due(kHold, 8), std::optional<uint16_t>(0)) << "seen and long enough";
  EXPECT_FALSE(hold.Waiting());
  EXPECT_EQ(hold.Due(2 * kHold, 9), std::nullopt) << "let go once";
}

// Guards the mouse's ordinary clicks and holds: a release after the hold is at once, and a
// button that the hand keeps down is never let go by the host.
TEST(PressHold, AHandsReleaseAfterTheHoldIsAtOnce) {
  PressHold hold;
  EXPECT_EQ(hold.Set(kLeft, 0, 1), kLeft);
  EXPECT_EQ(hold.Due(10 * kHold, 50), std::nullopt) << "the hand still holds it";
  EXPECT_EQ(hold.Set(0, 10 * kHold, 50), 0);
  EXPECT_FALSE(hold.Waiting());
}

TEST(PressHold, AQuickClickIsKeptThenLetGo) {
  PressHold hold;
  EXPECT_EQ(hold.Set(kRight, 0, 4), kRight);
  EXPECT_EQ(hold.Set(0, 20, 4), kRight) << "released before any poll saw it";
  EXPECT_EQ(hold.Due(kHold + 20, 5), std::optional<uint16_t>(0));
}

// Guards two buttons apart: letting go of one that is kept leaves the other as the hand has it.
TEST(PressHold, EachButtonAsTheHandHasIt) {
  PressHold hold;
  hold.Set(kLeft, 0, 0);
  EXPECT_EQ(hold.Set(kLeft | kRight, 500, 10), kLeft | kRight);
  EXPECT_EQ(hold.Set(kRight, 510, 10), kLeft | kRight) << "the right press keeps both";
  EXPECT_EQ(hold.Due(500 + kHold, 11), std::optional<uint16_t>(kRight));
}

// Guards a second tap while the first is still kept: it starts the hold again, so the last
// tap lasts a whole click too.
TEST(PressHold, ASecondTapStartsTheHoldAgain) {
  PressHold hold;
  hold.Tap(kLeft, 0, 0);
  hold.Tap(kLeft, 80, 1);
  EXPECT_EQ(hold.Due(kHold + 10, 2), std::nullopt);
  EXPECT_EQ(hold.Due(80 + kHold, 2), std::optional<uint16_t>(0));
}

}  // namespace
}  // namespace host
