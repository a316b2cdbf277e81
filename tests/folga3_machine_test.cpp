// FOLGA3's time machine: the hall with the power pack, the switch and the hatch, the cabin,
// and the console with its warnings, its date choice and its farewell, played headless by the
// real program from the house front (the garden gate opened with the yellow key on the way).
#include <algorithm>

#include "folga3_scenario.h"

namespace {

using namespace folga3_test;

using slot::kPowerPack;
using slot::kPowerPackFitted;
using slot::kYellowKey;
// The inventory's cells of the yellow key and the power pack.
constexpr Spot kKeyCell{352, 56}, kPackCell{477, 56};

std::string IntoHall() { return Script().IntoHall().str(); }
std::string IntoCabin() { return Script().IntoHall().Do(3, kHatchButton).IntoCabin().str(); }

std::vector<RoomCase> Cases() {
  return {
      {"HallWithoutPowerPack",
       {{kYellowKey, 1}},
       IntoHall(),
       Join({All(kSwitch, "Schalter", 1, 23, 24),
             All(kCabinet, "KAV 300", 1, 26, 27),
             All(kTimeLine, "Zeitleitung", 1, 28, 29),
             All(kHatchButton, "Knöpfchen", 1, 32, 33),
             All(kMachine, "Zeitmaschine", 1, 37, 38),
             // Shut, the hatch is part of the machine.
             {Hover(kHatch, "Zeitmaschine")}})},
      // The pack goes into the socket; the socket is then the pack, and the button opens the
      // hatch, which leads into the cabin.
      {"PowerPackFittedAndHatchOpened",
       {{kYellowKey, 1}, {kPowerPack, 1}},
       IntoHall(),
       {Says(3, kTimeLine, 30), Hover(kTimeLine, "Powerpäckchen"), Says(1, kTimeLine, 1),
        Says(2, kTimeLine, 31), Says(3, kTimeLine, 1), Says(3, kHatchButton, 34),
        Hover(kHatchButton, "Luke"), Says(1, kHatch, 1), Says(2, kHatch, 35), Says(3, kHatch, 36)}},
      // Without a date the start button only grumbles; the door opener lets the player out.
      {"Cabin",
       {{kYellowKey, 1}, {kPowerPackFitted, 1}},
       IntoCabin(),
       Join({All(kStartButton, "Startknopf", 1, 124, 44),
             {Hover(kDoorOpener, "Tueroeffner"), Says(1, kDoorOpener, 1), Says(2, kDoorOpener, 123),
              Says(3, kDoorOpener, 0)}})},
  };
}

class MachineTableTest : public Folga3Scenario, public ::testing::WithParamInterface<RoomCase> {};

// Guards every row of the hall's and the cabin's tables, and the changes that the pack and
// the hatch button make to them.
TEST_P(MachineTableTest, EveryHotspotAnswers) {
  const RoomCase& room = GetParam();
  ExpectSteps(room, Play(room.slots, StepsScript(room)));
}

INSTANTIATE_TEST_SUITE_P(Machine, MachineTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the hall's pictures and the ways through it: without power 126, the pack fitted 123,
// the hatch open 124; the switch opens the console
// (010, "Benutze" selected); the cabin (125) is entered with "Benutze" selected, and its door
// opener leads back into the hall.
TEST_F(Folga3Scenario, HallPicturesFollowThePackAndTheHatch) {
  Script s;
  s.IntoHall().Shot("bare").Do(3, kTimeLine).Shot("fitted").Do(3, kHatchButton).Shot("open");
  s.IntoCabin().Shot("cabin").Text();
  s.Click(kDoorOpener).Shot("hall").Text().Answer(3, kSwitch).Shot("console").Text();
  const ProgramRun run = Play({{kYellowKey, 1}, {kPowerPack, 1}}, s.Quit());
  EXPECT_EQ(OffPicture("bare", 126), 0) << run.err;
  EXPECT_EQ(OffPicture("fitted", 123), 0);
  EXPECT_EQ(OffPicture("open", 124), 0);
  EXPECT_EQ(OffPicture("cabin", 125), 0);
  EXPECT_EQ(OffPicture("hall", 124), 0);
  EXPECT_EQ(OffPicture("console", 10), 0);
  ASSERT_EQ(run.ScreenCount(), 4u) << run.out;
  EXPECT_EQ(VerbOf(run.Screen(0)), "Benutze");
  EXPECT_EQ(VerbOf(run.Screen(1)), "Schaue");
  EXPECT_TRUE(ShowsMessage(run.Screen(2), 25)) << Dump(run.Screen(2));
  EXPECT_EQ(VerbOf(run.Screen(3)), "Benutze");
  EXPECT_FALSE(ShowsAnyBox(run.Screen(3)));
}

// Guards the power pack in the inventory: held, it is there; fitted, its name is gone from
// the panel, and slot 38 goes back to the hub with the pack's own slot still set.
TEST_F(Folga3Scenario, FittedPowerPackLeavesTheInventory) {
  Script s;
  s.IntoHall().Click(kInv).Click(kPackCell).Find("Powerpaeckchen").Click(kPackCell, "right");
  s.Do(3, kTimeLine).Click(kInv).Click(kPackCell).Find("Powerpaeckchen").Click(kPackCell, "right");
  s.Click(kSouth).Click(kPlan);
  const ProgramRun run = Play({{kYellowKey, 1}, {kPowerPack, 1}}, s.Quit());
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false})) << run.out << run.err;
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, kPowerPackFitted), 1.0f);
  EXPECT_EQ(Slot(back, kPowerPack), 1.0f);
}

