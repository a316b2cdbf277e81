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

using folga2_test::Choose;
using folga2_test::ClickAndRead;
using folga2_test::Folga2Scenario;
using folga2_test::Hover;
using folga2_test::kPlan;
using folga2_test::LabelOf;
using folga2_test::Point;
using folga2_test::Room;
using folga2_test::ShowsMessage;
using folga2_test::Slots;
using folga2_test::Verb;
using folga2_test::WalkTo;
namespace f2 = folga2_test;

// Points on the things as they are drawn, in mouse units.
constexpr Point kRaven{458, 58}, kSignpost{210, 110}, kHeatherLeft{60, 140},
    kHeatherRight{560, 145};
constexpr Point kMenhir{120, 80}, kAltar{350, 130}, kRingBack{200, 100}, kRingRight{560, 100};
// On the lid, where the stones behind the altar rise above it: the altar is tested first.
constexpr Point kAltarOverStones{350, 105};
constexpr Point kKey{470, 95}, kMirelda{200, 90}, kHerbs{360, 30}, kCalendar{540, 80},
    kCauldron{380, 130};

// Guards the answers: every thing answers every verb with its own message in every state a
// player can meet it in, the sensible tries that are not the solution included, and none of
// these changes the game state. A damaged altar slot matches neither state, so the stones
// behind it answer.
struct AnswerCase {
  const char* name;
  Room room;
  Slots slots;
  Verb verb;
  Point at;
  int message;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};
class AnswerTest : public Folga2Scenario, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, OwnMessageAndNothingChanged) {
  const AnswerCase& c = GetParam();
  Put("Daten.tmp", f2::Record(c.slots));
  const std::string given = File("Daten.tmp");
  const f2::HubRun run = RunFolga2(WalkTo(c.room) + Choose(c.verb) + ClickAndRead(c.at) + kPlan);
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), c.message)) << scenario::Dump(run.Screen(0));
  EXPECT_EQ(File("Daten.tmp"), given);
}

const Slots kLamp{{f2::kUvLamp, 1}};
const Slots kCrowbarHeld{{f2::kCrowbar, 1}};
const Slots kAltarOpen{{f2::kAltarOpened, 1}, {f2::kPowerPack, 1}};
const Slots kKeyGiven{{f2::kCloverGiven, 1}, {f2::kRedKey, 1}};

