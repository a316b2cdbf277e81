// DOS program execution: a child program of the game directory joins the machine, draws
// on the parent's screen, works on the same files, and hands back its exit code; what it
// leaves behind (memory blocks, a critical-error vector) is tidied; a missing program gets
// the command interpreter's German report.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "pc/screen_read.h"
#include "tests/support/dos_fixture.h"

namespace {

using dostest::DosMachine;

class DosExec : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "DATEN00");
    std::filesystem::copy_file(DOS_CHILD_PATH, dir_ / "DATEN00/CHILD.EXE");
    dostest::WriteFile(dir_ / "DATEN00/Daten128.kav", "not a program");
    dostest::WriteFile(dir_ / "DATEN00/BROKEN.EXE", "garbage, not a program either");
    chmod((dir_ / "DATEN00/BROKEN.EXE").c_str(), 0755);
    dos_ = std::make_unique<DosMachine>(dir_.path());
    pc::Regs mode;
    mode.ax = 0x0013;
    dos_->m().Int(0x10, mode);
  }
  void TearDown() override { unsetenv("DOS_CHILD"); }

  // 4Bh with an empty parameter block, as the runtime's shell calls it.
  pc::Regs Exec(const std::string& program, const char* task = nullptr, uint8_t al = 0) {
    if (task) setenv("DOS_CHILD", task, 1);
    const pc::FarPtr name = dos_->Str(program);
    dos_->m().memory().Fill(dos_->scratch(), 0x400, 0, 14);
    pc::Regs r;
    r.ax = uint16_t(0x4B00 | al);
    r.ds = name.seg;
    r.dx = name.off;
    r.es = dos_->scratch();
    r.bx = 0x400;
    return dos_->Int21(r);
  }
  pc::Regs ExitCode() {
    pc::Regs r;
    r.ax = 0x4D00;
    return dos_->Int21(r);
  }
  bool OnlyTheParentsBlocks() {
    for (const pc::DosArena::Block& b : dos_->m().dos().arena().Blocks()) {
      if (b.owner != 0 && b.owner != dos_->m().psp()) return false;
    }
    return true;
  }

  dostest::TempDir dir_;
  std::unique_ptr<DosMachine> dos_;
};

// Guards the journey's machinery: the child finds its machine, no arguments, the game
// directory as its current directory; what it draws is on the parent's screen; it reads and
// writes the parent's files; its exit code comes back once.
TEST_F(DosExec, TheChildSharesTheMachine) {
  dostest::WriteFile(dir_ / "Daten.tmp", "1234567");
  pc::Regs r = Exec("Daten00\\child.exe", "draw");
  ASSERT_FALSE(r.carry()) << r.ax;
  pc::Regs code = ExitCode();
  EXPECT_EQ(code.al(), 7);
  EXPECT_EQ(code.ah(), 0);
  EXPECT_EQ(ExitCode().ax, 0);  // handed out once
  EXPECT_EQ(dos_->m().memory().Read8(0xA000, 0), 77);
  EXPECT_EQ(pc::ReadTextGrid(dos_->m())[2], "Hallo");
  EXPECT_EQ(dostest::ReadFile(dir_ / "Daten.tmp"), "7654321");
  // The child gave back its memory when it ended: only the parent's blocks are left.
  EXPECT_TRUE(OnlyTheParentsBlocks());
}

// Guards DOS's tidying after a child that vanished: its blocks are freed, INT 24h points
// where it pointed before the child ran, the parent allocates as before.
TEST_F(DosExec, WhatAChildLeavesIsTidied) {
  const pc::FarPtr int24 = dos_->m().memory().ReadVector(0x24);
  const uint16_t largest_before = dos_->m().dos().arena().Largest();
  pc::Regs r = Exec("DATEN00\\CHILD.EXE", "leak");
  ASSERT_FALSE(r.carry());
  EXPECT_EQ(ExitCode().al(), 3);
  EXPECT_EQ(dos_->m().memory().ReadVector(0x24), int24);
  EXPECT_EQ(dos_->m().dos().arena().Largest(), largest_before);
  EXPECT_TRUE(OnlyTheParentsBlocks());
}

