// The game's texts: the message code, the message compiler, the message and farewell files
// in the game directory, and the prologue's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/descramble.h"
#include "hub/prologue_text.h"
#include "rt/catalogue.h"
#include "tools/msgc/message_source.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as two bytes, which the size and line-end checks below depend on. A file
// that cannot be opened reads as an empty string and not as an error, so callers check existence
// or size themselves.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes when the function returns, so the bytes are on file before msgc is started on
// them. Binary mode writes "\r\n" and broken UTF-8 exactly as the test spells them.
void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What the part programs do with a message file: split it at CR LF and de-scramble every
// character of every line.
std::vector<std::string> DescrambleFile(std::string_view stored) {
  std::vector<std::string> lines;
  while (!stored.empty()) {
    // Without a further CR LF, end is npos and substr takes the whole rest, so a last line with no
    // line end still counts as a line. After a final CR LF nothing remains, and no empty extra
    // line is added.
    const std::size_t end = stored.find("\r\n");
    std::string line;
    for (const char code : stored.substr(0, end)) {
      // The cast to uint8_t comes first because char may be signed: a stored byte such as 0x8E
      // must reach Descramble as 142, not as a negative number.
      line += static_cast<char>(engine::Descramble(static_cast<std::uint8_t>(code)));
    }
    lines.push_back(line);
    // The npos case needs its own branch, as npos + 2 would wrap round to 1 and remove a single
    // character instead of the rest.
    stored.remove_prefix(end == std::string_view::npos ? stored.size() : end + 2);
  }
  return lines;
}

// ---------------------------------------------------------------------------------------------
// The character code. Guards against a message that comes out garbled, and against a stored
// byte that the programs' line reading would take for a line end or the end of the file.

TEST(MessageCode, DescrambleUndoesScrambleForEveryTextCode) {
  int text_codes = 0;
  for (int code = 0; code < 256; ++code) {
    const auto plain = static_cast<std::uint8_t>(code);
    const auto stored = engine::Scramble(plain);
    // Scramble must give a value for exactly the codes IsTextCode accepts, so this one line checks
    // both directions: a text code that is refused fails, and so does a control code that is
    // stored.
    EXPECT_EQ(stored.has_value(), engine::IsTextCode(plain)) << "code " << code;
    if (!stored) continue;
    ++text_codes;
    EXPECT_EQ(engine::Descramble(*stored), plain) << "code " << code;
  }
  EXPECT_EQ(text_codes, 256 - 32 - 1);  // all of code page 437 but the control codes and 127
}

// Walks all 256 codes and skips those Scramble refuses. 10 and 13 are the halves of a line end,
// and 26 is Ctrl-Z, the DOS end-of-file mark in text files.
TEST(MessageCode, StoredTextNeverHoldsLineEndsEndOfFileOrZero) {
  for (int code = 0; code < 256; ++code) {
    const auto stored = engine::Scramble(static_cast<std::uint8_t>(code));
    if (!stored) continue;
    EXPECT_NE(*stored, 10) << "code " << code;
    EXPECT_NE(*stored, 13) << "code " << code;
    EXPECT_NE(*stored, 26) << "code " << code;
    EXPECT_NE(*stored, 0) << "code " << code;
  }
}

TEST(MessageCode, StoredTextDoesNotShowThePlainText) {
  // A scrambled file must not read as the text: letters and blanks are stored as other codes.
  for (const char plain : std::string_view("Das geht so nicht. ,S")) {
    EXPECT_NE(engine::Scramble(static_cast<std::uint8_t>(plain)), static_cast<std::uint8_t>(plain))
        << plain;
  }
}

// ---------------------------------------------------------------------------------------------
// The message sources as msgc reads them.

