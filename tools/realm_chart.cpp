// The chart's text read into puzzles, and the chart written as a Graphviz graph.
#include "tools/realm_chart.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace realm_chart {

// Gives a token back in the spelling ReadToken accepts: slot 12 as "12", a visit as "visit:" plus
// its name, a known fact as "know:" plus its name.
std::string Token::Text() const {
  switch (kind) {
    case Kind::kSlot:
      return std::to_string(slot);
    case Kind::kVisit:
      return "visit:" + name;
    case Kind::kKnown:
      return "know:" + name;
  }
  return {};
}

// Linear search by id; the first match wins. The pointer points into the puzzles vector, so it
// holds only until that vector grows. Null means there is no such puzzle, which Statement uses to
// spot duplicates and Whole to check the route.
const Puzzle* Chart::Find(std::string_view id) const {
  for (const Puzzle& p : puzzles) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// Null when no item or flag statement has named the slot. At most one entry per slot exists in a
// parsed chart, since SlotStatement refuses a second name.
const SlotName* Chart::Slot(int slot) const {
  for (const SlotName& s : slots) {
    if (s.slot == slot) return &s;
  }
  return nullptr;
}

const Place* Chart::PlaceOf(std::string_view program) const {
  for (const Place& p : places) {
    if (p.program == program) return &p;
  }
  return nullptr;
}

// Maps "ORVANE" to "hub" and "FOLGA" plus one digit to "part" plus that digit, so "FOLGA3" gives
// "part3". An empty result means the name is not a known program; the place statement relies on
// that as its validity test.
std::string ProgramFolder(std::string_view program) {
  if (program == "ORVANE") return "hub";
  if (program.size() == 6 && program.substr(0, 5) == "FOLGA" &&
      std::isdigit(static_cast<unsigned char>(program[5]))) {
    return "part" + std::string(program.substr(5));
  }
  return {};
}

namespace {

// A line's words: blanks separate them, a text in double quotes is one word, `#` outside
// quotes starts a comment. False for a quote that does not close.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      // The carriage return counts as a blank, so files with CRLF line ends give the same words.
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) return false;
      // The quotes are dropped and there is no escape inside them, so a quoted text can't contain
      // a double quote. An empty pair still adds an empty word.
      words.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = i;
      // A bare word also ends at '#' or a quote, with no blank needed: ab#c gives "ab" and a
      // comment, and a"b c" gives the two words a and b c.
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
             line[end] != '#' && line[end] != '"') {
        ++end;
      }
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

bool ReadNumber(const std::string& word, int& value) {
  // Four digits at most keep std::stoi from overflowing, and digits only means no sign gets
  // through. Leading zeros are fine: "007" reads as 7. Callers narrow the range further.
  if (word.empty() || word.size() > 4) return false;
  for (char c : word) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  value = std::stoi(word);
  return true;
}

// Reads "100-199" as first 100 and last 199, both ends included. The split is at the first dash,
// so "1-2-3" fails because "2-3" is not a number. ReadNumber lets four digits through, hence the
// check against 999. The outputs may already be written when it returns false.
bool ReadRange(const std::string& word, int& first, int& last) {
  const size_t dash = word.find('-');
  return dash != std::string::npos && ReadNumber(word.substr(0, dash), first) &&
         ReadNumber(word.substr(dash + 1), last) && first <= last && last <= 999;
}

bool ReadSlot(const std::string& word, int& slot) {
  return ReadNumber(word, slot) && slot >= 1 && slot <= kSlotCount;
}

// Accepts lower-case ASCII letters, digits and underscores, at least one character, so a bare
// "visit:" is no token.
bool ReadName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Tries a slot number first, then the two prefixes. Resetting the token first clears whatever the
// caller passed in, and the slot case leaves the kind at its default.
bool ReadToken(const std::string& word, Token& token) {
  token = Token{};
  if (ReadSlot(word, token.slot)) return true;
  for (const auto& [prefix, kind] :
       {std::pair{"visit:", Token::Kind::kVisit}, std::pair{"know:", Token::Kind::kKnown}}) {
    const std::string p = prefix;
    // rfind with position 0 can match only at the start of the word, which makes it a prefix test.
    if (word.rfind(p, 0) == 0 && ReadName(std::string_view(word).substr(p.size()))) {
      token.kind = kind;
      token.name = word.substr(p.size());
      return true;
    }
  }
  return false;
}

std::string Joined(const std::vector<std::string>& words, size_t from) {
  std::string s;
  for (size_t i = from; i < words.size(); ++i) s += (i > from ? " " : "") + words[i];
  return s;
}

