// Save games and hand-off files of any length and content, read by the real hub as the game
// reads them: "Laden" on the map, and the first map entry that takes a "Daten.tmp" over.
// Whatever the bytes, the hub goes on; a record is taken over exactly (the bytes a short
// file lacks read as 0, NaN and infinities stay what they were, a longer file's tail
// survives the next save), and no value other than exactly 1 counts as an item.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/robust_scenario.h"

namespace {

using scenario::ProgramRun;
using hub_test::kToMap;

constexpr const char* kLoad =
    "click 150 187\nwait 1.9\nfind Alter Spielstand wird geladen!\n"
    "find Kein Spielstand vorhanden!\nwait 5\nidle\n";
constexpr const char* kSave = "click 270 187\nwait 5\nidle\n";
constexpr const char* kInventoryShot = "click 470 187\nidle\nshot inv\nclick 300 100 right\nidle\n";
// The house's part program is missing in these tests: the journey hands the state out and
// takes it back, and the hub's music is started again from slot 43.
constexpr const char* kJourney = "click 202 43\nidle\n";
constexpr const char* kBackOnTheMap = "find Gehe zu\n";

constexpr size_t kRecord = 188;

std::string Bits(uint32_t bits) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &bits, 4);
  return b;
}

// A record of 47 values, each four bytes as given.
std::string Fill(const std::vector<uint32_t>& pattern) {
  std::string r;
  for (size_t k = 0; k < 47; ++k) r += Bits(pattern[k % pattern.size()]);
  return r;
}

constexpr uint32_t kQuietNan = 0x7FC00000;
constexpr uint32_t kSignallingNan = 0x7F800001;
constexpr uint32_t kNegativeNan = 0xFFC00123;
constexpr uint32_t kInfinity = 0x7F800000;
constexpr uint32_t kMinusInfinity = 0xFF800000;
constexpr uint32_t kOne = 0x3F800000;
constexpr uint32_t kAlmostOne = 0x3F800001;
constexpr uint32_t kMinusZero = 0x80000000;
constexpr uint32_t kTiny = 0x00000001;  // the smallest subnormal

struct Content {
  const char* name;
  std::string bytes;
};

// Files of every interesting length (random bytes from a fixed seed) and records whose
// every slot holds one kind of value that is not a flag.
std::vector<Content> Contents() {
  std::vector<Content> c;
  for (size_t n : {size_t(0), size_t(1), size_t(2), size_t(187), size_t(188), size_t(189), size_t(4096)}) {
    c.push_back({"", robust::RandomBytes(n, uint32_t(n) + 7)});
  }
  c.push_back({"quiet NaN", Fill({kQuietNan})});
  c.push_back({"signalling NaN", Fill({kSignallingNan})});
  c.push_back({"negative NaN", Fill({kNegativeNan})});
  c.push_back({"infinity", Fill({kInfinity})});
  c.push_back({"minus infinity", Fill({kMinusInfinity})});
  // Every slot gets each of these in turn over the slots.
  c.push_back({"mixed", Fill({kQuietNan, kInfinity, kMinusInfinity, kAlmostOne, kMinusZero, kTiny,
                              kSignallingNan})});
  return c;
}

std::string Label(const Content& c) {
  return std::string(c.name[0] ? c.name : "random") + " (" + std::to_string(c.bytes.size()) + " bytes)";
}

// What the hub holds after reading `bytes` as a record: the file's first 188 bytes, 0 for
// those it lacks.
std::string AsRead(const std::string& bytes) {
  std::string r = bytes.substr(0, kRecord);
  r.resize(kRecord, '\0');
  return r;
}

class RecordRobustness : public robust::GameScenario {};

