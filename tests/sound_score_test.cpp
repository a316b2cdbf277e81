// cmfc, the score compiler: what the notation means in events and ticks, the mistakes it
// refuses with their line, and the game's own pieces as the game needs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "pc/cmf.h"
#include "tests/support/dos_fixture.h"

namespace {

using dostest::TempDir;

struct Compiled {
  int exit_code = -1;
  std::string errors;
  std::vector<uint8_t> file;
};

Compiled Compile(const TempDir& dir, const std::string& score) {
  const std::string in = dir / "piece.score";
  const std::string out = dir / "piece.cmf";
  const std::string err = dir / "errors.txt";
  dostest::WriteFile(in, score);
  std::remove(out.c_str());
  Compiled c;
  const int status = std::system((std::string(CMFC_PATH) + " " + in + " " + out + " 2>" + err).c_str());
  c.exit_code = WEXITSTATUS(status);
  c.errors = dostest::ReadFile(err);
  const std::string bytes = dostest::ReadFile(out);
  c.file.assign(bytes.begin(), bytes.end());
  return c;
}

struct Timed {
  uint64_t tick;
  pc::cmf::Event e;
};

std::vector<Timed> Events(const std::vector<uint8_t>& f) {
  std::vector<Timed> out;
  const auto h = pc::cmf::ReadHeader(f);
  if (!h) return out;
  const pc::cmf::ByteAt at = [&](uint32_t pos) -> int {
    return h->music_offset + pos < f.size() ? f[h->music_offset + pos] : -1;
  };
  pc::cmf::Cursor c;
  uint64_t tick = 0;
  for (;;) {
    const auto d = pc::cmf::ReadDelta(at, c);
    if (!d) break;
    tick += *d;
    const auto e = pc::cmf::ReadEvent(at, c);
    out.push_back({tick, e});
    if (e.kind == pc::cmf::EventKind::kEnd) break;
  }
  return out;
}

// "tick:channel:note" of every note on, and of every note off with a leading "-".
std::vector<std::string> Notes(const std::vector<uint8_t>& f) {
  std::vector<std::string> out;
  for (const Timed& t : Events(f)) {
    const bool on = t.e.kind == pc::cmf::EventKind::kNoteOn;
    const bool off = t.e.kind == pc::cmf::EventKind::kNoteOff;
    if (!on && !off) continue;
    out.push_back(std::string(off ? "-" : "") + std::to_string(t.tick) + ":" +
                  std::to_string(t.e.channel) + ":" + std::to_string(t.e.data1));
  }
  return out;
}

const char* kPrelude =
    "tempo 120\nquarter 48\n"
    "instrument a\n  modulator level 20\n  carrier level 0\nend\n";

// --- The notation ---

struct NotationCase {
  const char* name;
  std::string body;  // patterns and tracks after the prelude
  std::vector<std::string> notes;
};

void PrintTo(const NotationCase& c, std::ostream* os) { *os << c.name; }

class Notation : public ::testing::TestWithParam<NotationCase> {};

// Guards the meaning of each piece of notation in ticks and channels.
TEST_P(Notation, Events) {
  TempDir dir;
  const Compiled c = Compile(dir, kPrelude + GetParam().body);
  ASSERT_EQ(c.exit_code, 0) << c.errors;
  EXPECT_EQ(Notes(c.file), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Cmfc, Notation,
    ::testing::Values(
        // A quarter is 48 ticks; a note sounds for the gate's share of its length; a length
        // carries over to the notes after it.
        NotationCase{"LengthsCarry",
                     "pattern p\n  c4/4 d4 e4/8 f4\nend\ntrack t channel 0 instrument a gate 50\n"
                     "  p\nend\n",
                     {"0:0:60", "-24:0:60", "48:0:62", "-72:0:62", "96:0:64", "-108:0:64",
                      "120:0:65", "-132:0:65"}},
        // Dots, double dots, triplets, sums, rests.
        NotationCase{"Durations",
                     "pattern p\n  c4/4. d4/8t r/8t e4/2+8 f4/4..\nend\n"
                     "track t channel 0 instrument a gate 100\n  p\nend\n",
                     {"0:0:60", "-72:0:60", "72:0:62", "-88:0:62", "104:0:64", "-224:0:64",
                      "224:0:65", "-308:0:65"}},
        // Sharps, flats, octaves (c4 = 60, a4 = 69, c-1 = 0).
        NotationCase{"Pitches",
                     "pattern p\n  a4/4 bb3 c#5 eb2 c-1\nend\n"
                     "track t channel 0 instrument a gate 100\n  p\nend\n",
                     {"0:0:69", "-48:0:69", "48:0:58", "-96:0:58", "96:0:73", "-144:0:73",
                      "144:0:39", "-192:0:39", "192:0:0", "-240:0:0"}},
        // A chord spreads over the track's channels in order; a single note takes the first.
        NotationCase{"Chords",
                     "pattern p\n  <c4 e4 g4>/4 d4/4\nend\n"
                     "track t channels 2 3 4 instrument a gate 50\n  p\nend\n",
                     {"0:2:60", "0:3:64", "0:4:67", "-24:2:60", "-24:3:64", "-24:4:67",
                      "48:2:62", "-72:2:62"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Transposition and repeats of a pattern in a track; drums with their accent.
TEST(NotationMore, TransposeAndRepeat) {
  TempDir dir;
  const Compiled c = Compile(dir, std::string(kPrelude) +
                                      "pattern p\n  c4/4\nend\ntrack t channel 1 instrument a gate 50\n"
                                      "  p+7*2 p-12\nend\n");
  ASSERT_EQ(c.exit_code, 0) << c.errors;
  EXPECT_EQ(Notes(c.file), (std::vector<std::string>{"0:1:67", "-24:1:67", "48:1:67", "-72:1:67",
                                                      "96:1:48", "-120:1:48"}));
}

TEST(NotationMore, DrumsInRhythmMode) {
  TempDir dir;
  const Compiled c = Compile(dir, std::string("rhythm\n") + kPrelude +
                                      "pattern p\n  x/8 r/8 x/4!\nend\n"
                                      "track k drum snare instrument a pitch g3 velocity 90\n"
                                      "  p\nend\n");
  ASSERT_EQ(c.exit_code, 0) << c.errors;
  const auto events = Events(c.file);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].e.kind, pc::cmf::EventKind::kController);
  EXPECT_EQ(events[0].e.data1, pc::cmf::kCtlRhythm);
  EXPECT_EQ(events[0].e.data2, 1);
  EXPECT_EQ(events[1].e.kind, pc::cmf::EventKind::kProgram);
  EXPECT_EQ(events[1].e.channel, pc::cmf::kSnareChannel);
  std::vector<int> velocities;
  for (const Timed& t : events) {
    if (t.e.kind == pc::cmf::EventKind::kNoteOn) velocities.push_back(t.e.data2);
  }
  EXPECT_EQ(velocities, (std::vector<int>{90, 106})) << "the accent adds 16";
  EXPECT_EQ(Notes(c.file).front(), "0:12:55");
}

// Guards the file around the events: header fields, the instrument record's bit layout,
// the end event at the piece's length, the channel table.
TEST(Cmfc, HeaderAndInstrument) {
  TempDir dir;
  const Compiled c = Compile(
      dir,
      "title \"Probe\"\ntempo 90\nquarter 48\n"
      "instrument a\n"
      "  modulator multiple 3 level 33 ksl 2 attack 12 decay 5 sustain 6 release 7 wave 2 "
      "tremolo 1 vibrato 0 sustaining 1 ksr 1\n"
      "  carrier multiple 1 level 0 attack 15 decay 1 sustain 2 release 3\n"
      "  feedback 6\n  connection add\nend\n"
      "pattern p\n  c4/2\nend\ntrack t channel 3 instrument a\n  p\nend\n");
  ASSERT_EQ(c.exit_code, 0) << c.errors;
  const auto h = pc::cmf::ReadHeader(c.file);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->version, 0x0101);
  EXPECT_EQ(h->ticks_per_quarter, 48);
  EXPECT_EQ(h->ticks_per_second, 72);  // 90 quarters a minute of 48 ticks
  EXPECT_EQ(h->instrument_count, 1);
  EXPECT_EQ(pc::cmf::ReadString(c.file, h->title_offset), "Probe");
  EXPECT_EQ(h->channel_in_use[3], 1);
  EXPECT_EQ(h->channel_in_use[0], 0);
  const uint8_t* ins = c.file.data() + h->instrument_offset;
  const std::vector<uint8_t> got(ins, ins + 11);
  EXPECT_EQ(got, (std::vector<uint8_t>{0xB3, 0x21, 0xA1, 0x00, 0xC5, 0xF1, 0x67, 0x23, 0x02,
                                       0x00, 0x0D}));
  const auto events = Events(c.file);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().e.kind, pc::cmf::EventKind::kEnd);
  EXPECT_EQ(events.back().tick, 96u);
}

// --- Mistakes ---

struct MistakeCase {
  const char* name;
  std::string score;
  std::string message;  // part of what cmfc says
};
void PrintTo(const MistakeCase& c, std::ostream* os) { *os << c.name; }

class Mistakes : public ::testing::TestWithParam<MistakeCase> {};

// Guards the refusals: each mistake stops the build with a message that names it (and its
// line where there is one), and no file is left behind.
TEST_P(Mistakes, Refused) {
  TempDir dir;
  const Compiled c = Compile(dir, GetParam().score);
  EXPECT_EQ(c.exit_code, 1);
  EXPECT_NE(c.errors.find(GetParam().message), std::string::npos) << c.errors;
  EXPECT_TRUE(c.file.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cmfc, Mistakes,
    ::testing::Values(
        MistakeCase{"BadNote", std::string(kPrelude) + "pattern p\n  c4/4 h4/4\nend\n",
                    "piece.score:8: bad note \"h4/4\""},
        MistakeCase{"BadLength", std::string(kPrelude) + "pattern p\n  c4/3\nend\n",
                    ":8: a length is 1, 2, 4, 8, 16 or 32"},
        MistakeCase{"BarLine",
                    std::string("meter 3/4\n") + kPrelude + "pattern p\n  c4/4 d4/4 | e4/4\nend\n",
                    ":9: bar line at tick 96"},
        MistakeCase{"LoopWouldNotClose",
                    std::string(kPrelude) +
                        "pattern p\n  c4/4\nend\npattern q\n  c4/2\nend\n"
                        "track t channel 0 instrument a\n  p\nend\n"
                        "track u channel 1 instrument a\n  q\nend\n",
                    "the loop would not close"},
        MistakeCase{"ChordTooBig",
                    std::string(kPrelude) + "pattern p\n  <c4 e4>/4\nend\n"
                                            "track t channel 0 instrument a\n  p\nend\n",
                    "needs as many channels"},
        MistakeCase{"DrumsWithoutRhythm",
                    std::string(kPrelude) + "pattern p\n  x/4\nend\n"
                                            "track t drum snare instrument a\n  p\nend\n",
                    "drums need rhythm mode"},
        MistakeCase{"RhythmTakesVoices",
                    std::string("rhythm\n") + kPrelude +
                        "pattern p\n  c4/4\nend\ntrack t channel 7 instrument a\n  p\nend\n",
                    "melody channels are 0..5 in rhythm mode"},
        MistakeCase{"ChannelTwice",
                    std::string(kPrelude) + "pattern p\n  c4/4\nend\n"
                                            "track t channel 0 instrument a\n  p\nend\n"
                                            "track u channel 0 instrument a\n  p\nend\n",
                    "channel 0 is taken"},
        MistakeCase{"UnknownPattern",
                    std::string(kPrelude) + "track t channel 0 instrument a\n  nothing\nend\n",
                    "no pattern nothing"},
        MistakeCase{"UnknownInstrument",
                    std::string(kPrelude) + "pattern p\n  c4/4\nend\n"
                                            "track t channel 0 instrument zither\n  p\nend\n",
                    "no instrument zither"},
        MistakeCase{"OperatorValue",
                    "instrument a\n  modulator level 64\nend\n", ":2: level must be 0..63"},
        MistakeCase{"OpenBlock", std::string(kPrelude) + "pattern p\n  c4/4\n",
                    "ends inside a block"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the music buffer's limit: a piece too long for 65534 bytes is refused.
TEST(Cmfc, TooBigForTheBuffer) {
  TempDir dir;
  std::string notes;
  for (int i = 0; i < 200; ++i) notes += "c4/32 d4 e4 f4 g4 a4 b4 c5 ";
  const Compiled c = Compile(dir, std::string(kPrelude) + "pattern p\n  " + notes +
                                      "\nend\ntrack t channels 0 1 instrument a\n  p*12\nend\n");
  EXPECT_EQ(c.exit_code, 1);
  EXPECT_NE(c.errors.find("more than the game's music buffer holds (65534)"), std::string::npos)
      << c.errors;
}

// --- The game's pieces ---

class GameScore : public ::testing::TestWithParam<const char*> {};

// Guards what the game needs of its music: a Creative Music File of version 1.1 that the
// buffer takes, 40 to 90 seconds long, that sets up rhythm mode and every channel's
// instrument at its start and leaves no note sounding when it begins again.
TEST_P(GameScore, FitsTheGame) {
  const std::string bytes = dostest::ReadFile(std::string(ORVANE_GAME_DIR) + "/DATEN01/" +
                                              GetParam() + ".dat");
  const std::vector<uint8_t> f(bytes.begin(), bytes.end());
  const auto h = pc::cmf::ReadHeader(f);
  ASSERT_TRUE(h) << "missing or not a music file";
  EXPECT_EQ(h->version, 0x0101);
  EXPECT_LT(f.size(), 65534u / 2) << "well under the buffer's size";
  const auto events = Events(f);
  ASSERT_FALSE(events.empty());
  ASSERT_EQ(events.back().e.kind, pc::cmf::EventKind::kEnd);
  const double seconds = double(events.back().tick) / h->ticks_per_second;
  EXPECT_GE(seconds, 40.0);
  EXPECT_LE(seconds, 90.0);

  std::map<int, int> sounding;  // channel -> note
  std::map<int, bool> programmed;
  size_t notes = 0;
  for (const Timed& t : events) {
    switch (t.e.kind) {
      case pc::cmf::EventKind::kProgram:
        EXPECT_EQ(t.tick, 0u);
        EXPECT_LT(t.e.data1, h->instrument_count);
        programmed[t.e.channel] = true;
        break;
      case pc::cmf::EventKind::kNoteOn:
        EXPECT_TRUE(programmed[t.e.channel]) << "channel " << int(t.e.channel);
        EXPECT_TRUE(h->channel_in_use[t.e.channel]);
        sounding[t.e.channel] = t.e.data1;
        ++notes;
        break;
      case pc::cmf::EventKind::kNoteOff:
        if (sounding.count(t.e.channel) && sounding[t.e.channel] == t.e.data1) {
          sounding.erase(t.e.channel);
        }
        break;
      default:
        break;
    }
  }
  EXPECT_TRUE(sounding.empty()) << "a note hangs over the loop";
  EXPECT_GT(notes, 100u);
  EXPECT_EQ(events[0].e.kind, pc::cmf::EventKind::kController);
  EXPECT_EQ(events[0].e.data1, pc::cmf::kCtlRhythm);
}

INSTANTIATE_TEST_SUITE_P(Daten01, GameScore,
                         ::testing::Values("Sound00", "Sound02", "Sound03", "Sound07"));

}  // namespace
