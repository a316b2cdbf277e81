// The notice board panel: switches turned by quick clicks, a held button that keeps turning
// one, the bounds and gaps that turn none, the right button that closes it and forgets the
// switches, and the combination that shows the second picture only with slot 19.
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "folga7_scenario.h"

namespace {

using namespace folga7_test;

constexpr Area kBoard{60, 46, 252, 122};

// The switch windows, as the artist drew the plates into 012 and 013.
constexpr Area SwitchWindow(int n) {
  const int row = (n - 1) % 4;
  return n <= 4 ? Area{70, 60 + 12 * row, 155, 70 + 12 * row}
                : Area{158, 60 + 12 * row, 240, 70 + 12 * row};
}

class BoardTest : public Folga7Scenario {
 protected:
  // The room `room_picture` with the board over it and the switches `on` turned on.
  Rgb Board(int room_picture, std::initializer_list<int> on) {
    Rgb screen = Pic(room_picture).rgb;
    screen = DrawInto(screen, Pic(12), kBoard);
    const auto all_on = Pic(13);
    for (int n : on) screen = DrawInto(screen, all_on, SwitchWindow(n));
    return screen;
  }
};

// Guards quick clicks and the right button: a click that is let go before the switch is
// drawn leaves it on, a second one turns it off, the right button closes the board at once
// and the board opens again with every switch off.
TEST_F(BoardTest, QuickClicksAndTheRightButton) {
  const scenario::ProgramRun run = Play({}, Script("panel_switches"));
  ASSERT_EQ(run.status, 0) << run.err;
  const Rgb open = Board(14, {});
  EXPECT_GT(Differences(open, Pic(14).rgb, kBoard), 0);
  EXPECT_EQ(Differences(ShotRgb("open"), open, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("one"), Board(14, {1}), kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("closed"), Pic(14).rgb, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("reopened"), open, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("two"), Board(14, {2}), kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("none"), open, kScene), 0);
  EXPECT_EQ(Slot(File("Daten.tmp"), 11), 0.0f);
}

// Guards the poll between the two tests: while the button stays down the switch goes on and
// off with every redraw, and stays as the last redraw left it when the button comes up.
TEST_F(BoardTest, HeldButtonKeepsTurningTheSwitch) {
  constexpr int kShots = 24;
  const scenario::ProgramRun run = Play({}, Script("panel_held"));
  ASSERT_EQ(run.status, 0) << run.err;
  const Rgb off = Board(14, {}), on = Board(14, {2});
  int changes = 0;
  int last = -1;
  for (const Rgb& shot : Series("held", kShots)) {
    const bool is_on = Differences(shot, on, kScene) == 0;
    const bool is_off = Differences(shot, off, kScene) == 0;
    ASSERT_TRUE(is_on || is_off) << "a shot that is neither";
    if (last != -1 && int(is_on) != last) ++changes;
    last = int(is_on);
  }
  // 2.4 s held, 0.2 s (four ticks) a state: about ten changes.
  EXPECT_GE(changes, 8);
  const Rgb released = ShotRgb("released");
  EXPECT_TRUE(Differences(released, on, kScene) == 0 || Differences(released, off, kScene) == 0);
}

// Guards the rectangles' strict bounds and the gaps between them.
TEST_F(BoardTest, BoundsAndGapsTurnNothing) {
  const scenario::ProgramRun run = Play({}, Script("panel_gaps"));
  ASSERT_EQ(run.status, 0) << run.err;
  const Rgb open = Board(14, {});
  EXPECT_EQ(Differences(ShotRgb("open"), open, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("after"), open, kScene), 0);
}

// Guards the combination: switches 2 and 7 bring the second picture (the board's lower half,
// 77 rows further down in 012) only with slot 19, which also sets slot 11; the right button
// then brings the room back.
struct PatternCase {
  const char* name;
  float slot19;
  bool accepted;
  friend void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }
};
class PatternTest : public BoardTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, SecondPictureOnlyWithSlot19) {
  const PatternCase& c = GetParam();
  const scenario::ProgramRun run = Play({{19, c.slot19}}, Script("panel_pattern"));
  ASSERT_EQ(run.status, 0) << run.err;
  Rgb second = Pic(14).rgb;
  second = DrawInto(second, Pic(12), kBoard, 0, -77);
  const Rgb both = Board(14, {2, 7});
  EXPECT_GT(Differences(second, both, kBoard), 0);
  EXPECT_EQ(Differences(ShotRgb("pattern"), c.accepted ? second : both, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("room"), Pic(14).rgb, kScene), 0);
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, slot::kBoardSolved), c.accepted ? 1.0f : 0.0f);
  EXPECT_EQ(Slot(back, slot::kBoardAllowed), c.slot19);
}

INSTANTIATE_TEST_SUITE_P(Slot19, PatternTest,
                         ::testing::Values(PatternCase{"Zero", 0, false},
                                           PatternCase{"One", 1, true},
                                           PatternCase{"Damaged", 0.999f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the board in the silo room: the same panel over the silo, and the silo back.
TEST_F(BoardTest, FromTheSiloRoom) {
  const scenario::ProgramRun run = Play({}, Script("panel_silo"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Differences(ShotRgb("silo"), Pic(16).rgb, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("open"), Board(16, {}), kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("room"), Pic(16).rgb, kScene), 0);
}

}  // namespace
