// The whole game of the full realm played from a new game to the ending in one run of ORVANE
// (`--realm full`), in German and in English: tests/scripts/e2e/realm_de.txt and realm_en.txt
// go through every place of the map in the order of the chart's route (docs/realm-chart.txt)
// and save on the map at the end. The save game is what the chart says the route ends with:
// the ending, the progress of every puzzle and exactly the items the chart says the player
// holds.
#include <ostream>
#include <set>
#include <string>

#include "tests/support/e2e_play.h"
#include "tests/support/realm.h"

namespace {

using e2e::E2ePlay;

struct RealmPlay {
  const char* script;
  std::string language;
};
void PrintTo(const RealmPlay& c, std::ostream* os) { *os << c.script; }

const RealmPlay kPlays[] = {{"realm_de", ""}, {"realm_en", "en"}};

class Realm : public E2ePlay, public ::testing::WithParamInterface<RealmPlay> {};

// Guards the realm as a whole: every place's journey and hand-off both ways, every puzzle's
// effect through all the programs, the route of the chart played as a player plays it, and
// the ending saved.
TEST_P(Realm, PlaysToTheEndingAndSaves) {
  const realm_test::Chart& chart = realm_test::TheChart();
  for (const realm_chart::Place& place : chart.places) {
    if (!realm_test::Built(place.program)) {
      GTEST_SKIP() << place.program << " (" << place.name << ") is not in the build yet";
    }
  }
  const realm_chart::Game game(chart);
  const realm_chart::RouteEnd end = realm_chart::PlayRoute(game);
  ASSERT_EQ(end.failed, "") << "the chart's route stops at " << end.failed;

  const RealmPlay& c = GetParam();
  const e2e::HubRun run = Play(e2e::ScriptText(c.script), c.language, realm_test::RealmArgs());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
    EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
  }
  CheckPlan(run);

  const std::vector<float> slots = SavedSlots();
  ASSERT_EQ(slots.size(), 48u) << "no save game after the play";
  EXPECT_EQ(slots[realm_chart::kEndingSlot], 1.0f) << "the ending";
  // The hub found the music driver at its start, as a player's does.
  EXPECT_EQ(slots[slot::kMusicAvailable], 1.0f);
  for (int k = 1; k <= 47; ++k) {
    if (k == slot::kMusicAvailable) continue;
    EXPECT_EQ(slots[size_t(k)], end.state.Has(k) ? 1.0f : 0.0f) << "slot " << k;
  }
  std::set<int> held;
  for (const realm_chart::SlotName& s : chart.slots) {
    if (s.item && slots[size_t(s.slot)] == 1.0f) held.insert(s.slot);
  }
  EXPECT_EQ(held, std::set<int>(chart.holds.begin(), chart.holds.end())) << "the items held";
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_FALSE(Exists("juhu.txt"));
}

INSTANTIATE_TEST_SUITE_P(Game, Realm, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
