// The journeys of the KAV 300, played in this process from the cabin with the mouse fed poll
// by poll: the year display is read at every poll point of the machine, so each count is
// seen year by year, as fast as the journey runs (it only waits a hundredth of a second a year,
// and the crash not at all). The system date is the machine's own, set per case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/music.h"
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
const MouseStep kStill{16, 140, 0, 3, {}};
const MouseStep kStart{298, 93, kLeft, 1, {}};
const MouseStep kClose{298, 93, kRight, 2, {}};

// The cabin's year display: its glass and where the year's digits stand (" 1994" from x 128:
// the blank, then four digits 8 pixels apart).
constexpr int kGlassX1 = 129, kGlassY1 = 53, kGlassX2 = 173, kGlassY2 = 67;
constexpr uint8_t kGlassColour = 149, kDigitColour = 14;
constexpr int kFirstDigitX = 136, kDigitY = 57;

// The cabin's year display read from video memory at every poll point of the machine; each
// new year lit there is recorded.
class YearDisplay {
 public:
  void Attach(pc::Machine& machine) {
    machine_ = &machine;
    const pc::Font font = pc::MachineFont8x8(machine);
    // The renderer draws a glyph one column right of its cell, without its last column.
    for (int d = 0; d < 10; ++d) {
      for (int row = 0; row < 8; ++row) {
        digits_[d][row] = uint8_t(font.rows[size_t('0' + d)][size_t(row)] >> 1);
      }
    }
  }

  void Read() {
    if (!machine_) return;
    std::vector<uint8_t> now;
    now.reserve(size_t((kGlassX2 - kGlassX1 + 1) * (kGlassY2 - kGlassY1 + 1)));
    for (int y = kGlassY1; y <= kGlassY2; ++y) {
      for (int x = kGlassX1; x <= kGlassX2; ++x) now.push_back(At(x, y));
    }
    if (now == last_) return;
    last_ = std::move(now);
    if (const std::optional<int> year = Lit()) years.push_back(*year);
  }

  std::vector<int> years;

 private:
  uint8_t At(int x, int y) const {
    return machine_->memory().Read8(0xA000, uint16_t(y * 320 + x));
  }

  // The year when the glass is lit and holds four digits, else nothing.
  std::optional<int> Lit() const {
    for (int y = kGlassY1; y <= kGlassY2; ++y) {
      for (int x = kGlassX1; x <= kGlassX2; ++x) {
        const uint8_t c = At(x, y);
        if (c != kGlassColour && c != kDigitColour) return std::nullopt;
      }
    }
    int year = 0;
    for (int k = 0; k < 4; ++k) {
      int found = -1;
      for (int d = 0; d < 10 && found < 0; ++d) {
        bool same = true;
        for (int row = 0; row < 8 && same; ++row) {
          for (int col = 0; col < 8 && same; ++col) {
            const bool set = (digits_[d][row] >> (7 - col)) & 1;
            same = set == (At(kFirstDigitX + 8 * k + col, kDigitY + row) == kDigitColour);
          }
        }
        if (same) found = d;
      }
      if (found < 0) return std::nullopt;
      year = year * 10 + found;
    }
    return year;
  }

  pc::Machine* machine_ = nullptr;
  uint8_t digits_[10][8] = {};
  std::vector<uint8_t> last_;
};

std::vector<int> Years(int from, int to) {
  std::vector<int> years;
  for (int y = from;; y += from < to ? 1 : -1) {
    years.push_back(y);
    if (y == to) break;
  }
  return years;
}

class JourneyTest : public ::testing::Test {
 protected:
  void TearDown() override {
    p_.reset();
    rt_.reset();
    machine_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // A machine whose clock says `year`, with FOLGA3 in its cabin.
  void Start(int year) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = fs::temp_directory_path() /
           ("folga3_journey_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* sub : {"DATEN00", "DATEN02"}) {
      fs::copy(fs::path(ORVANE_GAME_DIR) / sub, dir_ / sub, fs::copy_options::recursive);
    }
    pc::MachineOptions options = test_machine::Headless(dir_.string());
    options.mute = true;
    options.date_year = uint16_t(year);
    options.date_month = 6;
    options.date_day = 15;
    machine_ = pc::Machine::Create(options);
    ASSERT_TRUE(machine_);
    host_.Attach(*machine_);
    display_.Attach(*machine_);
    host_.on_service = [this] { display_.Read(); };
    // The screen as the player sees it when he closes a box.
    host_.on_step = [this](const MouseStep& step) {
      if (step.buttons == kRight) closed_on_.push_back(pc::ReadTextGrid(*machine_));
    };
    machine_->SetHost(&host_);
    rt_ = std::make_unique<rt::Runtime>(*machine_);
    rt_->Screen(13);
    p_ = std::make_unique<part3::Folga3>(*rt_);
    p_->first_picture = true;
  }

  // Plays the cabin with `steps`; whether the program ended (the crash).
  bool PlayCabin(std::vector<MouseStep> steps) {
    steps.insert(steps.begin(), kStill);
    host_.Feed(std::move(steps));
    try {
      part3::PlayScenes(*p_, part3::kCabin);
    } catch (const MouseDone&) {
      return false;
    } catch (const pc::ProgramExit&) {
      return true;
    }
    return false;
  }

