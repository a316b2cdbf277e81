// The game over the chart: the states its puzzles reach from a new game, and whether the
// ending can still be reached from each of them.
#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>

#include "tools/realm_chart.h"

namespace realm_chart {

namespace {

// Plays the chart as a state machine: a state is three 64-bit sets, and a puzzle is a step that
// tests some bits and changes others. Building a Game numbers the known and visit names, and Holds
// and Solve turn tokens into those bits. Explore tries every puzzle in every state it finds, using
// this hash to recognise states already met, then walks the steps backwards from the endings to
// see which states are stuck. PlayRoute runs the same Solve along one fixed list.
struct StateHash {
  size_t operator()(const State& s) const {
    size_t h = std::hash<uint64_t>()(s.slots);
    h ^= std::hash<uint64_t>()(s.known) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<uint64_t>()(s.visit) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  }
};

int IndexOf(std::vector<std::string>& names, const std::string& name) {
  const auto at = std::find(names.begin(), names.end(), name);
  if (at != names.end()) return int(at - names.begin());
  names.push_back(name);
  return int(names.size()) - 1;
}

}  // namespace

// Keeps the chart by reference, so the chart must outlive the Game. Bits follow the order in which
// names first appear, going through each puzzle's needs, unless and gives.
Game::Game(const Chart& chart) : chart_(chart) {
  for (const Puzzle& p : chart.puzzles) {
    for (const auto* list : {&p.needs, &p.unless, &p.gives}) {
      for (const Token& t : *list) {
        if (t.kind == Token::Kind::kKnown) IndexOf(known_, t.name);
        if (t.kind == Token::Kind::kVisit) {
          // The list grows only for a new name, which keeps visit_program_ parallel to visits_;
          // the progress belongs to the program of the first puzzle that names it.
          const size_t before = visits_.size();
          IndexOf(visits_, t.name);
          if (visits_.size() > before) visit_program_.push_back(p.program);
        }
      }
    }
  }
}

// Gives -1 for a name not in the list or past bit 63; Holds then answers false, and Solve refuses
// a puzzle that gives it.
int Game::Bit(const Token& token) const {
  const auto& names = token.kind == Token::Kind::kKnown ? known_ : visits_;
  const auto at = std::find(names.begin(), names.end(), token.name);
  return at == names.end() || at - names.begin() >= 64 ? -1 : int(at - names.begin());
}

bool Game::Holds(const State& state, const Token& token) const {
  switch (token.kind) {
    case Token::Kind::kSlot:
      return state.Has(token.slot);
    case Token::Kind::kKnown:
      return Bit(token) >= 0 && ((state.known >> Bit(token)) & 1);
    case Token::Kind::kVisit:
      return Bit(token) >= 0 && ((state.visit >> Bit(token)) & 1);
  }
  return false;
}

State Game::Leave(const State& from) {
  State s = from;
  s.visit = 0;
  return s;
}

bool Game::Solve(const Puzzle& puzzle, const State& from, State& to) const {
  State here = from;
  // Clearing comes before the needs are tested, so a puzzle cannot rely on progress made in
  // another program.
  for (size_t i = 0; i < visits_.size() && i < 64; ++i) {
    if (visit_program_[i] != puzzle.program) here.visit &= ~(uint64_t(1) << i);
  }
  for (const Token& t : puzzle.needs) {
    if (!Holds(here, t)) return false;
  }
  for (const Token& t : puzzle.unless) {
    if (Holds(here, t)) return false;
  }
  // From here on `to` is written even when the answer is false, so a caller may use it only after
  // true.
  to = here;
  for (const Token& t : puzzle.gives) {
    const int bit = t.kind == Token::Kind::kSlot ? t.slot : Bit(t);
    if (bit < 0) return false;
    const uint64_t mask = uint64_t(1) << bit;
    if (t.kind == Token::Kind::kSlot) to.slots |= mask;
    if (t.kind == Token::Kind::kKnown) to.known |= mask;
    if (t.kind == Token::Kind::kVisit) to.visit |= mask;
  }
  // Uses come after gives: with only slot 3 set, a puzzle that gives 5 and uses 3 leaves only 5. A
  // slot both given and used ends up clear.
  for (int slot : puzzle.uses) to.slots &= ~(uint64_t(1) << slot);
  // Compared with `here`, not `from`, so merely losing visit progress does not count as a step.
  return !(to == here);
}

std::string Game::Describe(const State& state) const {
  std::string s = "slots";
  for (int k = 1; k <= kSlotCount; ++k) {
    if (state.Has(k)) s += " " + std::to_string(k);
  }
  for (size_t i = 0; i < known_.size(); ++i) {
    if ((state.known >> i) & 1) s += " know:" + known_[i];
  }
  for (size_t i = 0; i < visits_.size(); ++i) {
    if ((state.visit >> i) & 1) s += " visit:" + visits_[i];
  }
  return s;
}

Exploration Explore(const Game& game, size_t max_dead_ends) {
  // Every reachable state once, in the order of a breadth-first walk from a new game, with
  // the step that first reached it and the states it leads to.
  struct Node {
    State state;
    int parent = -1;
    std::string step;
    std::vector<int> next;
  };
  std::vector<Node> nodes;
  std::unordered_map<State, int, StateHash> index;
  auto reach = [&](const State& s, int parent, const std::string& step) {
    const auto [at, added] = index.emplace(s, int(nodes.size()));
    if (added) nodes.push_back({s, parent, step, {}});
    return at->second;
  };
  reach(State{}, -1, "");
  for (size_t i = 0; i < nodes.size(); ++i) {
    // A copy, because reach can grow `nodes` and move its elements while this state is still being
    // expanded.
    const State from = nodes[i].state;
    std::vector<int> next;
    for (const Puzzle& p : game.chart().puzzles) {
      State to;
      if (game.Solve(p, from, to)) next.push_back(reach(to, int(i), p.id));
    }
    // Without visit progress, leaving would lead back to the same state.
    if (from.visit != 0) next.push_back(reach(Game::Leave(from), int(i), "map"));
    nodes[i].next = std::move(next);
  }

  // The states from which an ending is reached: the endings, then every state with a step
  // into one of them, until nothing more is added.
  std::vector<std::vector<int>> before(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (int n : nodes[i].next) before[size_t(n)].push_back(int(i));
  }
  std::vector<bool> hopeful(nodes.size(), false);
  std::deque<int> frontier;
  Exploration out;
  out.states = nodes.size();
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].state.Has(kEndingSlot)) {
      hopeful[i] = true;
      frontier.push_back(int(i));
      ++out.endings;
    }
  }
  while (!frontier.empty()) {
    const int n = frontier.front();
    frontier.pop_front();
    for (int b : before[size_t(n)]) {
      if (!hopeful[size_t(b)]) {
        hopeful[size_t(b)] = true;
        frontier.push_back(b);
      }
    }
  }
  // Nodes lie in breadth-first order, so the shortest ways come first. Parents lead back to the
  // new game, whose parent is -1, hence each step is inserted at the front.
  for (size_t i = 0; i < nodes.size() && out.dead_ends.size() < max_dead_ends; ++i) {
    if (hopeful[i]) continue;
    Exploration::DeadEnd dead;
    dead.state = nodes[i].state;
    for (int n = int(i); nodes[size_t(n)].parent >= 0; n = nodes[size_t(n)].parent) {
      dead.way.insert(dead.way.begin(), nodes[size_t(n)].step);
    }
    out.dead_ends.push_back(std::move(dead));
  }
  return out;
}

// A puzzle that changes nothing also counts as failed; the state returned is then the one before
// it.
RouteEnd PlayRoute(const Game& game) {
  RouteEnd end;
  for (const std::string& id : game.chart().route) {
    const Puzzle* p = game.chart().Find(id);
    State next;
    if (!p || !game.Solve(*p, end.state, next)) {
      end.failed = id;
      return end;
    }
    end.state = next;
  }
  return end;
}

}  // namespace realm_chart
