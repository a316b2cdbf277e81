// Every puzzle of the chart (docs/realm-chart.txt) against its program: the script
// tests/scripts/realm/ID.txt played by the real program file alone, headless, from a
// "Daten.tmp" that holds what the chart says the puzzle needs. Afterwards the program's
// hand-off holds what the chart says it gives and uses up, and nothing else has changed; a
// need left out keeps the puzzle unsolved; and where the chart says the program offers the
// puzzle only until some progress, that progress keeps it from giving again.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/hub_scenario.h"
#include "tests/support/realm.h"

namespace {

namespace fs = std::filesystem;
using namespace realm_test;
using hub_test::HubRun;

// The system date of every run: FOLGA3's journeys count from 1995 and back to it.
constexpr const char* kDate = "1995-06-15";

using Record = std::vector<float>;  // slots 1..47 at [1..47]

std::string Bytes(const Record& r) {
  std::string bytes(188, '\0');
  std::memcpy(bytes.data(), &r[1], 188);
  return bytes;
}

std::string SlotList(const std::set<int>& slots) {
  std::string s;
  for (int k : slots) s += (s.empty() ? "" : " ") + std::to_string(k);
  return s.empty() ? "-" : s;
}

class PuzzleScript : public hub_test::HubScenario,
                     public ::testing::WithParamInterface<PuzzleCase> {
 protected:
  // The puzzle's program and script, or a skip while its program is not in the build.
  void SetUp() override {
    HubScenario::SetUp();
    puzzle_ = GetParam().puzzle;
    if (!Built(puzzle_->program)) GTEST_SKIP() << puzzle_->program << " is not in the build yet";
    script_ = scenario::Slurp(ScriptFile(puzzle_->id));
    ASSERT_FALSE(script_.empty()) << puzzle_->program << " is built, but " << puzzle_->id
                                  << " has no script " << ScriptFile(puzzle_->id);
  }

  // A record with the slots set (every other slot 0, the music's slot 43 among them).
  static Record With(const std::set<int>& slots) {
    Record r(48, 0.0f);
    for (int k : slots) r[size_t(k)] = 1.0f;
    return r;
  }

  // The program alone over a "Daten.tmp" holding `start`, with the script; "Daten.tmp" as the
  // program left it (empty when it left none, or a short one).
  Record Play(const Record& start) {
    Put("Daten.tmp", Bytes(start));
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script_;
    std::vector<std::string> args{ProgramFile(puzzle_->program).string(),
                                  "--headless",
                                  "--script",
                                  script_file.string(),
                                  "--date",
                                  kDate,
                                  "--shot-dir",
                                  shots_.string()};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    for (const std::string& a : RealmArgs()) args.push_back(a);
    const HubRun run = scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
      EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
    }
    const std::string after = File("Daten.tmp");
    fs::remove(write_ / "Daten.tmp");
    if (after.size() < 188) return {};
    Record r(48, 0.0f);
    std::memcpy(&r[1], after.data(), 188);
    return r;
  }

  std::set<int> Gives() const {
    const std::vector<int> slots = SlotsOf(puzzle_->gives);
    return {slots.begin(), slots.end()};
  }
  std::set<int> Uses() const { return {puzzle_->uses.begin(), puzzle_->uses.end()}; }

  const Puzzle* puzzle_ = nullptr;
  std::string script_;
};

// Guards the script's head against the chart's row, which the tests run it by: the same
// puzzle, program and slots.
TEST_P(PuzzleScript, HeaderIsTheChartsRow) {
  const ScriptHeader h = ReadHeader(script_);
  for (const std::string& e : h.errors) ADD_FAILURE() << ScriptFile(puzzle_->id) << ": " << e;
  EXPECT_EQ(h.id, puzzle_->id);
  EXPECT_EQ(h.program, puzzle_->program);
  EXPECT_EQ(SlotList(h.needs), SlotList(StartSlots(TheChart(), *puzzle_)))
      << "needs (the chart's slots, and those of the progress of " << puzzle_->program
      << " it needs)";
  EXPECT_EQ(SlotList(h.gives), SlotList(Gives())) << "gives";
  EXPECT_EQ(SlotList(h.uses), SlotList(Uses())) << "uses";
}

