// The idle cost of a waiting program in the window host: how much of a core a program takes
// while it spins in the game's two kinds of busy-wait (a mouse poll loop on a still screen,
// a wait on the clock), and, for contrast, how fast a loop that keeps changing its screen
// still runs. Run it with a display, e.g. under Xvfb:
//
//   xvfb-run -a build/bench/idle_bench [host options]
//
// Each phase lasts IDLE_BENCH_SECONDS (default 5) seconds; IDLE_BENCH_ONLY lists the phases
// to run (by number, "14": the first and the fourth).
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "host/run.h"
#include "pc/machine.h"

namespace {

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Phase {
  const char* name;
  std::function<void(pc::Machine&)> pass;
};

int Bench(pc::Machine& m, double seconds) {
  if (m.options().headless) {
    std::fprintf(stderr, "idle_bench measures the window host; run it with a display\n");
    return 2;
  }
  pc::Regs mode;
  mode.ax = 0x13;
  m.Int(0x10, mode);
  m.memory().Fill(0xA000, 0, 3, 320 * 200);
  uint32_t frame = 0;
  const Phase phases[] = {
      {"mouse poll loop, still screen",
       [](pc::Machine& mm) {
         pc::Regs show;
         show.ax = 1;
         mm.Int(0x33, show);
         pc::Regs poll;
         poll.ax = 3;
         mm.Int(0x33, poll);
       }},
      {"wait on the clock (INT 1Ah)",
       [](pc::Machine& mm) {
         pc::Regs r;
         mm.Int(0x1A, r);
       }},
      {"mouse poll loop, same label drawn every pass",
       [](pc::Machine& mm) {
         mm.memory().Fill(0xA000, 320 * 180, 15, 320 * 8);
         pc::Regs poll;
         poll.ax = 3;
         mm.Int(0x33, poll);
       }},
      {"mouse poll loop, screen changing every pass",
       [&frame](pc::Machine& mm) {
         mm.memory().Write8(0xA000, uint16_t(frame % 64000), uint8_t(frame));
         ++frame;
         pc::Regs poll;
         poll.ax = 3;
         mm.Int(0x33, poll);
       }},
  };
  std::printf("%-48s %10s %14s\n", "phase", "cpu", "passes/s");
  // IDLE_BENCH_ONLY=14: phases 1 and 4 alone.
  const char* only = std::getenv("IDLE_BENCH_ONLY");
  char number = '0';
  for (const Phase& p : phases) {
    ++number;
    if (only && !std::strchr(only, number)) continue;
    const uint64_t start = m.clock().NowNs();
    const double cpu0 = CpuSeconds();
    uint64_t passes = 0;
    while (m.clock().NowNs() - start < uint64_t(seconds * 1e9)) {
      p.pass(m);
      ++passes;
    }
    const double wall = double(m.clock().NowNs() - start) * 1e-9;
    const double cpu = CpuSeconds() - cpu0;
    std::printf("%-48s %9.2f%% %14.0f\n", p.name, 100.0 * cpu / wall, double(passes) / wall);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* env = std::getenv("IDLE_BENCH_SECONDS");
  double seconds = env ? std::atof(env) : 5.0;
  if (!(seconds > 0)) seconds = 5.0;
  return host::RunProgram(argc, argv, [seconds](pc::Machine& m) { return Bench(m, seconds); });
}
