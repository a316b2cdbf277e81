// The chart of the realm (docs/realm-chart.txt): every puzzle of the game with what it
// needs, gives and uses up and what tells the player about it; read from its plain text,
// written as a Graphviz graph, and played: the states of the game that the puzzles reach.
// The tool realm-chart and the tests share it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace realm_chart {

inline constexpr int kSlotCount = 47;
// The slot that the last puzzle sets: the ending.
inline constexpr int kEndingSlot = 47;

// What a puzzle needs or gives: a slot of the game state, a program's own progress for one
// visit ("visit:NAME"), or something the player knows ("know:NAME").
struct Token {
  enum class Kind { kSlot, kVisit, kKnown };
  Kind kind = Kind::kSlot;
  int slot = 0;      // kSlot: 1..47
  std::string name;  // kVisit, kKnown
  std::string Text() const;
  bool operator==(const Token&) const = default;
};

struct Hint {
  std::string program;
  bool is_label = false;
  int message = 0;                   // a message box: assets/messages/NNN.txt
  std::string label;                 // a hover label
  std::vector<std::string> german;   // words the German message contains
  std::vector<std::string> english;  // words the English one contains
  int line = 0;
};

struct Puzzle {
  std::string id;
  std::string title;
  std::string program;
  std::string room;
  std::vector<Token> needs;
  std::vector<Token> unless;
  std::vector<Token> gives;
  std::vector<int> uses;
  std::vector<Hint> hints;
  int line = 0;
};

struct Place {
  std::string program;
  std::string name;                         // as the map names it
  int first_message = 0, last_message = 0;  // the numbers of its message boxes
};

struct SlotName {
  int slot = 0;
  bool item = false;  // an item of the inventory, else a flag of progress
  std::string name;
};

struct Chart {
  std::vector<Place> places;
  std::vector<SlotName> slots;
  std::vector<int> pocket;
  std::vector<Puzzle> puzzles;
  std::vector<std::string> route;
  std::vector<int> holds;

  const Puzzle* Find(std::string_view id) const;
  const SlotName* Slot(int slot) const;
  const Place* PlaceOf(std::string_view program) const;
};

// The chart read from its text; `errors` names every line that is not understood ("line N:
// ..."), and what the chart as a whole lacks (a slot without its name, a route through a
// puzzle it does not have).
struct Parsed {
  Chart chart;
  std::vector<std::string> errors;
};
Parsed Parse(std::string_view text);

// The chart as a Graphviz graph: the places as clusters, a puzzle a node, an edge from the
// puzzle that gives a thing to each puzzle that needs it. The same chart gives the same text.
std::string WriteDot(const Chart& chart);

// The program's folder in the source tree: "FOLGA4" is part4, "ORVANE" hub.
std::string ProgramFolder(std::string_view program);

// --- The game over the chart ---

// A state of the game as the chart sees it: the slots set, what the player knows, and the
// progress of the program he is in.
struct State {
  uint64_t slots = 0;  // bit k: slot k is 1
  uint64_t known = 0;  // bit i: the i-th know: name of the chart
  uint64_t visit = 0;  // bit i: the i-th visit: name of the chart
  bool operator==(const State&) const = default;
  bool Has(int slot) const { return (slots >> slot) & 1; }
};

// The names the chart's know: and visit: tokens stand for, numbered for the state's bits,
// and the program each visit: progress belongs to.
class Game {
 public:
  // The chart must have parsed without errors.
  explicit Game(const Chart& chart);

  // The state after `puzzle` is solved in `from`, or false when it cannot be solved there or
  // changes nothing. Coming into the puzzle's program from another one loses that program's
  // visit progress.
  bool Solve(const Puzzle& puzzle, const State& from, State& to) const;
  // The player leaves for the map: the visit progress is gone.
  static State Leave(const State& from);
  bool Holds(const State& state, const Token& token) const;
  std::string Describe(const State& state) const;

  const Chart& chart() const { return chart_; }

 private:
  int Bit(const Token& token) const;

  const Chart& chart_;
  std::vector<std::string> known_;
  std::vector<std::string> visits_;
  std::vector<std::string> visit_program_;
};

// Every state the game can reach from a new game (every slot 0), and the ones among them from
// which the ending cannot be reached any more, each with the puzzles that lead there.
struct Exploration {
  size_t states = 0;
  size_t endings = 0;  // reached states with the ending slot set
  struct DeadEnd {
    State state;
    std::vector<std::string> way;  // puzzle ids from a new game; "map" for leaving
  };
  std::vector<DeadEnd> dead_ends;  // the first few, the shortest ways first
};
Exploration Explore(const Game& game, size_t max_dead_ends = 5);

// The route's puzzles solved in their order from a new game: the state at its end, or the
// first id that could not be solved there (in `failed`).
struct RouteEnd {
  State state;
  std::string failed;
};
RouteEnd PlayRoute(const Game& game);

}  // namespace realm_chart
