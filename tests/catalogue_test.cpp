// The texts in code in every edition: the catalogue template against the sources, every text
// translated in every edition's built catalogue, each translation within the German text's
// room on the screen, and the catalogue reader against damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/room.h"
#include "engine/verb_bar.h"
#include "rt/catalogue.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ORVANE_SOURCE_DIR;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The msgids of a template, unescaped, without the header.
std::vector<std::string> Msgids(const std::string& pot) {
  std::vector<std::string> ids;
  std::istringstream in(pot);
  std::string line, current;
  bool in_id = false;
  auto unquote = [](const std::string& quoted) {
    std::string s;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
      if (quoted[i] == '\\' && i + 2 < quoted.size()) {
        ++i;
        s.push_back(quoted[i] == 'n' ? '\n' : quoted[i] == 't' ? '\t' : quoted[i]);
      } else {
        s.push_back(quoted[i]);
      }
    }
    return s;
  };
  while (std::getline(in, line)) {
    if (line.rfind("msgid ", 0) == 0) {
      current = unquote(line.substr(6));
      in_id = true;
    } else if (in_id && !line.empty() && line[0] == '"') {
      current += unquote(line);
    } else if (in_id) {
      if (!current.empty()) ids.push_back(current);
      in_id = false;
    }
  }
  return ids;
}

std::vector<std::string> Template() { return Msgids(ReadBytes(kSource / "po" / "orvane.pot")); }

// The languages with a built catalogue.
std::map<std::string, std::string> BuiltCatalogues() {
  std::map<std::string, std::string> catalogues;
  const fs::path lang = fs::path(ORVANE_GAME_DIR) / "lang";
  for (const fs::directory_entry& e : fs::directory_iterator(lang)) {
    const fs::path mo = e.path() / rt::kCatalogueFile;
    if (fs::exists(mo)) catalogues[e.path().filename().string()] = ReadBytes(mo);
  }
  return catalogues;
}

// Characters on the screen: one a code page 437 byte.
size_t Cells(const std::string& utf8) { return rt::Cp437FromUtf8(utf8).size(); }

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class Catalogue : public ::testing::Test {
 protected:
  void TearDown() override { rt::ClearCatalogue(); }
  // The catalogue's text for a German one as it stands, whatever room it takes.
  static std::string Shown(const std::string& german) { return rt::Tr(german, SIZE_MAX); }
};

// Guards the template against drifting from the code: a text added, changed or marked in the
// sources is in po/orvane.pot, made again by xgettext exactly as the `pot` target makes it.
TEST_F(Catalogue, TemplateIsMadeFromTheSources) {
  const fs::path made = fs::path(ORVANE_BINARY_DIR) / "catalogue_test.pot";
  const std::string command = std::string("'") + CMAKE_PATH +
                              "' -DXGETTEXT=xgettext -DSOURCE_DIR='" + kSource.string() +
                              "' -DOUTPUT='" + made.string() + "' -P '" +
                              (kSource / "po" / "pot.cmake").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadBytes(made), ReadBytes(kSource / "po" / "orvane.pot"))
      << "po/orvane.pot is stale: cmake --build build --target pot";
  fs::remove(made);
}

// Guards every edition against a German text left over: each text of the template has its
// translation in the built catalogue.
TEST_F(Catalogue, EveryTextHasATranslation) {
  const std::vector<std::string> texts = Template();
  ASSERT_GT(texts.size(), 150u);
  const auto catalogues = BuiltCatalogues();
  ASSERT_TRUE(catalogues.count("en"));
  for (const auto& [language, mo] : catalogues) {
    ASSERT_TRUE(rt::LoadCatalogue(mo)) << language;
    for (const std::string& german : texts) {
      EXPECT_NE(rt::Tr(german.c_str(), SIZE_MAX), german.c_str())
          << language << ": \"" << german << '"';
    }
  }
}

// The hover labels of the rooms, with their widths: Label("text") or Label("text", width).
std::map<std::string, int> LabelWidths() {
  std::map<std::string, int> widths;
  const std::regex label(R"re(Label\("([^"]*)"(?:,\s*(\d+))?\))re");
  // Every part program's folder: part3, part5, part7 and the full realm's part2, 4, 6, 8.
  for (const fs::directory_entry& dir : fs::directory_iterator(kSource)) {
    if (!dir.is_directory() || dir.path().filename().string().rfind("part", 0) != 0) continue;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
      const std::string code = ReadBytes(e.path());
      for (std::sregex_iterator m(code.begin(), code.end(), label), end; m != end; ++m) {
        const int width = (*m)[2].matched ? std::stoi((*m)[2]) : 21;  // engine::kLabelWidth
        // A text labelled in several places keeps to the narrowest.
        const int room = std::max(width, int(Cells((*m)[1])));
        const auto [at, made] = widths.emplace((*m)[1], room);
        if (!made) at->second = std::min(at->second, room);
      }
    }
  }
  return widths;
}