// Reads the text line by line into out_, collecting errors instead of stopping at the first, so
// one run reports as many as it can. A reader serves for one text: Read moves its result out and
// number_ is never reset.
class Reader {
 public:
  Parsed Read(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
      ++number_;
      if (!SplitWords(line, words)) {
        Error("a quote that does not close");
        continue;
      }
      if (!words.empty()) Statement(words);
    }
    // Checks across statements wait until every line is read, so a puzzle may use a slot or a
    // place that is named further down.
    Whole();
    return std::move(out_);
  }

 private:
  void Error(const std::string& what) {
    out_.errors.push_back("line " + std::to_string(number_) + ": " + what);
  }

  // Fields belong to the puzzle begun last. The pointer goes stale when the next puzzle is
  // appended, so it must be used within the same statement. Null means the error has already been
  // reported.
  Puzzle* Current(const std::string& field) {
    if (out_.chart.puzzles.empty()) {
      Error("'" + field + "' outside a puzzle");
      return nullptr;
    }
    return &out_.chart.puzzles.back();
  }

  // Appends, so a repeated statement adds to the list instead of replacing it. A bad word is
  // reported and skipped while the rest of the line still counts.
  void Slots(const std::vector<std::string>& words, std::vector<int>& into) {
    for (size_t i = 1; i < words.size(); ++i) {
      int slot = 0;
      if (ReadSlot(words[i], slot)) {
        into.push_back(slot);
      } else {
        Error("'" + words[i] + "' is no slot 1.." + std::to_string(kSlotCount));
      }
    }
  }

  void Tokens(const std::vector<std::string>& words, std::vector<Token>& into) {
    for (size_t i = 1; i < words.size(); ++i) {
      Token t;
      if (ReadToken(words[i], t)) {
        into.push_back(t);
      } else {
        Error("'" + words[i] + "' is no slot, visit:NAME or know:NAME");
      }
    }
  }

  void SlotStatement(const std::vector<std::string>& words, bool item) {
    SlotName s;
    s.item = item;
    if (words.size() != 3 || !ReadSlot(words[1], s.slot)) {
      Error(words[0] + " wants a slot and a name");
      return;
    }
    // The first name stays in force; the second is reported and dropped.
    if (out_.chart.Slot(s.slot)) {
      Error("slot " + words[1] + " is named twice");
      return;
    }
    s.name = words[2];
    out_.chart.slots.push_back(s);
  }

  // Two forms share the first three words: a label hint has exactly four words, while a message
  // hint may go on with word lists after 'de' and 'en'. Apart from a line that is too short, a
  // faulty hint is reported and still added to the puzzle.
  void HintStatement(Puzzle& p, const std::vector<std::string>& words) {
    Hint h;
    h.line = number_;
    if (words.size() < 4) {
      Error("hint wants PROGRAM message NNN or PROGRAM label \"TEXT\"");
      return;
    }
    h.program = words[1];
    if (words[2] == "label") {
      h.is_label = true;
      h.label = words[3];
      if (words.size() != 4 || h.label.empty()) Error("a label hint names one label");
    } else if (words[2] == "message") {
      // ReadNumber admits up to 9999, so the limit of three digits is checked here.
      if (!ReadNumber(words[3], h.message) || h.message > 999) {
        Error("'" + words[3] + "' is no message number");
      }
      // Points at the list that takes the following words, and is null until a language is named.
      // With "message 120 de alt tor en old gate", german gets alt and tor, english gets old and
      // gate.
      std::vector<std::string>* into = nullptr;
      for (size_t i = 4; i < words.size(); ++i) {
        if (words[i] == "de") {
          into = &h.german;
        } else if (words[i] == "en") {
          into = &h.english;
        } else if (into) {
          into->push_back(words[i]);
        } else {
          Error("the words of a message hint follow 'de' or 'en'");
        }
      }
    } else {
      Error("a hint is a message or a label, not '" + words[2] + "'");
    }
    p.hints.push_back(h);
  }

  void Statement(const std::vector<std::string>& words) {
    const std::string& key = words[0];
    Chart& chart = out_.chart;
    if (key == "place") {
      Place place;
      // The word count is tested first, which makes the indexing after it valid. ReadRange fills
      // the message range as part of the condition, so by the last branch only the program and
      // name remain to be set.
      if (words.size() != 5 || ProgramFolder(words[1]).empty() || words[3] != "messages" ||
          !ReadRange(words[4], place.first_message, place.last_message)) {
        Error("place wants a program, the map's name and 'messages A-B'");
      } else if (chart.PlaceOf(words[1])) {
        Error("the place of " + words[1] + " is named twice");
      } else {
        place.program = words[1];
        place.name = words[2];
        chart.places.push_back(place);
      }
    } else if (key == "item" || key == "flag") {
      SlotStatement(words, key == "item");
    } else if (key == "pocket") {
      Slots(words, chart.pocket);
    } else if (key == "holds") {
      Slots(words, chart.holds);
    } else if (key == "route") {
      chart.route.insert(chart.route.end(), words.begin() + 1, words.end());
    } else if (key == "puzzle") {
      if (words.size() != 2 || !ReadPuzzleId(words[1])) {
        Error("puzzle wants one id of letters and digits");
        return;
      }
      // A duplicate is reported but still added, so that the fields below it go to it and not to
      // the puzzle before it.
      if (chart.Find(words[1])) Error("puzzle " + words[1] + " is there twice");
      Puzzle p;
      p.id = words[1];
      p.line = number_;
      chart.puzzles.push_back(p);
    } else if (key == "title" || key == "program" || key == "room") {
      Puzzle* p = Current(key);
      if (!p) return;
      std::string& field = key == "title" ? p->title : key == "program" ? p->program : p->room;
      // A second value is reported and then replaces the first. Being empty is what marks a field
      // as not yet given.
      if (!field.empty()) Error(key + " is given twice");
      // Words are joined by single blanks, so a title needs no quotes, but runs of blanks in it
      // shrink to one.
      field = Joined(words, 1);
      if (key == "program" && words.size() != 2) Error("program wants one name");
    } else if (key == "needs" || key == "unless" || key == "gives") {
      Puzzle* p = Current(key);
      if (!p) return;
      Tokens(words, key == "needs" ? p->needs : key == "unless" ? p->unless : p->gives);
    } else if (key == "uses") {
      if (Puzzle* p = Current(key)) Slots(words, p->uses);
    } else if (key == "hint") {
      if (Puzzle* p = Current(key)) HintStatement(*p, words);
    } else {
      Error("'" + key + "' is not a statement of the chart");
    }
  }

  static bool ReadPuzzleId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c));
    });
  }

  // What the chart as a whole must hold together.
  void Whole() {
    const Chart& chart = out_.chart;
    // These errors carry no line number: number_ stands at the end of the text by now, so the
    // message names the puzzle or list instead.
    auto error = [&](const std::string& what) { out_.errors.push_back(what); };
    auto named = [&](int slot, const std::string& where) {
      if (!chart.Slot(slot)) error(where + ": slot " + std::to_string(slot) + " has no name");
    };
    for (const Puzzle& p : chart.puzzles) {
      const std::string where = "puzzle " + p.id;
      if (p.title.empty() || p.program.empty() || p.room.empty()) {
        error(where + ": title, program and room are all needed");
      }
      if (!p.program.empty() && !chart.PlaceOf(p.program)) {
        error(where + ": " + p.program + " plays no place of the chart");
      }
      // Only slot tokens are looked up; visit and know names are not checked against anything
      // here.
      for (const auto* list : {&p.needs, &p.unless, &p.gives}) {
        for (const Token& t : *list) {
          if (t.kind == Token::Kind::kSlot) named(t.slot, where);
        }
      }
      for (int s : p.uses) named(s, where);
    }
    for (int s : chart.pocket) named(s, "pocket");
    for (int s : chart.holds) named(s, "holds");
    for (const std::string& id : chart.route) {
      if (!chart.Find(id)) error("route: no puzzle " + id);
    }
  }

  Parsed out_;
  int number_ = 0;
};