TEST(MessageSource, CountsCharactersNotBytesAndMapsToCodePage437) {
  const std::string source = std::string("Äöüß ÄÖÜ äöü ß, é ½ ░▒▓ ∞ abc!\n") + std::string(12, '\n');
  const msgc::SourceText text = msgc::ReadMessage(source);
  ASSERT_TRUE(text.problems.empty()) << text.problems.front().what;
  ASSERT_EQ(text.lines.size(), 13u);
  EXPECT_EQ(text.lines[0],
            "\x8E\x94\x81\xE1 \x8E\x99\x9A \x84\x94\x81 \xE1, \x82 \xAB \xB0\xB1\xB2 \xEC abc!");
  // Twelve of these lines were empty in the source, so this holds only if ReadMessage pads short
  // lines with blanks to the full width.
  for (const std::string& line : text.lines) EXPECT_EQ(line.size(), 30u);
}

TEST(MessageSource, AcceptsWindowsLineEndsAByteOrderMarkAndNoFinalLineEnd) {
  std::string source = "\xEF\xBB\xBFZeile eins\r\n";
  for (int i = 2; i <= 12; ++i) source += "Zeile\r\n";
  source += "Zeile 13";
  const msgc::SourceText text = msgc::ReadMessage(source);
  ASSERT_TRUE(text.problems.empty()) << text.problems.front().what;
  // "Zeile eins" has 10 characters, so 20 blanks follow. A mark kept as text, or a CR left at the
  // end, would change this line.
  EXPECT_EQ(text.lines[0], "Zeile eins" + std::string(20, ' '));
}

// ---------------------------------------------------------------------------------------------
// msgc as the build runs it.

class Msgc : public ::testing::Test {
 protected:
  // The test's name keeps the folders of different tests apart. The name of a parameterised test
  // contains a slash, which makes the path two levels deep, hence create_directories. Clearing
  // first matters because some tests check that "out" does not exist, and a file left by an
  // aborted run would fail them.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("msgc_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs msgc on a source; the exit status, and what it said on stderr.
  int Run(std::string_view options, std::string_view source, std::string& errors) {
    // The input is always written as in.txt, the name the expected error messages begin with.
    WriteBytes(dir_ / "in.txt", source);
    // The paths are quoted because a temporary folder may have blanks in its name. The options are
    // not quoted, so an empty string adds no argument. The shell sends stderr to a file, as
    // std::system hands back only a status.
    const std::string command = std::string("\"") + MSGC_PATH + "\" " + std::string(options) +
                                " \"" + (dir_ / "in.txt").string() + "\" \"" +
                                (dir_ / "out").string() + "\" 2> \"" +
                                (dir_ / "errors").string() + "\"";
    // The value of a non-zero status depends on the platform, so callers only compare it with 0.
    const int status = std::system(command.c_str());
    errors = ReadBytes(dir_ / "errors");
    return status;
  }

  // The test's own folder, holding in.txt, out and errors; it is removed again in TearDown.
  fs::path dir_;
};

// Takes one message through the whole chain: UTF-8 source, msgc, stored file, DescrambleFile. The
// lines include empty ones, one of the full 30 characters, leading blanks and characters outside
// ASCII.
TEST_F(Msgc, MessageReadsBackAsTheSourcePadded) {
  const std::vector<std::string> source_lines = {
      "Das geht so nicht.",
      "",
      "Komma, Semikolon; \"Zitat\"",
      "SSSS ssss - S.O.S.!",
      "Äpfel, Öfen, Übel, Straße",
      "123456789012345678901234567890",
      "  eingerückt",
      "¬ⁿ ½ ° ± ~ ^ ` { } | \\ @ # $",
      "",
      "Zeile zehn",
      "",
      "",
      "Ende.",
  };
  std::string source;
  for (const std::string& line : source_lines) source += line + "\n";
  std::string errors;
  ASSERT_EQ(Run("", source, errors), 0) << errors;

  const std::string stored = ReadBytes(dir_ / "out");
  // 13 lines of 30 characters plus CR LF are 13 * 32 = 416 bytes; the code stores one byte per
  // character.
  EXPECT_EQ(stored.size(), 13u * 32u);
  const std::vector<std::string> lines = DescrambleFile(stored);
  // The expected lines come from ReadMessage, called here directly. Two lines are also compared
  // with literals below, so a wrong result that ReadMessage and msgc had in common would still
  // show.
  const msgc::SourceText expected = msgc::ReadMessage(source);
  ASSERT_TRUE(expected.problems.empty());
  EXPECT_EQ(lines, expected.lines);
  EXPECT_EQ(lines[0], "Das geht so nicht." + std::string(12, ' '));
  // The literal is split because a hex escape takes in every hex digit that follows: "\x99fen"
  // would read f and e as part of the number. The text is 25 characters, so 5 blanks fill it up to
  // 30.
  EXPECT_EQ(lines[4], "\x8E" "pfel, \x99" "fen, \x9A" "bel, Stra\xE1" "e     ");
}

