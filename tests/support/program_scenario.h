// The fixture of every scenario test: the real programs of the build's game directory, read
// in place, run headless as a player would start them, their writes in a scratch write
// directory of the test's own; the hand-off a part program starts from, the pictures the
// program should have drawn and the shots it took, read back beside what it printed.
//
// A program's own fixture derives from ProgramScenario and names its program and host
// options once; its tests then call Run(script) and Play(slots, script).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scenario.h"
#include "tests/support/screens.h"
#include "tests/support/scripts.h"

namespace scenario {

// A row of a table of answers: in the state `slots`, the verb `verb` (1 take, 2 look, 3 use)
// on the spot `at` answers with message `message`.
struct AnswerCase {
  const char* name = "";
  Slots slots = {};
  int verb = 0;
  Spot at = {};
  int message = 0;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class ProgramScenario : public ::testing::Test {
 protected:
  // `program`: the program the test runs, relative to the game directory ("ORVANE",
  // "DATEN00/FOLGA5.exe"); `options`: the host options every run of the test passes after
  // the harness's own.
  explicit ProgramScenario(std::string program = "ORVANE", std::vector<std::string> options = {})
      : program_(std::move(program)), options_(std::move(options)) {}

  void SetUp() override {
    root_ = fs::temp_directory_path() / ("orvane_hub_" + std::to_string(::getpid())) /
            TestFolderName();
    fs::remove_all(root_);
    game_ = ORVANE_GAME_DIR;
    write_ = root_ / "write";
    shots_ = root_ / "shots";
    fs::create_directories(shots_);
    fs::create_directories(write_);
    // The game reads its files from the write directory first, then from the game directory:
    // a game file left there by a play would be read as the test's own.
    for (const char* stale : kStale) {
      ASSERT_FALSE(fs::exists(game_ / stale))
          << (game_ / stale) << " is left from a play in the build's game directory";
    }
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root_);
  }

  // A copy of the build's game directory of the test's own, which is also where its files
  // are written from then on: for a test that removes or replaces a file of the game. Before
  // the test puts any file of its own.
  void CopyGame() {
    game_ = root_ / "game";
    fs::copy(ORVANE_GAME_DIR, game_, fs::copy_options::recursive);
    for (const char* stale : kStale) fs::remove(game_ / stale);
    write_ = game_;
  }

  // The host options that send the game's writes to the write directory.
  std::vector<std::string> WriteDirArgs() const {
    if (write_ == game_) return {};
    return {"--write-dir", write_.string()};
  }

  // Runs `program` (relative to the game directory) headless with `script`, its shots into
  // the shot folder; the options: the harness's, the test's, then `more`.
  ProgramRun RunProgram(const std::string& program, const std::string& script,
                        const std::vector<std::string>& more = {}) {
    const fs::path script_file = root_ / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {(game_ / program).string(), "--headless", "--script",
                                     script_file.string(),       "--shot-dir", shots_.string()};
    for (const std::string& a : WriteDirArgs()) args.push_back(a);
    args.insert(args.end(), options_.begin(), options_.end());
    args.insert(args.end(), more.begin(), more.end());
    return Execute(args, root_, root_ / "out.txt", root_ / "err.txt", limit_s_);
  }
  // The test's program with `script`.
  ProgramRun Run(const std::string& script, const std::vector<std::string>& more = {}) {
    return RunProgram(program_, script, more);
  }
  // The hub, ORVANE, with `script`: the journeys into the test's program and back.
  ProgramRun RunHub(const std::string& script, const std::vector<std::string>& more = {}) {
    return RunProgram("ORVANE", script, more);
  }
  // The test's program started from a hand-off ("Daten.tmp") holding `slots`.
  ProgramRun Play(const Slots& slots, const std::string& script,
                  const std::vector<std::string>& more = {}) {
    Put("Daten.tmp", Record(slots));
    return Run(script, more);
  }

  // A hotspot's answer: `script`, played from a hand-off holding `slots`, shows message
  // `message` alone and hands the same state back.
  void ExpectAnswer(const Slots& slots, const std::string& script, int message) {
    const ProgramRun run = Play(slots, script);
    ASSERT_EQ(run.ScreenCount(), 1u) << run.out << run.err;
    EXPECT_TRUE(ShowsMessage(run.Screen(0), message)) << Dump(run.Screen(0));
    EXPECT_EQ(File("Daten.tmp"), Record(slots));
  }

  static std::string Slurp(const fs::path& p) { return scenario::Slurp(p); }
  // A file of the game's writes ("Score.dat", "Daten.tmp").
  std::string File(const std::string& name) const { return Slurp(write_ / name); }
  bool Exists(const std::string& name) const { return fs::exists(write_ / name); }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(write_ / name, std::ios::binary) << bytes;
  }
  // Slot `slot` of the state a part program handed back in "Daten.tmp".
  float HandedBack(int slot) const { return Slot(File("Daten.tmp"), slot); }
  // The bytes of shot `name`.
  std::string Shot(const std::string& name) const { return Slurp(shots_ / (name + ".png")); }

  // Picture NNN as the edition of `language` shows it (its own lettered picture where it has
  // one, else the German one), or the picture file `name` of DATEN00 ("danger.kav"). A
  // picture that cannot be decoded fails the test, and a black screen stands in for it.
  Picture Pic(int number, const std::string& language = {}) const {
    return PictureOf(PictureName(number), language);
  }
  Picture PictureOf(const std::string& name, const std::string& language = {}) const {
    const fs::path file = EditionFile(name, language);
    std::optional<Picture> p = LoadPicture(file);
    EXPECT_TRUE(p.has_value()) << file << " cannot be decoded";
    return p.value_or(Picture{});
  }
  // Where the edition of `language` keeps picture file `name` of DATEN00.
  fs::path EditionFile(const std::string& name, const std::string& language) const {
    const fs::path edition = game_ / "lang" / language / "DATEN00" / name;
    if (!language.empty() && fs::exists(edition)) return edition;
    return game_ / "DATEN00" / name;
  }
  // Shot `name` as RGB. A missing shot fails the test, and a black screen stands in for it.
  Rgb ShotRgb(const std::string& name) const {
    std::optional<Rgb> rgb = LoadShot(shots_ / (name + ".png"));
    EXPECT_TRUE(rgb.has_value()) << "no shot " << name;
    return rgb.value_or(Rgb{});
  }
  // The series PREFIX000.. that an "@shots" line took.
  std::vector<Rgb> Series(const std::string& prefix, int count) const {
    std::vector<Rgb> shots;
    for (const std::string& name : SeriesNames(prefix, count)) shots.push_back(ShotRgb(name));
    return shots;
  }
  // Pixels of `area` (the room window unless given) in which shot `name` is not picture NNN.
  int OffPicture(const std::string& name, int number, const Area& area = kRoomWindow) const {
    return Differences(ShotRgb(name), Pic(number).rgb, area);
  }

  // The files the game writes, which a test may also find in the game directory.
  static constexpr const char* kStale[] = {"Daten.tmp", "Score.dat", "Score.tmp", "juhu.txt"};

  std::string program_;
  std::vector<std::string> options_;
  // A run that goes wrong is ended after this long.
  unsigned limit_s_ = 120;
  fs::path root_;
  fs::path game_;   // where the game is read from
  fs::path write_;  // where it writes
  fs::path shots_;
};

}  // namespace scenario
