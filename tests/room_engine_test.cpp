// The room engine of the part programs: the verb bar and the compass, the message box, and the
// room loop with its verb bar clicks, exits, hotspot chain and redraws. The tests run on a
// headless machine over a scratch copy of the game directory; the mouse is fed poll by poll.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/descramble.h"
#include "engine/game_state.h"
#include "engine/message_box.h"
#include "engine/room.h"
#include "engine/verb_bar.h"
#include "pc/machine.h"
#include "pc/screen_read.h"
#include "rt/runtime.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;
using test_machine::kBoth;
using test_machine::kLeft;
using test_machine::kRight;
using test_machine::MouseDone;
using test_machine::MouseStep;

// The program of these tests: the part program variables and a few of its own.
struct TestProgram : engine::PartProgramState {
  using PartProgramState::PartProgramState;
  int16_t door = 0;
  int second_box_closed = 0;
};
using TestRoom = engine::Room<TestProgram>;

constexpr int kPlainMessage = 900;    // 13 lines of 30, "Zeile 1" .. "Zeile 13", 14th "Zeile 14"
constexpr int kShiftedMessage = 901;  // 13 lines of 31 characters
constexpr int kShortMessage = 902;    // 12 lines
constexpr int kWallMessage = 903;
constexpr int kDoorMessage = 904;

std::string Line30(const std::string& text) {
  std::string line = text;
  line.resize(30, ' ');
  return line;
}

class RoomEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("room_engine_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* sub : {"DATEN00", "DATEN02"}) {
      fs::copy(fs::path(ORVANE_GAME_DIR) / sub, dir_ / sub, fs::copy_options::recursive);
    }
    std::vector<std::string> plain;
    for (int k = 1; k <= 14; ++k) plain.push_back(Line30("Zeile " + std::to_string(k)));
    WriteMessage(kPlainMessage, plain);
    std::vector<std::string> shifted;
    for (int k = 1; k <= 13; ++k) shifted.push_back(std::string(30, char('A' + k - 1)) + "#");
    WriteMessage(kShiftedMessage, shifted);
    WriteMessage(kShortMessage, std::vector<std::string>(plain.begin(), plain.begin() + 12));
    WriteMessage(kWallMessage,
                 {Line30("Eine Wand."), "", "", "", "", "", "", "", "", "", "", "", ""});
    WriteMessage(kDoorMessage,
                 {Line30("Die Tuer geht auf."), "", "", "", "", "", "", "", "", "", "", "", ""});

    pc::MachineOptions options = test_machine::Headless(dir_.string());
    options.mute = true;
    machine_ = pc::Machine::Create(options);
    ASSERT_TRUE(machine_);
    mouse_.Attach(*machine_);
    machine_->SetHost(&mouse_);
    rt_ = std::make_unique<rt::Runtime>(*machine_);
    rt_->Screen(13);
  }

  void TearDown() override {
    program_.reset();
    rt_.reset();
    machine_.reset();
    fs::remove_all(dir_);
  }

  // A message file as the game stores it: every character scrambled, lines ended by CR LF.
  // Short lines are padded to 30 characters, longer ones kept.
  void WriteMessage(int number, const std::vector<std::string>& lines) {
    std::ofstream out(dir_ / "DATEN02" / ("Kav" + std::to_string(number) + ".msg"),
                      std::ios::binary);
    for (std::string line : lines) {
      if (line.size() < 30) line.resize(30, ' ');
      for (char c : line) out.put(char(*engine::Scramble(uint8_t(c))));
      out << "\r\n";
    }
  }

  TestProgram& Program(engine::Program which = engine::Program::kFolga3) {
    program_ = std::make_unique<TestProgram>(*rt_, which);
    return *program_;
  }

  // The screen's text grid, row r (from 1), columns c1..c2 (from 1); '?' for picture cells.
  std::string Grid(int row, int c1 = 1, int c2 = 40) {
    const std::vector<std::string> rows = pc::ReadTextGrid(*machine_);
    std::string line = size_t(row - 1) < rows.size() ? rows[size_t(row - 1)] : "";
    line.resize(40, ' ');  // the grid's rows are ASCII here
    return line.substr(size_t(c1 - 1), size_t(c2 - c1 + 1));
  }
  uint8_t Pixel(int x, int y) { return machine_->memory().Read8(0xA000, uint16_t(y * 320 + x)); }
  void SetPixel(int x, int y, uint8_t c) {
    machine_->memory().Write8(0xA000, uint16_t(y * 320 + x), c);
  }
  // The colours of one text grid cell.
  std::set<uint8_t> CellColours(int row, int column) {
    std::set<uint8_t> colours;
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
      for (int x = 8 * (column - 1); x < 8 * column; ++x) colours.insert(Pixel(x, y));
    }
    return colours;
  }
  void Fill(uint8_t colour) { machine_->memory().Fill(0xA000, 0, colour, 320 * 200); }
  bool Exists(const char* name) { return fs::exists(dir_ / name); }

  // Plays a room with the fed mouse; the room number it leaves to, or nothing when the mouse
  // ran out first.
  // A still first step serves the entry's poll (FOLGA3) or a first pass with nothing to do.
  std::optional<int16_t> Play(TestProgram& p, const TestRoom& room, std::vector<MouseStep> steps) {
    steps.insert(steps.begin(), MouseStep{600, 120, 0, 1, {}});
    mouse_.Feed(std::move(steps));
    try {
      return engine::RoomLoop(p, room);
    } catch (const MouseDone&) {
      return std::nullopt;
    }
  }

  fs::path dir_;
  test_machine::FakeHost mouse_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<rt::Runtime> rt_;
  std::unique_ptr<TestProgram> program_;
};

