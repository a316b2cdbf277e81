// The chart of the realm (docs/realm-chart.txt) against the rules of a fair adventure and
// against what it is drawn and told from: no state of the game from which the ending cannot
// be reached, no item without a use, no puzzle without a hint that the player can read, the
// inventory's own names, and the committed graph and picture made from this chart.
#include "tools/realm_chart.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/inventory.h"
#include "tests/support/realm.h"
#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;
using namespace realm_test;
using realm_chart::Exploration;
using realm_chart::Game;
using realm_chart::State;

std::string Fold(const std::string& s) { return scenario::Trimmed(s); }

// The inventory's items by slot, their names as the panel shows them (the cup with the acid
// is the cup).
std::map<int, std::string> InventoryItems() {
  std::map<int, std::string> items;
  for (const engine::InventoryItem& item : engine::kInventoryItems) {
    if (item.slot != 0 && !items.count(item.slot)) items[item.slot] = Fold(item.name);
  }
  return items;
}

bool Gives(const Puzzle& p, int slot) {
  return std::find(p.gives.begin(), p.gives.end(), Token{Token::Kind::kSlot, slot, ""}) !=
         p.gives.end();
}
bool Needs(const Puzzle& p, const Token& t) {
  return std::find(p.needs.begin(), p.needs.end(), t) != p.needs.end();
}

// --- The chart as it is committed ---

TEST(RealmChart, ReadsWithoutErrors) {
  for (const std::string& e : Parsed().errors) ADD_FAILURE() << "docs/realm-chart.txt: " << e;
  EXPECT_FALSE(Parsed().chart.puzzles.empty());
}

// Guards the committed graph against a chart changed without it: the graph is what
// realm-chart writes from the chart today.
TEST(RealmChart, CommittedGraphIsTheCharts) {
  const std::string committed =
      scenario::Slurp(fs::path(ORVANE_SOURCE_DIR) / "docs" / "realm-chart.dot");
  EXPECT_EQ(committed, realm_chart::WriteDot(TheChart()))
      << "docs/realm-chart.dot is not the chart's graph: "
         "cmake --build build --target realm-chart-update";
}

// The nodes and edges of a graph as its dot text names them, and as Graphviz's picture
// titles them ("S1", "S1->Z1").
std::multiset<std::string> DotShape(const std::string& dot) {
  std::multiset<std::string> shape;
  const std::regex node(R"re(^\s*"?(\w+)"? \[)re"), edge(R"re(^\s*"?(\w+)"? -> "?(\w+)"?)re");
  std::istringstream in(dot);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, edge)) {
      shape.insert(m[1].str() + "->" + m[2].str());
    } else if (std::regex_search(line, m, node) && m[1] != "graph" && m[1] != "node" &&
               m[1] != "edge") {
      shape.insert(m[1].str());
    }
  }
  return shape;
}
std::multiset<std::string> SvgShape(const std::string& svg) {
  std::multiset<std::string> shape;
  const std::regex title(R"re(class="(node|edge)">\s*<title>([^<]*)</title>)re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), title), end; it != end; ++it) {
    std::string t = (*it)[2].str();
    t = std::regex_replace(t, std::regex("&#45;&gt;"), "->");
    shape.insert(t);
  }
  return shape;
}

// Guards the committed picture against a graph changed without it: it shows the same nodes
// and edges (its drawing is Graphviz's and may differ between its releases).
TEST(RealmChart, CommittedPictureShowsTheGraph) {
  const std::string dot = scenario::Slurp(fs::path(ORVANE_SOURCE_DIR) / "docs" / "realm-chart.dot");
  const std::string svg = scenario::Slurp(fs::path(ORVANE_SOURCE_DIR) / "docs" / "realm-chart.svg");
  ASSERT_FALSE(svg.empty()) << "no docs/realm-chart.svg";
  EXPECT_FALSE(DotShape(dot).empty());
  EXPECT_EQ(SvgShape(svg), DotShape(dot))
      << "docs/realm-chart.svg is not drawn from docs/realm-chart.dot: "
         "cmake --build build --target realm-chart-update";
}

// --- The rules ---

