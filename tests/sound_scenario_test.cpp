// The music as the player hears it: the real ORVANE run headless with a recording, the
// hub's piece from the menu on, FOLGA3's piece once the journey has begun (a child program's
// music goes through the machine's one mix), and silence for every card or driver that the
// game cannot play with. The game's pieces are replaced by plain tones, so that the
// recording tells which piece is playing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hub_scenario.h"

namespace {

namespace fs = std::filesystem;

// A piece of one sine tone, held, at MIDI note `note`.
std::string ToneScore(const std::string& note) {
  return "tempo 60\nquarter 48\n"
         "instrument sine\n  modulator multiple 1 level 63\n"
         "  carrier multiple 1 level 0 attack 15 sustain 0 release 4\nend\n"
         "pattern p\n  " + note + "/1 " + note + "/1\nend\n"
         "track t channel 0 instrument sine velocity 127 gate 100\n  p\nend\n";
}

struct Recording {
  uint32_t rate = 0;
  std::vector<int16_t> samples;

  // The tone's frequency over `seconds` from `from_s`, by its zero crossings; 0 for silence.
  double Hz(double from_s, double seconds) const {
    const size_t a = size_t(from_s * rate), b = std::min(samples.size(), size_t((from_s + seconds) * rate));
    int crossings = 0;
    int16_t peak = 0;
    for (size_t i = a + 1; i < b; ++i) {
      crossings += (samples[i - 1] < 0) != (samples[i] < 0);
      peak = std::max<int16_t>(peak, int16_t(std::abs(samples[i])));
    }
    if (peak < 100 || b <= a) return 0;
    return crossings / 2.0 / (double(b - a) / rate);
  }
  int Peak() const {
    int p = 0;
    for (int16_t s : samples) p = std::max(p, std::abs(int(s)));
    return p;
  }
  double Seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

Recording ReadWav(const std::string& bytes) {
  Recording r;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0) return r;
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
  };
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = u32(at + 4);
    if (id == "fmt ") r.rate = u32(at + 12);
    if (id == "data") {
      const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
      r.samples.resize(n);
      std::memcpy(r.samples.data(), bytes.data() + at + 8, n * 2);
      break;
    }
    at += 8 + size + (size & 1);
  }
  return r;
}

class MusicScenario : public scenario::ProgramScenario {
 protected:
  void SetUp() override {
    ProgramScenario::SetUp();
    CopyGame();  // the music is replaced
    Tone("Sound00.dat", "e5");  // 659 Hz
    Tone("Sound07.dat", "a4");  // 440 Hz
  }
  void Tone(const std::string& file, const std::string& note) {
    const fs::path score = root_ / (file + ".score");
    std::ofstream(score) << ToneScore(note);
    const std::string cmd = std::string(CMFC_PATH) + " " + score.string() + " " +
                            (game_ / "DATEN01" / file).string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  // The hub with host options, a recording and the journey to "Schloss Velmastein".
  Recording Journey(const std::vector<std::string>& options) {
    const fs::path script = root_ / "journey.txt";
    std::ofstream(script) << hub_test::kToMap << "wait 3\nclick 202 43\nidle\nwait 6\nquit\n";
    const fs::path wav = root_ / "heard.wav";
    std::string cmd = (game_ / "ORVANE").string() + " --headless";
    for (const auto& o : options) cmd += " " + o;
    cmd += " --script " + script.string() + " --shot-dir " + shots_.string() + " --wav " +
           wav.string() + " >" + (root_ / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Slurp(root_ / "out.txt");
    return ReadWav(Slurp(wav));
  }
};

// Guards the whole way of the music: detection, StartMusic, the driver, the mixer and the
// recording in the hub; then the child's StartMusic resetting the same driver, its piece in
// the same recording; at the end the machine powered off mid-piece. With both FM emulators:
// the fast one keeps tables in each process, and the hub and the child both render.
class MusicCores : public MusicScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicCores, HubPieceThenThePartProgramsPiece) {
  const Recording r = Journey({"--opl", GetParam()});
  ASSERT_EQ(r.rate, 44100u);
  ASSERT_GT(r.Seconds(), 8.0);
  // From the menu on the hub's piece; the last seconds are FOLGA3's.
  double first_heard = -1;
  for (double t = 0; t + 0.5 < r.Seconds() && first_heard < 0; t += 0.25) {
    if (r.Hz(t, 0.25) > 0) first_heard = t;
  }
  ASSERT_GE(first_heard, 0) << "nothing heard";
  EXPECT_NEAR(r.Hz(first_heard + 0.3, 0.5), 659.3, 4);
  EXPECT_NEAR(r.Hz(r.Seconds() - 2.0, 1.0), 440.0, 3);
}

INSTANTIATE_TEST_SUITE_P(Host, MusicCores, ::testing::Values("fast", "exact"));

// Guards the silent paths: without a DSP, without a card, without a driver nothing plays
// (and the programs go on); a driver on another vector plays as well.
struct Setup {
  const char* name;
  std::vector<std::string> options;
  bool heard;
};
void PrintTo(const Setup& s, std::ostream* os) { *os << s.name; }
class MusicSetups : public MusicScenario, public ::testing::WithParamInterface<Setup> {};

TEST_P(MusicSetups, HeardOrSilent) {
  const Recording r = Journey(GetParam().options);
  ASSERT_GT(r.Seconds(), 8.0) << "the journey ran to its end";
  if (GetParam().heard) {
    EXPECT_NEAR(r.Hz(r.Seconds() - 2.0, 1.0), 440.0, 3);
  } else {
    EXPECT_EQ(r.Peak(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Host, MusicSetups,
    ::testing::Values(Setup{"NoCard", {"--card", "none"}, false},
                      Setup{"FmOnly", {"--card", "fm"}, false},
                      Setup{"Latching", {"--card", "latch-fm"}, false},
                      Setup{"NoDriver", {"--fm-driver", "none"}, false},
                      Setup{"DriverAt81", {"--fm-driver", "81"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
