// DOS files by handle: create, open, read, write, seek, close, delete, rename, attributes,
// the directory search, and the error codes DOS gives for each; critical errors through the
// program's INT 24h handler.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <vector>

#include "pc/host_link.h"
#include "tests/support/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::TempDir;

class DosFiles : public ::testing::Test {
 protected:
  DosFiles() : dos_(dir_.path()) {}
  std::string At(const std::string& rel) { return dir_ / rel; }
  uint16_t MustOpen(const std::string& name, uint8_t access) {
    pc::Regs r = dos_.Open(name, access);
    EXPECT_FALSE(r.carry()) << name << " error " << r.ax;
    return r.ax;
  }
  uint16_t MustCreate(const std::string& name) {
    pc::Regs r = dos_.Create(name);
    EXPECT_FALSE(r.carry()) << name << " error " << r.ax;
    return r.ax;
  }
  uint16_t LastError() {
    pc::Regs r;
    r.ax = 0x5900;
    return dos_.Int21(r).ax;
  }

  TempDir dir_;
  DosMachine dos_;
};

// Guards the basic path: the first handle is 5, bytes come back as written, the position
// moves with reads and writes, and seek answers in DX:AX from all three origins.
TEST_F(DosFiles, WriteSeekReadRoundTrip) {
  const uint16_t h = MustCreate("Daten.tmp");
  EXPECT_EQ(h, 5);
  pc::Regs w = dos_.Write(h, "0123456789");
  EXPECT_FALSE(w.carry());
  EXPECT_EQ(w.ax, 10);
  dos_.Close(h);
  EXPECT_EQ(dostest::ReadFile(At("Daten.tmp")), "0123456789");

  const uint16_t r = MustOpen("daten.tmp", 2);
  std::string got;
  dos_.Read(r, 4, &got);
  EXPECT_EQ(got, "0123");
  struct SeekCase {
    uint8_t whence;
    int32_t offset;
    uint32_t position;
    const char* next_two;
  } seeks[] = {
      {1, 0, 4, "45"}, {0, 8, 8, "89"}, {2, -3, 7, "78"}, {1, -4, 5, "56"}, {2, 0, 10, ""},
  };
  for (const SeekCase& s : seeks) {
    pc::Regs p = dos_.Seek(r, s.whence, s.offset);
    ASSERT_FALSE(p.carry());
    EXPECT_EQ((uint32_t(p.dx) << 16) | p.ax, s.position) << int(s.whence) << " " << s.offset;
    dos_.Read(r, 2, &got);
    EXPECT_EQ(got, s.next_two);
  }
  // Reading at the end gives 0 bytes and no error.
  pc::Regs end = dos_.Read(r, 5, &got);
  EXPECT_FALSE(end.carry());
  EXPECT_EQ(end.ax, 0);
  dos_.Close(r);
}

// Guards the sizes that positional writes make: a write past the end fills with zeros, a
// write of 0 bytes cuts the file (or lengthens it) to the position, a big seek from the end
// reaches far positions.
TEST_F(DosFiles, LengthFollowsWrites) {
  const uint16_t h = MustCreate("Score.dat");
  dos_.Write(h, "abcdefgh");
  dos_.Seek(h, 0, 12);
  dos_.Write(h, "Z");
  EXPECT_EQ(dostest::ReadFile(At("Score.dat")), std::string("abcdefgh\0\0\0\0Z", 13));
  dos_.Seek(h, 0, 3);
  pc::Regs cut = dos_.Write(h, "");
  EXPECT_FALSE(cut.carry());
  EXPECT_EQ(cut.ax, 0);
  EXPECT_EQ(dostest::ReadFile(At("Score.dat")), "abc");
  dos_.Seek(h, 0, 6);
  dos_.Write(h, "");
  EXPECT_EQ(dostest::ReadFile(At("Score.dat")), std::string("abc\0\0\0", 6));
  pc::Regs far = dos_.Seek(h, 0, 0x00012345);
  EXPECT_EQ(far.dx, 0x0001);
  EXPECT_EQ(far.ax, 0x2345);
  dos_.Close(h);
  // An existing file that is created again is emptied.
  dos_.Close(MustCreate("SCORE.DAT"));
  EXPECT_EQ(dostest::ReadFile(At("Score.dat")), "");
}

