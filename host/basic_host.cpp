// The host without a window: headless owner and child programs.
#include "host/basic_host.h"

#include <time.h>

#include <cstdio>

#include "host/child_wait.h"
#include "host/pacing.h"
#include "host/save_slots.h"
#include "pc/machine.h"

namespace host {

BasicHost::BasicHost(pc::Machine& machine, bool owner)
    : machine_(machine), owner_(owner), script_(machine) {
  const char* path = machine.options().wav_path;
  if (!machine.clock().virtual_time() || !path[0]) return;
  wav_ = owner ? WavWriter::Create(path, machine.mixer().rate_hz(), &problem_)
               : WavWriter::Append(path, &problem_);
  if (wav_) {
    WavWriter* wav = wav_.get();
    machine.mixer().SetSink(
        [wav](const int16_t* samples, size_t frames) { wav->Write(samples, frames); });
  }
}

BasicHost::~BasicHost() {
  if (!machine_.clock().virtual_time()) return;
  // A child leaves its stretch of sound in the recording before its parent goes on.
  machine_.mixer().CatchUp(machine_.clock().NowNs());
  machine_.mixer().SetSink({});
}

void BasicHost::Finish() {
  if (!machine_.clock().virtual_time()) return;
  machine_.mixer().CatchUp(machine_.clock().NowNs());
  if (wav_ && owner_) {
    const std::string problem = wav_->Finish();
    if (!problem.empty()) std::fprintf(stderr, "orvane: %s\n", problem.c_str());
  }
}

void BasicHost::WaitWhileHeld() {
  while (machine_.clock().held() && !machine_.state().power_off.load()) {
    notice_.Check(machine_);
    SleepMs(kIdleSleepMs * 10);
  }
}

void BasicHost::FileUsed(const std::string& dos_name, pc::FileUse use) {
  if (use != pc::FileUse::kWritten || !NamesRootFile(dos_name, kHandOffName)) return;
  const std::string problem = CopyHandOffToAuto(machine_.options());
  if (!problem.empty()) std::fprintf(stderr, "orvane: automatic save: %s\n", problem.c_str());
}

void BasicHost::Service() {
  // Headless there is no audio device to pull the sound: it follows the virtual clock.
  if (!machine_.clock().virtual_time()) {
    notice_.Check(machine_);
    WaitWhileHeld();
    return;
  }
  machine_.mixer().Service(machine_.clock().NowNs());
}

uint64_t BasicHost::ServiceQuietNs() const {
  if (!machine_.clock().virtual_time()) return 0;
  return machine_.mixer().ServiceQuietNs(machine_.clock().NowNs());
}

void BasicHost::IdlePoll() {
  // Virtual time costs nothing to wait for; in real time a child program of a window
  // sleeps like its parent would.
  if (machine_.clock().virtual_time()) return;
  WaitWhileHeld();
  if (watch_.Changed(machine_)) {
    notice_.Check(machine_);
    pacer_.Busy();
    return;
  }
  // The program is back at its input and its screen is as it was at its last poll: what it
  // drew is whole.
  notice_.Rest(machine_);
  const uint32_t activity = machine_.mouse().events() + machine_.keyboard().pressed();
  WaitForInput(machine_, IdleWaitMs(machine_, pacer_.SleepMs(MonotonicNs(), activity)));
}

int BasicHost::WaitChild(pid_t pid) {
  return WaitForChild(machine_, pid, [] { SleepMs(1); });
}

}  // namespace host