// Guards "Laden" with any "Score.dat": 0 or 1 byte is no save game; anything longer is read
// without a further test, the missing bytes as 0. A save after it writes back exactly what
// was read, and keeps the bytes after 188 of the file it replaces.
TEST_F(RecordRobustness, LoadAnySaveGame) {
  for (const Content& c : Contents()) {
    SCOPED_TRACE(Label(c));
    Put("Score.dat", c.bytes);
    const ProgramRun run = Run(std::string(kToMap) + kLoad + kSave + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const bool found = c.bytes.size() > 1;
    EXPECT_EQ(run.Finds(), (std::vector<bool>{found, !found})) << run.out;
    const std::string saved = File("Score.dat");
    if (found) {
      EXPECT_EQ(saved.substr(0, kRecord), AsRead(c.bytes));
      EXPECT_EQ(saved.size(), std::max(c.bytes.size(), kRecord));
      if (c.bytes.size() > kRecord) {
        EXPECT_EQ(saved.substr(kRecord), c.bytes.substr(kRecord));
      }
    } else {
      // The new game's state: nothing but the music flag.
      ASSERT_EQ(saved.size(), kRecord);
      for (int k = 1; k <= 47; ++k) {
        if (k != 43) {
          EXPECT_EQ(scenario::Slot(saved, k), 0.0f) << "slot " << k;
        }
      }
    }
    EXPECT_FALSE(Exists("Score.tmp"));
  }
}

// Guards the first map entry with any "Daten.tmp" left over: 0 or 1 byte is ignored, a
// longer one is taken over and deleted. A journey (to a part program that is not there)
// hands the state out and back again unchanged, and the hub's music flag, whatever its
// value, starts no trouble.
TEST_F(RecordRobustness, FirstMapEntryTakesAnyHandOff) {
  for (const Content& c : Contents()) {
    SCOPED_TRACE(Label(c));
    Remove("Score.dat");
    Put("Daten.tmp", c.bytes);
    // Traced, to see the journey happen: the hub deletes "Daten.tmp" at the first map entry,
    // after the journey and at the map entry after it.
    int deletes = 0;
    bool traced = false;
    const ProgramRun run = RunTraced(
        std::string(kToMap) + kBackOnTheMap + kJourney + kBackOnTheMap + kSave + "quit\n",
        [&](const robust::Syscall& call) {
          if (!call.entry && call.result == 0 &&
              robust::IsUnlink(call.nr) && robust::Names(call.path, "Daten.tmp")) {
            ++deletes;
          }
          return robust::Verdict::kGoOn;
        },
        &traced);
    ASSERT_EQ(run.status, 0) << run.err << problem_;
    if (traced) {
      EXPECT_EQ(deletes, 3);
    }
    EXPECT_EQ(run.Finds(), (std::vector<bool>{true, true})) << run.out;
    EXPECT_FALSE(Exists("Daten.tmp"));
    const std::string saved = File("Score.dat");
    ASSERT_EQ(saved.size(), kRecord);
    if (c.bytes.size() > 1) {
      EXPECT_EQ(saved, AsRead(c.bytes));
    } else {
      for (int k = 1; k <= 47; ++k) {
        if (k != 43) {
          EXPECT_EQ(scenario::Slot(saved, k), 0.0f) << "slot " << k;
        }
      }
    }
  }
}

// Guards the flags: only exactly 1 holds an item. The inventory of a game whose every slot is
// NaN, an infinity or a value next to 1 is the empty one of a new game; one of all 1s is not.
TEST_F(RecordRobustness, OnlyExactlyOneIsAnItem) {
  auto inventory = [&](const std::string& record) {
    Put("Daten.tmp", record);
    const ProgramRun run = Run(std::string(kToMap) + kInventoryShot + "quit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    return robust::Slurp(root_ / "shots" / "inv.png");
  };
  const std::string empty = inventory(std::string(kRecord, '\0'));
  ASSERT_FALSE(empty.empty());
  for (uint32_t value : {kQuietNan, kSignallingNan, kNegativeNan, kInfinity, kMinusInfinity,
                         kAlmostOne, kMinusZero, kTiny, 0xBF800000u /* -1 */}) {
    EXPECT_EQ(inventory(Fill({value})), empty) << std::hex << value;
  }
  EXPECT_NE(inventory(Fill({kOne})), empty);
}

}  // namespace