  // Whether exactly one box was closed in the run, and it showed `text`.
  ::testing::AssertionResult ClosedOnce(const std::string& text) const {
    if (closed_on_.size() != 1) {
      return ::testing::AssertionFailure() << closed_on_.size() << " boxes closed";
    }
    std::string box;
    for (const std::string& row : closed_on_[0]) box += row + "\n";
    if (box.find(text) == std::string::npos) return ::testing::AssertionFailure() << box;
    return ::testing::AssertionSuccess();
  }

  fs::path dir_;
  test_machine::FakeHost host_;
  YearDisplay display_;
  std::vector<std::vector<std::string>> closed_on_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<rt::Runtime> rt_;
  std::unique_ptr<part3::Folga3> p_;
};

// Guards both safe journeys: 1687 chosen, the start button counts the display down from the
// year before the machine's to 1687, the machine then stands in 1687; pressed again, it
// counts up from 1688 to the machine's year and stands in the present again.
struct DateCase {
  const char* name;
  int system_year;
  std::vector<int> down, up;
  friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
};

class SafeJourneyTest : public JourneyTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(SafeJourneyTest, CountsDownTo1687AndBack) {
  const DateCase& c = GetParam();
  Start(c.system_year);
  p_->chosen_date = 2;
  EXPECT_FALSE(PlayCabin({kStart, kStill}));
  EXPECT_EQ(display_.years, c.down);
  EXPECT_TRUE(p_->at_target);
  display_.years.clear();
  EXPECT_FALSE(PlayCabin({kStart, kStill}));
  EXPECT_EQ(display_.years, c.up);
  EXPECT_FALSE(p_->at_target);
  // The shared text settings are back at once after the display.
  EXPECT_EQ(p_->text_mode, engine::TextMode::kAtOnce);
}

// A clock at 1687 or earlier (beyond DOS's own dates, but a machine may say so) counts from
// 1688: one year down, one year up, and the journeys end.
INSTANTIATE_TEST_SUITE_P(
    Dates, SafeJourneyTest,
    ::testing::Values(DateCase{"From1995", 1995, Years(1994, 1687), Years(1688, 1995)},
                      DateCase{"From2031", 2031, Years(2030, 1687), Years(1688, 2031)},
                      DateCase{"From1688", 1688, {1687}, {1688}},
                      DateCase{"From1687", 1687, {1687}, {1688}},
                      DateCase{"From1500", 1500, {1687}, {1688}}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the spray can: held and not left in the fork, the machine refuses the way back with
// message 044 and stays in 1687, without a count; left in the fork, it goes.
TEST_F(JourneyTest, HoldingTheCanKeepsTheMachineIn1687) {
  Start(1995);
  p_->chosen_date = 2;
  p_->at_target = true;
  p_->SetSlot(41, 1);
  EXPECT_FALSE(PlayCabin({kStart, kStill, kClose, kStill}));
  EXPECT_TRUE(display_.years.empty());
  EXPECT_TRUE(p_->at_target);
  EXPECT_TRUE(ClosedOnce("REISE NICHT M"));

  p_->SetSlot(41, 0);
  p_->SetSlot(42, 1);
  EXPECT_FALSE(PlayCabin({kStart, kStill}));
  EXPECT_EQ(display_.years, Years(1688, 1995));
  EXPECT_FALSE(p_->at_target);
}

// Guards the crash: 1532 or 1488 chosen, the display runs from 1994 down to 1900 whatever the
// date, message 000 follows, and the program ends without a "Daten.tmp".
class CrashTest : public JourneyTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrashTest, WarYearWrecksTheMachine) {
  Start(2024);
  p_->chosen_date = int16_t(GetParam());
  EXPECT_TRUE(PlayCabin({kStart, kStill, kClose, kStill}));
  EXPECT_EQ(display_.years, Years(1994, 1900));
  EXPECT_TRUE(ClosedOnce("KAWUMM!"));
  EXPECT_FALSE(fs::exists(dir_ / "Daten.tmp"));
  EXPECT_FALSE(fs::exists(dir_ / "juhu.txt"));
}

// Guards the crash's end: FOLGA3 stops its music as every other end of it does, so nothing
// plays on from the ended program's buffer.
TEST_P(CrashTest, CrashStopsTheMusic) {
  Start(2024);
  fs::copy(fs::path(ORVANE_GAME_DIR) / "DATEN01", dir_ / "DATEN01", fs::copy_options::recursive);
  p_->SetSlot(engine::slot::kMusicAvailable, 1);
  engine::StartMusic(p_->ctx, "DATEN01\\Sound07.dat");
  ASSERT_TRUE(machine_->fm_driver().playing());
  p_->chosen_date = int16_t(GetParam());
  EXPECT_TRUE(PlayCabin({kStart, kStill, kClose, kStill}));
  EXPECT_FALSE(machine_->fm_driver().playing());
}

INSTANTIATE_TEST_SUITE_P(Years, CrashTest, ::testing::Values(1, 3),
                         [](const auto& info) { return info.param == 1 ? "1532" : "1488"; });

// Guards the start button without a date: message 044, no count, the machine stays.
TEST_F(JourneyTest, NoDateNoJourney) {
  Start(1995);
  EXPECT_FALSE(PlayCabin({kStart, kStill, kClose, kStill}));
  EXPECT_TRUE(display_.years.empty());
  EXPECT_FALSE(p_->at_target);
  EXPECT_TRUE(ClosedOnce("REISE NICHT M"));
}

}  // namespace
