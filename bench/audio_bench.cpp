// The machine's audio: CPU time per second of music of the emulated FM chip alone (all nine
// voices sounding), of the mixer as the window's audio thread calls it (driver, chip and
// speaker, a game piece playing, 512 frames a call), and of the headless catch-up without a
// recording (the driver alone). Best of several rounds.
//
//   audio_bench [--quick] [PIECE.dat]    (default: DATEN01/Sound00.dat of the built game)
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pc/cmf.h"
#include "pc/machine.h"

namespace {

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The best of `rounds` runs of `body`, in CPU seconds.
double Best(int rounds, const std::function<void()>& body) {
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    const double t0 = CpuSeconds();
    body();
    best = std::min(best, CpuSeconds() - t0);
  }
  return best;
}

std::unique_ptr<pc::Machine> MakeMachine() {
  pc::MachineOptions o;
  o.headless = true;
  return pc::Machine::Create(o);
}

// Nine voices, each a sustained note of its own.
void KeyNineVoices(pc::FmChip& chip) {
  static const uint8_t kOp[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};
  chip.Write(0x01, 0x20);
  for (int v = 0; v < 9; ++v) {
    const uint8_t op = kOp[v];
    chip.Write(uint8_t(0x20 + op), 0x21);
    chip.Write(uint8_t(0x23 + op), 0x21);
    chip.Write(uint8_t(0x40 + op), 0x18);
    chip.Write(uint8_t(0x43 + op), 0x04);
    chip.Write(uint8_t(0x60 + op), 0xF2);
    chip.Write(uint8_t(0x63 + op), 0xF2);
    chip.Write(uint8_t(0x80 + op), 0x24);
    chip.Write(uint8_t(0x83 + op), 0x24);
    chip.Write(uint8_t(0xC0 + v), 0x06);
    chip.Write(uint8_t(0xA0 + v), uint8_t(0x40 + 20 * v));
    chip.Write(uint8_t(0xB0 + v), 0x31);
  }
}

// Hands a music file to the driver as the music module does.
bool PlayPiece(pc::Machine& m, const std::vector<uint8_t>& file) {
  const auto h = pc::cmf::ReadHeader(file);
  if (!h || file.size() > 65534) return false;
  pc::Regs a;
  a.ax = 0x4800;
  a.bx = 0x1000;
  m.Int(0x21, a);
  if (a.carry()) return false;
  const uint16_t seg = a.ax;
  m.memory().Write(seg, 0, file.data(), file.size());
  auto call = [&](uint16_t fn, uint16_t ax, uint16_t cx, uint16_t dx) {
    pc::Regs r;
    r.bx = fn;
    r.ax = ax;
    r.cx = cx;
    r.dx = dx;
    m.Int(m.fm_driver().vector(), r);
  };
  call(8, 0, 0, 0);
  call(4, uint16_t((1193180 + h->ticks_per_second / 2) / h->ticks_per_second), 0, 0);
  call(2, h->instrument_offset, h->instrument_count, seg);
  call(6, h->music_offset, 0, seg);
  return m.fm_driver().playing();
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::string path = std::string(ORVANE_GAME_DIR) + "/DATEN01/Sound00.dat";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else {
      path = argv[i];
    }
  }
  const int seconds = quick ? 5 : 30;
  const int rounds = quick ? 2 : 5;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> piece((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  constexpr uint32_t kRate = 44100;
  constexpr size_t kBuffer = 512;
  std::vector<int16_t> out(kRate);

  std::printf("audio_bench: %d s of music a round, best of %d, %u Hz mono\n", seconds, rounds,
              kRate);

  auto chip_machine = MakeMachine();
  KeyNineVoices(chip_machine->fm_chip());
  const double chip = Best(rounds, [&] {
    chip_machine->Lock();
    for (int s = 0; s < seconds; ++s) chip_machine->fm_chip().Render(out.data(), kRate);
    chip_machine->Unlock();
  });

  auto mix_machine = MakeMachine();
  if (!PlayPiece(*mix_machine, piece)) {
    std::fprintf(stderr, "audio_bench: cannot play %s\n", path.c_str());
    return 1;
  }
  mix_machine->mixer().SetRate(kRate);
  const double mixer = Best(rounds, [&] {
    for (size_t done = 0; done < size_t(seconds) * kRate; done += kBuffer) {
      mix_machine->mixer().Render(out.data(), kBuffer);
    }
  });

  auto silent_machine = MakeMachine();
  PlayPiece(*silent_machine, piece);
  const double catch_up = Best(rounds, [&] {
    for (int s = 0; s < seconds * 100; ++s) {
      silent_machine->clock().Advance(10'000'000);
      silent_machine->mixer().CatchUp(silent_machine->clock().NowNs());
    }
  });

  auto report = [&](const char* what, double cpu) {
    const double per_second_ms = cpu / seconds * 1000.0;
    std::printf("  %-34s %8.2f ms CPU a second of music, %7.0fx real time\n", what, per_second_ms,
                seconds / std::max(cpu, 1e-9));
  };
  report("FM chip, nine voices", chip);
  report("mixer Render (window), game piece", mixer);
  report("headless catch-up, no recording", catch_up);
  return 0;
}
