// The texts in code in every edition: the catalogue template against the sources, every text
// translated in every edition's built catalogue, each translation within the German text's
// room on the screen, and the catalogue reader against damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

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
  // The edition's text, as the program shows it.
  static std::string Shown(const std::string& german) { return rt::Tr(german); }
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
      EXPECT_NE(rt::Tr(german.c_str()), german.c_str()) << language << ": \"" << german << '"';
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

// Guards the layout: no translation needs more room than the German text has. A text is at
// most as long as the German one with its blanks; a label as its width; the knocker's and
// the player's lines stay in the bubble and the hover rows.
TEST_F(Catalogue, EveryTextKeepsToTheGermanRoom) {
  const auto labels = LabelWidths();
  const auto spoken = DialogueLines();
  ASSERT_GT(labels.size(), 50u);
  ASSERT_EQ(spoken.size(), 30u);
  for (const auto& [language, mo] : BuiltCatalogues()) {
    ASSERT_TRUE(rt::LoadCatalogue(mo));
    for (const std::string& german : Template()) {
      const size_t cells = Trimmed(Shown(german)).size();
      SCOPED_TRACE(language + ": \"" + german + "\" -> \"" + Shown(german) + '"');
      if (const auto l = labels.find(german); l != labels.end()) {
        EXPECT_LE(cells, size_t(l->second));
      } else if (const auto s = spoken.find(german); s != spoken.end()) {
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
    }
  }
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
  EXPECT_EQ(Shown("Gehe zu"), "Go to  ");  // padded to the German length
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
