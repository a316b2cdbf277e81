// The inventory panel over the map: which items it shows for the state, the names a left
// click gives, the name box that is cleared only after a pass without a hit, and the right
// button as the only way out.
#include <string>

#include "hub_scenario.h"

namespace {

using scenario::ProgramScenario;
using hub_test::kToMap;
using scenario::Record;

constexpr const char* kOpen = "click 470 187\nidle\n";
constexpr const char* kClose = "click 300 100 right\nidle\n";

// The centre of a cell, in mouse units.
std::string Click(int column, int row) {
  constexpr int kX[6] = {165, 228, 289, 352, 415, 477};
  constexpr int kY[3] = {56, 80, 104};
  return "click " + std::to_string(kX[column - 1]) + " " + std::to_string(kY[row - 1]) +
         "\nidle\n";
}

// Guards the conditions of the names: which state names which item in a cell, and which
// leaves the cell silent.
struct NameCase {
  const char* name;
  scenario::Slots slots;
  int column, row;
  const char* shown;  // null: no name
  const char* absent;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};
class InventoryNameTest : public ProgramScenario, public ::testing::WithParamInterface<NameCase> {};

TEST_P(InventoryNameTest, NamesFollowTheSlots) {
  const NameCase c = GetParam();
  Put("Daten.tmp", Record(c.slots));
  std::string script = std::string(kToMap) + kOpen + Click(c.column, c.row);
  if (c.shown) script += std::string("find ") + c.shown + "\n";
  script += std::string("find ") + c.absent + "\nquit\n";
  const scenario::ProgramRun run = Run(script);
  const std::vector<bool> want = c.shown ? std::vector<bool>{true, false} : std::vector<bool>{false};
  EXPECT_EQ(run.Finds(), want) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Items, InventoryNameTest,
    ::testing::Values(
        NameCase{"MapAlways", {}, 1, 1, "Landkarte", "Kristall"},
        NameCase{"EmptyCellSilent", {}, 1, 2, nullptr, "Kristall"},
        NameCase{"CrystalHeld", {{slot::kCrystal, 1}}, 1, 2, "Kristall", "Landkarte"},
        NameCase{"CupPlain", {{slot::kCup, 1}}, 3, 2, "Pokal", "Pokal mit"},
        NameCase{"CupWithAcid",
                 {{slot::kCup, 1}, {slot::kCupHoldsAcid, 1}},
                 3,
                 2,
                 "Pokal mit Saeure",
                 "Kabel"},
        NameCase{"AcidWithoutCup", {{slot::kCupHoldsAcid, 1}}, 3, 2, nullptr, "Pokal"},
        NameCase{"PowerPack", {{slot::kPowerPack, 1}}, 6, 1, "Powerpaeckchen", "Einladung"},
        NameCase{"PowerPackFitted",
                 {{slot::kPowerPack, 1}, {slot::kPowerPackFitted, 1}},
                 6,
                 1,
                 nullptr,
                 "Powerpaeckchen"},
        NameCase{"HalfAFlag", {{slot::kUvLamp, 0.5f}}, 5, 1, nullptr, "Uv - Lampe"},
        NameCase{"Invitation", {{slot::kLetter, 1}}, 6, 2, "Einladung", "Kleeblatt"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the pictures: one picture for both names of the cup, and none for the power pack
// once it is fitted, even while slot 23 stays 1.
TEST_F(ProgramScenario, PicturesFollowTheSlots) {
  const std::string script = std::string(kToMap) + kOpen + "shot panel\nquit\n";
  auto panel = [&](const scenario::Slots& slots) {
    Put("Daten.tmp", Record(slots));
    Run(script);
    return Shot("panel");
  };
  const std::string empty = panel({});
  EXPECT_EQ(panel({{slot::kPowerPack, 1}, {slot::kPowerPackFitted, 1}}), empty);
  EXPECT_NE(panel({{slot::kPowerPack, 1}}), empty);
  const std::string cup = panel({{slot::kCup, 1}});
  EXPECT_NE(cup, empty);
  EXPECT_EQ(panel({{slot::kCup, 1}, {slot::kCupHoldsAcid, 1}}), cup);
}

// Guards the name box flag: holding the button from one item to the next writes the second
// name over the first (the box is not cleared), a pass over an empty cell clears the flag, and
// a fresh click clears the box first.
TEST_F(ProgramScenario, NameBoxIsClearedOnlyAfterAPassWithoutAHit) {
  Put("Daten.tmp", Record({{slot::kCrystal, 1}, {slot::kRedKey, 1}}));
  const std::string script =
      std::string(kToMap) + kOpen + "move 165 80\ndown left\nidle\nmove 165 104\nidle\n" +
      "find Roter Schluessel\nup\nidle\n" + Click(1, 3) + "find Roter Schluessel\n" +
      "move 165 80\ndown left\nidle\nmove 228 80\nidle\nmove 165 104\nidle\nup\nidle\n" +
      "find Roter Schluessel\nquit\n";
  const scenario::ProgramRun run = Run(script);
  EXPECT_EQ(run.Finds(), (std::vector<bool>{false, true, true})) << run.out << run.err;
}

// Guards the way out: left clicks and both buttons keep the panel, the right button closes it
// and the map stands again as before.
TEST_F(ProgramScenario, OnlyTheRightButtonCloses) {
  const std::string script = std::string(kToMap) + "move 300 100\nidle\nshot map\n" + kOpen +
                             "shot panel\nclick 20 20\nidle\ndown both\nidle\nup\nidle\n" +
                             "move 470 187\nidle\nshot still\n" + kClose +
                             "move 300 100\nidle\nshot back\nquit\n";
  const scenario::ProgramRun run = Run(script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(Shot("map"), Shot("panel"));
  EXPECT_EQ(Shot("panel"), Shot("still"));
  EXPECT_EQ(Shot("map"), Shot("back"));
}

}  // namespace