// --- Verb bar and compass ---

// Guards the bar's colours: the selected verb highlighted on row 24 and named on row 22 in
// 227, the others in 227; the text colour stays 227.
TEST_F(RoomEngineTest, VerbBarHighlightsTheSelectedVerbAndNamesIt) {
  engine::Context ctx(*rt_, engine::Program::kFolga3);
  for (int16_t verb = 1; verb <= 5; ++verb) {
    SCOPED_TRACE(verb);
    Fill(0);
    engine::DrawVerbBar(ctx, engine::Verb{verb});
    EXPECT_EQ(Grid(24, 1, 31), " Nehme Schaue Benutze Plan Inv.");
    EXPECT_EQ(Grid(22, 2, 8), engine::kVerbBar[verb - 1].label);
    for (int v = 1; v <= 5; ++v) {
      const int16_t want = v == verb ? 236 : 227;
      EXPECT_EQ(CellColours(24, engine::kVerbBar[v - 1].column),
                (std::set<uint8_t>{0, uint8_t(want)}));
    }
    EXPECT_EQ(CellColours(22, 2), (std::set<uint8_t>{0, 227}));
    EXPECT_EQ(rt_->colour(), 227);
  }
}

// Guards the range check: a verb outside 1..5 leaves rows 22 and 24 untouched.
TEST_F(RoomEngineTest, VerbOutsideOneToFiveDrawsNothing) {
  engine::Context ctx(*rt_, engine::Program::kFolga3);
  for (int16_t verb : {0, 6, -1}) {
    Fill(99);
    engine::DrawVerbBar(ctx, engine::Verb{verb});
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(Pixel(x, 8 * 21 + 3), 99) << verb;
      ASSERT_EQ(Pixel(x, 8 * 23 + 3), 99) << verb;
    }
  }
}

// Guards the letters' colours: open 22, closed 215.
TEST_F(RoomEngineTest, CompassColoursFollowTheFlags) {
  engine::Context ctx(*rt_, engine::Program::kFolga3);
  Fill(99);
  engine::ExitFlags flags;
  flags.north = true;
  flags.south = false;
  flags.east = false;
  flags.west = true;
  engine::DrawCompass(ctx, flags);
  auto colours_at = [&](engine::Direction d) {
    const engine::CompassLetter letter = engine::CompassOf(d);
    std::set<uint8_t> colours;
    for (int y = letter.y; y < letter.y + 8; ++y) {
      for (int x = letter.x; x < letter.x + 8; ++x) colours.insert(Pixel(x, y));
    }
    return colours;
  };
  EXPECT_EQ(colours_at(engine::Direction::kNorth), (std::set<uint8_t>{99, 22}));
  EXPECT_EQ(colours_at(engine::Direction::kSouth), (std::set<uint8_t>{99, 215}));
  EXPECT_EQ(colours_at(engine::Direction::kEast), (std::set<uint8_t>{99, 215}));
  EXPECT_EQ(colours_at(engine::Direction::kWest), (std::set<uint8_t>{99, 22}));
  EXPECT_TRUE(pc::FindText(*machine_, "N").has_value());
}

// --- Message box ---