// The knocker's lines (his answers in the speech bubble, (58, 40)-(280, 90), 7 pixels a
// character, the greeting 8) and the player's three lines (from x 10, 7 a character, hovered
// up to x 288).
struct Spoken {
  int x, advance, right;
};
std::map<std::string, Spoken> DialogueLines() {
  std::map<std::string, Spoken> lines;
  const std::string code = ReadBytes(kSource / "part5" / "knocker_dialogue.cpp");
  const std::regex array(R"re(std::array<Line, \d+> (k\w+) = \{\{([^;]*)\}\};)re");
  const std::regex line(R"re(\{rt::N_\("([^"]*)"\), (\d+), \d+\})re");
  for (std::sregex_iterator a(code.begin(), code.end(), array), end; a != end; ++a) {
    const int advance = (*a)[1] == "kGreeting" ? 8 : 7;
    const std::string body = (*a)[2];
    for (std::sregex_iterator m(body.begin(), body.end(), line); m != end; ++m) {
      lines[(*m)[1]] = {std::stoi((*m)[2]), advance, 280};
    }
  }
  const std::regex player(R"re(dialogue_line\[\d\] = rt::N_\("([^"]*)"\))re");
  for (std::sregex_iterator m(code.begin(), code.end(), player), end; m != end; ++m) {
    lines[(*m)[1]] = {10, 7, 288};
  }
  return lines;
}

// Where the program shows each text: a hover label in its width, a line of the knocker's
// scene in its bubble or hover row, any other text in the German text's own cells.
struct Rooms {
  std::map<std::string, int> labels = LabelWidths();
  std::map<std::string, Spoken> spoken = DialogueLines();

  // The cells `german` may take on the screen.
  size_t Of(const std::string& german) const {
    if (const auto l = labels.find(german); l != labels.end()) return size_t(l->second);
    if (const auto s = spoken.find(german); s != spoken.end()) {
      return std::max(Cells(german), size_t(s->second.right - s->second.x + 1) / s->second.advance);
    }
    return Cells(german);
  }
  // What the program prints for `german` (in code page 437), asking as the program asks.
  std::string Printed(const std::string& german) const {
    std::string text;
    if (const auto l = labels.find(german); l != labels.end()) {
      return engine::Label(german, l->second);
    } else if (spoken.count(german)) {
      text = rt::Tr(german, Of(german));
    } else {
      text = rt::Tr(german);
    }
    return text == german ? rt::Cp437FromUtf8(german) : text;
  }
};

// Guards the layout: no translation needs more room than the German text has. A text is at
// most as long as the German one with its blanks; a label as its width; the knocker's and
// the player's lines stay in the bubble and the hover rows. And the program, which asks for
// each text with its room, shows every one of them.
TEST_F(Catalogue, EveryTextKeepsToTheGermanRoom) {
  const Rooms rooms;
  ASSERT_GT(rooms.labels.size(), 50u);
  ASSERT_EQ(rooms.spoken.size(), 30u);
  for (const auto& [language, mo] : BuiltCatalogues()) {
    ASSERT_TRUE(rt::LoadCatalogue(mo));
    ::testing::internal::CaptureStderr();
    for (const std::string& german : Template()) {
      const size_t cells = Trimmed(Shown(german)).size();
      SCOPED_TRACE(language + ": \"" + german + "\" -> \"" + Shown(german) + '"');
      if (const auto l = rooms.labels.find(german); l != rooms.labels.end()) {
        EXPECT_LE(cells, size_t(l->second));
      } else if (const auto s = rooms.spoken.find(german); s != rooms.spoken.end()) {
        EXPECT_LE(s->second.x + int(cells) * s->second.advance - 1, s->second.right);
      } else {
        EXPECT_LE(cells, Cells(german));
      }
      // The shown text covers at least the cells the German one covered.
      EXPECT_GE(Shown(german).size(), Cells(german));
      // Where the German text is plain ASCII it may be drawn by the text renderer, whose
      // font has codes 0..127 only.
      const auto ascii = [](const std::string& t) {
        for (const char c : t) {
          if (static_cast<unsigned char>(c) >= 0x80) return false;
        }
        return true;
      };
      EXPECT_TRUE(!ascii(german) || ascii(Shown(german)));
      EXPECT_EQ(Trimmed(rooms.Printed(german)), Trimmed(Shown(german)));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << language;
  }
}

// A catalogue as msgfmt writes it (little-endian, no hash table), of the header and `texts`.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& texts) {
  std::vector<std::pair<std::string, std::string>> all = {{"", "Content-Type: text/plain; charset=UTF-8\n"}};
  all.insert(all.end(), texts.begin(), texts.end());
  const uint32_t n = uint32_t(all.size());
  std::string head, tables(16 * n, '\0'), strings;
  auto word = [](std::string& out, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + size_t(k)] = char(v >> (8 * k));
  };
  head.assign(28, '\0');
  word(head, 0, 0x950412DE);
  word(head, 8, n);
  word(head, 12, 28);
  word(head, 16, 28 + 8 * n);
  const size_t base = 28 + 16 * n;
  for (uint32_t i = 0; i < n; ++i) {
    for (int side = 0; side < 2; ++side) {
      const std::string& text = side == 0 ? all[i].first : all[i].second;
      const size_t entry = 8 * (side * n + i);
      word(tables, entry, uint32_t(text.size()));
      word(tables, entry + 4, uint32_t(base + strings.size()));
      strings += text;
      strings.push_back('\0');
    }
  }
  return head + tables + strings;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Guards the screen against a catalogue whose texts are longer than their room: a text of
// 5000 characters for the map's "Laden" or a label past its width is not shown (the German
// text is), and standard error says so once for each such text however often it is asked
// for; a label that uses its width beyond the German length and a line that keeps to the
// bubble are shown.
TEST_F(Catalogue, OverLongTranslationsStayGerman) {
  const Rooms rooms;
  ASSERT_EQ(rooms.Of("Astgabel"), 21u);   // a label of the default width
  ASSERT_EQ(rooms.Of("Es koennte"), 14u);  // the knocker's line from x 180 in the bubble
  ASSERT_TRUE(rt::LoadCatalogue(MoFile({
      {"Laden", std::string(5000, 'W')},
      {"Gehe zu", "Go to"},
      {"Astgabel", "Fork of the tree"},
      {"Salzhaufen", "A heap of salt as tall as a house"},
      {"Es koennte", "Things could"},
      {"lass mir bitte", "please leave me alone, I beg you"},
      {"Spiel laden", "Load the game"},
  })));
  ::testing::internal::CaptureStderr();
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(rooms.Printed("Laden"), "Laden");
    EXPECT_EQ(rooms.Printed("Gehe zu"), "Go to  ");
    EXPECT_EQ(Trimmed(rooms.Printed("Astgabel")), "Fork of the tree");
    EXPECT_EQ(Trimmed(rooms.Printed("Salzhaufen")), "Salzhaufen");
    EXPECT_EQ(rooms.Printed("Es koennte"), "Things could");
    EXPECT_EQ(rooms.Printed("lass mir bitte"), "lass mir bitte");
    EXPECT_EQ(rooms.Printed("Spiel laden"), "Spiel laden");  // not a label: no more room
    EXPECT_EQ(std::string(rt::Tr("Laden")), "Laden");
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  for (const char* refused : {"\"Laden\"", "\"Salzhaufen\"", "\"lass mir bitte\"", "\"Spiel laden\""}) {
    EXPECT_EQ(Count(said, refused), 1u) << refused << "\n" << said;
  }
  EXPECT_EQ(Count(said, "\n"), 4u) << said;
  EXPECT_EQ(said.find("WWW"), std::string::npos) << "the refused text is not printed anywhere";
}

// Guards the screen against damaged catalogues: the built one with a few bytes changed, the
// table entries' lengths and offsets most often (where a string grows into the strings after
// it), each read and every text asked for as the program asks. Whatever a damaged catalogue
// holds, no text the program shows takes more than its room.
TEST_F(Catalogue, MutatedCataloguesKeepToTheRooms) {
  const Rooms rooms;
  const std::string mo = BuiltCatalogues().at("en");
  const std::vector<std::string> texts = Template();
  const uint32_t count = uint32_t(uint8_t(mo[8])) | uint32_t(uint8_t(mo[9])) << 8;
  const size_t tables_end = std::min(mo.size(), size_t(28 + 16 * count));
  std::mt19937 random(20240611);
  int read = 0, refused = 0;
  ::testing::internal::CaptureStderr();
  for (int mutant = 0; mutant < 3000; ++mutant) {
    std::string damaged = mo;
    const int changes = 1 + int(random() % 3);
    for (int c = 0; c < changes; ++c) {
      // The low two bytes of a table entry's length or offset, else any byte.
      const size_t entry = 28 + 8 * (random() % ((tables_end - 28) / 8));
      const size_t at = random() % 4 != 0 ? entry + 4 * (random() % 2) + random() % 2
                                          : random() % damaged.size();
      damaged[at] = char(random());
    }
    if (!rt::LoadCatalogue(damaged)) continue;
    ++read;
    for (const std::string& german : texts) {
      const std::string printed = rooms.Printed(german);
      ASSERT_LE(printed.size(), rooms.Of(german))
          << "mutant " << mutant << ": \"" << german << "\" printed as "
          << printed.substr(0, 80) << (printed.size() > 80 ? "..." : "");
    }
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  refused = int(Count(said, "the text stays German"));
  std::printf("%d of 3000 damaged catalogues read; %d texts refused for their length\n", read,
              refused);
  EXPECT_GT(read, 1000);
  EXPECT_GT(refused, 0);
}

// Guards the verb bar: every word inside its click rectangle (mouse units, two a pixel) and
// clear of the next word's column; the label on row 22 within its seven characters.
TEST_F(Catalogue, VerbBarWordsInTheirRectangles) {
  for (const auto& [language, mo] : BuiltCatalogues()) {
    ASSERT_TRUE(rt::LoadCatalogue(mo));
    for (size_t i = 0; i < 5; ++i) {
      const engine::VerbBarEntry& entry = engine::kVerbBar[i];
      const std::string word = Trimmed(rt::Tr(entry.bar_text));
      SCOPED_TRACE(language + ": " + entry.bar_text + " -> " + word);
      const int first_px = (entry.column - 1) * 8;
      const int last_px = (entry.column - 1 + int(word.size())) * 8 - 1;
      EXPECT_GE(2 * first_px, entry.click.left);
      EXPECT_LE(2 * last_px, entry.click.right);
      if (i + 1 < 5) {
        EXPECT_LT(entry.column + int(word.size()), engine::kVerbBar[i + 1].column);
      }
      EXPECT_EQ(std::string(rt::Tr(entry.label)).size(), 7u);
    }
  }
  // The map's bar: its words and their click rectangles, from the hub's table.
  const std::string map = ReadBytes(kSource / "hub" / "map.cpp");
  const std::regex item(R"re(\{rt::N_\("([^"]*)"\), (\d+), (\d+), (\d+)\})re");
  int items = 0;
  for (const auto& [language, mo] : BuiltCatalogues()) {
    ASSERT_TRUE(rt::LoadCatalogue(mo));
    for (std::sregex_iterator m(map.begin(), map.end(), item), end; m != end; ++m, ++items) {
      const std::string word = Trimmed(rt::Tr(std::string((*m)[1])));
      const int column = std::stoi((*m)[2]);
      const int first_px = (column - 1) * 8;
      const int last_px = (column - 1 + int(word.size())) * 8 - 1;
      EXPECT_GE(2 * first_px, std::stoi((*m)[3])) << word;
      EXPECT_LE(2 * last_px, std::stoi((*m)[4])) << word;
    }
  }
  EXPECT_GE(items, 4);
}

// Guards the reader: a catalogue cut short or damaged anywhere is refused or read within its
// bytes (never past them), and a refused one leaves the German texts.
TEST_F(Catalogue, DamagedCatalogueLeavesTheGermanTexts) {
  const std::string mo = BuiltCatalogues().at("en");
  ASSERT_TRUE(rt::LoadCatalogue(mo));
  EXPECT_EQ(Shown("Laden"), "Load ");  // padded to the German length
  EXPECT_EQ(Shown("Kein deutscher Text im Katalog"), "Kein deutscher Text im Katalog");
  for (size_t cut : {size_t(0), size_t(3), size_t(19), size_t(28), mo.size() / 2, mo.size() - 1}) {
    ASSERT_TRUE(rt::LoadCatalogue(mo));
    EXPECT_FALSE(rt::LoadCatalogue(mo.substr(0, cut))) << cut;
    EXPECT_EQ(rt::CatalogueSize(), 0u) << cut;
    EXPECT_EQ(Shown("Gehe zu"), "Gehe zu") << cut;
  }
  std::string bad_magic = mo;
  bad_magic[0] ^= 0x55;
  EXPECT_FALSE(rt::LoadCatalogue(bad_magic));
  EXPECT_EQ(rt::CatalogueSize(), 0u);
  EXPECT_EQ(Shown("Gehe zu"), "Gehe zu");
  // Offsets that point anywhere: every table entry of the catalogue in turn.
  for (size_t at = 28; at + 4 <= std::min(mo.size(), size_t(28 + 16 * 8)); at += 4) {
    std::string damaged = mo;
    damaged[at] = '\xFF';
    damaged[at + 3] = '\x7F';
    rt::LoadCatalogue(damaged);
  }
}

}  // namespace
