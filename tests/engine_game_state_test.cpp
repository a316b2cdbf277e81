// The GameState's record files: the 188-byte layout, the hub's reading of "Daten.tmp" for
// every length it may find, and a part program's first step.
#include "engine/game_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "pc/machine.h"
#include "rt/runtime.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::vector<float>& slots) {
  std::string out;
  for (float v : slots) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int b = 0; b < 4; ++b) out.push_back(char(uint8_t(bits >> (8 * b))));
  }
  return out;
}

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("engine_game_state_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pc::MachineOptions options = test_machine::Headless(dir_);
    options.mute = true;
    machine_ = pc::Machine::Create(options);
    ASSERT_TRUE(machine_);
    rt_ = std::make_unique<rt::Runtime>(*machine_);
  }
  void TearDown() override {
    rt_.reset();
    machine_.reset();
    fs::remove_all(dir_);
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) { return fs::exists(dir_ / name); }

  fs::path dir_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<rt::Runtime> rt_;
};

engine::GameState Sample() {
  engine::GameState s;
  for (int k = 1; k <= engine::kSlotCount; ++k) s[k] = float(k % 2);
  s[43] = 1;
  s[3] = 0.5f;
  s[47] = -2.25f;
  return s;
}

// Guards the layout: slot k little-endian at byte 4(k-1), 188 bytes, no header.
TEST_F(GameStateTest, HandOffIsTheRecordAlone) {
  const engine::GameState s = Sample();
  engine::WriteHandOff(*rt_, s);
  std::vector<float> want;
  for (int k = 1; k <= engine::kSlotCount; ++k) want.push_back(s[k]);
  EXPECT_EQ(ReadFile("Daten.tmp"), Bytes(want));
}

// Guards positional writing: a longer file keeps its bytes after the record.
TEST_F(GameStateTest, WriteKeepsTheTailOfALongerFile) {
  WriteFile("DATEN.TMP", std::string(200, 'x'));
  engine::WriteHandOff(*rt_, Sample());
  const std::string got = ReadFile("DATEN.TMP");
  ASSERT_EQ(got.size(), 200u);
  EXPECT_EQ(got.substr(188), std::string(12, 'x'));
}

// What the hub takes from "Daten.tmp" for each length it may find; the file is gone after.
struct ReadCase {
  const char* name;
  int length;          // -1: no file
  bool taken;          // the state was replaced
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};
class ReadHandOffTest : public GameStateTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadHandOffTest, TakesOverOnlyFilesOfTwoBytesOrMore) {
  const ReadCase c = GetParam();
  std::vector<float> slots(60);
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = float(i + 1);
  if (c.length >= 0) WriteFile("Daten.tmp", Bytes(slots).substr(0, size_t(c.length)));
  engine::GameState s = Sample();
  const engine::GameState before = s;
  engine::ReadHandOff(*rt_, s);
  EXPECT_FALSE(Exists("Daten.tmp"));
  if (!c.taken) {
    EXPECT_EQ(s, before);
    return;
  }
  // Whole slots as stored, the bytes past a short file's end read as 0.
  for (int k = 1; k <= engine::kSlotCount; ++k) {
    const int end = 4 * k;
    if (end <= c.length) {
      EXPECT_EQ(s[k], float(k)) << "slot " << k;
    } else if (end - 4 >= c.length) {
      EXPECT_EQ(s[k], 0.0f) << "slot " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReadHandOffTest,
                         ::testing::Values(ReadCase{"Missing", -1, false},
                                           ReadCase{"Empty", 0, false},
                                           ReadCase{"OneByte", 1, false},
                                           ReadCase{"TwoBytes", 2, true},
                                           ReadCase{"Short", 100, true},
                                           ReadCase{"Exact", 188, true},
                                           ReadCase{"Long", 240, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards damaged files: NaN and random bytes are taken as stored and never count as a flag.
TEST_F(GameStateTest, DamagedValuesAreNoFlags) {
  std::string bytes(188, '\0');
  std::mt19937 rng(7);
  for (char& b : bytes) b = char(rng());
  const uint32_t nan_bits = 0x7FC00000u;
  std::memcpy(bytes.data() + 4 * 42, &nan_bits, 4);  // slot 43
  WriteFile("Daten.tmp", bytes);
  engine::GameState s;
  engine::ReadHandOff(*rt_, s);
  EXPECT_TRUE(std::isnan(s[43]));
  EXPECT_FALSE(s.Is(43));
  float first;
  std::memcpy(&first, bytes.data(), 4);
  EXPECT_EQ(std::memcmp(&first, &s[1], 4), 0);
}

TEST(GameStateSlots, NumberedOneToFortySeven) {
  engine::GameState s;
  s[1] = 1;
  s[47] = 1;
  EXPECT_TRUE(s.Is(1));
  EXPECT_TRUE(s.Is(47));
  EXPECT_FALSE(s.Is(2));
  EXPECT_THROW(s[0], std::out_of_range);
  EXPECT_THROW(s[48], std::out_of_range);
}

// A part program's start: an empty or missing hand-off ends it at once and leaves the empty
// file; a good one is read and deleted.
TEST_F(GameStateTest, PartProgramStartNeedsAHandOff) {
  engine::GameState s = Sample();
  EXPECT_THROW(engine::TakeHandOffAtStart(*rt_, s), pc::ProgramExit);
  EXPECT_TRUE(Exists("Daten.tmp"));
  EXPECT_EQ(ReadFile("Daten.tmp").size(), 0u);
  EXPECT_EQ(s, Sample());

  engine::WriteHandOff(*rt_, Sample());
  engine::GameState t;
  engine::TakeHandOffAtStart(*rt_, t);
  EXPECT_EQ(t, Sample());
  EXPECT_FALSE(Exists("Daten.tmp"));
}

}  // namespace
