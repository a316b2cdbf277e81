// DOS program execution: the program file must lie in the game directory, as DOS finds it;
// the program of that name, linked into the parent, runs as a nested call on a view of the
// same machine (its own PSP) and its parent's host; it draws on the parent's screen, works on
// the same files and hands back its exit code once; what it leaves behind (memory blocks, a
// critical-error vector) is tidied; an END deep inside it ends only the child; a missing
// program gets the command interpreter's German report.
#include <gtest/gtest.h>

#include <functional>
#include <string>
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

// 4Bh with an empty parameter block, as the runtime's shell calls it; the name at `seg`:0.
pc::Regs ExecFrom(pc::Machine& m, uint16_t seg, const std::string& program, uint8_t al = 0) {
  m.memory().Write(seg, 0, program.c_str(), program.size() + 1);
  m.memory().Fill(seg, 0x100, 0, 14);
  pc::Regs r;
  r.ax = uint16_t(0x4B00 | al);
  r.ds = seg;
  r.dx = 0;
  r.es = seg;
  r.bx = 0x100;
  return Dos(m, r);
}

uint16_t Allocate(pc::Machine& m, uint16_t paragraphs) {
  pc::Regs alloc;
  alloc.ax = 0x4800;
  alloc.bx = paragraphs;
  alloc = Dos(m, alloc);
  return alloc.carry() ? 0 : alloc.ax;
}