// Guards every puzzle's effect on the game state as the chart states it: with what it needs,
// the program gives what the chart says and uses up what it says, and changes no other slot.
TEST_P(PuzzleScript, SolvesAsTheChartSays) {
  const Record start = With(StartSlots(TheChart(), *puzzle_));
  Record want = start;
  for (int k : Gives()) want[size_t(k)] = 1.0f;
  for (int k : Uses()) want[size_t(k)] = 0.0f;
  const Record after = Play(start);
  ASSERT_FALSE(after.empty()) << "the script did not end with \"Plan\": no hand-off";
  for (int k = 1; k <= 47; ++k) EXPECT_EQ(after[size_t(k)], want[size_t(k)]) << "slot " << k;
}

// The puzzles with needs whose program can tell one missing: what they give is in the game
// state.
std::vector<PuzzleCase> WithGivenSlots() {
  std::vector<PuzzleCase> cases;
  for (const PuzzleCase& c : PuzzleCases()) {
    if (!SlotsOf(c.puzzle->gives).empty() && !StartSlots(Parsed().chart, *c.puzzle).empty()) {
      cases.push_back(c);
    }
  }
  return cases;
}

class PuzzleNeeds : public PuzzleScript {};

// Guards the chart's needs against a program that does not check them: without any one of
// them, the script does not get all the puzzle gives.
TEST_P(PuzzleNeeds, EachNeedIsNeeded) {
  const std::set<int> needs = StartSlots(TheChart(), *puzzle_);
  for (int left_out : needs) {
    std::set<int> start = needs;
    start.erase(left_out);
    const Record after = Play(With(start));
    bool all_given = !after.empty();
    for (int k : Gives()) all_given = all_given && after[size_t(k)] == 1.0f;
    EXPECT_FALSE(all_given) << "solved without slot " << left_out;
  }
}

// The puzzles whose program offers them only until some progress that they do not make
// themselves, or that use an item up: there a second offer would show.
std::vector<PuzzleCase> OfferedOnlyUntil() {
  std::vector<PuzzleCase> cases;
  for (const PuzzleCase& c : PuzzleCases()) {
    const std::vector<int> unless = SlotsOf(c.puzzle->unless), gives = SlotsOf(c.puzzle->gives);
    bool shows = !c.puzzle->uses.empty();
    for (int g : gives) shows |= std::find(unless.begin(), unless.end(), g) == unless.end();
    if (!unless.empty() && shows) cases.push_back(c);
  }
  return cases;
}

class PuzzleOnce : public PuzzleScript {};

// Guards against an item given twice or taken twice: with what the puzzle needs and the
// progress that ends its offer, the script gets nothing of what it gives and uses nothing up.
TEST_P(PuzzleOnce, NotOfferedAgain) {
  std::set<int> start = StartSlots(TheChart(), *puzzle_);
  for (int k : SlotsOf(puzzle_->unless)) start.insert(k);
  const Record before = With(start);
  const Record after = Play(before);
  ASSERT_FALSE(after.empty()) << "the script did not end with \"Plan\": no hand-off";
  for (int k = 1; k <= 47; ++k) EXPECT_EQ(after[size_t(k)], before[size_t(k)]) << "slot " << k;
}

INSTANTIATE_TEST_SUITE_P(Chart, PuzzleScript, ::testing::ValuesIn(PuzzleCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Chart, PuzzleNeeds, ::testing::ValuesIn(WithGivenSlots()), CaseName);
INSTANTIATE_TEST_SUITE_P(Chart, PuzzleOnce, ::testing::ValuesIn(OfferedOnlyUntil()), CaseName);

}  // namespace
