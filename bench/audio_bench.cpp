// The machine's audio, with each of the FM chip's emulators (the fast one and the exact one):
// CPU time per second of music of the chip alone (all nine voices sounding), of the mixer as
// the window's audio thread calls it (driver, chip and speaker, a game piece playing, 512
// frames a call) back to back and paced as an audio device asks for it (512 frames every
// 11.6 ms and the window's own buffer every 23.2 ms, the CPU of the calls alone), and of the headless catch-up without a recording (the
// driver alone). Medians of several rounds, with the least and the most.
//
//   audio_bench [--quick] [PIECE.dat]    (default: DATEN01/Sound00.dat of the built game)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/audio.h"
#include "pc/cmf.h"
#include "pc/machine.h"

namespace {

double CpuSeconds(clockid_t which = CLOCK_PROCESS_CPUTIME_ID) {
  timespec ts{};
  clock_gettime(which, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Spread {
  double median = 0, least = 0, most = 0;
};

// `rounds` runs of `body`, which returns the CPU seconds it counts.
Spread Rounds(int rounds, const std::function<double()>& body) {
  std::vector<double> v;
  for (int i = 0; i < rounds; ++i) v.push_back(body());
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

double Timed(const std::function<void()>& body) {
  const double t0 = CpuSeconds();
  body();
  return CpuSeconds() - t0;
}

std::unique_ptr<pc::Machine> MakeMachine(pc::OplCore core) {
  pc::MachineOptions o;
  o.headless = true;
  o.opl = core;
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
  const int paced_seconds = quick ? 2 : 5;
  const int rounds = quick ? 3 : 5;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> piece((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  constexpr uint32_t kRate = 44100;
  constexpr size_t kBuffer = 512;
  std::vector<int16_t> out(kRate);

  std::printf("audio_bench: %d s of music a round (paced: %d s), %d rounds, %u Hz mono; "
              "ms of CPU a second of music, median (least-most)\n",
              seconds, paced_seconds, rounds, kRate);
  auto report = [&](const char* core, const char* what, Spread cpu, int secs) {
    std::printf("  %-6s %-44s %7.2f ms (%.2f-%.2f)  %5.2f%% of a core\n", core, what,
                cpu.median / secs * 1000.0, cpu.least / secs * 1000.0, cpu.most / secs * 1000.0,
                cpu.median / secs * 100.0);
  };

  for (pc::OplCore core : {pc::OplCore::kFast, pc::OplCore::kExact}) {
    const char* name = core == pc::OplCore::kFast ? "fast" : "exact";
    auto chip_machine = MakeMachine(core);
    KeyNineVoices(chip_machine->fm_chip());
    report(name, "FM chip, nine voices", Rounds(rounds, [&] {
             return Timed([&] {
               chip_machine->Lock();
               for (int s = 0; s < seconds; ++s) chip_machine->fm_chip().Render(out.data(), kRate);
               chip_machine->Unlock();
             });
           }), seconds);

    auto mix_machine = MakeMachine(core);
    if (!PlayPiece(*mix_machine, piece)) {
      std::fprintf(stderr, "audio_bench: cannot play %s\n", path.c_str());
      return 1;
    }
    mix_machine->mixer().SetRate(kRate);
    report(name, "mixer Render(512), game piece, back to back", Rounds(rounds, [&] {
             return Timed([&] {
               for (size_t done = 0; done < size_t(seconds) * kRate; done += kBuffer) {
                 mix_machine->mixer().Render(out.data(), kBuffer);
               }
             });
           }), seconds);
    // As the device asks: a buffer every buffer's time, the thread asleep in between (its
    // caches gone cold, as in the window's audio thread): 512 frames a call, and the window's
    // own buffer.
    for (size_t frames : {size_t(512), size_t(host::kAudioBufferFrames)}) {
      char what[64];
      std::snprintf(what, sizeof what, "mixer Render(%zu), paced at %.1f ms a call", frames,
                    1000.0 * double(frames) / kRate);
      std::vector<int16_t> buffer(frames);
      report(name, what, Rounds(rounds, [&] {
               double cpu = 0;
               const auto period = std::chrono::nanoseconds(1'000'000'000ll * frames / kRate);
               auto next = std::chrono::steady_clock::now();
               for (size_t done = 0; done < size_t(paced_seconds) * kRate; done += frames) {
                 next += period;
                 const double t0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
                 mix_machine->mixer().Render(buffer.data(), frames);
                 cpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0;
                 std::this_thread::sleep_until(next);
               }
               return cpu;
             }), paced_seconds);
    }

    auto silent_machine = MakeMachine(core);
    PlayPiece(*silent_machine, piece);
    report(name, "headless catch-up, no recording", Rounds(rounds, [&] {
             return Timed([&] {
               for (int s = 0; s < seconds * 100; ++s) {
                 silent_machine->clock().Advance(10'000'000);
                 silent_machine->mixer().CatchUp(silent_machine->clock().NowNs());
               }
             });
           }), seconds);
  }
  return 0;
}