// With --plain, two lines are enough and nothing is padded or scrambled. The text is still
// converted to code page 437 (ü becomes 0x81) and LF still becomes CR LF.
TEST_F(Msgc, PlainTextIsStoredAsItIs) {
  std::string errors;
  ASSERT_EQ(Run("--plain", "Tschüss, Welt!\nzweite Zeile\n", errors), 0) << errors;
  EXPECT_EQ(ReadBytes(dir_ / "out"), "Tsch\x81ss, Welt!\r\nzweite Zeile\r\n");
}

// One source msgc must refuse. The name becomes the last part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct RejectedSource {
  const char* name;
  std::string options;
  std::string source;
  std::string message;  // what msgc must say, after "in.txt:"
};

// Takes the folder and Run() from Msgc and adds GetParam(), so each rejected source runs as a test
// with a folder of its own.
class MsgcRejects : public Msgc, public ::testing::WithParamInterface<RejectedSource> {};

std::string Lines(int count, std::string_view line = "Text") {
  std::string source;
  for (int i = 0; i < count; ++i) source += std::string(line) + "\n";
  return source;
}

// The message is searched for, not compared whole, so a folder printed before in.txt does not
// matter. SetUp left the folder empty, so a file named out could only come from this run.
TEST_P(MsgcRejects, NamesTheFileAndLineAndWritesNothing) {
  std::string errors;
  EXPECT_NE(Run(GetParam().options, GetParam().source, errors), 0);
  EXPECT_NE(errors.find("in.txt:" + GetParam().message), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(dir_ / "out"));
}

// Too many lines are reported at the first one over, 14; too few at the last one present, 12, or 0
// for an empty source. The other message sources have 13 lines, so only the rule under test is
// broken. Thirty a's and one ä are 31 characters but 32 bytes. In BrokenUtf8, C3 opens a two-byte
// character that "(" cannot complete, hence character 3.
INSTANTIATE_TEST_SUITE_P(
    Sources, MsgcRejects,
    ::testing::Values(
        RejectedSource{"FourteenLines", "", Lines(14), "14: a message has 13 lines"},
        RejectedSource{"TwelveLines", "", Lines(12), "12: a message has 13 lines"},
        RejectedSource{"Empty", "", "", "0: a message has 13 lines"},
        RejectedSource{"ThirtyOneCharacters", "",
                       Lines(4) + std::string(31, 'x') + "\n" + Lines(8),
                       "5: line has 31 characters, at most 30 fit"},
        RejectedSource{"ThirtyOneWithUmlauts", "", Lines(12) + std::string(30, 'a') + "ä\n",
                       "13: line has 31 characters"},
        RejectedSource{"CharacterNotInCodePage", "", Lines(2) + "„Zitat“\n" + Lines(10),
                       "3: character 1 (U+201E) is not in code page 437"},
        RejectedSource{"Tab", "", "a\tb\n" + Lines(12), "1: character 2 (U+0009)"},
        RejectedSource{"BrokenUtf8", "", Lines(6) + "ab\xC3(\n" + Lines(6),
                       "7: not valid UTF-8 at character 3"},
        RejectedSource{"PlainLineTooWide", "--plain", std::string(81, 'x') + "\n",
                       "1: line has 81 characters, at most 80 fit"}),
    [](const ::testing::TestParamInfo<RejectedSource>& info) { return info.param.name; });

