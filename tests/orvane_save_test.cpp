// orvane-save: shows, gives and takes items, keeps the tail, never leaves a torn file, and is
// as careful with the file as the game: regular files only, never a link followed, the
// file's mode kept, the file and then its directory flushed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/slots.h"
#include "tests/support/child.h"
#include "tests/support/robust_tracer.h"

namespace fs = std::filesystem;

namespace {

namespace slot = engine::slot;

const std::string kTool = std::string(ORVANE_BINARY_DIR) + "/orvane-save";

struct ToolRun {
  int status;
  std::string out;
};

class OrvaneSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orvane-save-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The tool with `args`, its output and error together; a run that hangs is ended after
  // 30 seconds (status 128 + SIGALRM).
  ToolRun Tool(std::vector<std::string> args) {
    args.insert(args.begin(), kTool);
    const fs::path out = dir_.string() + ".out";
    const int status = child::Run(args, {}, out, out, 30);
    std::ifstream in(out);
    ToolRun r{status, std::string(std::istreambuf_iterator<char>(in), {})};
    fs::remove(out);
    return r;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }

  fs::path dir_;
};

// A missing file gives an empty vector, so callers check the size before they read slots.
std::vector<unsigned char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::vector<unsigned char>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Slots count from 1 and hold 4-byte floats: slot 43 starts at byte 168. `b` must hold at least k
// * 4 bytes.
float Slot(const std::vector<unsigned char>& b, int k) {
  float v;
  std::memcpy(&v, b.data() + (k - 1) * 4, 4);
  return v;
}

std::vector<unsigned char> Record() {
  std::vector<unsigned char> b(188, 0);
  const float one = 1.0f;
  std::memcpy(b.data() + (slot::kMusicAvailable - 1) * 4, &one, 4);
  return b;
}

mode_t Mode(const fs::path& p) {
  struct stat st {};
  lstat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST_F(OrvaneSave, GiveCreatesTheFileWithTheItems) {
  const fs::path f = dir_ / "Score.dat";
  const ToolRun r = Tool({"--give", "Brecheisen,Powerpaeckchen", f.string()});
  ASSERT_EQ(r.status, 0) << r.out;
  const auto b = Bytes(f);
  ASSERT_EQ(b.size(), 188u);
  EXPECT_EQ(Slot(b, slot::kCrowbar), 1.0f);
  EXPECT_EQ(Slot(b, slot::kPowerPack), 1.0f);
  EXPECT_EQ(Slot(b, slot::kAxe), 0.0f);
  EXPECT_NE(r.out.find("Inventar: Landkarte, Brecheisen, Powerpaeckchen"), std::string::npos)
      << r.out;
  // A new file has the mode a new file of the player's gets.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(Mode(f), 0666 & ~mask);
  EXPECT_EQ(Names(), std::set<std::string>{"Score.dat"});
}

// Guards the names as players type them and the cup's two names.
TEST_F(OrvaneSave, NamesFoldCaseAndBlanksAndTheCupHasTwoNames) {
  const fs::path f = dir_ / "Daten.tmp";
  ASSERT_EQ(Tool({"--give", "uv-lampe,POKAL", f.string()}).status, 0);
  ToolRun r = Tool({f.string()});
  EXPECT_NE(r.out.find("Landkarte, Pokal, Uv - Lampe"), std::string::npos) << r.out;
  ASSERT_EQ(Tool({"--give", "Pokal mit Saeure", f.string()}).status, 0);
  r = Tool({f.string()});
  EXPECT_NE(r.out.find("Pokal mit Saeure"), std::string::npos) << r.out;
  EXPECT_EQ(Slot(Bytes(f), slot::kCupHoldsAcid), 1.0f);
}

// Guards the bytes after the record, also a tail of many pieces of the copy.
TEST_F(OrvaneSave, TakeKeepsTheOtherSlotsAndTheTail) {
  const fs::path f = dir_ / "Score.dat";
  std::vector<unsigned char> b = Record();
  const float one = 1.0f;
  std::memcpy(b.data() + 0, &one, 4);  // slot 1: Axt
  for (size_t i = 188; i < 300000; ++i) b.push_back(uint8_t(i * 7 + i / 256));
  Write(f, b);
  ASSERT_EQ(Tool({"--take", "Axt", f.string()}).status, 0);
  const auto after = Bytes(f);
  ASSERT_EQ(after.size(), b.size());
  EXPECT_EQ(Slot(after, slot::kAxe), 0.0f);
  EXPECT_EQ(Slot(after, slot::kMusicAvailable), 1.0f);
  EXPECT_TRUE(std::equal(after.begin() + 188, after.end(), b.begin() + 188));
  EXPECT_EQ(Names(), std::set<std::string>{"Score.dat"});
}

TEST_F(OrvaneSave, ShortAndNanFilesAreShownNotCrashedOn) {
  const fs::path f = dir_ / "Score.dat";
  Write(f, {0x00, 0x00, 0xC0, 0x7F, 0x01});  // NaN, then one byte
  const ToolRun r = Tool({f.string()});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("nan"), std::string::npos);
  EXPECT_NE(r.out.find("not in the file"), std::string::npos);
}

