// FOLGA2's three rooms: every thing's answer to every verb, the hover labels and their
// rectangles, the ways between the rooms and the pictures they show, "Plan" from each room,
// the English edition's words, and the place's music.
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "folga2_scenario.h"

namespace {

using namespace folga2_test;

// Points on the things as they are drawn, in mouse units.
constexpr Spot kRaven{458, 58}, kSignpost{210, 110}, kHeatherLeft{60, 140},
    kHeatherRight{560, 145};
constexpr Spot kMenhir{120, 80}, kAltar{350, 130}, kRingBack{200, 100}, kRingRight{560, 100};
// On the lid, where the stones behind the altar rise above it: the altar is tested first.
constexpr Spot kAltarOverStones{350, 105};
constexpr Spot kKey{470, 95}, kMirelda{200, 90}, kHerbs{360, 30}, kCalendar{540, 80},
    kCauldron{380, 130};

// Guards the answers: every thing answers every verb with its own message in every state a
// player can meet it in, the sensible tries that are not the solution included, and none of
// these changes the game state. A damaged altar slot matches neither state, so the stones
// behind it answer.
struct AnswerCase {
  const char* name;
  Room room;
  Slots slots;
  int verb;
  Spot at;
  int message;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};
class AnswerTest : public Folga2Scenario, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, OwnMessageAndNothingChanged) {
  const AnswerCase& c = GetParam();
  ExpectAnswer(c.slots, WalkTo(c.room).Answer(c.verb, c.at).Plan(), c.message);
}

const Slots kLamp{{kUvLamp, 1}};
const Slots kCrowbarHeld{{kCrowbar, 1}};
const Slots kAltarOpen{{kAltarOpened, 1}, {kPowerPack, 1}};
const Slots kKeyGiven{{kCloverGiven, 1}, {kRedKey, 1}};