// Builds its own command because Run() would write the source file first.
TEST_F(Msgc, MissingSourceIsReported) {
  const std::string command = std::string("\"") + MSGC_PATH + "\" \"" +
                              (dir_ / "none.txt").string() + "\" \"" +
                              (dir_ / "out").string() + "\" 2> \"" +
                              (dir_ / "errors").string() + "\"";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_NE(ReadBytes(dir_ / "errors").find("none.txt: cannot read"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "out"));
}

// ---------------------------------------------------------------------------------------------
// The game's messages. A message file that a room opens and that is missing ends the game, so
// every number the rooms use must have a source and a built file that reads back as it.

const fs::path kMessageSources = fs::path(ORVANE_SOURCE_DIR) / "assets" / "messages";
// Where the built German texts lie; the editions' texts are compared with these as well.
const fs::path kTextsDir = fs::path(ORVANE_GAME_DIR) / "DATEN02";

// The bounds are inclusive and the ranges do not overlap, so the list has 288 different numbers.
// The gaps, such as 66 to 111 and 239, are numbers this list does not require.
std::vector<int> MessagesTheRoomsUse() {
  std::vector<int> numbers;
  for (int n = 0; n <= 65; ++n) numbers.push_back(n);     // FOLGA3, and 065 in FOLGA7
  for (int n = 112; n <= 161; ++n) numbers.push_back(n);  // refusal, FOLGA5, FOLGA3, FOLGA7
  for (int n = 200; n <= 238; ++n) numbers.push_back(n);  // FOLGA2
  for (int n = 240; n <= 279; ++n) numbers.push_back(n);  // FOLGA4
  for (int n = 280; n <= 319; ++n) numbers.push_back(n);  // FOLGA6, the Velmoriasee
  for (int n = 320; n <= 372; ++n) numbers.push_back(n);  // FOLGA8, the Kristallwald
  return numbers;
}

// Pads to the three digits used in file names: 7 gives "007". It needs 0 to 999; with four digits
// the unsigned subtraction would wrap to a huge length.
std::string Number(int n) {
  std::string digits = std::to_string(n);
  return std::string(3 - digits.size(), '0') + digits;
}

TEST(GameMessages, EveryMessageTheRoomsUseHasASource) {
  for (const int n : MessagesTheRoomsUse()) {
    EXPECT_TRUE(fs::exists(kMessageSources / (Number(n) + ".txt"))) << "message " << Number(n);
  }
}

TEST(GameMessages, EverySourceIsThirteenLinesOfThirtyCodePageCharacters) {
  int sources = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kMessageSources)) {
    // The folder also holds one subfolder per language. The iterator does not descend into them,
    // and this check passes over the folders themselves.
    if (entry.path().extension() != ".txt") continue;
    ++sources;
    const std::string stem = entry.path().stem().string();
    EXPECT_TRUE(stem.size() == 3 && std::all_of(stem.begin(), stem.end(), ::isdigit))
        << entry.path() << " is not named NNN.txt";
    const msgc::SourceText text = msgc::ReadMessage(ReadBytes(entry.path()));
    // Reports each problem and carries on, so one run lists everything wrong in all the sources.
    for (const msgc::Problem& problem : text.problems) {
      ADD_FAILURE() << entry.path().filename() << ':' << problem.line << ": " << problem.what;
    }
    // Thirteen empty lines are a valid message to ReadMessage, which pads them with blanks, so a
    // source without text has to be found separately.
    const bool has_text = std::any_of(text.lines.begin(), text.lines.end(), [](const auto& line) {
      return line.find_first_not_of(' ') != std::string::npos;
    });
    EXPECT_TRUE(has_text) << entry.path() << " is blank";
  }
  // At least as many, not exactly: a source for a number outside the rooms' list is allowed.
  EXPECT_GE(sources, static_cast<int>(MessagesTheRoomsUse().size()));
}