// Guards the temporary file: it is a new one, made where no name was (the old fixed name
// "Score.dat.tmp-orvane-save", a link to a file of the player's, is neither followed nor
// taken), and it is gone after the write.
TEST_F(OrvaneSave, TemporaryFileNeverFollowsALink) {
  const fs::path f = dir_ / "Score.dat";
  Write(f, Record());
  const fs::path victim = dir_.string() + "-victim";
  Write(victim, {'m', 'i', 'n', 'e'});
  fs::create_symlink(victim, f.string() + ".tmp-orvane-save");
  const ToolRun r = Tool({"--give", "Axt", f.string()});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Bytes(victim), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));
  EXPECT_TRUE(fs::is_symlink(f.string() + ".tmp-orvane-save"));
  EXPECT_FALSE(fs::is_symlink(f));
  EXPECT_EQ(Slot(Bytes(f), slot::kAxe), 1.0f);
  EXPECT_EQ(Names(), (std::set<std::string>{"Score.dat", "Score.dat.tmp-orvane-save"}));
  fs::remove(victim);
}

// Guards the file's mode: a write-protected save game stays write-protected, and one the
// player keeps to himself stays his; edited by root, it stays its owner's.
TEST_F(OrvaneSave, KeepsTheFilesModeAndOwner) {
  const fs::path f = dir_ / "Score.dat";
  for (const mode_t mode : {mode_t(0444), mode_t(0640), mode_t(0600), mode_t(0664)}) {
    SCOPED_TRACE(mode);
    fs::remove(f);
    Write(f, Record());
    chmod(f.c_str(), mode);
    const ToolRun r = Tool({"--give", "Kabel", f.string()});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Mode(f), mode);
    EXPECT_EQ(Slot(Bytes(f), slot::kCable), 1.0f);
  }
  if (geteuid() == 0) {
    ASSERT_EQ(chown(f.c_str(), 4242, 4343), 0);
    ASSERT_EQ(Tool({"--take", "Kabel", f.string()}).status, 0);
    struct stat st {};
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
  }
}

// Guards the kinds of file that are no save game: each is refused with a clear message and
// exit code 1, read no further than its kind, waited on never, and left as it was; nothing
// is written beside it. A link is refused rather than replaced by a file.
TEST_F(OrvaneSave, RefusesWhatIsNoRegularFile) {
  const fs::path save = dir_ / "real.dat";
  Write(save, Record());
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0644), 0);
  fs::create_symlink(save, dir_ / "Score.dat");
  {
    std::ofstream big(dir_ / "big.dat", std::ios::binary);
    big.seekp(3ll << 30);
    big.put('x');
  }
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {(dir_ / "folder").string(), "is a directory"},
      {(dir_ / "pipe").string(), "is a named pipe"},
      {"/dev/zero", "is a device"},
      {(dir_ / "Score.dat").string(), "is a symbolic link"},
      {(dir_ / "big.dat").string(), "is 3221225473 bytes long"},
  };
  const std::set<std::string> before = Names();
  for (const auto& c : cases) {
    for (const bool write : {false, true}) {
      SCOPED_TRACE(c.path + (write ? " --give Axt" : ""));
      const ToolRun r = write ? Tool({"--give", "Axt", c.path}) : Tool({c.path});
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.out.find("orvane-save: " + c.path + " " + c.says), std::string::npos) << r.out;
      EXPECT_EQ(Names(), before);
    }
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "Score.dat"));
  EXPECT_EQ(Bytes(save), Record());
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
}