INSTANTIATE_TEST_SUITE_P(
    HeathPath, AnswerTest,
    ::testing::Values(
        AnswerCase{"TakeRaven", Room::kHeathPath, {}, kTake, kRaven, 204},
        AnswerCase{"LookRaven", Room::kHeathPath, {}, kLook, kRaven, 203},
        AnswerCase{"UseRaven", Room::kHeathPath, {}, kUse, kRaven, 205},
        AnswerCase{"TakeSignpost", Room::kHeathPath, {}, kTake, kSignpost, 201},
        AnswerCase{"LookSignpost", Room::kHeathPath, {}, kLook, kSignpost, 200},
        AnswerCase{"UseSignpost", Room::kHeathPath, {}, kUse, kSignpost, 202},
        AnswerCase{"TakeHeather", Room::kHeathPath, {}, kTake, kHeatherLeft, 207},
        AnswerCase{"LookHeather", Room::kHeathPath, {}, kLook, kHeatherLeft, 206},
        AnswerCase{"UseHeather", Room::kHeathPath, {}, kUse, kHeatherLeft, 208},
        AnswerCase{"LookHeatherRight", Room::kHeathPath, {}, kLook, kHeatherRight, 206}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    StoneRing, AnswerTest,
    ::testing::Values(
        AnswerCase{"TakeMenhir", Room::kStoneRing, {}, kTake, kMenhir, 210},
        AnswerCase{"LookMenhir", Room::kStoneRing, {}, kLook, kMenhir, 209},
        AnswerCase{"LookMenhirWithLamp", Room::kStoneRing, kLamp, kLook, kMenhir, 213},
        AnswerCase{"UseMenhirWithoutLamp", Room::kStoneRing, {}, kUse, kMenhir, 211},
        AnswerCase{"TakeAltar", Room::kStoneRing, {}, kTake, kAltar, 215},
        AnswerCase{"LookAltar", Room::kStoneRing, {}, kLook, kAltar, 214},
        AnswerCase{"UseAltarWithoutLever", Room::kStoneRing, {}, kUse, kAltar, 216},
        AnswerCase{"UseAltarWithLampOnly", Room::kStoneRing, kLamp, kUse, kAltar, 216},
        AnswerCase{"TakeOpenAltar", Room::kStoneRing, kAltarOpen, kTake, kAltar, 215},
        AnswerCase{"LookOpenAltar", Room::kStoneRing, kAltarOpen, kLook, kAltar, 218},
        AnswerCase{"UseOpenAltar", Room::kStoneRing, kAltarOpen, kUse, kAltar, 219},
        AnswerCase{"LookAltarDamaged",
                   Room::kStoneRing,
                   {{kAltarOpened, 0.5f}},
                   kLook,
                   kAltarOverStones,
                   220},
        AnswerCase{"UseAltarDamaged",
                   Room::kStoneRing,
                   {{kAltarOpened, 0.5f}, {kCrowbar, 1}},
                   kUse,
                   kAltarOverStones,
                   222},
        AnswerCase{"TakeStones", Room::kStoneRing, {}, kTake, kRingBack, 221},
        AnswerCase{"LookStones", Room::kStoneRing, {}, kLook, kRingBack, 220},
        AnswerCase{"UseStones", Room::kStoneRing, {}, kUse, kRingBack, 222},
        AnswerCase{"LookStonesRight", Room::kStoneRing, {}, kLook, kRingRight, 220}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EarthHut, AnswerTest,
    ::testing::Values(
        AnswerCase{"TakeKey", Room::kEarthHut, {}, kTake, kKey, 238},
        AnswerCase{"LookKey", Room::kEarthHut, {}, kLook, kKey, 237},
        AnswerCase{"UseKey", Room::kEarthHut, {}, kUse, kKey, 238},
        AnswerCase{"TakeMirelda", Room::kEarthHut, {}, kTake, kMirelda, 224},
        AnswerCase{"LookMirelda", Room::kEarthHut, {}, kLook, kMirelda, 223},
        AnswerCase{"AskMirelda", Room::kEarthHut, {}, kUse, kMirelda, 225},
        AnswerCase{"AskMireldaWithKey", Room::kEarthHut, kKeyGiven, kUse, kMirelda, 227},
        AnswerCase{"TakeHerbs", Room::kEarthHut, {}, kTake, kHerbs, 229},
        AnswerCase{"LookHerbs", Room::kEarthHut, {}, kLook, kHerbs, 228},
        AnswerCase{"UseHerbs", Room::kEarthHut, {}, kUse, kHerbs, 230},
        AnswerCase{"TakeCalendar", Room::kEarthHut, {}, kTake, kCalendar, 232},
        AnswerCase{"LookCalendar", Room::kEarthHut, {}, kLook, kCalendar, 231},
        AnswerCase{"UseCalendar", Room::kEarthHut, {}, kUse, kCalendar, 233},
        AnswerCase{"TakeCauldron", Room::kEarthHut, {}, kTake, kCauldron, 235},
        AnswerCase{"LookCauldron", Room::kEarthHut, {}, kLook, kCauldron, 234},
        AnswerCase{"UseCauldron", Room::kEarthHut, {}, kUse, kCauldron, 236}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the hotspots' rectangles and their order where they overlap (the altar before the
// stones behind it), the labels with their code page letters, and the labels cleared over
// nothing. The key's label goes with the key.
Script HoverTour() {
  Script s;
  for (const Spot p : {kRaven, kSignpost, kHeatherLeft, kHeatherRight, Spot{300, 40}}) s.Hover(p);
  s.Click(kNorth);
  for (const Spot p : {kMenhir, kAltar, kAltarOverStones, kRingBack, kRingRight, Spot{300, 40}}) {
    s.Hover(p);
  }
  s.Click(kSouth).Click(kEast);
  for (const Spot p : {kKey, kMirelda, kHerbs, kCalendar, kCauldron, Spot{580, 140}}) s.Hover(p);
  return s;
}

std::vector<std::string> Labels(const ProgramRun& run) {
  std::vector<std::string> labels;
  for (const auto& screen : run.Screens()) labels.push_back(LabelOf(screen));
  return labels;
}

TEST_F(Folga2Scenario, HoverLabels) {
  const ProgramRun run = Play({}, HoverTour().Plan());
  EXPECT_EQ(Labels(run),
            (std::vector<std::string>{"Rabe", "Wegweiser", "Heidekraut", "Heidekraut", "", "Menhir",
                                      "Altarstein", "Altarstein", "Steinkreis", "Steinkreis", "",
                                      "Roter Schlüssel", "Mirelda", "Kräuter", "Knotenkalender",
                                      "Kessel", ""}))
      << run.out << run.err;
}

TEST_F(Folga2Scenario, HoverLabelsOnceTheKeyIsGiven) {
  const ProgramRun run =
      Play(kKeyGiven, WalkTo(Room::kEarthHut).Hover(kKey).Hover(kMirelda).Plan());
  EXPECT_EQ(Labels(run), (std::vector<std::string>{"", "Mirelda"})) << run.out << run.err;
}

// Guards the English edition: the labels in English within their room, a box in English.
TEST_F(Folga2Scenario, EnglishEdition) {
  const ProgramRun run = Play({}, HoverTour().Answer(kLook, kCalendar).Plan(), {"--lang", "en"});
  std::vector<std::string> labels = Labels(run);
  ASSERT_EQ(labels.size(), 18u) << run.out << run.err;
  labels.pop_back();
  EXPECT_EQ(labels, (std::vector<std::string>{"Raven", "Signpost", "Heather", "Heather", "",
                                              "Menhir", "Altar stone", "Altar stone", "Stone ring",
                                              "Stone ring", "", "Red key", "Mirelda", "Herbs",
                                              "Knot calendar", "Cauldron", ""}));
  EXPECT_TRUE(ShowsMessage(run.Screens().back(), 231, "en"))
      << Dump(run.Screens().back());
}

// Guards the ways: each exit leads into its room, whose picture fills the room window (the
// first one the whole scene with its frame), a letter without an exit leads nowhere, and
// every room is left again the way it was entered.
TEST_F(Folga2Scenario, WaysBetweenTheRooms) {
  Script s;
  s.Shot("start");
  s.Walk({kSouth, kWest}).Shot("still_heath");  // no way south or west
  s.Click(kNorth).Shot("ring");
  s.Walk({kEast, kWest, kNorth}).Shot("still_ring");
  s.Click(kSouth).Shot("heath_again");
  s.Click(kEast).Shot("hut");
  s.Walk({kNorth, kSouth, kEast}).Shot("still_hut");
  s.Click(kWest).Shot("heath_last");
  const ProgramRun run = Play({}, s.Plan());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Differences(ShotRgb("start"), Pic(200).rgb, {0, 0, 319, 160}), 0);
  for (const auto& [shot, picture] :
       std::vector<std::pair<std::string, int>>{{"still_heath", 200},
                                                {"ring", 201},
                                                {"still_ring", 201},
                                                {"heath_again", 200},
                                                {"hut", 204},
                                                {"still_hut", 204},
                                                {"heath_last", 200}}) {
    EXPECT_EQ(OffPicture(shot, picture), 0) << shot;
  }
}

// Guards "Plan" from every room: the program ends and hands the state back as it got it.
class PlanTest : public Folga2Scenario, public ::testing::WithParamInterface<Room> {};

TEST_P(PlanTest, HandsTheStateBack) {
  const Slots slots{{kUvLamp, 1}, {kCrowbar, 1}, {kAltarOpened, 1}, {7, 2.5f}};
  Put("Daten.tmp", Record(slots));
  const std::string given = File("Daten.tmp");
  const ProgramRun run = Run(WalkTo(GetParam()).Click(kPlan).Wait(5).str());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(File("Daten.tmp"), given);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PlanTest,
                         ::testing::Values(Room::kHeathPath, Room::kStoneRing, Room::kEarthHut));

// --- The music ---

// The samples of a 16-bit PCM WAV recording (all channels interleaved).
std::vector<int16_t> WavSamples(const std::string& bytes) {
  std::vector<int16_t> samples;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (bytes.compare(at, 4, "data") == 0) {
      const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
      samples.resize(n);
      std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
      break;
    }
    at += 8 + size + (size & 1);
  }
  return samples;
}

double PeakDbfs(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (const int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak ? 20 * std::log10(peak / 32768.0) : -1000;
}

// Guards the piece's mix over one whole loop: loud enough to be heard beside the other
// places, never near clipping; and no music where the hub found no driver.
TEST_F(Folga2Scenario, MusicPlaysAtItsLevel) {
  Put("Daten.tmp", Record({{kMusicAvailable, 1}}));
  const std::vector<std::string> wav = {"--wav", (root_ / "music.wav").string()};
  const std::string listen = Script().Wait(56).Quit();
  ASSERT_EQ(Run(listen, wav).status, 0);
  const double peak = PeakDbfs(WavSamples(Slurp(root_ / "music.wav")));
  EXPECT_GE(peak, -10.0);
  EXPECT_LE(peak, -6.0);

  Put("Daten.tmp", Record({}));
  ASSERT_EQ(Run(listen, wav).status, 0);
  EXPECT_EQ(PeakDbfs(WavSamples(Slurp(root_ / "music.wav"))), -1000);
}

}  // namespace
