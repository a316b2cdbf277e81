// The pause after a journey, measured inside the hub: the map's first poll of the mouse
// comes 0.05 s (on the 18.2 Hz tick: the next tick) after the map and its bar are drawn, and
// at once on an entry without a journey before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "hub/orvane.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;

class ReturnPauseTest : public ::testing::TestWithParam<bool> {};

TEST_P(ReturnPauseTest, FirstPollAfterTheMapIsDrawn) {
  const bool return_pause = GetParam();
  const fs::path dir = fs::temp_directory_path() /
                       ("hub_return_pause_" + std::to_string(::getpid()) + "_" +
                        std::to_string(return_pause));
  fs::create_directories(dir);
  pc::MachineOptions options = test_machine::Headless(dir);
  options.mute = true;
  auto machine = pc::Machine::Create(options);
  ASSERT_TRUE(machine);
  // The run ends at the program's first status poll of the mouse, which notes when it came.
  test_machine::FakeHost host;
  uint64_t first_poll_ns = 0;
  host.on_mouse_poll = [&](int) {
    if (first_poll_ns == 0) first_poll_ns = machine->clock().NowNs();
    machine->state().power_off = 1;
  };
  machine->SetHost(&host);
  {
    rt::Runtime rt(*machine);
    rt.Screen(13);
    hub::Hub hub(rt);
    hub.return_pause = return_pause;
    // Start at the beginning of a tick, so that the wait for the next one is a whole tick.
    pc::Regs set;
    set.ax = 0x0100;
    set.cx = 0x000C;
    set.dx = 0x0000;
    machine->Int(0x1A, set);
    const uint64_t start = machine->clock().NowNs();
    EXPECT_THROW(hub::MapScreen(hub), pc::PowerOff);
    const double waited = double(first_poll_ns - start) / 1e9;
    if (return_pause) {
      EXPECT_GE(waited, 0.05);
      EXPECT_LT(waited, 0.11);
      EXPECT_FALSE(hub.return_pause);
    } else {
      EXPECT_LT(waited, 0.01);
    }
    machine->state().power_off = 0;
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AfterJourneyOrNot, ReturnPauseTest, ::testing::Bool());

}  // namespace