// Guards the error codes of the handle functions, and that 59h repeats the last one.
TEST_F(DosFiles, ErrorCodes) {
  dostest::WriteFile(At("ro.txt"), "fixed");
  chmod(At("ro.txt").c_str(), 0444);
  dostest::WriteFile(At("plain.txt"), "plain");
  std::filesystem::create_directories(At("DIR"));
  const uint16_t read_only = MustOpen("plain.txt", 0);
  const uint16_t write_only = MustOpen("plain.txt", 1);

  struct ErrorCase {
    const char* what;
    pc::Regs regs;
    uint16_t error;
  };
  std::vector<ErrorCase> cases = {
      {"open missing", dos_.Open("missing.dat"), 2},
      {"open in missing dir", dos_.Open("NODIR\\x.dat"), 3},
      {"open bad access", dos_.Open("plain.txt", 3), 12},
      {"open read-only for writing", dos_.Open("ro.txt", 2), 5},
      {"open a directory", dos_.Open("DIR"), 5},
      {"create in missing dir", dos_.Create("NODIR\\x.dat"), 3},
      {"create over read-only", dos_.Create("ro.txt"), 5},
      {"create a directory", dos_.Create("new", 0x10), 5},
      {"close never opened", dos_.Close(12), 6},
      {"close beyond the table", dos_.Close(20), 6},
      {"read closed", dos_.Read(13, 4), 6},
      {"write closed", dos_.Write(13, "x"), 6},
      {"write read-only handle", dos_.Write(read_only, "x"), 5},
      {"read write-only handle", dos_.Read(write_only, 4), 5},
      {"seek bad origin", dos_.Seek(read_only, 3, 0), 1},
      {"seek closed", dos_.Seek(14, 0, 0), 6},
      {"delete missing", dos_.WithName(0x4100, "missing.dat"), 2},
      {"delete missing dir", dos_.WithName(0x4100, "NODIR\\x"), 3},
      {"delete read-only", dos_.WithName(0x4100, "ro.txt"), 5},
      {"delete directory", dos_.WithName(0x4100, "DIR"), 5},
      {"attributes of missing", dos_.WithName(0x4300, "missing.dat"), 2},
  };
  for (const ErrorCase& c : cases) {
    EXPECT_TRUE(c.regs.carry()) << c.what;
    EXPECT_EQ(c.regs.ax, c.error) << c.what;
  }
  dos_.Open("missing.dat");
  EXPECT_EQ(LastError(), 2);
  EXPECT_EQ(dostest::ReadFile(At("ro.txt")), "fixed");
  EXPECT_EQ(dostest::ReadFile(At("plain.txt")), "plain");
}

// Guards the per-program table: handles 5..19 hold fifteen files, the next open finds no
// handle (4), and a closed handle is handed out again.
TEST_F(DosFiles, FifteenFilesAtOnce) {
  dostest::WriteFile(At("a.txt"), "a");
  std::vector<uint16_t> handles;
  for (int i = 0; i < 15; ++i) handles.push_back(MustOpen("a.txt", 0));
  EXPECT_EQ(handles.front(), 5);
  EXPECT_EQ(handles.back(), 19);
  pc::Regs more = dos_.Open("a.txt");
  EXPECT_TRUE(more.carry());
  EXPECT_EQ(more.ax, 4);
  dos_.Close(9);
  EXPECT_EQ(MustOpen("a.txt", 0), 9);
}