INSTANTIATE_TEST_SUITE_P(
    HeathPath, AnswerTest,
    ::testing::Values(
        AnswerCase{"TakeRaven", Room::kHeathPath, {}, Verb::kNehme, kRaven, 204},
        AnswerCase{"LookRaven", Room::kHeathPath, {}, Verb::kSchaue, kRaven, 203},
        AnswerCase{"UseRaven", Room::kHeathPath, {}, Verb::kBenutze, kRaven, 205},
        AnswerCase{"TakeSignpost", Room::kHeathPath, {}, Verb::kNehme, kSignpost, 201},
        AnswerCase{"LookSignpost", Room::kHeathPath, {}, Verb::kSchaue, kSignpost, 200},
        AnswerCase{"UseSignpost", Room::kHeathPath, {}, Verb::kBenutze, kSignpost, 202},
        AnswerCase{"TakeHeather", Room::kHeathPath, {}, Verb::kNehme, kHeatherLeft, 207},
        AnswerCase{"LookHeather", Room::kHeathPath, {}, Verb::kSchaue, kHeatherLeft, 206},
        AnswerCase{"UseHeather", Room::kHeathPath, {}, Verb::kBenutze, kHeatherLeft, 208},
        AnswerCase{"LookHeatherRight", Room::kHeathPath, {}, Verb::kSchaue, kHeatherRight, 206}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    StoneRing, AnswerTest,
    ::testing::Values(
        AnswerCase{"TakeMenhir", Room::kStoneRing, {}, Verb::kNehme, kMenhir, 210},
        AnswerCase{"LookMenhir", Room::kStoneRing, {}, Verb::kSchaue, kMenhir, 209},
        AnswerCase{"LookMenhirWithLamp", Room::kStoneRing, kLamp, Verb::kSchaue, kMenhir, 213},
        AnswerCase{"UseMenhirWithoutLamp", Room::kStoneRing, {}, Verb::kBenutze, kMenhir, 211},
        AnswerCase{"TakeAltar", Room::kStoneRing, {}, Verb::kNehme, kAltar, 215},
        AnswerCase{"LookAltar", Room::kStoneRing, {}, Verb::kSchaue, kAltar, 214},
        AnswerCase{"UseAltarWithoutLever", Room::kStoneRing, {}, Verb::kBenutze, kAltar, 216},
        AnswerCase{"UseAltarWithLampOnly", Room::kStoneRing, kLamp, Verb::kBenutze, kAltar, 216},
        AnswerCase{"TakeOpenAltar", Room::kStoneRing, kAltarOpen, Verb::kNehme, kAltar, 215},
        AnswerCase{"LookOpenAltar", Room::kStoneRing, kAltarOpen, Verb::kSchaue, kAltar, 218},
        AnswerCase{"UseOpenAltar", Room::kStoneRing, kAltarOpen, Verb::kBenutze, kAltar, 219},
        AnswerCase{"LookAltarDamaged",
                   Room::kStoneRing,
                   {{f2::kAltarOpened, 0.5f}},
                   Verb::kSchaue,
                   kAltarOverStones,
                   220},
        AnswerCase{"UseAltarDamaged",
                   Room::kStoneRing,
                   {{f2::kAltarOpened, 0.5f}, {f2::kCrowbar, 1}},
                   Verb::kBenutze,
                   kAltarOverStones,
                   222},
        AnswerCase{"TakeStones", Room::kStoneRing, {}, Verb::kNehme, kRingBack, 221},
        AnswerCase{"LookStones", Room::kStoneRing, {}, Verb::kSchaue, kRingBack, 220},
        AnswerCase{"UseStones", Room::kStoneRing, {}, Verb::kBenutze, kRingBack, 222},
        AnswerCase{"LookStonesRight", Room::kStoneRing, {}, Verb::kSchaue, kRingRight, 220}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EarthHut, AnswerTest,
    ::testing::Values(
        AnswerCase{"TakeKey", Room::kEarthHut, {}, Verb::kNehme, kKey, 238},
        AnswerCase{"LookKey", Room::kEarthHut, {}, Verb::kSchaue, kKey, 237},
        AnswerCase{"UseKey", Room::kEarthHut, {}, Verb::kBenutze, kKey, 238},
        AnswerCase{"TakeMirelda", Room::kEarthHut, {}, Verb::kNehme, kMirelda, 224},
        AnswerCase{"LookMirelda", Room::kEarthHut, {}, Verb::kSchaue, kMirelda, 223},
        AnswerCase{"AskMirelda", Room::kEarthHut, {}, Verb::kBenutze, kMirelda, 225},
        AnswerCase{"AskMireldaWithKey", Room::kEarthHut, kKeyGiven, Verb::kBenutze, kMirelda, 227},
        AnswerCase{"TakeHerbs", Room::kEarthHut, {}, Verb::kNehme, kHerbs, 229},
        AnswerCase{"LookHerbs", Room::kEarthHut, {}, Verb::kSchaue, kHerbs, 228},
        AnswerCase{"UseHerbs", Room::kEarthHut, {}, Verb::kBenutze, kHerbs, 230},
        AnswerCase{"TakeCalendar", Room::kEarthHut, {}, Verb::kNehme, kCalendar, 232},
        AnswerCase{"LookCalendar", Room::kEarthHut, {}, Verb::kSchaue, kCalendar, 231},
        AnswerCase{"UseCalendar", Room::kEarthHut, {}, Verb::kBenutze, kCalendar, 233},
        AnswerCase{"TakeCauldron", Room::kEarthHut, {}, Verb::kNehme, kCauldron, 235},
        AnswerCase{"LookCauldron", Room::kEarthHut, {}, Verb::kSchaue, kCauldron, 234},
        AnswerCase{"UseCauldron", Room::kEarthHut, {}, Verb::kBenutze, kCauldron, 236}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the hotspots' rectangles and their order where they overlap (the altar before the
// stones behind it), the labels with their code page letters, and the labels cleared over
// nothing. The key's label goes with the key.
std::string HoverTour() {
  std::string s;
  for (const Point p : {kRaven, kSignpost, kHeatherLeft, kHeatherRight, Point{300, 40}})
    s += Hover(p);
  s += WalkTo(Room::kStoneRing);
  for (const Point p : {kMenhir, kAltar, kAltarOverStones, kRingBack, kRingRight, Point{300, 40}}) {
    s += Hover(p);
  }
  s += "click 578 185\nidle\n" + WalkTo(Room::kEarthHut);
  for (const Point p : {kKey, kMirelda, kHerbs, kCalendar, kCauldron, Point{580, 140}})
    s += Hover(p);
  return s + kPlan;
}

std::vector<std::string> Labels(const f2::HubRun& run) {
  std::vector<std::string> labels;
  for (const auto& screen : run.Screens()) labels.push_back(LabelOf(screen));
  return labels;
}

TEST_F(Folga2Scenario, HoverLabels) {
  const f2::HubRun run = Play({}, HoverTour());
  EXPECT_EQ(Labels(run),
            (std::vector<std::string>{"Rabe", "Wegweiser", "Heidekraut", "Heidekraut", "", "Menhir",
                                      "Altarstein", "Altarstein", "Steinkreis", "Steinkreis", "",
                                      "Roter Schlüssel", "Mirelda", "Kräuter", "Knotenkalender",
                                      "Kessel", ""}))
      << run.out << run.err;
}

TEST_F(Folga2Scenario, HoverLabelsOnceTheKeyIsGiven) {
  const f2::HubRun run =
      Play(kKeyGiven, WalkTo(Room::kEarthHut) + Hover(kKey) + Hover(kMirelda) + kPlan);
  EXPECT_EQ(Labels(run), (std::vector<std::string>{"", "Mirelda"})) << run.out << run.err;
}

// Guards the English edition: the labels in English within their room, a box in English.
TEST_F(Folga2Scenario, EnglishEdition) {
  const f2::HubRun run = Play({},
                              HoverTour().substr(0, HoverTour().size() - kPlan.size()) +
                                  Choose(Verb::kSchaue) + ClickAndRead(kCalendar) + kPlan,
                              "en");
  std::vector<std::string> labels = Labels(run);
  ASSERT_EQ(labels.size(), 18u) << run.out << run.err;
  labels.pop_back();
  EXPECT_EQ(labels, (std::vector<std::string>{"Raven", "Signpost", "Heather", "Heather", "",
                                              "Menhir", "Altar stone", "Altar stone", "Stone ring",
                                              "Stone ring", "", "Red key", "Mirelda", "Herbs",
                                              "Knot calendar", "Cauldron", ""}));
  EXPECT_TRUE(ShowsMessage(run.Screens().back(), 231, "en"))
      << scenario::Dump(run.Screens().back());
}

// Guards the ways: each exit leads into its room, whose picture fills the room window (the
// first one the whole scene with its frame), a letter without an exit leads nowhere, and
// every room is left again the way it was entered.
TEST_F(Folga2Scenario, WaysBetweenTheRooms) {
  const std::string script =
      "shot start\n"
      "click 578 185\nidle\nclick 550 179\nidle\nshot still_heath\n"  // S and W: no way
      "click 577 173\nidle\nshot ring\n"
      "click 606 179\nidle\nclick 550 179\nidle\nclick 577 173\nidle\nshot still_ring\n"
      "click 578 185\nidle\nshot heath_again\n"
      "click 606 179\nidle\nshot hut\n"
      "click 577 173\nidle\nclick 578 185\nidle\nclick 606 179\nidle\nshot still_hut\n"
      "click 550 179\nidle\nshot heath_last\n" +
      kPlan;
  const f2::HubRun run = Play({}, script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(f2::Differences(ShotRgb("start"), Pic(200).rgb, folga7_test::kScene), 0);
  for (const auto& [shot, picture] :
       std::vector<std::pair<std::string, int>>{{"still_heath", 200},
                                                {"ring", 201},
                                                {"still_ring", 201},
                                                {"heath_again", 200},
                                                {"hut", 204},
                                                {"still_hut", 204},
                                                {"heath_last", 200}}) {
    EXPECT_EQ(WindowDifferences(shot, picture), 0) << shot;
  }
}

// Guards "Plan" from every room: the program ends and hands the state back as it got it.
class PlanTest : public Folga2Scenario, public ::testing::WithParamInterface<Room> {};

TEST_P(PlanTest, HandsTheStateBack) {
  const Slots slots{{f2::kUvLamp, 1}, {f2::kCrowbar, 1}, {f2::kAltarOpened, 1}, {7, 2.5f}};
  Put("Daten.tmp", f2::Record(slots));
  const std::string given = File("Daten.tmp");
  const f2::HubRun run = RunFolga2(WalkTo(GetParam()) + "click 380 186\nidle\nwait 5\n");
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
  Put("Daten.tmp", f2::Record({{f2::kMusicAvailable, 1}}));
  std::vector<std::string> args = {(game_ / "DATEN00" / "FOLGA2.exe").string(),
                                   "--headless",
                                   "--script",
                                   (root_ / "listen.txt").string(),
                                   "--wav",
                                   (root_ / "music.wav").string()};
  for (const std::string& a : WriteDirArgs()) args.push_back(a);
  std::ofstream(root_ / "listen.txt") << "idle\nwait 56\nquit\n";
  ASSERT_EQ(scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt").status, 0);
  const double peak = PeakDbfs(WavSamples(Slurp(root_ / "music.wav")));
  EXPECT_GE(peak, -10.0);
  EXPECT_LE(peak, -6.0);

  Put("Daten.tmp", f2::Record({}));
  ASSERT_EQ(scenario::Execute(args, root_, root_ / "out.txt", root_ / "err.txt").status, 0);
  EXPECT_EQ(PeakDbfs(WavSamples(Slurp(root_ / "music.wav"))), -1000);
}

}  // namespace