// Guards the 13 lines at rows 5..17, column 6, de-scrambled, in colour 200; the 14th line
// is not shown; the label line is blank afterwards; "juhu.txt" is gone, also when a file of
// that name was there before.
TEST_F(RoomEngineTest, MessageBoxShowsThirteenLinesAndLeavesNothingBehind) {
  {
    std::ofstream old(dir_ / "juhu.txt");
    old << "an old file, longer than the new text would be\r\n" << std::string(2000, 'x');
  }
  engine::Context ctx(*rt_, engine::Program::kFolga3);
  rt_->Color(140);
  rt_->Locate(22, 9);
  rt_->Print(" Gitter                  ", false);
  rt_->Open(engine::MessageFile(kPlainMessage), rt::FileMode::kInput, 1);
  engine::MessageBox(ctx);
  for (int k = 1; k <= 13; ++k) {
    EXPECT_EQ(Grid(k + 4, 6, 35), Line30("Zeile " + std::to_string(k))) << k;
  }
  EXPECT_EQ(Grid(18, 6, 35).find("Zeile 14"), std::string::npos);
  EXPECT_EQ(CellColours(5, 6), (std::set<uint8_t>{0, 200}));
  EXPECT_EQ(Grid(22, 9, 32), std::string(24, ' '));
  EXPECT_FALSE(rt_->IsOpen(1));
  EXPECT_FALSE(rt_->IsOpen(2));
  EXPECT_FALSE(Exists("juhu.txt"));
}

// Guards the counting read: with lines of 31 characters the first line shows whole and no
// later line stands where it belongs, because each one starts further into the file.
TEST_F(RoomEngineTest, LongLinesShiftTheLinesAfterThem) {
  engine::Context ctx(*rt_, engine::Program::kFolga3);
  rt_->Open(engine::MessageFile(kShiftedMessage), rt::FileMode::kInput, 1);
  engine::MessageBox(ctx);
  EXPECT_EQ(Grid(5, 6, 35), std::string(30, 'A'));
  for (int k = 2; k <= 13; ++k) {
    EXPECT_NE(Grid(k + 4, 6, 35), std::string(30, char('A' + k - 1))) << k;
  }
  EXPECT_FALSE(Exists("juhu.txt"));
}

// Guards the German runtime errors of a bad message: the program ends through them, and the
// plain text does not stay behind.
TEST_F(RoomEngineTest, MissingOrShortMessageEndsWithTheRuntimeError) {
  engine::Context ctx(*rt_, engine::Program::kFolga3);
  try {
    engine::ShowMessage(ctx, 899);
    FAIL() << "a missing message file was shown";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.code, rt::ErrorCode::kFileNotFound);
    EXPECT_EQ(rt::ErrorText(e.code), "Datei nicht gefunden");
  }
  rt_->Open(engine::MessageFile(kShortMessage), rt::FileMode::kInput, 1);
  try {
    engine::MessageBox(ctx);
    FAIL() << "a message of 12 lines was shown";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.code, rt::ErrorCode::kInputPastEnd);
    EXPECT_EQ(rt::ErrorText(e.code), "Eingabe nach Dateiende");
  }
  EXPECT_FALSE(Exists("juhu.txt"));
  EXPECT_FALSE(rt_->IsOpen(1));
}

// --- The room loop ---

// A room of the tests over a real room picture. Hotspots in test order:
//   "Kiste"   (100,200,50,80): Nehme m 900; Schaue declines; Benutze nothing
//   "Wand"    (50,300,40,100): Schaue m 903 (answers for the box where the box declines)
//   "Tuer"    (400,500,50,80): Benutze m 904, then leaves to room 2
//   "Doppelt" (400,500,100,120): Benutze m 900 and m 903 one after the other
// Exits: east to room 2; north to room 3 while `door` is 1. PlanAllowed 0, label limit 141.
TestRoom MakeRoom() {
  using P = TestProgram;
  return {
      .picture = [](const P&) { return 128; },
      .exits = {{engine::Direction::kEast, 2},
                {engine::Direction::kNorth, 3, [](const P& p) { return p.door == 1; }}},
      .plan_allowed = 0.0f,
      .label_limit = 141,
      .pause_on_entry = false,
      .hotspots =
          {
              {.label = engine::Label("Kiste"), .rect = {100, 200, 50, 80},
               .take = engine::M(kPlainMessage), .look = [](P&) { return false; }},
              {.label = engine::Label("Wand"), .rect = {50, 300, 40, 100},
               .look = engine::M(kWallMessage)},
              {.label = engine::Label("Tuer"), .rect = {400, 500, 50, 80},
               .use = [](P& p) {
                 engine::RoomMessage(p, kDoorMessage);
                 p.exit_code = 2;
                 return true;
               }},
              {.label = engine::Label("Doppelt"), .rect = {400, 500, 100, 120},
               .use = [](P& p) {
                 engine::RoomMessage(p, kPlainMessage);
                 engine::RoomMessage(p, kWallMessage);
                 p.second_box_closed = 1;
                 return true;
               }},
          },
  };
}

