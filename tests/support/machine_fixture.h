// The machine a test builds in its own process, and the host it runs under: the options of a
// headless machine (no window, no sound device, the virtual clock that runs as fast as the
// program), and a stand-in host that counts the machine's calls to it, lets a test hook each
// of them, and can feed the mouse a list of steps, one state per run of status polls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pc/host_link.h"
#include "pc/machine.h"

namespace test_machine {

// Copies `path` into one of the machine options' path fields (game_dir, write_dir, shot_dir,
// wav_path).
template <size_t N>
void SetPath(char (&field)[N], const std::string& path) {
  std::snprintf(field, N, "%s", path.c_str());
}

// A headless machine's options over the game directory `game_dir` (empty: none), writing to
// `write_dir` (empty: the game directory).
inline pc::MachineOptions Headless(const std::string& game_dir = "",
                                   const std::string& write_dir = "") {
  pc::MachineOptions o;
  o.headless = true;
  SetPath(o.game_dir, game_dir);
  SetPath(o.write_dir, write_dir);
  return o;
}

// The largest block of memory DOS could give now (INT 21h AH=48h asked for too much), to
// tell that a program gave back what it took.
inline uint16_t LargestBlock(pc::Machine& machine) {
  pc::Regs r;
  r.ax = 0x4800;
  r.bx = 0xFFFF;
  machine.Int(0x21, r);
  return r.bx;
}

// Thrown by the fed mouse when it has nothing more to say: it ends the test's run of a program.
struct MouseDone {};

inline constexpr uint16_t kLeft = 1, kRight = 2, kBoth = 3;

// One state of the mouse, held for a number of the driver's status polls. `before` runs when
// the step begins, before the first of its polls, so it sees the screen as the program left it.
struct MouseStep {
  int x = 320;
  int y = 100;
  uint16_t buttons = 0;
  int polls = 1;
  std::function<void()> before;
};

// The host of the tests that run the machine in their own process. Every call of the machine
// is counted and may be hooked. With Feed() it plays the mouse: each status poll takes the next step's
// state, and the poll after the last step throws MouseDone.
class FakeHost : public pc::HostLink {
 public:
  // The hooks, each called after the count went up (the mouse's after the fed mouse moved).
  std::function<void()> on_service;
  std::function<void()> on_idle_poll;
  std::function<void(int poll)> on_mouse_poll;
  std::function<void()> on_clock_poll;
  // A step of the fed mouse begins (after `before`, with the mouse already moved).
  std::function<void(const MouseStep&)> on_step;

  int services = 0;
  int idle_polls = 0;
  int mouse_polls = 0;

  void Attach(pc::Machine& machine) { machine_ = &machine; }
  void Feed(std::vector<MouseStep> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    left_ = 0;
    feeding_ = true;
  }

  void Service() override {
    ++services;
    if (on_service) on_service();
  }
  void IdlePoll() override {
    ++idle_polls;
    if (on_idle_poll) on_idle_poll();
  }
  void OnMousePoll() override {
    ++mouse_polls;
    if (feeding_) FeedMouse();
    if (on_mouse_poll) on_mouse_poll(mouse_polls);
  }
  void OnClockPoll() override {
    if (on_clock_poll) on_clock_poll();
  }

 private:
  void FeedMouse() {
    if (left_ == 0) {
      if (next_ >= steps_.size()) throw MouseDone{};
      MouseStep& step = steps_[next_++];
      if (step.before) step.before();
      machine_->mouse().HostMove(step.x, step.y);
      machine_->mouse().HostButtons(step.buttons);
      left_ = step.polls;
      if (on_step) on_step(step);
    }
    --left_;
  }

  pc::Machine* machine_ = nullptr;
  std::vector<MouseStep> steps_;
  size_t next_ = 0;
  int left_ = 0;
  bool feeding_ = false;
};

}  // namespace test_machine

namespace pc {

// The machine's options as the names of parameterised tests print them.
inline void PrintTo(OplCore core, std::ostream* os) {
  *os << (core == OplCore::kFast ? "fast" : "exact");
}
inline void PrintTo(Realm realm, std::ostream* os) {
  *os << (realm == Realm::kClassic ? "classic" : "full");
}

}  // namespace pc
