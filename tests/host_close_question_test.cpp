// The question before a quit that would lose the game: the real hub (and the real FOLGA3 on
// a journey) run headless in this process on a host that watches their files as the window
// does (save_watch.h); each script ends where a player would close the window, and the
// watch then says whether the window would ask.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/basic_host.h"
#include "host/save_watch.h"
#include "host/script.h"
#include "hub/orvane.h"
#include "pc/machine.h"
#include "rt/runtime.h"

namespace {

namespace fs = std::filesystem;

// The headless owner, with the window's watch over the files.
class WatchingHost : public host::BasicHost {
 public:
  using BasicHost::BasicHost;
  void FileUsed(const std::string& dos_name, pc::FileUse use) override {
    BasicHost::FileUsed(dos_name, use);
    watch.FileUsed(dos_name, use);
  }
  host::SaveWatch watch;
};

constexpr const char* kToMap = "idle\nclick 150 188\nidle\nclick 100 175\nidle\n";
constexpr const char* kSave = "click 270 187\nwait 5\nidle\n";
constexpr const char* kLoad = "click 150 187\nwait 5\nidle\n";
// Into "Schloss Velmastein" (FOLGA3's courtyard), and from there "Plan" back to the map.
constexpr const char* kIntoCastle = "click 202 43\nidle\n";
constexpr const char* kBackToMap = "click 343 186\nidle\n";
// "Ende" on the map and the four yeses of the game's own question, into the farewell.
constexpr const char* kFarewell =
    "click 380 187\nidle\nclick 200 120\nidle\nclick 200 120\nidle\nclick 200 120\nidle\n"
    "click 200 120\nwait 2\n";

struct Case {
  const char* name;
  std::string script;  // `quit` follows: the player closes the window there
  bool asks;
};

class CloseQuestionTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orvane_close_" + std::to_string(::getpid()) + "_" +
            std::string(GetParam().name));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "write");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_P(CloseQuestionTest, AsksOnlyWhenTheGameWouldBeLost) {
  const Case c = GetParam();
  pc::MachineOptions o;
  o.headless = true;
  std::snprintf(o.game_dir, sizeof o.game_dir, "%s", ORVANE_GAME_DIR);
  std::snprintf(o.write_dir, sizeof o.write_dir, "%s", (dir_ / "write").c_str());
  std::snprintf(o.shot_dir, sizeof o.shot_dir, "%s", dir_.c_str());
  std::unique_ptr<pc::Machine> machine = pc::Machine::Create(o);
  ASSERT_TRUE(machine);
  std::ofstream(dir_ / "script.txt") << c.script << "quit\n";
  ASSERT_EQ(host::Script::Load(*machine, (dir_ / "script.txt").string()), "");
  WatchingHost host(*machine);
  machine->SetHost(&host);
  try {
    rt::Runtime::Main(*machine, hub::Orvane);
  } catch (const pc::PowerOff&) {
  } catch (const pc::ProgramExit&) {
  }
  machine->state().power_off.store(1);
  machine->SetHost(nullptr);
  host.Finish();
  EXPECT_EQ(host.watch.AskBeforeQuit(*machine), c.asks);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CloseQuestionTest,
    ::testing::Values(
        Case{"OnTheTitle", "idle\n", false},
        Case{"OnTheMenu", "idle\nclick 150 188\nidle\n", false},
        Case{"OnTheMapOfANewGame", kToMap, false},
        Case{"InsideALocation", std::string(kToMap) + kIntoCastle, true},
        Case{"BackFromAJourney", std::string(kToMap) + kIntoCastle + kBackToMap, true},
        Case{"AfterTheSave", std::string(kToMap) + kIntoCastle + kBackToMap + kSave, false},
        Case{"InsideAfterASave",
             std::string(kToMap) + kIntoCastle + kBackToMap + kSave + kIntoCastle, true},
        Case{"AfterALoad", std::string(kToMap) + kIntoCastle + kBackToMap + kSave + kIntoCastle +
                               kBackToMap + kLoad,
             false},
        Case{"AtTheFarewell", std::string(kToMap) + kIntoCastle + kBackToMap + kFarewell, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
