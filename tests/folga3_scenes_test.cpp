// FOLGA3's ways out of the grounds, into the rooms beyond: the cellar hatch, the side door to
// the study, the garden gate to the machine hall. The grounds are played here in this process
// with stand-ins for those rooms in the scene table, the mouse fed poll by poll; a stand-in
// records how the screen looked when it was entered and ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/verb_bar.h"
#include "part3/folga3.h"
#include "pc/machine.h"
#include "pc/screen_read.h"
#include "rt/runtime.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;
using test_machine::kLeft;
using test_machine::kRight;
using test_machine::MouseDone;
using test_machine::MouseStep;

// Thrown by a stand-in room: the run reached it.
struct Entered {
  int16_t room;
  std::vector<std::string> screen;  // the text grid as the room found it
  std::set<uint8_t> north;          // the exit colours of the compass's "N" then
};

pc::Machine* g_machine = nullptr;

// The colours of the compass's "N" that mean open or closed, as the screen has it now.
std::set<uint8_t> NorthColours(pc::Machine& m) {
  const engine::CompassLetter n = engine::CompassOf(engine::Direction::kNorth);
  std::set<uint8_t> colours;
  for (int y = n.y; y < n.y + 8; ++y) {
    for (int x = n.x + 1; x < n.x + 7; ++x) {
      const uint8_t c = m.memory().Read8(0xA000, uint16_t(y * 320 + x));
      if (c == engine::kExitOpenColour || c == engine::kExitClosedColour) colours.insert(c);
    }
  }
  return colours;
}

template <int16_t Room>
int16_t StandIn(part3::Folga3&) {
  throw Entered{Room, pc::ReadTextGrid(*g_machine), NorthColours(*g_machine)};
}

template <const part3::Room& (*Table)()>
int16_t Play(part3::Folga3& p) {
  return engine::RoomLoop(p, Table());
}

// The four rooms of the grounds, as the program has them.
const part3::SceneEntry kGrounds[] = {
    {part3::kHouseFront, Play<part3::HouseFront>},
    {part3::kCourtyard, Play<part3::Courtyard>},
    {part3::kSideDoor, Play<part3::SideDoor>},
    {part3::kGardenGate, Play<part3::GardenGate>},
};

MouseStep At(int x, int y, uint16_t buttons = 0, int polls = 1) {
  return {x, y, buttons, polls, {}};
}
const MouseStep kStill = At(600, 120, 0, 3);
const MouseStep kBenutze = At(270, 186, kLeft);
const MouseStep kEast = At(606, 179, kLeft);
const MouseStep kNorth = At(577, 173, kLeft);

class Folga3ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("folga3_scenes_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* sub : {"DATEN00", "DATEN02"}) {
      fs::copy(fs::path(ORVANE_GAME_DIR) / sub, dir_ / sub, fs::copy_options::recursive);
    }
    pc::MachineOptions options = test_machine::Headless(dir_.string());
    options.mute = true;
    machine_ = pc::Machine::Create(options);
    ASSERT_TRUE(machine_);
    g_machine = machine_.get();
    mouse_.Attach(*machine_);
    machine_->SetHost(&mouse_);
    rt_ = std::make_unique<rt::Runtime>(*machine_);
    rt_->Screen(13);
    p_ = std::make_unique<part3::Folga3>(*rt_);
    // The grounds, and a stand-in for each room beyond them.
    scenes_.assign(std::begin(kGrounds), std::end(kGrounds));
    scenes_.push_back({part3::kBoilerRoom, StandIn<part3::kBoilerRoom>});
    scenes_.push_back({part3::kStudy, StandIn<part3::kStudy>});
    scenes_.push_back({part3::kMachineHall, StandIn<part3::kMachineHall>});
    p_->scenes = scenes_;
  }
  void TearDown() override {
    p_.reset();
    rt_.reset();
    g_machine = nullptr;
    machine_.reset();
    fs::remove_all(dir_);
  }

  // Plays from the house front; the stand-in reached, or nothing.
  std::optional<Entered> Play(std::vector<MouseStep> steps) {
    steps.insert(steps.begin(), kStill);
    mouse_.Feed(std::move(steps));
    try {
      part3::PlayScenes(*p_, part3::kHouseFront);
    } catch (const Entered& e) {
      return e;
    } catch (const MouseDone&) {
    }
    return std::nullopt;
  }

  std::set<uint8_t> NorthColours() { return ::NorthColours(*machine_); }

  fs::path dir_;
  test_machine::FakeHost mouse_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<rt::Runtime> rt_;
  std::unique_ptr<part3::Folga3> p_;
  std::vector<part3::SceneEntry> scenes_;
};

