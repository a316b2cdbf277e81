// FOLGA5's device room and its keypad, played as the player plays them: the room's labels and
// answers, "Plan" refused there, the hint that sets slot 45; the keypad's letters on the
// display, the key flashes, held buttons, the first poll and the keys' shared edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folga5_scenario.h"

namespace {

using namespace folga5_test;

struct KeySpot {
  const char* letter;  // "" for the return key
  Spot at;             // inside the key's mouse rectangle
  Area window;         // the key's part of pictures 113 and 114
};

// The keys in the keypad's order: mouse x centres 221, 251, ... for the columns, mouse y
// centres 55, 70, 85, 100 for the rows.
const std::vector<KeySpot>& Keys() {
  static const std::vector<KeySpot> keys = [] {
    const char* letters[4][7] = {{"I", "W", "P", "K", "A", "S", "L"},
                                 {"F", "U", "Q", "Y", "N", "Z", "R"},
                                 {"E", "V", "H", "G", "D", "B", "O"},
                                 {"X", "M", "J", "T", "C", nullptr, nullptr}};
    const int x1[7] = {105, 118, 133, 148, 164, 179, 194};
    const int x2[7] = {118, 133, 148, 164, 179, 192, 210};
    const int y1[4] = {49, 64, 79, 93};
    const int y2[4] = {62, 76, 91, 107};
    std::vector<KeySpot> out;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 7; ++c) {
        if (!letters[r][c]) continue;
        out.push_back({letters[r][c], {c == 6 ? 396 : 221 + 30 * c, 55 + 15 * r},
                       {x1[c], y1[r], x2[c], y2[r]}});
      }
    }
    out.push_back({"", {383, 100}, {178, 93, 210, 107}});
    return out;
  }();
  return keys;
}

const KeySpot& Key(const std::string& letter) {
  for (const KeySpot& k : Keys()) {
    if (letter == k.letter) return k;
  }
  return Keys().back();
}

constexpr Area kKeypad{29, 22, 289, 140};
constexpr Area kDisplay{181, 122, 191, 130};

// Into the device room, the keypad opened with a click above its keys.
Script& OpenKeypad(Script& s) {
  return s.Raw("idle\n").Click(kNorth).Click(kBenutze).Click(kDevice);
}

class Folga5KeypadTest : public Folga5Scenario {
 protected:
  void SetUp() override {
    Folga5Scenario::SetUp();
    up_ = Pic(113);
    down_ = Pic(114);
  }
  // The keypad as it should stand: every key up but `pressed`, the display showing `letter`.
  Rgb Expected(const std::string& letter, const KeySpot* pressed = nullptr) {
    Rgb pad = up_.rgb;
    if (pressed) pad = DrawInto(pad, down_, pressed->window);
    if (!letter.empty()) {
      for (int y = kDisplay.y1; y <= kDisplay.y2; ++y) {
        for (int x = kDisplay.x1; x <= kDisplay.x2; ++x) {
          std::memcpy(pad.At(x, y), up_.Colour(120).data(), 3);
        }
      }
      for (const auto& [x, y] : GlyphPixels(letter, 182, 123, 7)) {
        std::memcpy(pad.At(x, y), up_.Colour(54).data(), 3);
      }
    }
    return pad;
  }
  int Off(const std::string& shot, const std::string& letter, const KeySpot* pressed = nullptr) {
    return Differences(ShotRgb(shot), Expected(letter, pressed), kKeypad);
  }

  Picture up_, down_;
};

// Guards the key table: each of the 26 letter keys shows its own letter, always at the same
// place, and only the last one typed (the display is painted over first); the return key
// closes the keypad and the room is drawn again over it.
TEST_F(Folga5KeypadTest, EveryKeyShowsItsLetterOnTheDisplay) {
  Script s;
  OpenKeypad(s).Shot("open");
  for (const KeySpot& k : Keys()) {
    if (*k.letter) s.Click(k.at).Shot(std::string("key") + k.letter);
  }
  s.Click(Key("").at).Shot("closed");
  const ProgramRun run = Play({{slot::kLetterDelivered, 1}}, s.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Off("open", ""), 0) << "the keypad, every key up, the display empty";
  for (const KeySpot& k : Keys()) {
    if (*k.letter) {
      EXPECT_EQ(Off(std::string("key") + k.letter, k.letter), 0) << k.letter;
    }
  }
  EXPECT_EQ(Differences(ShotRgb("closed"), Pic(110).rgb, kRoomWindow), 0) << "the room again";
}

// Guards a key's flash: half a second down (its window of 114), then up again with its letter
// on the display; a button held on it flashes it again and again, the display painted over
// each time, until the release.
TEST_F(Folga5KeypadTest, KeysFlashAndHeldKeysRepeat) {
  const KeySpot& i = Key("I");
  const KeySpot& w = Key("W");
  Script s;
  OpenKeypad(s);
  s.Raw("move 221 55\ndown left\nwait 0.25\n").Shot("pressedI").Raw("up\nidle\n").Shot("upI");
  s.Raw("move 251 55\ndown left\nwait 0.8\n").Shot("heldW").Raw("up\nidle\n").Shot("upW");
  const ProgramRun run = Play({{slot::kLetterDelivered, 1}}, s.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Off("pressedI", "", &i), 0) << "I down, the display painted over";
  EXPECT_EQ(Off("upI", "I"), 0);
  EXPECT_EQ(Off("heldW", "", &w), 0) << "the second flash of W, 0.8 s into the hold";
  EXPECT_EQ(Off("upW", "W"), 0);
}