MouseStep At(int x, int y, uint16_t buttons = 0, int polls = 1, std::function<void()> before = {}) {
  return {x, y, buttons, polls, std::move(before)};
}
// The verb bar's click row.
constexpr int kBarY = 186;

// Guards the hover labels: printed at row 22, column 10 in colour 140; kept while the pointer
// is below the label limit, cleared above it when nothing is under the pointer.
TEST_F(RoomEngineTest, HoverLabelsStayBelowTheLabelLimit) {
  TestProgram& p = Program();
  const TestRoom room = MakeRoom();
  std::string shown, kept, cleared;
  std::set<uint8_t> colours;
  Play(p, room,
       {At(150, 60, 0, 2),
        At(600, 145, 0, 3,
           [&] {
             shown = Grid(22, 10, 30);
             colours = CellColours(22, 10);
           }),
        At(600, 170, 0, 3, [&] { kept = Grid(22, 10, 30); }), At(600, 120, 0, 2),
        At(600, 120, 0, 1, [&] { cleared = Grid(22, 10, 32); })});
  EXPECT_EQ(shown, engine::Label("Kiste"));
  EXPECT_EQ(colours, (std::set<uint8_t>{0, 140}));
  EXPECT_EQ(kept, engine::Label("Kiste"));
  EXPECT_EQ(cleared, std::string(23, ' '));
}

// Guards the strict bounds and the equality test of the buttons: a click exactly on a bound,
// and both buttons inside, neither name nor answer.
TEST_F(RoomEngineTest, BoundsAndBothButtonsDoNothing) {
  const TestRoom room = MakeRoom();
  struct Case {
    int x, y;
    uint16_t buttons;
  };
  const Case cases[] = {
      {100, 60, kLeft}, {200, 60, kLeft}, {150, 50, kLeft}, {150, 80, kLeft}, {150, 60, kBoth}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " buttons " << c.buttons);
    TestProgram& p = Program();
    Fill(0);
    std::string row5, label;
    // Nehme, then the click, then a look at the screen while nothing is pressed. The first
    // point lies inside "Wand" only where it is outside "Kiste": move away first.
    Play(p, room,
         {At(50, kBarY, kLeft), At(600, 120, 0, 2), At(c.x, c.y, c.buttons, 2),
          At(600, 170, 0, 2, [&] {
            row5 = Grid(5, 6, 35);
            label = Grid(22, 10, 30);
          })});
    EXPECT_EQ(p.verb, engine::Verb::kNehme);
    EXPECT_EQ(row5.find("Zeile 1"), std::string::npos);
    if (c.buttons == kBoth) {
      EXPECT_EQ(label.find("Kiste"), std::string::npos);
    }
  }
}

// Guards the chain: a reaction that declines is no match, and the larger hotspot behind it
// answers; a verb with no reaction at the first hotspot goes on as well.
TEST_F(RoomEngineTest, DecliningReactionLetsTheNextHotspotAnswer) {
  TestProgram& p = Program();
  const TestRoom room = MakeRoom();
  std::string row5;
  Play(p, room,
       {At(150, 60, kLeft, 1), At(150, 60, 0, 2, [&] { row5 = Grid(5, 6, 35); }),
        At(150, 60, kRight, 1), At(150, 60, 0, 1)});
  EXPECT_EQ(row5, Line30("Eine Wand."));
}