// Guards 4Ch in the child: the code it ends with is the one the parent gets.
TEST_F(DosExec, ExitCodeOfFunction4C) {
  ASSERT_FALSE(Exec("daten00\\Child.Exe", "exit").carry());
  EXPECT_EQ(ExitCode().al(), 42);
}

// Guards the failures: a missing program or directory, a name outside the game directory,
// a data file, a file that is no program, a load mode we do not offer; nothing runs.
TEST_F(DosExec, ProgramsThatCannotRun) {
  struct FailCase {
    const char* name;
    uint8_t al;
    uint16_t error;
    bool report;  // the command interpreter's "not found"
  } cases[] = {
      {"Daten00\\FOLGA9.exe", 0, 2, true},
      {"NODIR\\FOLGA3.exe", 0, 3, true},
      {"..\\CHILD.EXE", 0, 3, true},
      {"C:\\DATEN00\\CHILD.EXE", 0, 3, true},
      {"DATEN00", 0, 2, true},
      {"DATEN00\\Daten128.kav", 0, 5, false},
      {"DATEN00\\BROKEN.EXE", 0, 11, false},
      {"DATEN00\\CHILD.EXE", 3, 1, false},
  };
  for (const FailCase& c : cases) {
    pc::Regs cls;
    cls.ax = 0x0013;
    dos_->m().Int(0x10, cls);
    pc::Regs r = Exec(c.name, "draw", c.al);
    EXPECT_TRUE(r.carry()) << c.name;
    EXPECT_EQ(r.ax, c.error) << c.name;
    EXPECT_EQ(ExitCode().ax, 0) << c.name;
    const std::vector<std::string> grid = pc::ReadTextGrid(dos_->m());
    EXPECT_EQ(grid[0], c.report ? "Befehl oder Dateiname nicht gefunden" : "") << c.name;
    EXPECT_EQ(grid[2], "") << c.name;  // the child did not run
  }
}

// Guards the report's look: on the screen as it stands, at the cursor, in colour 7, and
// the cursor on the next line; nothing else on the screen changes.
TEST_F(DosExec, TheReportGoesWhereTheCursorIs) {
  pc::Memory& mem = dos_->m().memory();
  mem.Fill(0xA000, 0, 42, 64000);
  mem.Fill(0xA000, 10 * 8 * 320, 0, 8 * 320);  // row 10 cleared
  pc::Regs at;
  at.ax = 0x0200;
  at.dx = 0x0A00;
  dos_->m().Int(0x10, at);
  Exec("DATEN00\\FOLGA3.EXE");
  EXPECT_EQ(pc::ReadTextGrid(dos_->m())[10], "Befehl oder Dateiname nicht gefunden");
  EXPECT_EQ(mem.Read8(0xA000, uint16_t(10 * 8 * 320 + 1)), 7);  // the B's left stroke
  EXPECT_EQ(mem.Read8(0xA000, 0), 42);
  EXPECT_EQ(mem.Read8(0xA000, uint16_t(11 * 8 * 320 + 5)), 42);
  pc::Regs cursor;
  cursor.ax = 0x0300;
  dos_->m().Int(0x10, cursor);
  EXPECT_EQ(cursor.dx, 0x0B00);
}

// Guards the window's part: with a host, the parent waits through the host (which keeps
// the window alive), and gets the code the host reports.
TEST_F(DosExec, TheHostWaits) {
  test_machine::FakeHost host;
  dos_->m().SetHost(&host);
  ASSERT_FALSE(Exec("DATEN00\\CHILD.EXE", "exit").carry());
  dos_->m().SetHost(nullptr);
  EXPECT_GT(host.waited, 0);
  EXPECT_EQ(ExitCode().al(), 42);
}

}  // namespace
