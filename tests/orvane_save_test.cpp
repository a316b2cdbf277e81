// orvane-save: shows, gives and takes items, keeps the tail, never leaves a torn file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/slots.h"

namespace fs = std::filesystem;

namespace {

namespace slot = engine::slot;

const std::string kTool = std::string(ORVANE_BINARY_DIR) + "/orvane-save";

struct ToolRun {
  int status;
  std::string out;
};

// The shell parses `args`, so a name with blanks needs its own quotes. Errors join `out`, which
// lets a failing check print them.
ToolRun Tool(const std::string& args) {
  const std::string cmd = kTool + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // Reading to end of file comes first: closing the pipe early could kill a tool that is still
  // writing and change its status.
  const int status = pclose(p);
  return {WEXITSTATUS(status), out};
}

// A missing file gives an empty vector, so callers check the size before they read slots.
std::vector<unsigned char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Slots count from 1 and hold 4-byte floats: slot 43 starts at byte 168. `b` must hold at least k
// * 4 bytes.
float Slot(const std::vector<unsigned char>& b, int k) {
  float v;
  std::memcpy(&v, b.data() + (k - 1) * 4, 4);
  return v;
}

class OrvaneSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps tests that run in parallel apart. A parameterized name holds a slash
    // ("RefusesAndWritesNothing/0"), hence create_directories for both levels.
    dir_ = fs::temp_directory_path() /
           ("orvane-save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run may have left, since some tests rely on the file not existing
    // yet.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(OrvaneSave, GiveCreatesTheFileWithTheItems) {
  const fs::path f = dir_ / "Score.dat";
  const ToolRun r = Tool("--give Brecheisen,Powerpaeckchen " + f.string());
  ASSERT_EQ(r.status, 0) << r.out;
  const auto b = Bytes(f);
  // 47 slots of 4 bytes.
  ASSERT_EQ(b.size(), 188u);
  EXPECT_EQ(Slot(b, slot::kCrowbar), 1.0f);
  EXPECT_EQ(Slot(b, slot::kPowerPack), 1.0f);
  EXPECT_EQ(Slot(b, slot::kAxe), 0.0f);
  EXPECT_NE(r.out.find("Inventar: Landkarte, Brecheisen, Powerpaeckchen"), std::string::npos)
      << r.out;
}

// Guards the names as players type them and the cup's two names.
TEST_F(OrvaneSave, NamesFoldCaseAndBlanksAndTheCupHasTwoNames) {
  const fs::path f = dir_ / "Daten.tmp";
  ASSERT_EQ(Tool("--give uv-lampe,POKAL " + f.string()).status, 0);
  ToolRun r = Tool(f.string());
  // The list keeps its own order, not that of the arguments: Pokal comes first though it was given
  // last.
  EXPECT_NE(r.out.find("Landkarte, Pokal, Uv - Lampe"), std::string::npos) << r.out;
  ASSERT_EQ(Tool("--give 'Pokal mit Saeure' " + f.string()).status, 0);
  r = Tool(f.string());
  EXPECT_NE(r.out.find("Pokal mit Saeure"), std::string::npos) << r.out;
  EXPECT_EQ(Slot(Bytes(f), slot::kCupHoldsAcid), 1.0f);
}

TEST_F(OrvaneSave, TakeKeepsTheOtherSlotsAndTheTail) {
  const fs::path f = dir_ / "Score.dat";
  // 188 bytes of slots and a tail of 12.
  std::vector<unsigned char> b(200, 0);
  const float one = 1.0f;
  std::memcpy(b.data() + 0, &one, 4);         // slot 1: Axt
  std::memcpy(b.data() + 42 * 4, &one, 4);    // slot 43: music
  // Distinct values that are not zero, so a tail that was shifted, cut or cleared shows up.
  for (int i = 188; i < 200; ++i) b[size_t(i)] = uint8_t(i);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool starts.
  std::ofstream(f, std::ios::binary).write(reinterpret_cast<char*>(b.data()), 200);
  ASSERT_EQ(Tool("--take Axt " + f.string()).status, 0);
  const auto after = Bytes(f);
  ASSERT_EQ(after.size(), 200u);
  EXPECT_EQ(Slot(after, slot::kAxe), 0.0f);
  EXPECT_EQ(Slot(after, slot::kMusicAvailable), 1.0f);
  for (int i = 188; i < 200; ++i) EXPECT_EQ(after[size_t(i)], uint8_t(i));
  EXPECT_FALSE(fs::exists(f.string() + ".tmp-orvane-save"));
}

TEST_F(OrvaneSave, ShortAndNanFilesAreShownNotCrashedOn) {
  const fs::path f = dir_ / "Score.dat";
  // Little-endian 0x7FC00000 fills slot 1; slot 2 has one of its four bytes and counts as missing.
  std::vector<unsigned char> b = {0x00, 0x00, 0xC0, 0x7F, 0x01};  // NaN, then one byte
  std::ofstream(f, std::ios::binary).write(reinterpret_cast<char*>(b.data()), 5);
  const ToolRun r = Tool(f.string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("nan"), std::string::npos);
  EXPECT_NE(r.out.find("not in the file"), std::string::npos);
}

struct BadArgs {
  const char* args;
};
class OrvaneSaveErrors : public OrvaneSave, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(OrvaneSaveErrors, RefusesAndWritesNothing) {
  const fs::path f = dir_ / "Score.dat";
  const ToolRun r = Tool(std::string(GetParam().args) + " " + f.string());
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_FALSE(fs::exists(f));
}

// Slot 48 is one past the last, 47. The empty entry passes only the path: showing a missing file
// fails and must not create it, while --give with known names does.
INSTANTIATE_TEST_SUITE_P(Cases, OrvaneSaveErrors,
                         ::testing::Values(BadArgs{"--give Zauberstab"}, BadArgs{"--take Nichts"},
                                           BadArgs{"--set 48=1"}, BadArgs{"--set x"},
                                           BadArgs{""}));

}  // namespace