// --- The graph ---

// The places' colours, in the order the chart names the places.
constexpr const char* kPlaceColours[] = {"#f2e2c4", "#d9ead3", "#fce5cd", "#cfe2f3",
                                         "#ead1dc", "#fff2cc", "#d0e0e3", "#e6d8f0"};

// A text in a Graphviz string: quotes and backslashes escaped.
std::string Quoted(std::string_view s) {
  // Escaping the backslash as well keeps one at the end of a text from swallowing the closing
  // quote.
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Lines of a label in one Graphviz string, each line escaped.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    const std::string q = Quoted(line);
    // The first line keeps its opening quote and loses its closing one; later lines lose both and
    // are preceded by Graphviz's \n. The separator goes in after escaping, since Quoted would
    // double its backslash. So a and b give "a\nb". The list must not be empty, or the opening
    // quote would be missing.
    out += out.empty() ? q.substr(0, q.size() - 1) : "\\n" + q.substr(1, q.size() - 2);
  }
  return out + "\"";
}

std::string TokenLabel(const Chart& chart, const Token& t) {
  if (t.kind != Token::Kind::kSlot) return t.Text();
  const SlotName* s = chart.Slot(t.slot);
  return std::to_string(t.slot) + " " + (s ? s->name : "");
}

// True when the puzzle lists the needed slot under uses; visits and known facts can't be used up.
bool Uses(const Puzzle& p, const Token& t) {
  return t.kind == Token::Kind::kSlot &&
         std::find(p.uses.begin(), p.uses.end(), t.slot) != p.uses.end();
}

}  // namespace