// Guards the hatch: with the crowbar the grille gives way, "Benutze" on "Luke" shows message
// 016 and leads down at once, without drawing the courtyard over the box.
TEST_F(Folga3ScenesTest, ForcedGrilleAndTheHatchLeadDown) {
  p_->SetSlot(37, 1);
  const std::optional<Entered> down =
      Play({kEast, kStill, kBenutze, At(186, 102, kLeft), kStill, At(186, 102, kRight), kStill,
            At(186, 102, kLeft), kStill, At(186, 102, kRight)});
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->room, part3::kBoilerRoom);
  EXPECT_EQ(p_->Slot(6), 1.0f);
  std::string box;
  for (const std::string& row : down->screen) box += row + "\n";
  EXPECT_NE(box.find("Du kletterst durch die Luke"), std::string::npos) << box;
}

// Guards the courtyard's north exit: it reads slot 6 at the click, so it works right after
// the grille is forced, while the letter keeps the closed colour until the next entry.
TEST_F(Folga3ScenesTest, NorthExitWorksAtOnceAfterTheGrilleGivesWay) {
  p_->SetSlot(37, 1);
  const std::optional<Entered> down = Play(
      {kEast, kStill, kBenutze, At(186, 102, kLeft), kStill, At(186, 102, kRight), kStill, kNorth});
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->room, part3::kBoilerRoom);
  EXPECT_EQ(down->north, (std::set<uint8_t>{engine::kExitClosedColour}));
  // Entered anew, the courtyard shows the letter open.
  EXPECT_FALSE(Play({kEast, kStill}).has_value());
  EXPECT_EQ(NorthColours(), (std::set<uint8_t>{engine::kExitOpenColour}));
}

// Guards the doors that open in their room: the compass letter turns open in place, and the
// north exit leads on (the side door to the study, the garden gate to the machine hall); the
// door stays open while the program runs.
struct DoorCase {
  const char* name;
  int slot;  // the item that opens it
  int east_steps;
  MouseStep door;
  int16_t beyond;
  friend void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
};

class Folga3DoorTest : public Folga3ScenesTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(Folga3DoorTest, OpenedDoorTurnsItsLetterAndLeadsOn) {
  const DoorCase& c = GetParam();
  p_->SetSlot(c.slot, 1);
  std::vector<MouseStep> walk;
  for (int i = 0; i < c.east_steps; ++i) walk.insert(walk.end(), {kEast, kStill});
  std::vector<MouseStep> open = walk;
  open.insert(open.end(), {kBenutze, c.door, kStill, At(c.door.x, c.door.y, kRight), kStill});
  EXPECT_FALSE(Play(open).has_value());
  EXPECT_TRUE(p_->exits.north);
  EXPECT_EQ(NorthColours(), (std::set<uint8_t>{engine::kExitOpenColour}));
  // Back from the house front: the door is still open, its exit leads on.
  walk.push_back(kNorth);
  const std::optional<Entered> beyond = Play(walk);
  ASSERT_TRUE(beyond.has_value());
  EXPECT_EQ(beyond->room, c.beyond);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, Folga3DoorTest,
    ::testing::Values(DoorCase{"SideDoor", 41, 2, At(284, 77, kLeft), part3::kStudy},
                      DoorCase{"GardenGate", 15, 3, At(355, 82, kLeft), part3::kMachineHall}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the closed ways while the rooms beyond are missing: with only the grounds in the
// scene table the hatch answers nothing and the north letters stay closed, whatever was opened.
TEST_F(Folga3ScenesTest, WaysIntoMissingRoomsStayClosed) {
  p_->scenes = kGrounds;
  p_->SetSlot(37, 1);
  p_->SetSlot(41, 1);
  const std::optional<Entered> run = Play({kEast,
                                           kStill,
                                           kBenutze,
                                           At(186, 102, kLeft),
                                           kStill,
                                           At(186, 102, kRight),
                                           kStill,
                                           At(186, 102, kLeft),
                                           kStill,
                                           kNorth,
                                           kStill,
                                           kEast,
                                           kStill,
                                           kBenutze,
                                           At(284, 77, kLeft),
                                           kStill,
                                           At(284, 77, kRight),
                                           kStill,
                                           kNorth,
                                           kStill});
  EXPECT_FALSE(run.has_value());
  EXPECT_TRUE(p_->side_door_open);
  EXPECT_FALSE(p_->exits.north);
  EXPECT_EQ(NorthColours(), (std::set<uint8_t>{engine::kExitClosedColour}));
}

}  // namespace
