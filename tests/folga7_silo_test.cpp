// The silo room: the silo answering below the shut grating, the gauge before and after, the
// grating animation of 1 + 18 frames from the sheet, and the heap that gives salt again and
// again.
#include <string>
#include <vector>

#include "folga7_scenario.h"

namespace {

using namespace folga7_test;

// The screens the animation should show, in order: picture 017 over the scene, then each
// frame of the sheet drawn into its window over what stood there.
std::vector<Rgb> GratingStates(const folga7_test::Picture& bolt_drawn,
                               const folga7_test::Picture& sheet) {
  std::vector<Rgb> states{bolt_drawn.rgb};
  Rgb screen = bolt_drawn.rgb;
  for (int strip = 0; strip < 2; ++strip) {
    for (int k = 0; k < 9; ++k) {
      const int column = 261 - 24 * k;
      if (strip == 0) {
        screen = DrawInto(screen, sheet, Area{k == 0 ? 0 : 261, 0, 280, 155}, column, 68);
      } else {
        screen = DrawInto(screen, sheet, Area{261, 80, 284, 156}, column, -22);
      }
      states.push_back(screen);
    }
  }
  return states;
}

// Guards the room's whole course: no heap before the grating (the silo answers just below
// it), message 152 at the gauge, then message 151 and the 19 screens of the animation, the
// open silo, message 154, and message 155 at the heap twice with the salt kept.
TEST_F(Folga7Scenario, GratingOpensAndTheHeapGivesSalt) {
  constexpr int kShots = 50;
  const scenario::ProgramRun run = Play({}, Script("silo_grating"));
  ASSERT_EQ(run.ScreenCount(), 10u) << run.out << run.err;
  EXPECT_EQ(LabelOf(run.Screen(0)), "Salzsilo");  // y 141
  EXPECT_EQ(LabelOf(run.Screen(1)), "Salzsilo");  // y 144
  EXPECT_EQ(LabelOf(run.Screen(2)), "");          // where the heap will be
  EXPECT_TRUE(ShowsMessage(run.Screen(3), 152)) << run.out;
  EXPECT_TRUE(ShowsMessage(run.Screen(4), 151)) << run.out;

  const auto states = GratingStates(Pic(17), Pic(19));
  for (size_t i = 1; i < states.size(); ++i) {
    EXPECT_GT(Differences(states[i - 1], states[i], kScene), 0) << "frame " << i;
  }
  EXPECT_EQ(FollowsStates(Series("grating", kShots), states, kScene), "");
  // The last frame leaves the open silo exactly, and the redraw after it shows it.
  const auto open = Pic(18);
  EXPECT_EQ(Differences(states.back(), open.rgb, kScene), 0);
  EXPECT_EQ(Differences(ShotRgb("after"), open.rgb, kScene), 0);

  EXPECT_EQ(LabelOf(run.Screen(5)), "Salzsilo");  // over the former grating
  EXPECT_TRUE(ShowsMessage(run.Screen(6), 154)) << run.out;
  EXPECT_TRUE(ShowsMessage(run.Screen(7), 155)) << run.out;
  EXPECT_TRUE(ShowsMessage(run.Screen(8), 155)) << run.out;
  EXPECT_EQ(LabelOf(run.Screen(9)), "Salzhaufen");  // y 142, below the former grating
  const std::string back = File("Daten.tmp");
  EXPECT_EQ(Slot(back, slot::kSaltGratingOpen), 1.0f);
  EXPECT_EQ(Slot(back, slot::kSaltGrains), 1.0f);
}

// Guards the hotspots' rectangles and their order where they overlap (the grating and the
// gauge on the silo, the door inside the house).
TEST_F(Folga7Scenario, SiloRoomLabels) {
  const scenario::ProgramRun run = Play({}, Script("labels_silo"));
  std::vector<std::string> labels;
  for (const auto& screen : run.Screens()) labels.push_back(LabelOf(screen));
  EXPECT_EQ(labels, (std::vector<std::string>{"Tafel am Baum", "Salzgitter", "Salzpegel",
                                              "Salzsilo", "Türe", "Steinhaus"}))
      << run.out << run.err;
}

// Guards the open grating across journeys: coming back with slot 21 set, the silo is open,
// the heap answers and the grating is gone.
TEST_F(Folga7Scenario, OpenGratingStaysOpen) {
  const scenario::ProgramRun run = Play({{slot::kSaltGratingOpen, 1}}, Script("take_salt"));
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(Differences(ShotRgb("silo"), Pic(18).rgb, kScene), 0);
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 155)) << run.out;
  EXPECT_EQ(Slot(File("Daten.tmp"), 18), 1.0f);
}

}  // namespace