// Guards "Plan" where it is refused: message 112, then "Schaue" (FOLGA5: "Nehme") selected,
// the bar drawn again and the room redrawn over the box.
TEST_F(RoomEngineTest, RefusedPlanShowsMessage112AndSelectsTheProgramsVerb) {
  struct Case {
    engine::Program program;
    engine::Verb verb_after;
  };
  for (const Case& c : {Case{engine::Program::kFolga3, engine::Verb::kSchaue},
                        Case{engine::Program::kFolga5, engine::Verb::kNehme}}) {
    TestProgram& p = Program(engine::Program::kFolga3);
    p.rules = engine::RulesFor(c.program).room;
    const TestRoom room = MakeRoom();
    std::string box, bar_label;
    engine::Verb verb_during = engine::Verb::kNone;
    Play(p, room,
         // The refusal polls once before it draws the box: one still step for that poll.
         {At(316, kBarY, kLeft), At(380, kBarY, kLeft), At(380, 120, 0, 1),
          At(380, 120, 0, 2,
             [&] {
               box = Grid(5, 1, 40) + Grid(6, 1, 40) + Grid(7, 1, 40) + Grid(8, 1, 40) +
                     Grid(9, 1, 40) + Grid(10, 1, 40) + Grid(11, 1, 40);
               verb_during = p.verb;
             }),
          At(380, 120, kRight), At(380, 120, 0, 2, [&] { bar_label = Grid(22, 2, 8); })});
    EXPECT_NE(box.find("Landkarte"), std::string::npos) << box;
    EXPECT_EQ(verb_during, c.verb_after);
    EXPECT_EQ(p.verb, c.verb_after);
    EXPECT_EQ(bar_label, engine::BarEntryOf(c.verb_after).label);
    EXPECT_FALSE(p.redraw_pending);
  }
}

// Guards "Inv.": the panel opens, and afterwards "Schaue" is selected whatever verb was; a
// left button held on an item writes its name on every pass without clearing the field.
TEST_F(RoomEngineTest, InventoryNamesHeldItemEachPassAndSelectsSchaueAfterwards) {
  TestProgram& p = Program();
  const TestRoom room = MakeRoom();
  // "Landkarte" is always in column 1, row 1 (click 141..189, 47..65); its name is drawn at
  // (75, 125) in colour 55 over a box of colour 6.
  std::optional<pc::TextPlace> name;
  int glyph_x = -1;
  uint8_t restored = 0, box_pixel = 0;
  Play(p, room,
       {At(50, kBarY, kLeft), At(470, kBarY, kLeft), At(160, 55, 0, 2), At(160, 55, kLeft, 2),
        At(160, 55, kLeft, 1,
           [&] {
             name = pc::FindText(*machine_, "Landkarte");
             // Spoil one pixel of the name and one of the field beside it.
             for (int x = 75; x < 90 && glyph_x < 0; ++x) {
               if (Pixel(x, 127) == 55) glyph_x = x;
             }
             if (glyph_x >= 0) SetPixel(glyph_x, 127, 99);
             SetPixel(74, 124, 98);
           }),
        At(160, 55, kLeft, 1,
           [&] {
             if (glyph_x >= 0) restored = Pixel(glyph_x, 127);
             box_pixel = Pixel(74, 124);
           }),
        At(160, 55, kRight), At(600, 170, 0, 2)});
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, (pc::TextPlace{75, 125}));
  EXPECT_EQ(restored, 55);
  EXPECT_EQ(box_pixel, 98);
  EXPECT_EQ(p.verb, engine::Verb::kSchaue);
}

// Guards the two "Inv." rectangles: x = 514 selects verb 5 and opens nothing (the room goes
// on naming its hotspots); a hotspot clicked with verb 5 finds no reaction.
TEST_F(RoomEngineTest, X514SelectsVerbFiveWithoutTheInventory) {
  TestProgram& p = Program();
  const TestRoom room = MakeRoom();
  std::string label, bar_label, row5;
  Play(p, room,
       {At(514, kBarY, kLeft, 1), At(150, 60, 0, 2),
        At(150, 60, kLeft, 1,
           [&] {
             label = Grid(22, 10, 30);
             bar_label = Grid(22, 2, 8);
           }),
        At(150, 60, 0, 2, [&] { row5 = Grid(5, 6, 35); })});
  EXPECT_EQ(p.verb, engine::Verb::kInv);
  EXPECT_EQ(bar_label, "Inv.   ");
  EXPECT_EQ(label, engine::Label("Kiste"));
  EXPECT_EQ(row5.find("Zeile"), std::string::npos);
  EXPECT_EQ(row5.find("Wand"), std::string::npos);
}

