// EXEC of a program linked into the module (the browser's form): the program of the file's
// name runs as a nested call on a view of the same machine, and DOS's hand-over around it
// is the one a child process gets: the exit code for 4Dh, its memory freed, INT 22h..24h put
// back, an END deep inside it caught at its own edge, a missing file reported as before.
#include <gtest/gtest.h>

#include <vector>

#include "host/run.h"
#include "pc/exec.h"
#include "pc/screen_read.h"
#include "tests/support/dos_fixture.h"

namespace {

using dostest::DosMachine;

pc::Regs Dos(pc::Machine& m, pc::Regs r) {
  m.Int(0x21, r);
  return r;
}

class DosExecLinked : public ::testing::Test {
 protected:
  void SetUp() override {
    dostest::WriteFile(dir_ / "DATEN00/CHILD.EXE", "linked");
    dostest::WriteFile(dir_ / "DATEN00/OTHER.EXE", "no program of this module");
    dos_ = std::make_unique<DosMachine>(dir_.path());
    dos_->m().SetStarter(linked_);
    pc::Regs mode;
    mode.ax = 0x0013;
    dos_->m().Int(0x10, mode);
  }
  // The child as the browser's module registers it: through the host's edge of a program.
  void Child(std::function<int(pc::Machine&)> body) {
    linked_.Add("child.exe", [body](pc::Machine& m) { return host::RunChild(m, body); });
  }
  pc::Regs Exec(const std::string& program) {
    const pc::FarPtr name = dos_->Str(program);
    dos_->m().memory().Fill(dos_->scratch(), 0x400, 0, 14);
    pc::Regs r;
    r.ax = 0x4B00;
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
  pc::LinkedPrograms linked_;
  std::unique_ptr<DosMachine> dos_;
};

// Guards the shared machine: the child is a program of its own (its own PSP) on the same
// screen and files; its exit code comes back once; the parent is the running program again.
TEST_F(DosExecLinked, TheChildSharesTheMachine) {
  dostest::WriteFile(dir_ / "Daten.tmp", "1234567");
  uint16_t child_psp = 0;
  Child([&](pc::Machine& m) {
    pc::Regs psp;
    psp.ax = 0x6200;
    child_psp = Dos(m, psp).bx;
    m.memory().Write8(0xA000, 0, 77);
    pc::Regs cursor;
    cursor.ax = 0x0200;
    cursor.dx = 0x0200;
    m.Int(0x10, cursor);
    for (char c : std::string("Hallo")) {
      pc::Regs t;
      t.ax = uint16_t(0x0E00 | uint8_t(c));
      t.bx = 14;
      m.Int(0x10, t);
    }
    pc::Memory& mem = m.memory();
    pc::Regs alloc;
    alloc.ax = 0x4800;
    alloc.bx = 0x10;
    const uint16_t seg = Dos(m, alloc).ax;
    const char name[] = "DATEN.TMP";
    mem.Write(seg, 0, name, sizeof name);
    pc::Regs create;
    create.ax = 0x3C00;
    create.ds = seg;
    create.dx = 0;
    const uint16_t handle = Dos(m, create).ax;
    mem.Write(seg, 0x20, "7654321", 7);
    pc::Regs write;
    write.ax = 0x4000;
    write.bx = handle;
    write.cx = 7;
    write.ds = seg;
    write.dx = 0x20;
    Dos(m, write);
    pc::Regs close;
    close.ax = 0x3E00;
    close.bx = handle;
    Dos(m, close);
    return 7;
  });
  pc::Regs r = Exec("Daten00\\child.exe");
  ASSERT_FALSE(r.carry()) << r.ax;
  EXPECT_NE(child_psp, 0);
  EXPECT_NE(child_psp, dos_->m().dos().psp_segment());
  pc::Regs code = ExitCode();
  EXPECT_EQ(code.al(), 7);
  EXPECT_EQ(code.ah(), 0);
  EXPECT_EQ(ExitCode().ax, 0);  // handed out once
  EXPECT_EQ(dos_->m().memory().Read8(0xA000, 0), 77);
  EXPECT_EQ(pc::ReadTextGrid(dos_->m())[2], "Hallo");
  EXPECT_EQ(dostest::ReadFile(dir_ / "Daten.tmp"), "7654321");
  pc::Regs psp;
  psp.ax = 0x6200;
  EXPECT_EQ(dos_->Int21(psp).bx, dos_->m().dos().psp_segment());
  EXPECT_TRUE(OnlyTheParentsBlocks());
}

// Guards the tidying and the child's edge: memory it kept and the INT 24h handler it set are
// gone, and its END through 4Ch, deep inside a call of its own, ends only the child.
TEST_F(DosExecLinked, AnEndDeepInTheChildEndsOnlyTheChild) {
  const pc::FarPtr int24 = dos_->m().memory().ReadVector(0x24);
  const uint16_t largest_before = dos_->m().dos().arena().Largest();
  Child([](pc::Machine& m) {
    for (uint16_t size : {0x200, 0x300}) {
      pc::Regs alloc;
      alloc.ax = 0x4800;
      alloc.bx = size;
      if (Dos(m, alloc).carry()) return 4;
    }
    m.memory().WriteVector(0x24, m.AddCallback([](pc::Regs& r) { r.set_al(2); }));
    const std::function<void(int)> deeper = [&](int depth) {
      if (depth > 0) return deeper(depth - 1);
      pc::Regs end;
      end.ax = 0x4C2A;
      Dos(m, end);
    };
    deeper(5);
    return 5;  // not reached
  });
  ASSERT_FALSE(Exec("DATEN00\\CHILD.EXE").carry());
  EXPECT_EQ(ExitCode().al(), 42);
  EXPECT_EQ(dos_->m().memory().ReadVector(0x24), int24);
  EXPECT_EQ(dos_->m().dos().arena().Largest(), largest_before);
  EXPECT_TRUE(OnlyTheParentsBlocks());
  // The parent goes on: its own calls work as before.
  pc::Regs alloc;
  alloc.ax = 0x4800;
  alloc.bx = 0x100;
  EXPECT_FALSE(dos_->Int21(alloc).carry());
}

// Guards the failures: a missing file gets the command interpreter's report, as natively;
// a file that the module has no program for is no program; neither runs anything.
TEST_F(DosExecLinked, ProgramsThatCannotRun) {
  bool ran = false;
  Child([&](pc::Machine&) {
    ran = true;
    return 0;
  });
  struct FailCase {
    const char* name;
    uint16_t error;
    bool report;
  } cases[] = {
      {"Daten00\\FOLGA9.exe", 2, true},
      {"NODIR\\CHILD.EXE", 3, true},
      {"DATEN00\\OTHER.EXE", 11, false},
  };
  for (const FailCase& c : cases) {
    pc::Regs cls;
    cls.ax = 0x0013;
    dos_->m().Int(0x10, cls);
    pc::Regs r = Exec(c.name);
    EXPECT_TRUE(r.carry()) << c.name;
    EXPECT_EQ(r.ax, c.error) << c.name;
    EXPECT_EQ(pc::ReadTextGrid(dos_->m())[0],
              c.report ? "Befehl oder Dateiname nicht gefunden" : "")
        << c.name;
  }
  EXPECT_FALSE(ran);
}

// Guards a power-off while the child runs (the page closed, a script's quit): the child
// ends at its edge, and the parent ends at its next poll, as with a child process.
TEST_F(DosExecLinked, APowerOffEndsTheChildThenTheParent) {
  Child([](pc::Machine& m) {
    m.state().power_off.store(1);
    m.Poll();
    return 9;  // not reached
  });
  pc::Regs r = Exec("DATEN00\\CHILD.EXE");
  EXPECT_FALSE(r.carry());
  EXPECT_THROW(ExitCode(), pc::PowerOff);
}

}  // namespace