TEST(GameMessages, BuiltFilesReadBackAsTheirSources) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kMessageSources)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string number = entry.path().stem().string();
    // 007.txt is built into Kav007.msg. Comparing the contents, and not just looking for the file,
    // also catches a built file that no longer matches an edited source.
    const fs::path built = kTextsDir / ("Kav" + number + ".msg");
    ASSERT_TRUE(fs::exists(built)) << built;
    const msgc::SourceText source = msgc::ReadMessage(ReadBytes(entry.path()));
    EXPECT_EQ(DescrambleFile(ReadBytes(built)), source.lines) << "message " << number;
  }
}

// The farewell screen types the first 65 characters of this file as they are stored and reads
// 66: those 65 must end exactly at a line end, so the farewell is a whole text.
TEST(Farewell, FirstSixtyFiveCharactersAreTheWholeFarewell) {
  const std::string stored = ReadBytes(kTextsDir / "Abschied.txt");
  // Stops the test before stored[65] could be read past the end.
  ASSERT_GE(stored.size(), 66u);
  // The first line has 37 characters, CR LF makes 39, and the 26 of the second line bring it to
  // 65. Index 65 is therefore the 66th character, the CR after the text.
  EXPECT_EQ(stored.substr(0, 65),
            "Auf Wiedersehen, tapferer Abenteurer!\r\nVelmanien wartet auf Dich!");
  EXPECT_EQ(stored[65], '\r');
  for (const char c : stored) {
    EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
  }
}

// ---------------------------------------------------------------------------------------------
// The editions in other languages: assets/messages/LANGUAGE, assets/farewell/LANGUAGE, built
// into lang/LANGUAGE/DATEN02. Guards against a message the edition lacks (the German one
// would show), one that breaks the box, and a farewell that would be typed cut off.

std::vector<std::string> EditionLanguages() {
  // A language exists if it has a folder among the message sources, so adding a folder brings it
  // under these tests. The list is sorted because directory order is unspecified.
  std::vector<std::string> languages;
  for (const fs::directory_entry& entry : fs::directory_iterator(kMessageSources)) {
    if (entry.is_directory()) languages.push_back(entry.path().filename().string());
  }
  std::sort(languages.begin(), languages.end());
  return languages;
}

TEST(Editions, EveryMessageInItsBoxBuiltIntoTheEditionsFolder) {
  // With no languages the loop below would not run and the test would pass without checking
  // anything.
  ASSERT_FALSE(EditionLanguages().empty());
  for (const std::string& language : EditionLanguages()) {
    const fs::path texts = fs::path(ORVANE_GAME_DIR) / "lang" / language / "DATEN02";
    // Goes by the German sources, so a message the edition has no file for is noticed. Going by
    // the edition's own folder would miss it.
    for (const fs::directory_entry& entry : fs::directory_iterator(kMessageSources)) {
      if (entry.path().extension() != ".txt") continue;
      const std::string number = entry.path().stem().string();
      const fs::path source = kMessageSources / language / (number + ".txt");
      ASSERT_TRUE(fs::exists(source)) << language << ": no message " << number;
      const msgc::SourceText text = msgc::ReadMessage(ReadBytes(source));
      for (const msgc::Problem& problem : text.problems) {
        ADD_FAILURE() << source << ':' << problem.line << ": " << problem.what;
      }
      const fs::path built = texts / ("Kav" + number + ".msg");
      ASSERT_TRUE(fs::exists(built)) << built;
      EXPECT_EQ(DescrambleFile(ReadBytes(built)), text.lines) << language << " " << number;
      // Compares the lines as read, after padding, so a German text copied with other line ends or
      // trailing blanks still counts as German.
      EXPECT_NE(text.lines, msgc::ReadMessage(ReadBytes(entry.path())).lines)
          << language << " " << number << " is the German message";
    }
  }
}

TEST(Editions, FarewellIsTypedWhole) {
  for (const std::string& language : EditionLanguages()) {
    const std::string stored =
        ReadBytes(fs::path(ORVANE_GAME_DIR) / "lang" / language / "DATEN02" / "Abschied.txt");
    ASSERT_GE(stored.size(), 66u) << language;
    // The wording is free in other languages, so only the position is checked: the text, with any
    // CR LF inside it, must take exactly 65 characters.
    EXPECT_EQ(stored[65], '\r') << language << ": the 65 typed characters end inside a line";
    EXPECT_NE(stored, ReadBytes(kTextsDir / "Abschied.txt")) << language;
    for (const char c : stored) {
      EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << language << int(c);
    }
  }
}