// Guards files that are no regular files (a named pipe, a device link): opened for any
// access they are missing, at once (no wait for a writer); a create over one is refused and
// leaves it as it was.
TEST_F(DosFiles, SpecialFilesAreMissing) {
  ASSERT_EQ(mkfifo(At("Sound00.dat").c_str(), 0666), 0);
  for (uint8_t access : {0, 1, 2}) {
    pc::Regs r = dos_.Open("SOUND00.DAT", access);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 2) << "access " << int(access);
  }
  pc::Regs c = dos_.Create("Sound00.dat");
  EXPECT_TRUE(c.carry());
  EXPECT_EQ(c.ax, 5);
  struct stat st {};
  ASSERT_EQ(lstat(At("Sound00.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Guards the save game's rename: an existing target is replaced whole, and the usual errors.
TEST_F(DosFiles, RenameReplacesTheTarget) {
  dostest::WriteFile(At("Score.dat"), "old save");
  dostest::WriteFile(At("Score.new"), "new save");
  auto rename = [&](const std::string& from, const std::string& to) {
    const pc::FarPtr a = dos_.Str(from, 0);
    const pc::FarPtr b = dos_.Str(to, 0x200);
    pc::Regs r;
    r.ax = 0x5600;
    r.ds = a.seg;
    r.dx = a.off;
    r.es = b.seg;
    r.di = b.off;
    return dos_.Int21(r);
  };
  EXPECT_FALSE(rename("SCORE.NEW", "score.dat").carry());
  EXPECT_EQ(dostest::ReadFile(At("Score.dat")), "new save");
  EXPECT_FALSE(dostest::Exists(At("Score.new")));
  EXPECT_FALSE(dostest::Exists(At("score.dat")));  // the existing spelling was kept

  EXPECT_FALSE(rename("Score.dat", "Saved.dat").carry());
  EXPECT_EQ(dostest::ReadFile(At("Saved.dat")), "new save");
  EXPECT_EQ(rename("missing.dat", "x.dat").ax, 2);
  EXPECT_EQ(rename("Saved.dat", "NODIR\\x.dat").ax, 3);
  EXPECT_EQ(rename("Saved.dat", "..\\x.dat").ax, 3);
}

// Guards a host that cannot keep a change (the browser refusing to store the save game):
// the rename and the delete that made the change fail with "access denied", as on a disk
// that cannot be written, so that the game tells the save as not made; a close is not
// failed (its handle is gone either way), and a host that keeps the change fails nothing.
TEST_F(DosFiles, AHostThatCannotKeepAChangeFailsTheCall) {
  struct KeepingHost : pc::HostLink {
    bool keeps = false;
    int changes = 0;
    void Service() override {}
    void IdlePoll() override {}
    void OnMousePoll() override {}
    void OnClockPoll() override {}
    bool FilesChanged() override {
      ++changes;
      return keeps;
    }
  } host;
  dos_.m().SetHost(&host);
  const uint16_t h = MustCreate("Score.tmp");
  dos_.Write(h, "record");
  EXPECT_FALSE(dos_.Close(h).carry());
  EXPECT_EQ(host.changes, 1);

  const pc::FarPtr a = dos_.Str("Score.tmp", 0);
  const pc::FarPtr b = dos_.Str("Score.dat", 0x200);
  pc::Regs r;
  r.ax = 0x5600;
  r.ds = a.seg;
  r.dx = a.off;
  r.es = b.seg;
  r.di = b.off;
  const pc::Regs renamed = dos_.Int21(r);
  EXPECT_TRUE(renamed.carry());
  EXPECT_EQ(renamed.ax, 5);
  EXPECT_EQ(LastError(), 5);
  EXPECT_EQ(dos_.WithName(0x4100, "Score.dat").ax, 5);

  host.keeps = true;
  dostest::WriteFile(At("juhu.txt"), "x");
  EXPECT_FALSE(dos_.WithName(0x4100, "juhu.txt").carry());
  EXPECT_EQ(host.changes, 4);
  dos_.m().SetHost(nullptr);
}

// Guards 43h: archive for files, directory for directories, and the read-only bit that
// then keeps the file from being written or deleted.
TEST_F(DosFiles, Attributes) {
  dostest::WriteFile(At("Score.dat"), "x");
  std::filesystem::create_directories(At("DATEN00"));
  EXPECT_EQ(dos_.WithName(0x4300, "score.dat").cx, 0x20);
  EXPECT_EQ(dos_.WithName(0x4300, "daten00").cx, 0x10);
  EXPECT_FALSE(dos_.WithName(0x4301, "Score.dat", 0x21).carry());
  EXPECT_EQ(dos_.WithName(0x4300, "Score.dat").cx, 0x21);
  EXPECT_EQ(dos_.Open("Score.dat", 1).ax, 5);
  EXPECT_EQ(dos_.WithName(0x4100, "Score.dat").ax, 5);
  EXPECT_FALSE(dos_.WithName(0x4301, "Score.dat", 0x20).carry());
  EXPECT_FALSE(dos_.WithName(0x4100, "Score.dat").carry());
  EXPECT_FALSE(dostest::Exists(At("Score.dat")));
}

class DosFind : public DosFiles {
 protected:
  void SetUp() override {
    dostest::WriteFile(At("DATEN01/Sound00.dat"), "12345");
    dostest::WriteFile(At("DATEN01/Sound07.dat"), "1234567");
    dostest::WriteFile(At("DATEN01/readme.txt"), "r");
    dostest::WriteFile(At("DATEN01/Long-file-name.dat"), "invisible to DOS");
    std::filesystem::create_directories(At("DATEN01/OLD.DAT"));
  }
  // All names a search finds, through find first and find next.
  std::vector<std::string> Search(const std::string& pattern, uint16_t attributes,
                                  uint16_t* first_error = nullptr) {
    std::vector<std::string> names;
    pc::Regs r = dos_.WithName(0x4E00, pattern, attributes);
    if (first_error) *first_error = r.carry() ? r.ax : 0;
    while (!r.carry()) {
      const pc::FarPtr dta = Dta();
      names.push_back(dos_.m().memory().ReadString(dta.seg, uint16_t(dta.off + 0x1E), 13));
      pc::Regs next;
      next.ax = 0x4F00;
      r = dos_.Int21(next);
      if (r.carry()) {
        EXPECT_EQ(r.ax, 18);
      }
    }
    return names;
  }
  pc::FarPtr Dta() {
    pc::Regs r;
    r.ax = 0x2F00;
    r = dos_.Int21(r);
    return {r.es, r.bx};
  }
};

// Guards the attribute rule the music module relies on (CX = 20h: files, not directories),
// wildcards, upper-case names in the DTA, and the errors of an empty search.
TEST_F(DosFind, FindsFilesByPattern) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Search("DATEN01\\*.*", 0x20), (V{"README.TXT", "SOUND00.DAT", "SOUND07.DAT"}));
  EXPECT_EQ(Search("daten01\\*.dat", 0x20), (V{"SOUND00.DAT", "SOUND07.DAT"}));
  EXPECT_EQ(Search("DATEN01\\*.DAT", 0x10), (V{"OLD.DAT", "SOUND00.DAT", "SOUND07.DAT"}));
  EXPECT_EQ(Search("DATEN01\\Sound0?.dat", 0x20), (V{"SOUND00.DAT", "SOUND07.DAT"}));
  EXPECT_EQ(Search("DATEN01\\sound07.DAT", 0x20), (V{"SOUND07.DAT"}));
  uint16_t error = 0;
  EXPECT_EQ(Search("DATEN01\\OLD.DAT", 0x20, &error), V{});
  EXPECT_EQ(error, 18);
  EXPECT_EQ(Search("DATEN01\\*.xyz", 0x20, &error), V{});
  EXPECT_EQ(error, 18);
  EXPECT_EQ(Search("NODIR\\*.*", 0x20, &error), V{});
  EXPECT_EQ(error, 3);
  EXPECT_EQ(Search("DATEN01\\*.*", 0x08, &error), V{});  // no volume label
}

// Guards the DTA: at the PSP's default offset 80h until 1Ah moves it, with size,
// attributes and the DOS date of the file.
TEST_F(DosFind, FillsTheTransferArea) {
  const pc::FarPtr initial = Dta();
  EXPECT_EQ(initial.off, 0x80);
  pc::Regs psp;
  psp.ax = 0x6200;
  EXPECT_EQ(dos_.Int21(psp).bx, initial.seg);

  pc::Regs set;
  set.ax = 0x1A00;
  set.ds = dos_.scratch();
  set.dx = 0x3000;
  dos_.Int21(set);
  EXPECT_EQ(Dta(), (pc::FarPtr{dos_.scratch(), 0x3000}));
  ASSERT_FALSE(dos_.WithName(0x4E00, "DATEN01\\SOUND07.DAT", 0x20).carry());
  pc::Memory& mem = dos_.m().memory();
  EXPECT_EQ(mem.Read8(dos_.scratch(), 0x3015), 0x20);
  EXPECT_EQ(mem.Read32(dos_.scratch(), 0x301A), 7u);
  const uint16_t date = mem.Read16(dos_.scratch(), 0x3018);
  EXPECT_GE(date >> 9, 40);  // 2020 or later
  EXPECT_GE((date >> 5) & 15, 1);
  EXPECT_EQ(mem.ReadString(dos_.scratch(), 0x301E), "SOUND07.DAT");
  // The default area was left alone.
  EXPECT_EQ(mem.Read8(initial.seg, 0x80 + 0x1E), 0);
}

// Guards the picture decoder's and the engine's error path: a critical error reaches the
// program's INT 24h handler with the code in DI and the flags in AH, and its answer decides.
TEST_F(DosFiles, CriticalErrorsAskTheHandler) {
  dostest::WriteFile(At("DATEN00/Daten062.kav"), "KAV picture");
  struct Seen {
    int calls = 0;
    pc::Regs regs;
  } seen;
  uint8_t answer = 3;
  const pc::FarPtr handler = dos_.m().AddCallback([&](pc::Regs& r) {
    ++seen.calls;
    seen.regs = r;
    r.set_al(answer);
  });
  pc::Regs set;
  set.ax = 0x2524;
  set.ds = handler.seg;
  set.dx = handler.off;
  dos_.Int21(set);

  struct AnswerCase {
    const char* what;
    uint8_t answer;
    bool read;             // fail a read (data area) rather than the open (directory)
    bool carry;
    uint16_t ax_or_bytes;  // error code, or bytes read
  } cases[] = {
      {"open, fail", 3, false, true, 83},
      {"open, retry", 1, false, false, 0},
      {"open, ignore is not offered: fail", 0, false, true, 83},
      {"read, fail", 3, true, true, 83},
      {"read, retry", 1, true, false, 11},
      {"read, ignore", 0, true, false, 11},
  };
  for (const AnswerCase& c : cases) {
    seen = Seen{};
    answer = c.answer;
    pc::Regs r;
    uint16_t handle = 0;
    if (c.read) {
      handle = MustOpen("DATEN00\\Daten062.kav", 0);
      dos_.m().dos().FailNextDiskAccess(0x0B);
      r = dos_.Read(handle, 100);
    } else {
      dos_.m().dos().FailNextDiskAccess(0x02);
      r = dos_.Open("DATEN00\\Daten062.kav");
      if (!r.carry()) handle = r.ax;
    }
    EXPECT_EQ(seen.calls, 1) << c.what;
    EXPECT_EQ(seen.regs.di & 0xFF, c.read ? 0x0B : 0x02) << c.what;
    EXPECT_EQ(seen.regs.al(), 2) << c.what;               // drive C:
    EXPECT_EQ(seen.regs.ah() & 0x80, 0) << c.what;        // a disk error
    EXPECT_EQ(seen.regs.ah() & 0x01, 0) << c.what;        // while reading
    EXPECT_EQ((seen.regs.ah() >> 1) & 3, c.read ? 3 : 2) << c.what;  // data or directory
    EXPECT_EQ(seen.regs.ah() & 0x18, 0x18) << c.what;     // fail and retry allowed
    EXPECT_EQ((seen.regs.ah() & 0x20) != 0, c.read) << c.what;
    EXPECT_EQ(r.carry(), c.carry) << c.what;
    if (c.carry) {
      EXPECT_EQ(r.ax, c.ax_or_bytes) << c.what;
      EXPECT_EQ(LastError(), 83) << c.what;
    } else if (c.read) {
      EXPECT_EQ(r.ax, c.ax_or_bytes) << c.what;
    }
    if (handle) dos_.Close(handle);
  }

  // A write that fails says so in AH bit 0.
  answer = 3;
  const uint16_t h = MustCreate("Daten.tmp");
  dos_.m().dos().FailNextDiskAccess(0x00);
  EXPECT_EQ(dos_.Write(h, "x").ax, 83);
  EXPECT_EQ(seen.regs.ah() & 0x01, 1);
  EXPECT_EQ(seen.regs.di & 0xFF, 0);

  // Abort ends the program.
  answer = 2;
  dos_.m().dos().FailNextDiskAccess(0x0C);
  EXPECT_THROW(dos_.Open("DATEN00\\Daten062.kav"), pc::ProgramExit);
}

// Guards the machine's own handler: without one of the program's, a critical error fails
// the call (83) instead of ending the program.
TEST_F(DosFiles, TheMachinesHandlerFails) {
  dostest::WriteFile(At("x.txt"), "x");
  dos_.m().dos().FailNextDiskAccess(0x0C);
  pc::Regs r = dos_.Open("x.txt");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 83);
  EXPECT_FALSE(dos_.Open("x.txt").carry());  // only the next access fails
}

}  // namespace