// Guards the memory it takes: a long file is shown from the bytes of its record, not read
// whole.
TEST_F(OrvaneSave, ShowsALongFileFromItsRecord) {
  const fs::path f = dir_ / "Score.dat";
  Write(f, Record());
  fs::resize_file(f, 512ull << 20);
  const ToolRun r = Tool({f.string()});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("536870912 bytes"), std::string::npos) << r.out;
  struct rusage usage {};
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 128 * 1024) << "kilobytes at most in one of this test's children";
}

// Guards the write as the game makes it: the new file flushed before its rename over the
// save game, and the directory that holds the new name flushed after it.
TEST_F(OrvaneSave, FlushesTheFileThenItsDirectory) {
  const fs::path f = dir_ / "Score.dat";
  Write(f, Record());
  std::map<uint64_t, std::string> open_files;
  std::vector<std::string> steps;  // "flush NAME", "rename FROM"
  const robust::Traced t = robust::RunTraced(
      {kTool, "--give", "Axt", f.string()}, dir_, dir_.string() + ".out", dir_.string() + ".err",
      [&](const robust::Syscall& call) {
        if (!call.entry && robust::IsOpen(call.nr) && call.result >= 0) {
          open_files[uint64_t(call.result)] = call.path;
        }
        if (call.entry && robust::IsCall(call.nr, {SYS_fsync, SYS_fdatasync})) {
          steps.push_back("flush " + open_files[call.args[0]]);
        }
        if (call.entry && robust::IsRename(call.nr) && call.path2 == f.string()) {
          steps.push_back("rename " + call.path);
        }
        return robust::Verdict::kGoOn;
      });
  fs::remove(dir_.string() + ".out");
  fs::remove(dir_.string() + ".err");
  if (!t.traced) GTEST_SKIP() << t.problem;
  ASSERT_EQ(t.status, 0);
  ASSERT_EQ(steps.size(), 3u) << ::testing::PrintToString(steps);
  EXPECT_EQ(steps[0], "flush " + steps[1].substr(7)) << "the new file before its rename";
  EXPECT_EQ(fs::path(steps[1].substr(7)).parent_path(), dir_);
  EXPECT_EQ(steps[2], "flush " + dir_.string()) << "the directory after the rename";
  EXPECT_EQ(Slot(Bytes(f), slot::kAxe), 1.0f);
}

struct BadArgs {
  std::vector<std::string> args;
  int status;
};
class OrvaneSaveErrors : public OrvaneSave, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(OrvaneSaveErrors, RefusesAndWritesNothing) {
  const fs::path f = dir_ / "Score.dat";
  std::vector<std::string> args = GetParam().args;
  args.push_back(f.string());
  const ToolRun r = Tool(args);
  EXPECT_EQ(r.status, GetParam().status) << r.out;
  EXPECT_NE(r.out.find("orvane-save"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(f));
  EXPECT_TRUE(Names().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvaneSaveErrors,
                         ::testing::Values(BadArgs{{"--give", "Zauberstab"}, 2},
                                           BadArgs{{"--take", "Nichts"}, 2},
                                           BadArgs{{"--set", "48=1"}, 2}, BadArgs{{"--set", "x"}, 2},
                                           BadArgs{{"--bogus"}, 2}, BadArgs{{"other.dat"}, 2},
                                           BadArgs{{}, 1}));

}  // namespace
