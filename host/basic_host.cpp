// The host without a window: the headless owner.
#include "host/basic_host.h"

#include <cstdio>

#include "host/save_slots.h"
#include "pc/machine.h"

namespace host {

// Under the virtual clock, the mixer is advanced to the clock's current time and its samples go
// through a sink into an optional WAV file. The constructor attaches that sink, Service keeps the
// sound moving, and Finish closes the file after a last catch-up. With a real clock these steps do
// nothing, but FileUsed still copies the hand-off.
BasicHost::BasicHost(pc::Machine& machine) : machine_(machine), script_(machine) {
  const char* path = machine.options().wav_path;
  if (!machine.clock().virtual_time() || !path[0]) return;
  wav_ = WavWriter::Create(path, machine.mixer().rate_hz(), &problem_);
  if (wav_) {
    // The sink holds a bare pointer while wav_ keeps ownership, so the sink must be detached
    // before wav_ is destroyed.
    WavWriter* wav = wav_.get();
    machine.mixer().SetSink(
        [wav](const int16_t* samples, size_t frames) { wav->Write(samples, frames); });
  }
}

BasicHost::~BasicHost() {
  if (!machine_.clock().virtual_time()) return;
  machine_.mixer().CatchUp(machine_.clock().NowNs());
  // The machine is only referenced here and its mixer can outlive this object; an attached sink
  // would then call a destroyed writer.
  machine_.mixer().SetSink({});
}

void BasicHost::Finish() {
  if (!machine_.clock().virtual_time()) return;
  // Renders the sound still due up to now, so the file's end is not cut short.
  machine_.mixer().CatchUp(machine_.clock().NowNs());
  if (wav_) {
    const std::string problem = wav_->Finish();
    if (!problem.empty()) std::fprintf(stderr, "orvane: %s\n", problem.c_str());
  }
}

void BasicHost::FileUsed(const std::string& dos_name, pc::FileUse use) {
  // Reads, and writes to other files, leave the automatic save alone.
  if (use != pc::FileUse::kWritten || !NamesRootFile(dos_name, kHandOffName)) return;
  const std::string problem = CopyHandOffToAuto(machine_.options());
  if (!problem.empty()) std::fprintf(stderr, "orvane: automatic save: %s\n", problem.c_str());
}

void BasicHost::Service() {
  // Headless there is no audio device to pull the sound: it follows the virtual clock.
  if (!machine_.clock().virtual_time()) return;
  machine_.mixer().Service(machine_.clock().NowNs());
}

uint64_t BasicHost::ServiceQuietNs() const {
  if (!machine_.clock().virtual_time()) return 0;
  return machine_.mixer().ServiceQuietNs(machine_.clock().NowNs());
}

}  // namespace host