// Every edition's prologue keeps the German pages: each line in the German line's place and
// colour, no longer than it, plain ASCII; the table is the one the hub draws for that
// language.
TEST(Editions, PrologueKeepsTheGermanPages) {
  for (const std::string& language : EditionLanguages()) {
    rt::SetEditionLanguage(language);
    const hub::PrologueLine(&lines)[hub::kPrologueLineCount] = hub::PrologueLines();
    // The language is shared state that PrologueLines() goes by. It is set back before the first
    // ASSERT, since a failing ASSERT leaves the function and later tests would then run with this
    // language.
    rt::SetEditionLanguage("");
    // Compares addresses, not texts: getting the German table itself back means the language has
    // no table of its own.
    ASSERT_NE(&lines[0], &hub::kPrologueLines[0]) << language << " has no prologue";
    int differ = 0;
    for (int i = 0; i < hub::kPrologueLineCount; ++i) {
      const hub::PrologueLine& german = hub::kPrologueLines[i];
      const hub::PrologueLine& line = lines[i];
      SCOPED_TRACE(language + " line " + std::to_string(i + 1));
      EXPECT_EQ(line.page, german.page);
      EXPECT_EQ(line.x, german.x);
      EXPECT_EQ(line.y, german.y);
      EXPECT_EQ(line.colour, german.colour);
      EXPECT_LE(std::strlen(line.text), std::strlen(german.text));
      for (const char* c = line.text; *c; ++c) EXPECT_TRUE(*c >= 0x20 && *c < 0x7F) << int(*c);
      // Adds 1 for a line whose text differs from the German. Equal lines are allowed, as blank
      // ones must be, but more than half must differ: at least 56 of the 110 lines in the layout
      // below.
      differ += std::strcmp(line.text, german.text) != 0;
    }
    EXPECT_GT(differ, hub::kPrologueLineCount / 2) << language << " is mostly German";
  }
  EXPECT_EQ(&hub::PrologueLines()[0], &hub::kPrologueLines[0]) << "German draws its own";
}

// ---------------------------------------------------------------------------------------------
// The prologue. Guards against a line that runs off the screen or over the next one, a page
// with lines in the wrong place or colour, and the text drifting from its source.

struct PageLayout {
  // Shared by all lines of the page, in pixels.
  int x;
  // One entry per line from top to bottom; colours runs parallel to it and must have the same
  // length.
  std::vector<int> ys;
  std::vector<int> colours;  // per line
  // The lines that hold only blanks; they are named by y and also stand in ys.
  std::set<int> blank_ys;
};

