// The save slots: the real hub's "Sichern" and "Laden" on the chosen slot's file while the
// programs still name "Score.dat", an old single save as slot 1, the automatic slot written
// at each journey and loaded with --slot auto, and what the menu reads of a slot.
#include <sys/stat.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <set>
#include <string>

#include "host/carried.h"
#include "host/options.h"
#include "host/save_slots.h"
#include "pc/dos_names.h"
#include "hub_scenario.h"

namespace {

using namespace hub_test;

// The inventory, a click on the cup's pocket and on the axe's, closed again.
constexpr const char* kLookAtCupAndAxe =
    "click 470 187\nidle\nclick 289 80\nidle\nfind Pokal\nclick 228 80\nidle\nfind Axt\n"
    "click 300 100 right\nidle\n";
// To the castle's courtyard (the real FOLGA3) and "Plan" back to the map.
constexpr const char* kJourney = "click 202 43\nidle\nclick 343 186\nidle\n";

const std::string kWithCup = Record({{slot::kCup, 1}});
const std::string kWithAxe = Record({{slot::kAxe, 1}});

// Guards the mapping: on slot 3 the game saves into "Score-3.dat" and loads from it, and
// slot 1's "Score.dat" (an old single save) stays byte for byte.
TEST_F(ProgramScenario, SaveAndLoadOnSlot3LeaveSlot1Untouched) {
  Put("Score.dat", kWithAxe);
  Put("Daten.tmp", kWithCup);  // taken over at the map: the game now holds the cup
  const scenario::ProgramRun saved = Run(std::string(kToMap) + kSaveSettled + "quit\n", {"--slot", "3"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(File("Score.dat"), kWithAxe);
  const std::string three = File("Score-3.dat");
  ASSERT_EQ(three.size(), 188u);
  EXPECT_EQ(Slot(three, slot::kCup), 1.0f);
  EXPECT_EQ(Slot(three, slot::kAxe), 0.0f);

  const scenario::ProgramRun loaded =
      Run(std::string(kToMap) + kLoadSettled + kLookAtCupAndAxe + "quit\n", {"--slot", "3"});
  EXPECT_EQ(loaded.Finds(), (std::vector<bool>{true, false})) << loaded.out << loaded.err;
  EXPECT_EQ(File("Score.dat"), kWithAxe);
  EXPECT_FALSE(Exists("Score-2.dat"));
}

// Guards the old save game: without --slot "Laden" reads "Score.dat" as it always did.
TEST_F(ProgramScenario, AnOldScoreDatIsSlot1) {
  Put("Score.dat", kWithAxe);
  const scenario::ProgramRun run = Run(std::string(kToMap) + kLoadSettled + kLookAtCupAndAxe + "quit\n");
  EXPECT_EQ(run.Finds(), (std::vector<bool>{false, true})) << run.out << run.err;
  EXPECT_EQ(File("Score.dat"), kWithAxe);
}

// Guards an empty slot: "Laden" on slot 5 finds no save game, though slot 1 has one.
TEST_F(ProgramScenario, AnEmptySlotHasNoSaveGame) {
  Put("Score.dat", kWithAxe);
  const scenario::ProgramRun run =
      Run(std::string(kToMap) + "click 150 187\nwait 1.9\nfind Kein Spielstand vorhanden!\n" +
              "wait 5\nidle\nquit\n",
          {"--slot", "5"});
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out << run.err;
  EXPECT_EQ(File("Score.dat"), kWithAxe);
}

// Guards the automatic slot: a journey leaves the game as it was handed over in
// "Autosave.dat", and --slot auto loads it.
TEST_F(ProgramScenario, TheAutomaticSlotHoldsTheLastJourney) {
  Put("Daten.tmp", kWithCup);
  const scenario::ProgramRun went = Run(std::string(kToMap) + kJourney + "quit\n");
  ASSERT_EQ(went.status, 0) << went.err;
  const std::string automatic = File("Autosave.dat");
  ASSERT_EQ(automatic.size(), 188u);
  EXPECT_EQ(Slot(automatic, slot::kCup), 1.0f);
  EXPECT_FALSE(Exists("Score.dat"));
  EXPECT_FALSE(Exists(".autosave.new"));

  const scenario::ProgramRun loaded = Run(std::string(kToMap) + kLoadSettled + kLookAtCupAndAxe + "quit\n",
                                      {"--slot", "auto"});
  EXPECT_EQ(loaded.Finds(), (std::vector<bool>{true, false})) << loaded.out << loaded.err;
}

// Guards --slot on the command line.
TEST(SlotOption, ParsedAndRefused) {
  const struct {
    std::vector<const char*> argv;
    int slot;  // -1: refused
  } cases[] = {
      {{"ORVANE"}, 1},
      {{"ORVANE", "--slot", "3"}, 3},
      {{"ORVANE", "--slot", "9"}, 9},
      {{"ORVANE", "--slot", "auto"}, 0},
      {{"ORVANE", "--slot", "0"}, -1},
      {{"ORVANE", "--slot", "10"}, -1},
      {{"ORVANE", "--slot", "../x"}, -1},
      {{"ORVANE", "--slot"}, -1},
  };
  for (const auto& c : cases) {
    const host::ParseResult r = host::ParseOptions(int(c.argv.size()), c.argv.data());
    if (c.slot < 0) {
      EXPECT_FALSE(r.options) << c.argv.back();
      EXPECT_NE(r.error.find("--slot"), std::string::npos);
    } else {
      ASSERT_TRUE(r.options) << r.error;
      EXPECT_EQ(r.options->slot, c.slot);
    }
  }
  EXPECT_NE(host::Usage("ORVANE").find("--slot 1..9|auto"), std::string::npos);
}

// Guards the slots' names: 8.3 names DOS can open, slot 1 the old name, one file each.
TEST(SlotNames, EachSlotItsOwnFile) {
  std::set<std::string> names;
  for (host::SaveSlot s : host::AllSlots()) {
    const std::string name = host::SlotFileName(s);
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_FALSE(pc::HostFcb(name).empty()) << name << " is no 8.3 name";
    EXPECT_EQ(host::ParseSlot(host::SlotText(s)), s);
  }
  EXPECT_EQ(names.size(), 10u);
  EXPECT_EQ(host::SlotFileName({1}), "Score.dat");
  EXPECT_TRUE(host::NamesRootFile("SCORE.DAT", "Score.dat"));
  EXPECT_TRUE(host::NamesRootFile("C:SCORE.DAT", "Score.dat"));
  EXPECT_TRUE(host::NamesRootFile("score.dat", "Score.dat"));
  EXPECT_FALSE(host::NamesRootFile("DATEN00\\Score.dat", "Score.dat"));
  EXPECT_FALSE(host::NamesRootFile("Score.tmp", "Score.dat"));
}

// Guards what the menu reads of a slot: the items its player carries (the cup by its two
// names, a fitted power pack not at all), an empty or 1-byte file as no game, a damaged one's
// odd values as nothing carried, a named pipe in a slot's place as no game (and no wait).
TEST_F(ProgramScenario, WhatASlotSays) {
  pc::MachineOptions o;
  std::snprintf(o.game_dir, sizeof o.game_dir, "%s", game_.c_str());
  std::snprintf(o.write_dir, sizeof o.write_dir, "%s", write_.c_str());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Put("Score.dat", Record({{slot::kAxe, 1}, {slot::kCup, 1}, {slot::kCupHoldsAcid, 1},
                           {slot::kPowerPack, 1}, {slot::kPowerPackFitted, 1}}));
  Put("Score-2.dat", Record({{slot::kCup, 1}, {slot::kLetter, 1}}) + std::string(500, 'x'));
  Put("Score-3.dat", "");
  Put("Score-4.dat", "\x01");
  Put("Score-5.dat", Record({{slot::kAxe, nan}, {slot::kCrystal, 2}}));
  Put("Score-6.dat", Record({{slot::kCrystal, 1}}).substr(0, 40));
  ASSERT_EQ(mkfifo((write_ / "Score-7.dat").c_str(), 0600), 0);
  const struct {
    int slot;
    bool used;
    std::vector<std::string> german, english;
  } cases[] = {
      {1, true, {"Axt", "Pokal mit Saeure"}, {"Axe", "Goblet of acid"}},
      {2, true, {"Pokal", "Einladung"}, {"Goblet", "Invitation"}},
      {3, false, {}, {}},
      {4, false, {}, {}},
      {5, true, {}, {}},
      {6, true, {"Kristall"}, {"Crystal"}},
      {7, false, {}, {}},
      {8, false, {}, {}},
  };
  for (const auto& c : cases) {
    const host::SlotSummary german = host::ReadSlot(o, {c.slot}, false);
    EXPECT_EQ(german.used, c.used) << c.slot;
    EXPECT_EQ(german.carried, c.german) << c.slot;
    EXPECT_EQ(host::ReadSlot(o, {c.slot}, true).carried, c.english) << c.slot;
    if (c.used) {
      EXPECT_LE(std::abs(german.saved - std::time(nullptr)), 60) << c.slot;
    }
  }
}

}  // namespace