// Guards against a dead end: a puzzle that uses up an item another one still needs, a state
// reached in an order nobody thought of, a program's own progress lost on the way. Every state
// that the puzzles reach from a new game, in any order and with any visits to the map, can
// still reach the ending.
TEST(RealmChart, NoDeadEnd) {
  const Game game(TheChart());
  const Exploration e = realm_chart::Explore(game);
  EXPECT_GT(e.endings, 0u) << "the ending is never reached";
  for (const Exploration::DeadEnd& d : e.dead_ends) {
    std::string way;
    for (const std::string& step : d.way) way += " " + step;
    ADD_FAILURE() << "a dead end after" << way << ": " << game.Describe(d.state);
  }
  RecordProperty("states", std::to_string(e.states));
}

// Guards the whole play's order and what it ends with: the route solves every puzzle once,
// each where the one before it left the game, and ends with the ending and the items the
// chart says the player holds then.
TEST(RealmChart, RouteSolvesEveryPuzzleOnce) {
  const Chart& chart = TheChart();
  const Game game(chart);
  const realm_chart::RouteEnd end = realm_chart::PlayRoute(game);
  ASSERT_EQ(end.failed, "") << "the route cannot solve " << end.failed << " where it comes";
  EXPECT_TRUE(end.state.Has(realm_chart::kEndingSlot));
  for (const Puzzle& p : chart.puzzles) {
    EXPECT_EQ(std::count(chart.route.begin(), chart.route.end(), p.id), 1)
        << p.id << " in the route";
  }
  std::set<int> held;
  for (const auto& [slot, name] : InventoryItems()) {
    if (end.state.Has(slot)) held.insert(slot);
  }
  EXPECT_EQ(held, std::set<int>(chart.holds.begin(), chart.holds.end()))
      << "the items held at the end of the route";
}

// Guards against an item that leads nowhere, or that the realm never hands out: every item of
// the inventory is given by a puzzle, and needed by one, unless the chart keeps it for the
// pocket (then nothing needs it).
TEST(RealmChart, EveryItemIsGivenAndUsed) {
  const Chart& chart = TheChart();
  for (const auto& [slot, name] : InventoryItems()) {
    const Token t{Token::Kind::kSlot, slot, ""};
    bool given = false, needed = false;
    for (const Puzzle& p : chart.puzzles) {
      given |= Gives(p, slot);
      needed |= Needs(p, t);
    }
    const bool pocket =
        std::find(chart.pocket.begin(), chart.pocket.end(), slot) != chart.pocket.end();
    EXPECT_TRUE(given) << slot << " \"" << name << "\": no puzzle gives it";
    EXPECT_TRUE(needed || pocket) << slot << " \"" << name << "\": no puzzle needs it";
    EXPECT_FALSE(needed && pocket) << slot << " \"" << name << "\" is needed, not for the pocket";
  }
}

// Guards the chart's items against the inventory's: the same slots, the same names.
TEST(RealmChart, ItemsAreTheInventorys) {
  const Chart& chart = TheChart();
  std::map<int, std::string> charted;
  for (const realm_chart::SlotName& s : chart.slots) {
    if (s.item) charted[s.slot] = s.name;
  }
  EXPECT_EQ(charted, InventoryItems());
}

// Guards the progress that is not kept in the game state: what a puzzle needs of its
// program's own progress a puzzle of the same program makes, what the player must know a
// puzzle tells him, and nothing of either is made for nothing.
TEST(RealmChart, VisitAndKnowledgeHaveTheirMakers) {
  const Chart& chart = TheChart();
  for (const Puzzle& p : chart.puzzles) {
    for (const Token& t : p.needs) {
      if (t.kind == Token::Kind::kSlot) continue;
      bool made = false;
      for (const Puzzle& maker : chart.puzzles) {
        if (std::find(maker.gives.begin(), maker.gives.end(), t) == maker.gives.end()) continue;
        made |= t.kind == Token::Kind::kKnown || maker.program == p.program;
      }
      EXPECT_TRUE(made) << p.id << " needs " << t.Text() << ", which nothing "
                        << (t.kind == Token::Kind::kVisit ? "in " + p.program + " " : "")
                        << "gives";
    }
    for (const Token& t : p.gives) {
      if (t.kind == Token::Kind::kSlot) continue;
      bool needed = false;
      for (const Puzzle& q : chart.puzzles) needed |= Needs(q, t);
      EXPECT_TRUE(needed) << p.id << " gives " << t.Text() << ", which no puzzle needs";
    }
  }
}

