// DOS names: capitals, separators, drive, "." and "..", 8.3 cutting, and confinement to the
// game directory (no way out by "..", absolute names, other drives or symbolic links).
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "pc/dos_names.h"
#include "tests/support/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::TempDir;

class DosNames : public ::testing::Test {
 protected:
  void SetUp() override {
    dostest::WriteFile(outer_ / "outside.txt", "secret");
    game_ = outer_ / "game";
    dostest::WriteFile(game_ + "/DATEN00/Daten128.kav", "picture");
    dostest::WriteFile(game_ + "/Daten.tmp", "handoff");
    dostest::WriteFile(game_ + "/sub/inner/deep.txt", "deep");
    ASSERT_EQ(symlink("DATEN00/Daten128.kav", (game_ + "/LINKIN.KAV").c_str()), 0);
    ASSERT_EQ(symlink("DATEN00", (game_ + "/LINKDIR").c_str()), 0);
    ASSERT_EQ(symlink((outer_ / "outside.txt").c_str(), (game_ + "/LINKOUT.TXT").c_str()), 0);
    ASSERT_EQ(symlink("../outside.txt", (game_ + "/RELOUT.TXT").c_str()), 0);
    ASSERT_EQ(symlink(outer_.path().c_str(), (game_ + "/OUTDIR").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.txt", (game_ + "/DANGLE.TXT").c_str()), 0);
    dos_ = std::make_unique<DosMachine>(game_);
  }

  std::string Contents(const std::string& name) { return dos_->Contents(name); }

  TempDir outer_;
  std::string game_;
  std::unique_ptr<DosMachine> dos_;
};

struct NameCase {
  const char* name;
  const char* expected;  // the file's contents, or "error N"
};

// Guards the resolution: any capitals, either separator, the drive C:, "." and "..", names
// that DOS cuts to 8.3; and every way out of the game directory ends in error 3.
TEST_F(DosNames, ResolveInsideTheGameDirectoryOnly) {
  const NameCase cases[] = {
      {"DATEN00\\Daten128.kav", "picture"},
      {"daten00\\DATEN128.KAV", "picture"},
      {"Daten00\\daten128.Kav", "picture"},
      {"DATEN00/Daten128.kav", "picture"},
      {"C:DATEN00\\Daten128.kav", "picture"},
      {"c:Daten.tmp", "handoff"},
      {"Daten.tmp", "handoff"},
      {"daten.tmp", "handoff"},
      {"DATEN.TMP", "handoff"},
      {".\\Daten.tmp", "handoff"},
      {"DATEN00\\..\\Daten.tmp", "handoff"},
      {"SUB\\INNER\\..\\..\\DATEN.TMP", "handoff"},
      {"DATEN00\\Daten128xyz.kavx", "picture"},  // DOS cuts to DATEN128.KAV
      {"LINKIN.KAV", "picture"},                 // a link that stays inside
      {"LINKDIR\\Daten128.kav", "picture"},
      {"..\\outside.txt", "error 3"},
      {"..\\game\\Daten.tmp", "error 3"},
      {"DATEN00\\..\\..\\outside.txt", "error 3"},
      {"/etc/passwd", "error 3"},
      {"\\Daten.tmp", "error 3"},
      {"C:\\Daten.tmp", "error 3"},
      {"D:Daten.tmp", "error 3"},
      {"A:\\Daten.tmp", "error 3"},
      {"LINKOUT.TXT", "error 3"},
      {"RELOUT.TXT", "error 3"},
      {"OUTDIR\\outside.txt", "error 3"},
      {"DANGLE.TXT", "error 3"},
      {"missing.txt", "error 2"},
      {"NODIR\\Daten.tmp", "error 3"},
      {"Daten.tmp\\x", "error 3"},  // a file is no directory
      {"DATEN00", "error 5"},       // a directory is no file
      {"DATEN00\\", "error 2"},
      {"", "error 2"},
      {"Dat|en.tmp", "error 2"},
      {"*.tmp", "error 2"},
      {"a.b.c", "error 2"},
      {"DA+EN00\\Daten128.kav", "error 3"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(Contents(c.name), c.expected) << c.name;
  }
}

// Guards against a second file beside the first: creating a name that exists in other
// capitals empties that file, as on DOS, where both are one name.
TEST_F(DosNames, CreateInOtherCapitalsReusesTheFile) {
  pc::Regs r = dos_->Create("DATEN.tmp");
  ASSERT_FALSE(r.carry());
  dos_->Write(r.ax, "new");
  dos_->Close(r.ax);
  EXPECT_EQ(dostest::ReadFile(game_ + "/Daten.tmp"), "new");
  EXPECT_FALSE(dostest::Exists(game_ + "/DATEN.tmp"));
  EXPECT_EQ(Contents("daten.tmp"), "new");
}

// Guards creation: a new file keeps the program's spelling (cut to 8.3); a missing
// directory is error 3; no create leaves the game directory.
TEST_F(DosNames, CreateWhereTheNameLeads) {
  struct CreateCase {
    const char* name;
    const char* host_path;  // relative to the game directory, or null for an error
    uint16_t error;
  } cases[] = {
      {"juhu.txt", "juhu.txt", 0},
      {"daten00\\New.Kav", "DATEN00/New.Kav", 0},
      {"Verylongname.text", "Verylong.tex", 0},
      {"NODIR\\x.txt", nullptr, 3},
      {"..\\escape.txt", nullptr, 3},
      {"C:\\escape.txt", nullptr, 3},
      {"OUTDIR\\escape.txt", nullptr, 3},
      {"DANGLE.TXT", nullptr, 3},
      {"DATEN00", nullptr, 5},
  };
  for (const CreateCase& c : cases) {
    pc::Regs r = dos_->Create(c.name);
    if (c.host_path) {
      ASSERT_FALSE(r.carry()) << c.name;
      dos_->Close(r.ax);
      EXPECT_TRUE(dostest::Exists(game_ + "/" + c.host_path)) << c.name;
    } else {
      EXPECT_TRUE(r.carry()) << c.name;
      EXPECT_EQ(r.ax, c.error) << c.name;
    }
  }
  EXPECT_FALSE(dostest::Exists(outer_ / "escape.txt"));
  EXPECT_FALSE(dostest::Exists(outer_ / "nowhere.txt"));
  EXPECT_EQ(dostest::ReadFile(outer_ / "outside.txt"), "secret");
}

// Guards the compare form that searches and lookups share.
TEST(DosFcb, NamesAndPatterns) {
  EXPECT_EQ(pc::ToFcb("Daten128.kav", false), "DATEN128KAV");
  EXPECT_EQ(pc::ToFcb("juhu.txt", false), "JUHU    TXT");
  EXPECT_EQ(pc::ToFcb("ORVANE", false), "ORVANE     ");
  EXPECT_EQ(pc::ToFcb("*.*", true), "???????????");
  EXPECT_EQ(pc::ToFcb("DAT*.K?V", true), "DAT?????K?V");
  EXPECT_EQ(pc::ToFcb("*.kav", false), "");
  EXPECT_EQ(pc::HostFcb("CMakeLists.txt"), "");  // not an 8.3 name: DOS does not see it
  EXPECT_EQ(pc::HostFcb("Daten128.kav"), "DATEN128KAV");
  EXPECT_EQ(pc::HostFcb(".hidden"), "");
  EXPECT_TRUE(pc::FcbMatches(pc::ToFcb("*.KAV", true), pc::ToFcb("Daten1.kav", false)));
  EXPECT_FALSE(pc::FcbMatches(pc::ToFcb("*.KAV", true), pc::ToFcb("Daten1.msg", false)));
  EXPECT_TRUE(pc::FcbMatches(pc::ToFcb("KAV???.MSG", true), pc::ToFcb("Kav9.msg", false)));
  EXPECT_EQ(pc::FcbToDisplay("DATEN128KAV"), "DATEN128.KAV");
  EXPECT_EQ(pc::FcbToDisplay("ORVANE     "), "ORVANE");
}

}  // namespace
