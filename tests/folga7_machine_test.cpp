// FOLGA7 on a machine of the test's own, in this process, with the same scripts as the
// scenarios: what the GameState holds while a message box is up (a change written before
// the box happens before it, one written after it after the box is closed), and the picture
// error report that ends the program, read from the text screen it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "folga7_scenario.h"
#include "host/basic_host.h"
#include "host/script.h"
#include "part7/folga7.h"
#include "pc/machine.h"
#include "pc/screen_read.h"
#include "tests/support/dos_fixture.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;
using folga7_test::Record;
using folga7_test::Script;
using folga7_test::Slot;

// The host of the scenarios, with a look at every mouse poll before the script runs.
class WatchingHost : public host::BasicHost {
 public:
  WatchingHost(pc::Machine& m, std::function<void()> watch)
      : BasicHost(m), watch_(std::move(watch)) {}
  void OnMousePoll() override {
    watch_();
    BasicHost::OnMousePoll();
  }

 private:
  std::function<void()> watch_;
};

class Folga7Machine : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(ORVANE_GAME_DIR, dir_.path() + "/game", fs::copy_options::recursive);
    for (const char* stale : {"Daten.tmp", "Score.dat", "juhu.txt"}) fs::remove(Game(stale));
    fs::create_directories(dir_ / "shots");
  }
  std::string Game(const std::string& rel) const { return dir_ / ("game/" + rel); }

  // Runs FOLGA7's start and rooms with `slots` handed over and `script` as input; `watch`
  // sees the program's variables at every mouse poll. Returns the text grid the program
  // left on the screen.
  std::vector<std::string> Run(folga7_test::Slots slots,
                               const std::string& script,
                               std::function<void(const part7::Folga7&, pc::Machine&)> watch = {}) {
    dostest::WriteFile(Game("Daten.tmp"), Record(slots));
    pc::MachineOptions options = test_machine::Headless(Game(""));
    test_machine::SetPath(options.shot_dir, (dir_ / "shots"));
    std::unique_ptr<pc::Machine> m = pc::Machine::Create(options);
    EXPECT_EQ(host::Script::LoadText(*m, "folga7.script", script), "");
    const part7::Folga7* program = nullptr;
    WatchingHost host(*m, [&] {
      if (program && watch) watch(*program, *m);
    });
    m->SetHost(&host);
    testing::internal::CaptureStdout();
    try {
      rt::Runtime::Main(*m, [&](rt::Runtime& rt) {
        part7::Folga7 p(rt);
        program = &p;
        part7::Folga7Start(p);
        part7::PlayRooms(p, part7::kPondRoom);
      });
    } catch (const pc::PowerOff&) {
    }
    program = nullptr;
    output_ = testing::internal::GetCapturedStdout();
    std::vector<std::string> grid = pc::ReadTextGrid(*m);
    m->SetHost(nullptr);
    return grid;
  }

  dostest::TempDir dir_;
  std::string output_;
};

// Whether the screen shows message NNN in its box now.
bool BoxShows(pc::Machine& m, int number) {
  return folga7_test::ShowsMessage(pc::ReadTextGrid(m), number);
}

// Guards the order of each change against its box: the salt and the acid go in before the
// box, the cable, the grating and the heap's salt after it.
struct OrderCase {
  const char* name;
  folga7_test::Slots slots;
  const char* script;
  int message;
  int slot;
  float during, after;
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};
class OrderTest : public Folga7Machine, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTest, ChangeAgainstTheBox) {
  const OrderCase& c = GetParam();
  std::optional<float> during;
  Run(c.slots, Script(c.script), [&](const part7::Folga7& p, pc::Machine& m) {
    if (!during && BoxShows(m, c.message)) during = p.Slot(c.slot);
  });
  ASSERT_TRUE(during.has_value()) << "message " << c.message << " never showed\n" << output_;
  EXPECT_EQ(*during, c.during);
  EXPECT_EQ(Slot(dostest::ReadFile(Game("Daten.tmp")), c.slot), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, OrderTest,
    ::testing::Values(
        OrderCase{"CableAfterLampBox", {{slot::kCable, 1}}, "use_lamp", 141, 16, 1, 0},
        OrderCase{"LampFittedAfterItsBox", {{slot::kCable, 1}}, "use_lamp", 141, 20, 0, 1},
        OrderCase{"SaltBeforeSoupBox",
                  {{slot::kLampFitted, 1}, {slot::kPondIsFishSoup, 1}, {slot::kSaltGrains, 1}},
                  "salt_soup",
                  158,
                  24,
                  1,
                  1},
        OrderCase{"AcidBeforeCupBox",
                  {{slot::kLampFitted, 1},
                   {slot::kPondIsFishSoup, 1},
                   {slot::kSoupSalted, 1},
                   {slot::kCup, 1}},
                  "take_substance",
                  145,
                  5,
                  1,
                  1},
        OrderCase{"GratingAfterItsBox", {}, "open_grating", 151, 21, 0, 1},
        OrderCase{"SaltAfterHeapBox", {{slot::kSaltGratingOpen, 1}}, "take_salt", 155, 18, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the picture error report: a picture that cannot be shown ends the program on the
// text screen with the decoder's error, and no "Daten.tmp" is handed back.
struct ReportCase {
  const char* name;
  const char* damage;  // a file or folder of the game directory
  bool truncate;       // cut the file short instead of removing it
  folga7_test::Slots slots;
  const char* script;
  const char* report;
  friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
};
class ReportTest : public Folga7Machine, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTest, PictureErrorEndsTheProgram) {
  const ReportCase& c = GetParam();
  if (c.truncate) {
    const std::string bytes = dostest::ReadFile(Game(c.damage));
    ASSERT_GT(bytes.size(), 1000u);
    dostest::WriteFile(Game(c.damage), bytes.substr(0, 1000));
  } else {
    fs::remove_all(Game(c.damage));
  }
  const std::vector<std::string> grid = Run(c.slots, Script(c.script));
  ASSERT_FALSE(grid.empty());
  EXPECT_EQ(grid[0], c.report) << output_;
  EXPECT_FALSE(dostest::Exists(Game("Daten.tmp")));
  // The report is all there is: the script's first `text` never came.
  EXPECT_EQ(output_.find("--"), std::string::npos) << output_;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ReportTest,
    ::testing::Values(
        ReportCase{"FirstPictureMissing", "DATEN00/Daten014.kav", false, {}, "use_lamp",
                   "DOS Error #: 102"},
        ReportCase{"PictureFolderMissing", "DATEN00", false, {}, "use_lamp",
                   "DOS Error #: 103"},
        ReportCase{"SiloPictureCutShort", "DATEN00/Daten016.kav", true, {}, "open_grating",
                   "End of file before GIF terminator."}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the report in the middle of the lamp puzzle: the soup picture missing ends the
// program after the box, with the report, and the state is not handed back.
TEST_F(Folga7Machine, SoupPictureMissingDuringTheLampPuzzle) {
  fs::remove(Game("DATEN00/Daten015.kav"));
  bool box_seen = false;
  const std::vector<std::string> grid =
      Run({{slot::kCable, 1}}, Script("use_lamp"),
          [&](const part7::Folga7&, pc::Machine& m) { box_seen = box_seen || BoxShows(m, 141); });
  EXPECT_TRUE(box_seen);
  ASSERT_FALSE(grid.empty());
  EXPECT_EQ(grid[0], "DOS Error #: 102");
  EXPECT_FALSE(dostest::Exists(Game("Daten.tmp")));
}

}  // namespace