// Guards the hatch kept shut without power: the button only clicks (033), the machine stays
// closed, and the picture is still 126.
TEST_F(Folga3Scenario, HatchStaysShutWithoutPower) {
  Script s;
  s.IntoHall().Do(3, kHatchButton).Move(kAside).Move(kHatch).Text().Shot("hall");
  const ProgramRun run = Play({{kYellowKey, 1}}, s.Quit());
  ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
  EXPECT_EQ(LabelOf(run.Screen(0)), "Zeitmaschine");
  EXPECT_EQ(OffPicture("hall", 126), 0);
}

// --- The console ---

const Slots kPowered = {{kYellowKey, 1}, {kPowerPackFitted, 1}};
std::string AtConsole() { return Script().IntoHall().Do(3, kSwitch).str(); }

constexpr const char* kWarningFirst = "Wenn Sie sich fuer eine Reise durch";
constexpr const char* kWarningLast = "Zerstoerung der Maschine fuehren!!!";

// Guards the warnings: the key looks pressed for a moment (picture 011 in its place), the
// texts are typed one character after the other, and they stay on the glass while the player
// moves on the console, until the next key draws it anew.
TEST_F(Folga3Scenario, WarningsAreTypedAndStayOnTheGlass) {
  Script s;
  s.Raw(AtConsole()).Raw("click 200 124\nwait 0.1\nshot pressed\nwait 1\n");
  s.Find("Wenn Sie").Find(kWarningFirst).Raw("idle\n").Shot("typed");
  s.Move({400, 60}).Move({200, 60}).Move({600, 190}).Find(kWarningFirst).Find(kWarningLast);
  s.Click(kDateKey).Find(kWarningFirst).Find("Waehle Zieldatum:");
  const ProgramRun run = Play(kPowered, s.Quit());
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true, false, true, true, false, true}))
      << run.out << run.err;
  EXPECT_EQ(OffPicture("pressed", 11, {45, 118, 220, 130}), 0);
  EXPECT_EQ(OffPicture("pressed", 10, {45, 131, 312, 158}), 0);
  // Pressed and let go: the key is up again.
  EXPECT_EQ(OffPicture("typed", 10, {45, 118, 220, 130}), 0);
}

// Guards the typewriter's clicks: the console types its warnings with the speaker's two short
// tones a character, while the console without them is silent (no music: slot 43 is 0).
class TypewriterSoundTest : public Folga3Scenario, public ::testing::WithParamInterface<bool> {};