// Guards the keypad's first poll: it reads the button that opened it, so a "Benutze" click
// held on the device where a key lies under it presses that key at once; a quick click there
// only opens the keypad.
TEST_F(Folga5KeypadTest, TheOpeningClickPressesTheKeyUnderItWhileHeld) {
  for (bool held : {true, false}) {
    Script s;
    s.Raw("idle\n").Click(kNorth).Click(kBenutze);
    if (held) {
      s.Raw("move 311 55\ndown left\nwait 0.25\n").Shot("open").Raw("up\nidle\n");
    } else {
      s.Click({311, 55}).Shot("open");
    }
    s.Shot("after");
    const ProgramRun run = Play({{slot::kLetterDelivered, 1}}, s.Quit());
    ASSERT_EQ(run.status, 0) << run.err;
    if (held) {
      EXPECT_EQ(Off("open", "", &Key("K")), 0) << "K pressed at the first poll";
      EXPECT_EQ(Off("after", "K"), 0);
    } else {
      EXPECT_EQ(Off("open", ""), 0) << "nothing pressed";
      EXPECT_EQ(Off("after", ""), 0);
    }
  }
}

// Guards the strict bounds: a click on the edge that two keys share, or beside a key, presses
// nothing; the keypad still answers afterwards.
TEST_F(Folga5KeypadTest, ClicksOnSharedEdgesPressNothing) {
  const std::vector<Spot> edges = {{236, 55}, {221, 62}, {221, 63}, {206, 55},
                                   {406, 55}, {356, 100}, {358, 100}, {221, 48}};
  Script s;
  OpenKeypad(s);
  for (size_t n = 0; n < edges.size(); ++n) s.Click(edges[n]).Shot("edge" + std::to_string(n));
  s.Click(Key("T").at).Shot("T");
  const ProgramRun run = Play({{slot::kLetterDelivered, 1}}, s.Quit());
  ASSERT_EQ(run.status, 0) << run.err;
  for (size_t n = 0; n < edges.size(); ++n) {
    EXPECT_EQ(Off("edge" + std::to_string(n), ""), 0)
        << "(" << edges[n].x << ", " << edges[n].y << ")";
  }
  EXPECT_EQ(Off("T", "T"), 0);
}

// --- The device room ---

// Guards the device room: its labels (cleared above y 151 only), its answers, "Plan" refused
// with message 112 and "Nehme" selected afterwards, the hint setting slot 45 (and answering
// again the same), the way back south, and the state going back from the entrance.
TEST_F(Folga5KeypadTest, DeviceRoomAnswersAndRefusesTheMap) {
  Script s;
  s.Raw("idle\n").Click(kNorth).Move(kDevice).Text().Move({600, 155}).Text();
  s.Move({600, 150}).Text().Move(kHint).Text();
  s.Answer(1, kDevice).Answer(2, kDevice).Answer(2, kHint).Answer(2, kHint).Answer(3, kHint);
  s.Click(kPlan).Text().Click(kAside, "right").Text().Shot("refused");
  s.Click(kSouth).Shot("entrance").Click(kPlan);
  const ProgramRun run = Play({{slot::kLetterDelivered, 1}}, s.str());
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.ScreenCount(), 11u) << run.out;
  EXPECT_EQ(LabelOf(run.Screen(0), kLabelColumns), "Seltsames Eingabebegrät");
  EXPECT_EQ(LabelOf(run.Screen(1), kLabelColumns), "Seltsames Eingabebegrät")
      << "below the limit it stays";
  EXPECT_EQ(LabelOf(run.Screen(2), kLabelColumns), "");
  EXPECT_EQ(LabelOf(run.Screen(3), kLabelColumns), "Bild mit Hinweis");
  const int messages[5] = {1, 119, 120, 120, 1};
  for (int i = 0; i < 5; ++i) {
    const auto screen = run.Screen(size_t(4 + i));
    EXPECT_TRUE(ShowsMessage(screen, messages[i])) << Dump(screen);
  }
  EXPECT_TRUE(ShowsMessage(run.Screen(9), 112)) << Dump(run.Screen(9));
  EXPECT_EQ(VerbOf(run.Screen(9)), "Plan");
  EXPECT_EQ(VerbOf(run.Screen(10)), "Nehme") << "the refusal leaves \"Nehme\" selected";
  EXPECT_EQ(Differences(ShotRgb("refused"), Pic(110).rgb, kRoomWindow), 0);
  EXPECT_EQ(Differences(ShotRgb("entrance"), Pic(115).rgb, kRoomWindow), 0);
  const std::string back = File("Daten.tmp");
  ASSERT_EQ(back.size(), 188u);
  EXPECT_EQ(Slot(back, slot::kHintSeen), 1.0f);
  EXPECT_EQ(Slot(back, slot::kLetterDelivered), 1.0f);
}

}  // namespace
