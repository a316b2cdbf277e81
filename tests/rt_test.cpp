// The runtime on a machine: files by number and their errors, the date, circles.
#include "rt/runtime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <set>
#include "tests/support/machine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own machine, with dir_ as its disk, and a runtime built on that machine, so
// files made through rt_ can also be checked directly in dir_.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rt-test-" + std::to_string(getpid()));
    // The folder name holds only the process id, so a run that died earlier may have left one
    // behind; removing a folder that does not exist is no error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pc::MachineOptions o = test_machine::Headless(dir_);
    // A fixed start date gives the date test a known answer.
    o.date_year = 1994;
    o.date_month = 3;
    o.date_day = 7;
    machine_ = pc::Machine::Create(o);
    ASSERT_TRUE(machine_);
    rt_ = std::make_unique<rt::Runtime>(*machine_);
  }
  void TearDown() override {
    // The runtime was built on *machine_, so it goes first, and the folder goes only once neither
    // can have files open in it.
    rt_.reset();
    machine_.reset();
    fs::remove_all(dir_);
  }
  // Returns the code of the runtime error that f throws, or 0 when f throws nothing, so an
  // expected error that never comes fails the comparison. Other exceptions pass through.
  static rt::ErrorCode ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const rt::RuntimeError& e) {
      return e.code;
    }
    return rt::ErrorCode(0);
  }
  fs::path dir_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<rt::Runtime> rt_;
};

TEST_F(RuntimeTest, LinesWrittenComeBackAndEndOfFileIsSeen) {
  rt_->Open("OUT.TXT", rt::FileMode::kOutput, 1);
  rt_->PrintFile(1, "erste Zeile");
  rt_->PrintFile(1, "zweite", false);
  rt_->Close(1);
  // The lower-case name finds the file written as OUT.TXT, and the new number 3 has no tie to the
  // number it was written under.
  rt_->Open("out.txt", rt::FileMode::kInput, 3);
  EXPECT_FALSE(rt_->Eof(3));
  EXPECT_EQ(rt_->LineInput(3), "erste Zeile");
  // The count comes first, then the file number. Taking three characters leaves "ite" as the rest
  // of the line for the next read.
  EXPECT_EQ(rt_->Input(3, 3), "zwe");
  EXPECT_EQ(rt_->LineInput(3), "ite");
  EXPECT_TRUE(rt_->Eof(3));
  EXPECT_EQ(ErrorOf([&] { rt_->LineInput(3); }), rt::ErrorCode::kInputPastEnd);
  rt_->CloseAll();
}

// Guards the errors the game's message box relies on to end a program with its German text.
TEST_F(RuntimeTest, ErrorsNameWhatWentWrong) {
  EXPECT_EQ(ErrorOf([&] { rt_->Open("FEHLT.MSG", rt::FileMode::kInput, 1); }),
            rt::ErrorCode::kFileNotFound);
  EXPECT_EQ(ErrorOf([&] { rt_->Open("NIRGENDS\\X.MSG", rt::FileMode::kInput, 1); }),
            rt::ErrorCode::kPathNotFound);
  EXPECT_EQ(ErrorOf([&] { rt_->Close(7); }), rt::ErrorCode::kBadFileNumber);
  // Number 2 stays open for output through the next two checks: it cannot be opened again, and it
  // cannot be read.
  rt_->Open("A.TXT", rt::FileMode::kOutput, 2);
  EXPECT_EQ(ErrorOf([&] { rt_->Open("B.TXT", rt::FileMode::kOutput, 2); }),
            rt::ErrorCode::kFileAlreadyOpen);
  EXPECT_EQ(ErrorOf([&] { rt_->Input(30, 2); }), rt::ErrorCode::kBadFileMode);
  rt_->Close(2);
  // Nothing was written to A.TXT, so the first read is already past its end.
  rt_->Open("A.TXT", rt::FileMode::kInput, 2);
  EXPECT_EQ(ErrorOf([&] { rt_->Input(30, 2); }), rt::ErrorCode::kInputPastEnd);
  EXPECT_EQ(rt::ErrorText(rt::ErrorCode::kFileNotFound), "Datei nicht gefunden");
  EXPECT_EQ(rt::ErrorText(rt::ErrorCode::kInputPastEnd), "Eingabe nach Dateiende");
  EXPECT_EQ(rt::ErrorText(rt::ErrorCode::kPathNotFound), "Pfad nicht gefunden");
}