TEST_P(TypewriterSoundTest, WarningsClickWhileTyped) {
  const bool warnings = GetParam();
  Script s;
  s.Raw(AtConsole());
  if (warnings) s.Raw("click 200 124\n");
  s.Raw("wait 3\n");
  const fs::path wav = root_ / "console.wav";
  const ProgramRun run = Play(kPowered, s.Quit(), {"--wav", wav.string()});
  const std::string sound = Slurp(wav);
  ASSERT_GT(sound.size(), 44u) << run.err;
  size_t loud = 0;
  for (size_t i = 44; i + 1 < sound.size(); i += 2) loud += sound[i] != 0 || sound[i + 1] != 0;
  if (warnings) {
    EXPECT_GT(loud, 0u);
  } else {
    EXPECT_EQ(loud, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Console, TypewriterSoundTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Typing" : "Quiet"; });

// Guards the date choice: the prompt and the three years, the chosen one beside the prompt,
// then the four lines that say the machine is ready.
TEST_F(Folga3Scenario, DateChosenOnTheConsole) {
  Script s;
  s.Raw(AtConsole()).Click(kDateKey).Find("Waehle Zieldatum:").Find("1532").Find("1488");
  s.Click(kYear1687).Find("1687").Find("Zieldatum wurde gewaehlt und").Find("gespeichert.");
  s.Find("Bereit fuer Reise durch die Zeit.").Find("Druecken sie 'ESC' - viel Glueck!");
  const ProgramRun run = Play(kPowered, s.Quit());
  ASSERT_EQ(run.Finds(), std::vector<bool>(8, true)) << run.out << run.err;
  EXPECT_EQ(FoundAt(run, 0), "35 20");
  EXPECT_EQ(FoundAt(run, 1), "230 110");
  EXPECT_EQ(FoundAt(run, 2), "230 130");
  // The chosen year beside the prompt, above the list's.
  EXPECT_EQ(FoundAt(run, 3), "180 20");
  EXPECT_EQ(FoundAt(run, 4), "35 40");
  EXPECT_EQ(FoundAt(run, 7), "35 80");
}

// Guards the verb bar in the date loop: "Inv." opens the inventory over the console, its
// names drawn at once; closed, the console comes back with the prompt and the years, and the
// choice goes on. "Plan" there is refused with message 112 and leaves "Schaue" selected.
TEST_F(Folga3Scenario, InventoryAndPlanInTheDateLoop) {
  Script s;
  s.Raw(AtConsole()).Click(kDateKey).Click(kInv).Shot("panel");
  s.Raw("click 352 56\nfind Gelber Schluessel\nidle\n").Click(kKeyCell, "right").Shot("back");
  s.Find("Waehle Zieldatum:").Find("1532").Text();
  s.Click(kPlan).Text().Click(kAside, "right").Text().Find("1687");
  s.Click(kYear1687).Find("Zieldatum wurde gewaehlt und");
  const ProgramRun run = Play(kPowered, s.Quit());
  EXPECT_EQ(run.Finds(), std::vector<bool>(5, true)) << run.out << run.err;
  // The panel lay over the console's keys; after it they are the console's again.
  EXPECT_GT(OffPicture("panel", 10, {45, 118, 220, 145}), 0);
  EXPECT_EQ(OffPicture("back", 10, {45, 118, 220, 145}), 0);
  ASSERT_EQ(run.ScreenCount(), 3u) << run.out;
  EXPECT_EQ(VerbOf(run.Screen(0)), "Schaue");
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 112)) << Dump(run.Screen(1));
  EXPECT_EQ(VerbOf(run.Screen(1)), "Plan");
  EXPECT_EQ(VerbOf(run.Screen(2)), "Schaue");
  EXPECT_FALSE(ShowsAnyBox(run.Screen(2))) << Dump(run.Screen(2));
  EXPECT_EQ(FoundAt(run, 3), "230 120");
}

// Guards the farewell: the six lines, then a second's pause before the hall, which a key
// pressed meanwhile cuts short. Counted in tenths of a second while the last line stands.
class FarewellTest : public Folga3Scenario, public ::testing::WithParamInterface<bool> {};

TEST_P(FarewellTest, PauseOfASecondThatAKeyEnds) {
  const bool key = GetParam();
  Script s;
  s.Raw(AtConsole()).Raw("click 572 120\n");
  if (key) s.Raw("key space\n");
  s.Raw("wait 5\n");
  for (int i = 0; i < 80; ++i) s.Find("Sitzung - Viel Glueck!").Raw("wait 0.1\n");
  s.Raw("idle\n").Find("Sie beenden Ihre Arbeit am KAV 300!").Text();
  const ProgramRun run = Play(kPowered, s.Quit());
  const std::vector<bool> finds = run.Finds();
  ASSERT_EQ(finds.size(), 81u) << run.out << run.err;
  const int standing = int(std::count(finds.begin(), finds.end() - 1, true));
  // The pause (and the 0.3 s poll pause after it), or the poll pause alone.
  if (key) {
    EXPECT_GE(standing, 1);
    EXPECT_LE(standing, 5);
  } else {
    EXPECT_GE(standing, 11);
    EXPECT_LE(standing, 15);
  }
  // The last tenth saw the hall: it was entered anew, "Schaue" selected.
  EXPECT_FALSE(finds[79]);
  EXPECT_FALSE(finds[80]);
  EXPECT_EQ(VerbOf(run.Screen(0)), "Schaue");
}

INSTANTIATE_TEST_SUITE_P(Console, FarewellTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithKey" : "WithoutKey"; });

// Guards the shared typewriter mode: the console's texts leave it at 1, and the hall sets it
// back to 0 on entry, so the inventory's names appear at once (found before the next poll).
TEST_F(Folga3Scenario, InventoryNamesAtOnceAfterTheConsole) {
  Script s;
  s.Raw(AtConsole()).Click(kWarningsKey).Click(kPowerButton).Click(kInv);
  s.Raw("click 352 56\nfind Gelber Schluessel\nidle\n").Click(kKeyCell, "right");
  const ProgramRun run = Play(kPowered, s.Quit());
  EXPECT_EQ(run.Finds(), (std::vector<bool>{true})) << run.out << run.err;
}

}  // namespace
