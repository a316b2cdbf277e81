// The FM piece of tests/support/fm_piece.h played by the only chip of a process of its own:
// what the chips that share a process must render. `fm_alone fast|exact RATE` writes the
// samples (16-bit, this processor's byte order) to standard output; exit code 2 for wrong
// arguments, 1 when no machine could be made.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/machine.h"
#include "tests/support/fm_piece.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "fast") != 0 && std::strcmp(argv[1], "exact") != 0)) {
    std::fprintf(stderr, "usage: fm_alone fast|exact RATE\n");
    return 2;
  }
  const unsigned long rate = std::strtoul(argv[2], nullptr, 10);
  if (rate < 8000 || rate > 96000) return 2;
  pc::MachineOptions options;
  options.headless = true;
  options.opl = std::strcmp(argv[1], "fast") == 0 ? pc::OplCore::kFast : pc::OplCore::kExact;
  auto machine = pc::Machine::Create(options);
  if (!machine) return 1;
  machine->fm_chip().SetRate(uint32_t(rate));
  std::vector<int16_t> samples;
  for (const fm_piece::Step& step : fm_piece::Steps()) fm_piece::Play(*machine, step, samples);
  return std::fwrite(samples.data(), sizeof samples[0], samples.size(), stdout) == samples.size()
             ? 0
             : 1;
}
