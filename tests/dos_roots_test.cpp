// The write directory of an installed game: what the game writes goes there, reads look
// there first, and the game directory is never changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "pc/dos_roots.h"
#include "tests/support/dos_fixture.h"

namespace {

namespace fs = std::filesystem;
using dostest::Exists;
using dostest::ReadFile;

class DosWriteDir : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = root_ / "game";
    write_ = root_ / "save";
    dostest::WriteFile(game_ + "/DATEN00/Daten128.kav", "picture");
    dostest::WriteFile(game_ + "/Score.dat", "shipped save");
    dostest::WriteFile(game_ + "/DATEN02/Kav009.msg", "message");
    dos_ = std::make_unique<dostest::DosMachine>(game_, write_);
  }
  std::string Contents(const std::string& name) { return dos_->Contents(name); }
  void Put(const std::string& name, const std::string& bytes) {
    pc::Regs r = dos_->Create(name);
    ASSERT_FALSE(r.carry()) << name << " error " << r.ax;
    dos_->Write(r.ax, bytes);
    dos_->Close(r.ax);
  }

  dostest::TempDir root_;
  std::string game_, write_;
  std::unique_ptr<dostest::DosMachine> dos_;
};

// Guards the direction of every write: creates land in the write directory (its
// directories made as needed), the game directory stays as shipped.
TEST_F(DosWriteDir, CreatesGoToTheWriteDirectory) {
  EXPECT_TRUE(Exists(write_));  // made when the machine starts
  Put("Daten.tmp", "handoff");
  Put("daten02\\juhu.txt", "plain");
  EXPECT_EQ(ReadFile(write_ + "/Daten.tmp"), "handoff");
  EXPECT_EQ(ReadFile(write_ + "/DATEN02/juhu.txt"), "plain");  // the game's spelling
  EXPECT_FALSE(Exists(game_ + "/Daten.tmp"));
  EXPECT_FALSE(Exists(game_ + "/DATEN02/juhu.txt"));
  EXPECT_EQ(Contents("DATEN.TMP"), "handoff");
  // A directory that neither has is still missing.
  pc::Regs r = dos_->Create("NODIR\\x.txt");
  EXPECT_EQ(r.ax, 3);
  EXPECT_FALSE(Exists(write_ + "/NODIR"));
}

// Guards the order of reads: the write directory's file hides the game's of the same name
// (any capitals); the game's files are read where nothing hides them.
TEST_F(DosWriteDir, ReadsLookInTheWriteDirectoryFirst) {
  EXPECT_EQ(Contents("score.dat"), "shipped save");
  EXPECT_EQ(Contents("DATEN00\\Daten128.kav"), "picture");
  Put("SCORE.DAT", "player's save");
  EXPECT_EQ(Contents("Score.dat"), "player's save");
  EXPECT_EQ(ReadFile(game_ + "/Score.dat"), "shipped save");
  EXPECT_EQ(Contents("missing.dat"), "error 2");
}

// Guards opening a game file for writing: it is copied first and the copy changed.
TEST_F(DosWriteDir, WritingAGameFileCopiesIt) {
  pc::Regs r = dos_->Open("Score.dat", 2);
  ASSERT_FALSE(r.carry());
  dos_->Seek(r.ax, 0, 8);
  dos_->Write(r.ax, "SAVE");
  dos_->Close(r.ax);
  EXPECT_EQ(ReadFile(write_ + "/Score.dat"), "shipped SAVE");
  EXPECT_EQ(ReadFile(game_ + "/Score.dat"), "shipped save");
}

// Guards deletes and renames: the write directory's files go, the game's stay (5).
TEST_F(DosWriteDir, DeletesOnlyWhatTheGameWrote) {
  Put("juhu.txt", "x");
  EXPECT_FALSE(dos_->WithName(0x4100, "JUHU.TXT").carry());
  EXPECT_FALSE(Exists(write_ + "/juhu.txt"));
  pc::Regs r = dos_->WithName(0x4100, "DATEN00\\Daten128.kav");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 5);
  EXPECT_TRUE(Exists(game_ + "/DATEN00/Daten128.kav"));
  EXPECT_EQ(dos_->WithName(0x4100, "gone.txt").ax, 2);
}

// Guards the search: it sees both directories, the write directory's copy once.
TEST_F(DosWriteDir, SearchSeesBoth) {
  Put("Score.dat", "mine");
  Put("Daten.tmp", "x");
  std::vector<std::string> names;
  pc::Regs r = dos_->WithName(0x4E00, "*.*", 0x20);
  while (!r.carry()) {
    names.push_back(dos_->m().memory().ReadString(dos_->m().dos().dta().seg,
                                                  uint16_t(dos_->m().dos().dta().off + 0x1E)));
    pc::Regs next;
    next.ax = 0x4F00;
    r = dos_->Int21(next);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"DATEN.TMP", "SCORE.DAT"}));
  pc::Regs size = dos_->WithName(0x4E00, "SCORE.DAT", 0x20);
  ASSERT_FALSE(size.carry());
  EXPECT_EQ(dos_->m().memory().Read32(dos_->m().dos().dta().seg,
                                      uint16_t(dos_->m().dos().dta().off + 0x1A)),
            4u);
}

// An edition in another language: its folder lang/LANGUAGE of the game directory lies over
// the game's data, and the write directory over both.
class DosEdition : public DosWriteDir {
 protected:
  void SetUp() override {
    DosWriteDir::SetUp();
    dostest::WriteFile(game_ + "/lang/en/DATEN02/kav009.msg", "english message");
    dostest::WriteFile(game_ + "/lang/en/Score.dat", "edition save");
    dos_ = std::make_unique<dostest::DosMachine>(game_, write_, "en");
  }
};

