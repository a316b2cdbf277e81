// FOLGA8's scenario tests: the real program file run on the fixture every scenario test
// shares (tests/support/program_scenario.h), from a prepared "Daten.tmp", with a script made
// by the test; where the player clicks in its rooms, and its answers as a list. Shared by
// the folga8_*_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/program_scenario.h"

namespace folga8_test {

using namespace scenario;
using Script = PlainScript;

// The slots of the GameState the forest keeps its progress in (part8/folga8.h), and those of
// the items and flags it reads.
namespace forest {
inline constexpr int kAnchorStopped = 3, kFieldBoxOpen = 7, kCrystalBroken = 8, kKonradFree = 47;
}  // namespace forest

// The ending's picture above its text.
inline constexpr Area kEndingPicture{0, 0, 319, 135};

// --- Where the player clicks (mouse units) ---

// The forest's edge.
constexpr Spot kGate{328, 100}, kBox{120, 130}, kCable{500, 146}, kSignpost{520, 90};
// The crystal clearing.
constexpr Spot kCone{486, 130}, kWatch{92, 80}, kBirds{200, 45}, kTree{600, 120};
// The heart of the forest.
constexpr Spot kShell{266, 100}, kAnchor{446, 110}, kNotebook{104, 137}, kSpires{40, 30};
// The frame's corner: no room has anything there, the ending turns its page at any click.
constexpr Spot kCorner{630, 196};

class Folga8Scenario : public ProgramScenario {
 protected:
  Folga8Scenario() : ProgramScenario("DATEN00/FOLGA8.exe") {}
};

// A verb on a hotspot and the message it should answer with.
struct Answer {
  int verb;
  Spot at;
  int message;
};

// The answers one after another, each box read and closed.
inline Script AnswersScript(const std::vector<Answer>& answers) {
  Script script;
  for (const Answer& a : answers) script.Answer(a.verb, a.at);
  return script;
}

// Whether the run's screens, one per answer, show the answers' messages in their order.
inline void ExpectAnswers(const ProgramRun& run, const std::vector<Answer>& answers) {
  ASSERT_EQ(run.ScreenCount(), answers.size()) << run.out << run.err;
  for (size_t i = 0; i < answers.size(); ++i) {
    EXPECT_TRUE(ShowsMessage(run.Screen(i), answers[i].message))
        << "answer " << i << " should be message " << answers[i].message << "\n"
        << Dump(run.Screen(i));
  }
}

}  // namespace folga8_test
