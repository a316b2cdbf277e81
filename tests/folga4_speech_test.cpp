// The settlers' speech bubbles: every text fits its bubble in every edition, the bubbles keep
// to the room window and above their speakers, and a text parts into its lines as shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "part4/folga4.h"
#include "part4/lines.h"
#include "part4/speech.h"
#include "rt/catalogue.h"

namespace {

namespace fs = std::filesystem;
using part4::BubbleFor;
using part4::BubbleLines;

class Speech : public ::testing::Test {
 protected:
  void TearDown() override { rt::ClearCatalogue(); }
};

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a text must keep to, with the words of the edition loaded (or the German ones).
void ExpectFits(const char* german, const std::string& edition) {
  const std::string shown = rt::Tr(std::string(german));
  SCOPED_TRACE(edition + ": \"" + shown + '"');
  const std::vector<std::string> lines = BubbleLines(shown);
  EXPECT_LE(lines.size(), size_t(part4::kBubbleRows));
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.empty());
    EXPECT_LE(line.size(), size_t(part4::kBubbleColumns)) << line;
    // The text renderer's font has codes 0..127 only.
    for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(c);
  }
}

// Guards every text against a line that would run out of its bubble or a letter the font
// lacks, in German and in each edition the build makes.
TEST_F(Speech, EveryTextFitsItsBubbleInEveryEdition) {
  for (const char* text : part4::lines::kAll) ExpectFits(text, "de");
  const fs::path lang = fs::path(ORVANE_GAME_DIR) / "lang";
  int editions = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(lang)) {
    const fs::path mo = e.path() / rt::kCatalogueFile;
    if (!fs::exists(mo)) continue;
    ++editions;
    ASSERT_TRUE(rt::LoadCatalogue(ReadBytes(mo))) << mo;
    for (const char* text : part4::lines::kAll) {
      EXPECT_STRNE(rt::Tr(text), text) << "no translation";
      ExpectFits(text, e.path().filename().string());
    }
  }
  EXPECT_GE(editions, 1);
}

// Guards the bubbles' places: for the widest and the tallest text each bubble lies inside the
// room window, which the room's redraw covers again, and its tail's tip below it.
TEST_F(Speech, BubblesStayInTheRoomWindow) {
  std::string widest(part4::kBubbleColumns, 'W');
  std::string tallest = "a";
  for (int k = 1; k < part4::kBubbleRows; ++k) tallest += "|a";
  const std::string both = widest + "|" + widest + "|" + widest + "|" + widest + "|" + widest;
  for (const part4::BubblePlace& place : {part4::kJostSays, part4::kWenzelSays,
                                          part4::kWenzelAtTheWell, part4::kJostAtTheWell}) {
    for (const std::string& text : {widest, tallest, both}) {
      const part4::BubbleBox b = BubbleFor(place, text);
      EXPECT_GE(b.x1, 8);
      EXPECT_LE(b.x2, 311);
      EXPECT_GE(b.y1, 7);
      EXPECT_LE(b.y2, 157);
      EXPECT_GT(place.tip_y, b.y2) << "the tail points up into its own bubble";
    }
  }
}

// Guards the bubble's size from its text: 7 pixels a character and 10 a line inside its
// margins, the German text's padding (a translation comes padded) not counted.
TEST_F(Speech, SizeFollowsTheText) {
  const part4::BubbleBox one = BubbleFor({20, 10, 0, 0}, "Abc");
  EXPECT_EQ(one.x2 - one.x1 + 1, 3 * 7 + 12);
  EXPECT_EQ(one.y2 - one.y1 + 1, 10 + 9);
  const part4::BubbleBox padded = BubbleFor({20, 10, 0, 0}, "Abc|De        ");
  EXPECT_EQ(padded.x2 - padded.x1 + 1, 3 * 7 + 12);
  EXPECT_EQ(padded.y2 - padded.y1 + 1, 20 + 9);
  // Too far right for its width: moved left, not cut.
  const part4::BubbleBox right = BubbleFor({300, 10, 0, 0}, "Abcdefghij");
  EXPECT_EQ(right.x2, 311);
  EXPECT_EQ(right.x2 - right.x1 + 1, 10 * 7 + 12);
}

struct LinesCase {
  const char* text;
  std::vector<std::string> lines;
};

// Guards the parting of a text into lines: at '|', trailing blanks dropped, a padded end
// gives no empty line.
TEST_F(Speech, TextPartsIntoItsLines) {
  const LinesCase cases[] = {
      {"Finger weg!", {"Finger weg!"}},
      {"Finger weg! Das ist|MEIN Werkzeug!", {"Finger weg! Das ist", "MEIN Werkzeug!"}},
      {"Hey! I'm not a|radish!        ", {"Hey! I'm not a", "radish!"}},
      {"a  |b|", {"a", "b"}},
      {"", {""}},
  };
  for (const LinesCase& c : cases) EXPECT_EQ(BubbleLines(c.text), c.lines) << c.text;
}

}  // namespace