// --- The hints ---

// A message's lines joined with single blanks: the words of a clue may break across lines.
std::string MessageText(int number, const std::string& language) {
  const fs::path dir = fs::path(ORVANE_SOURCE_DIR) / "assets" / "messages" / language;
  char name[16];
  std::snprintf(name, sizeof name, "%03d.txt", number);
  if (!fs::exists(dir / name)) return {};
  std::istringstream in(scenario::Slurp(dir / name));
  std::string text;
  for (std::string word; in >> word;) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Whether a room of the program's sources labels a hotspot `label` (Label("TEXT", padded
// with blanks or not).
bool LabelledInSources(const std::string& program, const std::string& label) {
  const fs::path dir = fs::path(ORVANE_SOURCE_DIR) / realm_chart::ProgramFolder(program);
  if (!fs::is_directory(dir)) return false;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string source = scenario::Slurp(entry.path());
    for (size_t at = source.find("Label(\"" + label); at != std::string::npos;
         at = source.find("Label(\"" + label, at + 1)) {
      size_t end = at + 7 + label.size();
      while (end < source.size() && source[end] == ' ') ++end;
      if (end < source.size() && source[end] == '"') return true;
    }
  }
  return false;
}

// The English catalogue's translation of a label (padded or not); empty when it has none.
std::string EnglishLabel(const std::string& label) {
  const std::string po = scenario::Slurp(fs::path(ORVANE_SOURCE_DIR) / "po" / "en.po");
  const std::regex entry("msgid \"" + label + " *\"\\s*\nmsgstr \"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(po, m, entry) ? m[1].str() : std::string();
}

class Hints : public ::testing::TestWithParam<PuzzleCase> {};

// Guards against a puzzle the player is never told of: each names a hint, in a program of the
// realm; a message hint is a box of that program's numbers, in German and English, with the
// words of the clue in each; a label hint is a hotspot's label in that program's rooms,
// translated in the English catalogue.
TEST_P(Hints, PointTheWay) {
  const Puzzle& p = *GetParam().puzzle;
  const Chart& chart = TheChart();
  ASSERT_FALSE(p.hints.empty()) << p.id << " names no hint";
  for (const realm_chart::Hint& h : p.hints) {
    if (!Built(h.program)) GTEST_SKIP() << h.program << " is not in the build yet";
  }
  for (const realm_chart::Hint& h : p.hints) {
    SCOPED_TRACE("the hint of docs/realm-chart.txt line " + std::to_string(h.line));
    const realm_chart::Place* place = chart.PlaceOf(h.program);
    ASSERT_NE(place, nullptr) << h.program << " plays no place of the chart";
    if (h.is_label) {
      EXPECT_TRUE(LabelledInSources(h.program, h.label))
          << "no hotspot of " << h.program << " is labelled \"" << h.label << "\"";
      EXPECT_NE(EnglishLabel(h.label), "") << "\"" << h.label << "\" has no English in po/en.po";
      continue;
    }
    EXPECT_GE(h.message, place->first_message) << h.program << "'s messages";
    EXPECT_LE(h.message, place->last_message) << h.program << "'s messages";
    for (const auto& [language, words] :
         {std::pair{std::string(), h.german}, std::pair{std::string("en"), h.english}}) {
      const std::string text = MessageText(h.message, language);
      ASSERT_NE(text, "") << "no message " << h.message << " in assets/messages/" << language;
      for (const std::string& w : words) {
        EXPECT_NE(text.find(w), std::string::npos)
            << "message " << (language.empty() ? "" : language + "/") << h.message
            << " does not say \"" << w << "\": " << text;
      }
    }
    EXPECT_FALSE(h.german.empty() || h.english.empty())
        << "a message hint names the clue's words in both languages";
  }
}

INSTANTIATE_TEST_SUITE_P(Chart, Hints, ::testing::ValuesIn(PuzzleCases()), CaseName);

// --- The rules' own faults, on small charts ---

realm_chart::Parsed Small(const std::string& puzzles) {
  return realm_chart::Parse(
      "place FOLGA3 \"Schloss Velmastein\" messages 0-199\n"
      "place FOLGA5 \"Turm\" messages 0-199\n"
      "item 1 \"Axt\"\nitem 2 \"Magnetkarte\"\nflag 3 \"taken\"\nitem 4 \"Kleeblatt\"\n"
      "flag 47 \"the end\"\n" +
      puzzles);
}

std::string Block(const std::string& id, const std::string& program, const std::string& lines) {
  return "puzzle " + id + "\n  title t\n  program " + program + "\n  room r\n" + lines;
}

// An item that one puzzle uses up and another still needs: the order that uses it first is a
// dead end, found with the way that leads into it.
TEST(RealmChartRules, UsedUpItemNeededTwiceIsADeadEnd) {
  const realm_chart::Parsed parsed =
      Small(Block("A", "FOLGA3", "  unless 3\n  gives 1 3\n") +
            Block("B", "FOLGA3", "  needs 1\n  unless 2\n  gives 2\n  uses 1\n") +
            Block("C", "FOLGA5", "  needs 1\n  unless 4\n  gives 4\n") +
            Block("E", "FOLGA5", "  needs 2 4\n  gives 47\n"));
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  const Game game(parsed.chart);
  const Exploration e = realm_chart::Explore(game);
  EXPECT_GT(e.endings, 0u);
  ASSERT_FALSE(e.dead_ends.empty());
  EXPECT_EQ(e.dead_ends.front().way, (std::vector<std::string>{"A", "B"}));
}

// A program's own progress is lost on the way to the map and to another program: a route that
// leaves between the door and what lies behind it cannot go on, one that stays can.
TEST(RealmChartRules, VisitProgressEndsWithTheVisit) {
  const std::string puzzles = Block("D", "FOLGA3", "  gives visit:door\n") +
                              Block("K", "FOLGA5", "  gives 4\n") +
                              Block("L", "FOLGA3", "  needs visit:door\n  gives 47\n");
  for (const auto& [route, failed] :
       {std::pair{"D L K", ""}, std::pair{"D K L", "L"}, std::pair{"K D L", ""}}) {
    const realm_chart::Parsed parsed = Small(puzzles + "route " + route + "\n");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    EXPECT_EQ(realm_chart::PlayRoute(Game(parsed.chart)).failed, failed) << route;
  }
}

// A chart line that is not understood is named with its line, and nothing is guessed.
TEST(RealmChartRules, ErrorsNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"needs 1\n", "line 8: 'needs' outside a puzzle"},
      {"puzzle A\n  needs 48\n", "line 9: '48' is no slot"},
      {"puzzle A\n  gives visit:Door\n", "line 9: 'visit:Door' is no slot"},
      {"puzzle A\n  hint FOLGA3 message x\n", "line 9: 'x' is no message number"},
      {"puzzle A\n  hint FOLGA3 message 5 Eimer\n", "line 9: the words of a message hint"},
      {"puzzle A\n  hint FOLGA3 label \"Eimer\n", "line 9: a quote that does not close"},
      {"item 1 \"Axt\"\n", "line 8: slot 1 is named twice"},
      {"puzzle A\n  title t\n  program FOLGA4\n  room r\n", "FOLGA4 plays no place"},
      {"puzzle A\n  title t\n  program FOLGA3\n  room r\n  gives 9\n", "slot 9 has no name"},
      {"route A\n", "route: no puzzle A"},
      {"colour red\n", "line 8: 'colour' is not a statement"},
  };
  for (const Case& c : cases) {
    const realm_chart::Parsed parsed = Small(c.text);
    std::string all;
    for (const std::string& e : parsed.errors) all += e + "\n";
    EXPECT_NE(all.find(c.error), std::string::npos) << c.text << "gave:\n" << all;
  }
}

}  // namespace