Parsed Parse(std::string_view text) { return Reader().Read(text); }

// Builds the whole graph as text: fixed nodes, the key of places, one node per puzzle, then the
// edges. Output follows the order of the chart's lists, so the same chart gives the same text.
std::string WriteDot(const Chart& chart) {
  std::ostringstream dot;
  dot << "// The chart of Velmanien, written by realm-chart from docs/realm-chart.txt: do not\n"
         "// edit; cmake --build build --target realm-chart-update writes it anew.\n";
  dot << "digraph realm {\n"
         "  graph [rankdir=TB, fontname=\"Helvetica\", fontsize=11, nodesep=0.3, ranksep=0.45, "
         "labelloc=t, label=\"Velmanien: the puzzles from a new game to the ending\"];\n"
         "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#f4ecd8\", "
         "fontname=\"Helvetica\", fontsize=10];\n"
         "  edge [fontname=\"Helvetica\", fontsize=8, color=\"#5a4a3a\"];\n";
  dot << "  start [label=\"a new game\", shape=ellipse, fillcolor=\"#d8e4f4\"];\n";
  dot << "  ending [label=\"the ending\", shape=ellipse, fillcolor=\"#f4d8d8\"];\n";
  // Each place a colour of its own; a key of them stands beside the new game.
  dot << "  subgraph key {\n    rank=same; start;\n";
  for (size_t i = 0; i < chart.places.size(); ++i) {
    const Place& place = chart.places[i];
    // The prefix keeps these nodes apart from the puzzles, whose ids are letters and digits
    // without an underscore.
    dot << "    " << Quoted("place_" + place.program)
        << " [label=" << Lines({place.name, place.program})
        << ", shape=note, fillcolor=" << Quoted(kPlaceColours[i % std::size(kPlaceColours)])
        << "];\n";
  }
  dot << "  }\n";
  for (const Puzzle& p : chart.puzzles) {
    const auto place = std::find_if(chart.places.begin(), chart.places.end(),
                                    [&](const Place& pl) { return pl.program == p.program; });
    // Uses the same index rule as the key, so a puzzle matches its place's note. With eight
    // colours, a ninth place shares the first one. The remainder also keeps the index in range
    // when no place matches and find_if returns the end.
    const size_t colour = size_t(place - chart.places.begin()) % std::size(kPlaceColours);
    dot << "  " << Quoted(p.id) << " [label=" << Lines({p.id + ": " + p.title, p.room})
        << ", fillcolor=" << Quoted(kPlaceColours[colour]) << "];\n";
  }
  for (const Puzzle& p : chart.puzzles) {
    // Only a puzzle with no needs at all hangs from the start node.
    if (p.needs.empty()) dot << "  start -> " << Quoted(p.id) << ";\n";
    for (const Token& t : p.needs) {
      // Draws one edge for each puzzle that gives the needed token, so two givers make two arrows.
      // A need that no puzzle gives, such as one met only by the pocket, draws none.
      for (const Puzzle& giver : chart.puzzles) {
        if (std::find(giver.gives.begin(), giver.gives.end(), t) == giver.gives.end()) continue;
        std::string label = TokenLabel(chart, t);
        if (Uses(p, t)) label += " (used up)";
        dot << "  " << Quoted(giver.id) << " -> " << Quoted(p.id) << " [label=" << Quoted(label);
        if (t.kind == Token::Kind::kVisit) dot << ", style=dashed";
        if (t.kind == Token::Kind::kKnown) dot << ", style=dotted";
        dot << "];\n";
      }
    }
    for (const Token& t : p.gives) {
      if (t.kind == Token::Kind::kSlot && t.slot == kEndingSlot) {
        dot << "  " << Quoted(p.id) << " -> ending;\n";
      }
    }
  }
  dot << "}\n";
  return dot.str();
}

}  // namespace realm_chart