// Guards MouseWaitRight against a click falling through: the right button that closed the
// first of two boxes, still held, does not close the second; it counts once let go and
// pressed again.
TEST_F(RoomEngineTest, RightButtonHeldFromTheFirstBoxLeavesTheSecondOpen) {
  TestProgram& p = Program();
  const TestRoom room = MakeRoom();
  int closed_while_held = -1, closed_after_release = -1, closed_after_new_press = -1;
  Play(p, room,
       {At(260, kBarY, kLeft), At(450, 110, kLeft), At(450, 110, 0, 3), At(450, 110, kRight, 5),
        At(450, 110, 0, 2, [&] { closed_while_held = p.second_box_closed; }),
        At(450, 110, kRight, 1, [&] { closed_after_release = p.second_box_closed; }),
        At(600, 170, 0, 1, [&] { closed_after_new_press = p.second_box_closed; })});
  EXPECT_EQ(closed_while_held, 0);
  EXPECT_EQ(closed_after_release, 0);
  EXPECT_EQ(closed_after_new_press, 1);
}

// Guards the exits: the compass flag is set on entry, the click test reads the condition at
// click time; a closed exit does nothing.
TEST_F(RoomEngineTest, ExitConditionIsReadAtClickTime) {
  TestProgram& p = Program();
  const TestRoom room = MakeRoom();
  std::optional<int16_t> next = Play(p, room, {At(577, 173, kLeft), At(600, 120, 0, 2)});
  EXPECT_FALSE(next.has_value());
  EXPECT_FALSE(p.exits.north);
  EXPECT_TRUE(p.exits.east);
  next = Play(p, room, {At(600, 120, 0, 1, [&] { p.door = 1; }), At(577, 173, kLeft)});
  // The second Play enters the room anew, which sets the flag from the door...
  EXPECT_EQ(next, std::optional<int16_t>(3));
  EXPECT_FALSE(p.exits.north);  // ...as it was at that entry: closed.
  next = Play(p, room, {At(606, 179, kLeft)});
  EXPECT_EQ(next, std::optional<int16_t>(2));
  EXPECT_TRUE(p.exits.north);
}

// Guards a reaction that leaves: the pass ends at once, without the redraw over the box.
TEST_F(RoomEngineTest, ReactionThatLeavesEndsThePassWithoutRedraw) {
  TestProgram& p = Program();
  const TestRoom room = MakeRoom();
  const std::optional<int16_t> next = Play(
      p, room, {At(260, kBarY, kLeft), At(450, 60, kLeft), At(450, 60, 0, 2), At(450, 60, kRight)});
  EXPECT_EQ(next, std::optional<int16_t>(2));
  EXPECT_EQ(Grid(5, 6, 35), Line30("Die Tuer geht auf."));
  EXPECT_FALSE(p.redraw_pending);
}

// Guards "Plan" where it leaves: the hand-off written with the GameState, the program ended.
// FOLGA7 leaves from any room, since it has no plan_allowed.
TEST_F(RoomEngineTest, PlanLeavesWithTheHandOffWhereAllowed) {
  struct Case {
    engine::Program rules;
    bool plan_allowed;
  };
  for (const Case& c :
       {Case{engine::Program::kFolga3, true}, Case{engine::Program::kFolga7, false}}) {
    fs::remove(dir_ / "Daten.tmp");
    TestProgram& p = Program(engine::Program::kFolga3);
    p.rules = engine::RulesFor(c.rules).room;
    p.SetSlot(31, 1);
    p.SetSlot(47, 0.25f);
    TestRoom room = MakeRoom();
    room.plan_allowed = c.plan_allowed;
    bool ended = false;
    try {
      Play(p, room, {At(380, kBarY, kLeft), At(600, 120, 0, 3)});
    } catch (const pc::ProgramExit& e) {
      ended = true;
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(p.verb, engine::Verb::kPlan);
    ASSERT_EQ(fs::file_size(dir_ / "Daten.tmp"), 188u);
    engine::GameState back;
    rt_->Open("Daten.tmp", rt::FileMode::kBinary, 3);
    engine::GetRecord(*rt_, 3, back);
    rt_->Close(3);
    EXPECT_EQ(back, p.ctx.state);
  }
}

// Guards the labels' code page: the German letters as the font has them, padded to 21.
TEST(RoomLabelTest, GermanLettersBecomeCodePage437AndArePadded) {
  EXPECT_EQ(engine::Label("Fußabtreter"),
            "Fu\xE1"
            "abtreter          ");
  EXPECT_EQ(engine::Label("Knöpfchen", 20), "Kn\x94pfchen           ");
  EXPECT_EQ(engine::Label("Lüftungsschacht").size(), 21u);
  EXPECT_EQ(engine::Label("ätzende Substanz", 22), "\x84tzende Substanz      ");
  EXPECT_EQ(engine::Label("Seltsames Eingabegerät", 23).size(), 23u);
}

}  // namespace
