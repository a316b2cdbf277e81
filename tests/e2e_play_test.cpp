// The game played end to end: each case is one run of ORVANE with a script of
// tests/scripts/e2e/, through the hub and the part programs it starts, from a new game or from
// a save game that holds the items no program hands out (loaded with "Laden" on the map).
// Each play checks what the player saw on the way (the script's own expectations) and what
// the hub saved at its end with "Sichern".
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/e2e_play.h"

namespace {

using e2e::E2ePlay;

struct PlayCase {
  const char* script;
  // orvane-save's edits for the save game the play loads; none for a new game.
  std::vector<std::string> save;
  // "Score.dat" after the play's last "Sichern": every slot not named here is 0.
  std::map<int, float> saved;
  // The edition it is played in; empty: the German game.
  std::string language = {};
};

// What the whole game saves at its end, in every edition.
const std::map<int, float> kWholeGameSaved = {
    {slot::kAxe, 1},
    {slot::kCupHoldsAcid, 1},
    {slot::kCellarGrilleForced, 1},
    {slot::kBoardSolved, 1},
    {slot::kLetterDelivered, 1},
    {slot::kYellowKey, 1},
    {slot::kCup, 1},
    {slot::kSaltGrains, 1},
    {slot::kBoardAllowed, 1},
    {slot::kLampFitted, 1},
    {slot::kSaltGratingOpen, 1},
    {slot::kPondIsFishSoup, 1},
    {slot::kPowerPack, 1},
    {slot::kSoupSalted, 1},
    {slot::kBucket, 1},
    {slot::kCrowbar, 1},
    {slot::kPowerPackFitted, 1},
    {slot::kSprayCan, 1},
    {slot::kSprayCanInTree, 1},
    {slot::kMusicAvailable, 1},
    {slot::kHintSeen, 1}};

// The saves hold the music flag as a player's would: the hub found the driver when he saved.
const PlayCase kPlays[] = {
    // A new game: the hub's map, its danger screens and inventory, FOLGA3's bucket.
    {"new_game", {}, {{slot::kBucket, 1}, {slot::kMusicAvailable, 1}}},
    // FOLGA3 from end to end: the grille, the axe, the garden gate, the machine's power and
    // hatch, the console, 1687 and back with the can left in the fork, the can from the tree,
    // the side door and the letter in the study.
    {"folga3_chain",
     {"--give", "Powerpaeckchen,Brecheisen,Gelber Schluessel", "--set", "43=1"},
     {{slot::kAxe, 1},
      {slot::kCellarGrilleForced, 1},
      {slot::kLetter, 1},
      {slot::kYellowKey, 1},
      {slot::kPowerPack, 1},
      {slot::kCrowbar, 1},
      {slot::kPowerPackFitted, 1},
      {slot::kSprayCan, 1},
      {slot::kSprayCanInTree, 1},
      {slot::kMusicAvailable, 1}}},
    // The machine crashes in 1532: FOLGA3 ends without handing the state back, and the hub
    // saves what it had before the journey (the power pack still in the pocket).
    {"folga3_crash",
     {"--give", "Powerpaeckchen,Gelber Schluessel", "--set", "43=1"},
     {{slot::kYellowKey, 1}, {slot::kPowerPack, 1}, {slot::kMusicAvailable, 1}}},
    // FOLGA5 with the letter: the knocker's scene takes it, the privy gives the yellow key,
    // the device room's hint and keypad.
    {"folga5_letter",
     {"--give", "Einladung", "--set", "43=1"},
     {{slot::kLetterDelivered, 1},
      {slot::kYellowKey, 1},
      {slot::kMusicAvailable, 1},
      {slot::kHintSeen, 1}}},
    // FOLGA7's chain with the cable and the cup, and the notice board's combination.
    {"folga7_chain",
     {"--give", "Kabel,Pokal", "--set", "19=1", "--set", "43=1"},
     {{slot::kCupHoldsAcid, 1},
      {slot::kBoardSolved, 1},
      {slot::kCup, 1},
      {slot::kSaltGrains, 1},
      {slot::kBoardAllowed, 1},
      {slot::kLampFitted, 1},
      {slot::kSaltGratingOpen, 1},
      {slot::kPondIsFishSoup, 1},
      {slot::kSoupSalted, 1},
      {slot::kMusicAvailable, 1}}},
    // The items that no program hands out, and a value in every slot that no program uses,
    // through all three part programs and back: the record comes back as it was loaded.
    {"carried_items",
     {"--give", "Magnetkarte,Kleeblatt,Kristall,Uv - Lampe,Kabel,Pokal,Powerpaeckchen",
      "--give", "Blaue Murmel,Roter Schluessel,Brecheisen,Blauer Schluessel",
      "--set",  "19=1",
      "--set",  "32=1",
      "--set",  "43=1",
      "--set",  "3=3",
      "--set",  "7=7",
      "--set",  "8=8",
      "--set",  "10=10",
      "--set",  "26=26",
      "--set",  "27=27",
      "--set",  "28=28",
      "--set",  "29=29",
      "--set",  "33=33",
      "--set",  "34=34",
      "--set",  "35=35",
      "--set",  "36=36",
      "--set",  "40=40",
      "--set",  "44=0.5",
      "--set",  "46=-46",
      "--set",  "47=47"},
     {{slot::kMagnetCard, 1},
      {slot::kCloverLeaf, 1},
      {slot::kCrystal, 1},
      {slot::kUvLamp, 1},
      {slot::kCable, 1},
      {slot::kCup, 1},
      {slot::kBoardAllowed, 1},
      {slot::kPowerPack, 1},
      {slot::kBlueMarble, 1},
      {slot::kRedKey, 1},
      {slot::kBucketGone, 1},
      {slot::kCrowbar, 1},
      {slot::kBlueKey, 1},
      {slot::kMusicAvailable, 1},
      {3, 3},
      {7, 7},
      {8, 8},
      {10, 10},
      {26, 26},
      {27, 27},
      {28, 28},
      {29, 29},
      {33, 33},
      {34, 34},
      {35, 35},
      {36, 36},
      {40, 40},
      {44, 0.5},
      {46, -46},
      {47, 47}}},
    // The whole game in the game's order in one run, from the prologue: FOLGA3's bucket,
    // grille, axe and letter; FOLGA5 takes the letter and gives the yellow key; FOLGA3's
    // garden gate, the machine, 1687 and the can; FOLGA7's chain.
    {"whole_game",
     {"--give", "Powerpaeckchen,Brecheisen,Spraydose,Kabel,Pokal", "--set", "19=1", "--set",
      "43=1"},
     kWholeGameSaved},
    // The same path in the English edition, its texts read back on the way: it ends with the
    // same save game as the German play.
    {"whole_game_en",
     {"--give", "Powerpaeckchen,Brecheisen,Spraydose,Kabel,Pokal", "--set", "19=1", "--set",
      "43=1"},
     kWholeGameSaved,
     "en"},
};

// Names the case in gtest's output instead of its bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.script; }

class Plays : public E2ePlay, public ::testing::WithParamInterface<PlayCase> {};

// Guards every journey's hand-off both ways and every puzzle's state change across the
// programs: a slot lost or set wrongly anywhere on the way shows in the saved record, a
// wrong screen on the way in the script's expectations.
TEST_P(Plays, PlaysThroughAndSaves) {
  const PlayCase& c = GetParam();
  MakeSave(c.save);
  const e2e::ProgramRun run = Play(e2e::ScriptText(c.script), c.language);
  ASSERT_EQ(run.status, 0) << run.err;
  // The hub ignores a part program's exit status; a sanitizer's report from one of them
  // shows only on the shared standard error.
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
    EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
  }
  CheckPlan(run);

  const std::vector<float> slots = SavedSlots();
  ASSERT_EQ(slots.size(), 48u) << "no save game after the play";
  for (int k = 1; k <= 47; ++k) {
    const auto want = c.saved.find(k);
    EXPECT_EQ(slots[size_t(k)], want == c.saved.end() ? 0.0f : want->second) << "slot " << k;
  }
  // Every journey ended with its hand-off taken back, every message box with its text file
  // deleted.
  EXPECT_FALSE(Exists("Daten.tmp"));
  EXPECT_FALSE(Exists("juhu.txt"));
}

INSTANTIATE_TEST_SUITE_P(Game, Plays, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