// Guards the order of reads: the write directory, the edition, the game; the same names
// whatever the capitals, and a name the edition lacks from the game's own data.
TEST_F(DosEdition, ReadsTheEditionBeforeTheGame) {
  EXPECT_EQ(Contents("DATEN02\\KAV009.MSG"), "english message");
  EXPECT_EQ(Contents("DATEN00\\Daten128.kav"), "picture");
  EXPECT_EQ(Contents("Score.dat"), "edition save");
  Put("Score.dat", "player's save");
  EXPECT_EQ(Contents("Score.dat"), "player's save");
  EXPECT_EQ(ReadFile(game_ + "/lang/en/Score.dat"), "edition save");
  EXPECT_EQ(Contents("missing.dat"), "error 2");
}

// Guards the edition's files against the game's writes and deletes: a write copies the
// file the game reads (the edition's) into the write directory; a delete is refused.
TEST_F(DosEdition, WritesNeverTouchTheEdition) {
  pc::Regs r = dos_->Open("DATEN02\\Kav009.msg", 2);
  ASSERT_FALSE(r.carry()) << r.ax;
  dos_->Write(r.ax, "ENGLISH");
  dos_->Close(r.ax);
  EXPECT_EQ(ReadFile(write_ + "/DATEN02/Kav009.msg"), "ENGLISH message");
  EXPECT_EQ(ReadFile(game_ + "/lang/en/DATEN02/kav009.msg"), "english message");
  pc::Regs gone = dos_->WithName(0x4100, "Score.dat");
  EXPECT_TRUE(gone.carry());
  EXPECT_EQ(gone.ax, 5);
  EXPECT_TRUE(Exists(game_ + "/lang/en/Score.dat"));
}

// The edition's folder by a link: one that stays inside the game directory is followed as
// any name is, one that leads out of it is no edition.
class DosEditionLink : public DosWriteDir {
 protected:
  void SetUp() override {
    DosWriteDir::SetUp();
    outside_ = root_ / "outside";
    dostest::WriteFile(outside_ + "/secret.txt", "not the game's");
    dostest::WriteFile(outside_ + "/DATEN02/kav009.msg", "outside message");
    dostest::WriteFile(game_ + "/editions/in/DATEN02/kav009.msg", "linked edition");
    dostest::WriteFile(game_ + "/lang/en/Score.dat", "edition save");
    fs::create_symlink("/", game_ + "/lang/rt");
    fs::create_symlink(outside_, game_ + "/lang/xy");
    fs::create_symlink("../editions/in", game_ + "/lang/in");
    // Inside the edition: a link to the game's own message, and one out of the game.
    fs::create_directories(game_ + "/lang/en/DATEN02");
    fs::create_symlink("../../../DATEN02/Kav009.msg", game_ + "/lang/en/DATEN02/kav010.msg");
    fs::create_symlink(outside_ + "/secret.txt", game_ + "/lang/en/secret.txt");
  }
  // The names that a search for "*.*" finds in the top folder.
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    pc::Regs r = dos_->WithName(0x4E00, "*.*", 0x10);
    while (!r.carry()) {
      const pc::FarPtr dta = dos_->m().dos().dta();
      char name[13] = {};
      dos_->m().memory().Read(dta.seg, uint16_t(dta.off + 0x1E), name, 12);
      names.push_back(name);
      pc::Regs next;
      next.ax = 0x4F00;
      r = dos_->Int21(next);
    }
    return names;
  }
  std::string outside_;
};

// Guards the game directory's edge at the edition: lang/rt -> / and lang/xy -> a folder
// beside the game are no editions (nothing of them is read or listed; the game's own data
// are), lang/in -> a folder of the game is one; inside an edition a link to the game's data
// is followed and a link out of the game is not there.
TEST_F(DosEditionLink, LinksOutOfTheGameAreNoEdition) {
  const struct {
    const char* language;
    bool edition;
    const char* message;
  } cases[] = {
      {"rt", false, "message"},
      {"xy", false, "message"},
      {"in", true, "linked edition"},
      {"en", true, "message"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(pc::EditionFolder(game_, c.language).empty(), !c.edition);
    dos_ = std::make_unique<dostest::DosMachine>(game_, write_, c.language);
    EXPECT_EQ(Contents("DATEN02\\Kav009.msg"), c.message);
    EXPECT_EQ(Contents("secret.txt"), c.language == std::string("en") ? "error 3" : "error 2");
    for (const std::string& name : Listing()) {
      EXPECT_NE(name, "SECRET.TXT");
      EXPECT_NE(name, "ETC");
      EXPECT_NE(name, "USR");
    }
  }
  dos_ = std::make_unique<dostest::DosMachine>(game_, write_, "en");
  EXPECT_EQ(Contents("DATEN02\\Kav010.msg"), "message");
  EXPECT_EQ(Contents("Score.dat"), "edition save");
}

// Guards the German game: without a language the edition's folder is not read, also when
// the game writes into the game directory itself.
TEST_F(DosEdition, GermanReadsNoEdition) {
  dos_ = std::make_unique<dostest::DosMachine>(game_, write_);
  EXPECT_EQ(Contents("DATEN02\\Kav009.msg"), "message");
  dos_ = std::make_unique<dostest::DosMachine>(game_);
  EXPECT_EQ(Contents("DATEN02\\Kav009.msg"), "message");
  EXPECT_EQ(Contents("Score.dat"), "shipped save");
}

}  // namespace