// Guards the record files: binary open makes the file, positional singles, zeros past the end,
// and a longer file keeps its tail.
TEST_F(RuntimeTest, BinarySinglesArePositionalAndKeepTheTail) {
  {
    std::ofstream f(dir_ / "SCORE.DAT", std::ios::binary);
    const std::string tail(200, 'x');
    f.write(tail.data(), std::streamsize(tail.size()));
  }
  rt_->Open("Score.dat", rt::FileMode::kBinary, 2);
  // A single takes four bytes, so positions 1 and 5 touch without overlapping. Both values are
  // exact in binary, which allows comparing for equality.
  rt_->PutSingle(2, 1, 1.0f);
  rt_->PutSingle(2, 5, 0.5f);
  EXPECT_EQ(rt_->GetSingle(2, 1), 1.0f);
  EXPECT_EQ(rt_->GetSingle(2, 5), 0.5f);
  EXPECT_EQ(rt_->Lof(2), 200);
  // Reading far beyond the 200 bytes gives zero and, as the size check after closing shows, does
  // not lengthen the file.
  EXPECT_EQ(rt_->GetSingle(2, 1000), 0.0f);
  rt_->Close(2);
  EXPECT_EQ(fs::file_size(dir_ / "SCORE.DAT"), 200u);
  rt_->Open("NEU.DAT", rt::FileMode::kBinary, 4);
  EXPECT_EQ(rt_->Lof(4), 0);
  rt_->Close(4);
  EXPECT_TRUE(fs::exists(dir_ / "NEU.DAT"));
  rt_->Kill("neu.dat");
  EXPECT_FALSE(fs::exists(dir_ / "NEU.DAT"));
  EXPECT_EQ(ErrorOf([&] { rt_->Kill("neu.dat"); }), rt::ErrorCode::kFileNotFound);
}

TEST_F(RuntimeTest, DateIsMonthDayYear) { EXPECT_EQ(rt_->Date(), "03-07-1994"); }

// Guards the ring bursts: a circle's outline is closed for every radius, round on a 4:3
// screen (the vertical radius 5/6 of the horizontal one in 320x200).
TEST_F(RuntimeTest, CirclesAreClosedAndRound) {
  rt_->Screen(13);
  for (int r = 1; r <= 46; ++r) {
    // Without clearing, pixels of the previous radius would count as part of this circle.
    rt_->Cls();
    rt_->Circle(160, 100, r, 77);
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (machine_->memory().Read8(0xA000, uint16_t(y * 320 + x)) == 77) lit.insert({x, y});
    ASSERT_TRUE(lit.count({160 + r, 100}) && lit.count({160 - r, 100})) << "radius " << r;
    // Radius 46 gives 38.33, so 38; radius 3 gives 2.5, which lround takes away from zero to 3.
    const int ry = int(std::lround(r * 5.0 / 6.0));
    ASSERT_TRUE(lit.count({160, 100 + ry}) && lit.count({160, 100 - ry})) << "radius " << r;
    for (const auto& [x, y] : lit) {
      // One lit pixel among the eight around it is enough, diagonals included. The pixel itself is
      // left out, since it would always count.
      bool neighbour = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if ((dx || dy) && lit.count({x + dx, y + dy})) neighbour = true;
      ASSERT_TRUE(neighbour) << "radius " << r << " gap at " << x << "," << y;
    }
  }
}

}  // namespace