class DosExec : public ::testing::Test {
 protected:
  void SetUp() override {
    dostest::WriteFile(dir_ / "DATEN00/CHILD.EXE", "linked");
    dostest::WriteFile(dir_ / "DATEN00/GRAND.EXE", "linked");
    dostest::WriteFile(dir_ / "DATEN00/OTHER.EXE", "no program linked under this name");
    dostest::WriteFile(dir_ / "DATEN00/Daten128.kav", "not a program");
    dos_ = std::make_unique<DosMachine>(dir_.path());
    dos_->m().SetStarter(linked_);
    pc::Regs mode;
    mode.ax = 0x0013;
    dos_->m().Int(0x10, mode);
  }
  // A child as ORVANE enters its part programs: through the host's edge of a program.
  void Link(const std::string& file, std::function<int(pc::Machine&)> body) {
    linked_.Add(file, [body](pc::Machine& m) { return host::RunChild(m, body); });
  }
  void Child(std::function<int(pc::Machine&)> body) { Link("child.exe", std::move(body)); }
  pc::Regs Exec(const std::string& program, uint8_t al = 0) {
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
  pc::LinkedPrograms linked_;
  std::unique_ptr<DosMachine> dos_;
};

// Guards the shared machine: the child is a program of its own (its own PSP) on the same
// screen and files; its exit code comes back once; the parent is the running program again.
TEST_F(DosExec, TheChildSharesTheMachine) {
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
    const uint16_t seg = Allocate(m, 0x10);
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
TEST_F(DosExec, AnEndDeepInTheChildEndsOnlyTheChild) {
  const pc::FarPtr int24 = dos_->m().memory().ReadVector(0x24);
  const uint16_t largest_before = dos_->m().dos().arena().Largest();
  Child([](pc::Machine& m) {
    for (uint16_t size : {0x200, 0x300}) {
      if (Allocate(m, size) == 0) return 4;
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
  EXPECT_NE(Allocate(dos_->m(), 0x100), 0);
}

// Guards a child that starts a program in turn: the grandchild's code reaches the child, and
// the blocks of both are freed when the child ends.
TEST_F(DosExec, WhatAGrandchildLeavesGoesWithTheChild) {
  const uint16_t largest_before = dos_->m().dos().arena().Largest();
  Link("grand.exe", [](pc::Machine& m) { return Allocate(m, 0x180) != 0 ? 3 : 4; });
  int grand_code = -1;
  Child([&](pc::Machine& m) {
    const uint16_t name = Allocate(m, 0x20);
    if (name == 0 || ExecFrom(m, name, "DATEN00\\GRAND.EXE").carry()) return 1;
    pc::Regs code;
    code.ax = 0x4D00;
    grand_code = Dos(m, code).al();
    return 8;
  });
  ASSERT_FALSE(Exec("DATEN00\\CHILD.EXE").carry());
  EXPECT_EQ(grand_code, 3);
  EXPECT_EQ(ExitCode().al(), 8);
  EXPECT_EQ(dos_->m().dos().arena().Largest(), largest_before);
  EXPECT_TRUE(OnlyTheParentsBlocks());
}

// Guards the lookup before anything runs: a program linked into the parent runs only when its
// file lies in the game directory; a missing program or directory, a name outside the game
// directory, a directory, a file that no program is linked under, a load mode we do not
// offer: nothing runs, and the missing ones get the command interpreter's report.
TEST_F(DosExec, ProgramsThatCannotRun) {
  // CHILD.EXE, GONE.EXE and FOLGA9.EXE have a program linked, the last two no file; the data
  // file and OTHER.EXE have a file and no program.
  bool ran = false;
  struct FailCase {
    const char* name;
    uint8_t al;
    uint16_t error;
    bool report;  // the command interpreter's "not found"
  } cases[] = {
      {"DATEN00\\GONE.EXE", 0, 2, true},
      {"Daten00\\FOLGA9.exe", 0, 2, true},
      {"NODIR\\CHILD.EXE", 0, 3, true},
      {"..\\CHILD.EXE", 0, 3, true},
      {"C:\\DATEN00\\CHILD.EXE", 0, 3, true},
      {"DATEN00", 0, 2, true},
      {"DATEN00\\Daten128.kav", 0, 11, false},
      {"DATEN00\\OTHER.EXE", 0, 11, false},
      {"DATEN00\\CHILD.EXE", 3, 1, false},
  };
  for (const char* linked : {"gone.exe", "folga9.exe", "child.exe"}) {
    Link(linked, [&](pc::Machine&) {
      ran = true;
      return 0;
    });
  }
  for (const FailCase& c : cases) {
    pc::Regs cls;
    cls.ax = 0x0013;
    dos_->m().Int(0x10, cls);
    pc::Regs r = Exec(c.name, c.al);
    EXPECT_TRUE(r.carry()) << c.name;
    EXPECT_EQ(r.ax, c.error) << c.name;
    EXPECT_EQ(ExitCode().ax, 0) << c.name;
    EXPECT_EQ(pc::ReadTextGrid(dos_->m())[0],
              c.report ? "Befehl oder Dateiname nicht gefunden" : "")
        << c.name;
  }
  EXPECT_FALSE(ran);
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

// Guards the window's part: the child runs through its parent's host, which keeps the window,
// the pointer and the sound alive at the child's polls; the parent has it back afterwards.
TEST_F(DosExec, TheChildRunsThroughTheParentsHost) {
  test_machine::FakeHost host;
  host.Attach(dos_->m());
  dos_->m().SetHost(&host);
  pc::HostLink* childs_host = nullptr;
  int services_in_child = 0;
  Child([&](pc::Machine& m) {
    childs_host = m.host();
    const int before = host.services;
    pc::Regs status;
    status.ax = 0x0003;
    for (int i = 0; i < 5; ++i) m.Int(0x33, status);
    services_in_child = host.services - before;
    return 42;
  });
  ASSERT_FALSE(Exec("DATEN00\\CHILD.EXE").carry());
  EXPECT_EQ(childs_host, &host);
  EXPECT_GE(services_in_child, 5);
  EXPECT_EQ(dos_->m().host(), &host);
  dos_->m().SetHost(nullptr);
  EXPECT_EQ(ExitCode().al(), 42);
}

// Guards a power-off while the child runs (the window closed, a script's quit): the child
// ends at its edge, and the parent ends at its next poll.
TEST_F(DosExec, APowerOffEndsTheChildThenTheParent) {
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