// The expected pages in drawing order, written out apart from the hub's table. A larger step in y
// is a gap between paragraphs.
std::vector<PageLayout> PrologueLayout() {
  // Both ends are included: steps(34, 144) gives 12 lines, 10 pixels apart.
  auto steps = [](int from, int to) {
    std::vector<int> ys;
    for (int y = from; y <= to; y += 10) ys.push_back(y);
    return ys;
  };
  auto same = [](std::size_t count, int colour) { return std::vector<int>(count, colour); };
  auto join = [](std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  return {
      {5, {34, 44, 54, 64, 84, 94, 104, 114, 124, 134, 144, 154}, same(12, 19), {}},
      {5, {34, 44, 54, 64, 84, 94, 104, 114, 134, 144}, same(10, 19), {}},
      {5, {34, 44, 54, 64, 74, 94, 104, 114, 124, 134, 144}, join({same(5, 29), same(6, 19)}), {}},
      {5, {34, 44, 64, 74, 94, 104, 114, 134, 144, 154},
       join({same(2, 29), same(2, 19), same(3, 29), same(3, 19)}), {114, 154}},
      {5, {34, 44, 64, 74, 84, 94, 114, 124, 144, 154},
       join({same(2, 19), same(4, 29), same(2, 19), same(2, 29)}), {144, 154}},
      {5, steps(34, 144), same(12, 29), {}},
      {1, steps(34, 144), same(12, 29), {}},
      {1, {34, 44, 54, 64, 84, 104, 114, 124, 134, 144},
       join({same(4, 29), same(1, 19), same(5, 29)}), {144}},
      {1, {34, 44, 54, 64, 74, 84, 104, 114, 124, 134}, join({same(6, 19), same(4, 29)}), {}},
      {1, join({{34, 44, 64, 74}, steps(94, 174)}), join({same(2, 19), same(2, 29), same(9, 19)}),
       {}},
  };
}

TEST(Prologue, LinesFollowThePageLayout) {
  const std::vector<PageLayout> layout = PrologueLayout();
  // Runs on across the pages, because the hub's table is one flat list ordered by page and then by
  // y.
  std::size_t index = 0;
  for (int page = 0; page < hub::kProloguePages; ++page) {
    const PageLayout& want = layout[page];
    for (std::size_t k = 0; k < want.ys.size(); ++k, ++index) {
      ASSERT_LT(index, static_cast<std::size_t>(hub::kPrologueLineCount));
      const hub::PrologueLine& line = hub::kPrologueLines[index];
      SCOPED_TRACE("page " + std::to_string(page) + " y " + std::to_string(want.ys[k]));
      EXPECT_EQ(line.page, page);
      EXPECT_EQ(line.x, want.x);
      EXPECT_EQ(line.y, want.ys[k]);
      EXPECT_EQ(line.colour, want.colours[k]);
      const std::string_view text = line.text;
      // Lines are filled with blanks to 38 characters, the blank lines too. The third line of page
      // 7 is the one exception with 39.
      EXPECT_EQ(text.size(), page == 7 && want.ys[k] == 54 ? 39u : 38u);
      // At 8 pixels a character, a line at x 5 ends at 5 + 38 * 8 = 309 and the long one, at x 1,
      // at 313, both within the 320 pixels of the screen.
      EXPECT_LE(line.x + 8 * static_cast<int>(text.size()), 320);
      const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
      EXPECT_EQ(blank, want.blank_ys.count(want.ys[k]) == 1);
      for (const char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "not ASCII: " << int(c);
    }
  }
  // Fails if the table has lines left over after the last page of the layout.
  EXPECT_EQ(index, static_cast<std::size_t>(hub::kPrologueLineCount));
}

TEST(Prologue, TextIsTheSourceFile) {
  std::istringstream source(ReadBytes(fs::path(ORVANE_SOURCE_DIR) / "assets" / "prologue" /
                                      "prologue.txt"));
  std::string row;
  int index = 0;
  while (std::getline(source, row)) {
    // Empty rows and rows starting with # hold no prologue line and do not advance index.
    if (row.empty() || row[0] == '#') continue;
    ASSERT_LT(index, hub::kPrologueLineCount) << row;
    // A row is four numbers followed by the text between bars. Cutting at the first bar keeps the
    // text away from the number parsing.
    std::istringstream fields(row.substr(0, row.find('|')));
    hub::PrologueLine want;
    fields >> want.page >> want.x >> want.y >> want.colour;
    const std::size_t open = row.find('|');
    // The last bar closes the text, so the text may itself contain a bar and its trailing blanks
    // are kept. A row with a single bar gives close equal to open and is refused below.
    const std::size_t close = row.rfind('|');
    ASSERT_TRUE(open != std::string::npos && close > open) << row;
    const hub::PrologueLine& line = hub::kPrologueLines[index++];
    EXPECT_EQ(line.page, want.page) << row;
    EXPECT_EQ(line.x, want.x) << row;
    EXPECT_EQ(line.y, want.y) << row;
    EXPECT_EQ(line.colour, want.colour) << row;
    EXPECT_EQ(line.text, row.substr(open + 1, close - open - 1)) << row;
  }
  // The loop catches a source with too many rows; this catches one with too few.
  EXPECT_EQ(index, hub::kPrologueLineCount);
}

}  // namespace
