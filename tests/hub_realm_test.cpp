// The realm on the browser's way of travelling: the hub's TravelTo on a machine whose EXEC
// runs the part programs linked into the module, as a nested call on the same machine. Each
// place of the map in each realm: which program starts, the realm that program sees, the
// GameState it takes and hands back; the danger picture where the classic realm is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/part_program.h"
#include "host/run.h"
#include "hub/orvane.h"
#include "pc/exec.h"
#include "tests/support/dos_fixture.h"
#include "tests/support/machine_fixture.h"

namespace {

// What a stand-in part program found when it started.
struct Visit {
  int program = 0;  // n of FOLGAn
  pc::Realm realm = pc::Realm::kClassic;
  float bucket = 0;  // slot 31 as the hub handed it over
};

struct Case {
  int destination;
  pc::Realm realm;
  int program;  // the program that starts there, 0: the danger picture
  friend void PrintTo(const Case& c, std::ostream* os) {
    *os << "place " << c.destination << " ";
    pc::PrintTo(c.realm, os);
    if (c.program == 0) {
      *os << ": danger";
    } else {
      *os << ": FOLGA" << c.program;
    }
  }
};

class RealmTravel : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    for (int n : {2, 3, 4, 5, 6, 7, 8}) {
      const std::string file = "FOLGA" + std::to_string(n) + ".exe";
      dostest::WriteFile(dir_ / ("DATEN00/" + file), "linked into the module");
      // Each stand-in starts as a part program does, notes what it found, marks its visit in
      // slot 44 and hands the state back.
      linked_.Add(file, [this, n](pc::Machine& child) {
        return host::RunChild(child, [this, n](pc::Machine& m) {
          return rt::Runtime::Main(m, [this, n](rt::Runtime& rt) {
            engine::Context ctx(rt, engine::Program::kFolga2);
            engine::TakeHandOffAtStart(rt, ctx.state);
            visits_.push_back({n, rt.realm(), ctx.state[engine::slot::kBucket]});
            ctx.state[44] = float(n);
            engine::PartProgramEnd(ctx);
          });
        });
      });
    }
  }

  dostest::TempDir dir_;
  pc::LinkedPrograms linked_;
  std::vector<Visit> visits_;
};

// Guards the hub's choice and the realm's way into the nested program: in the full realm all
// seven places start their program, which sees the full realm and whose state the hub takes
// back; in the classic realm the four new places show the danger picture and start nothing.
TEST_P(RealmTravel, EachPlaceInEachRealm) {
  const Case c = GetParam();
  pc::MachineOptions options = test_machine::Headless(dir_.path());
  options.mute = true;
  options.realm = c.realm;
  auto machine = pc::Machine::Create(options);
  ASSERT_TRUE(machine);
  machine->SetStarter(linked_);
  test_machine::FakeHost host;
  host.Attach(*machine);
  machine->SetHost(&host);
  {
    rt::Runtime rt(*machine);
    rt.Screen(13);
    hub::Hub hub(rt);
    hub.ctx.state[engine::slot::kBucket] = 1;
    hub.destination = int16_t(c.destination);
    // The danger picture waits for the right button; a journey polls no mouse in the hub.
    test_machine::MouseStep right;
    right.buttons = test_machine::kRight;
    host.Feed({right});
    hub::TravelTo(hub);
    EXPECT_TRUE(hub.return_pause);
    if (c.program == 0) {
      EXPECT_TRUE(visits_.empty());
      EXPECT_TRUE(hub.map_restore_flag);
      EXPECT_EQ(hub.ctx.state[44], 0.0f);
      EXPECT_FALSE(dostest::Exists(dir_ / "Daten.tmp")) << "the danger picture writes nothing";
    } else {
      ASSERT_EQ(visits_.size(), 1u);
      EXPECT_EQ(visits_[0].program, c.program);
      EXPECT_EQ(visits_[0].realm, c.realm);
      EXPECT_EQ(visits_[0].bucket, 1.0f);
      EXPECT_EQ(hub.ctx.state[44], float(c.program)) << "the state the program handed back";
      EXPECT_FALSE(dostest::Exists(dir_ / "Daten.tmp"));
    }
  }
  machine->SetHost(nullptr);
}

constexpr pc::Realm kClassic = pc::Realm::kClassic;
constexpr pc::Realm kFull = pc::Realm::kFull;

INSTANTIATE_TEST_SUITE_P(
    Places, RealmTravel,
    ::testing::Values(Case{1, kClassic, 3}, Case{2, kClassic, 0}, Case{3, kClassic, 0},
                      Case{4, kClassic, 0}, Case{5, kClassic, 5}, Case{6, kClassic, 7},
                      Case{7, kClassic, 0}, Case{1, kFull, 3}, Case{2, kFull, 2},
                      Case{3, kFull, 4}, Case{4, kFull, 6}, Case{5, kFull, 5},
                      Case{6, kFull, 7}, Case{7, kFull, 8}),
    [](const auto& info) {
      return std::string(info.param.realm == kFull ? "Full" : "Classic") + "Place" +
             std::to_string(info.param.destination);
    });

}  // namespace
