#pragma once
// The host without a window: the headless machine's owner. It runs the script at the
// programs' polls, brings the sound up to the virtual clock and records it when asked to
// (--wav). A program started through EXEC runs through the same host (exec.h).
#include <memory>
#include <string>

#include "host/script.h"
#include "host/wav.h"
#include "pc/host_link.h"

namespace pc {
class Machine;
}

namespace host {

class BasicHost : public pc::HostLink {
 public:
  explicit BasicHost(pc::Machine& machine);
  ~BasicHost() override;

  // What went wrong while setting up (a recording that cannot be written), or empty.
  const std::string& problem() const { return problem_; }
  // At power-off: the last stretch of sound, and the recording's final header.
  void Finish();

  void Service() override;
  uint64_t ServiceQuietNs() const override;
  void IdlePoll() override {}  // virtual time costs nothing to wait for
  void OnMousePoll() override { script_.OnMousePoll(); }
  void OnClockPoll() override { script_.OnClockPoll(); }
  // The hand-off into the automatic save slot (save_slots.h).
  void FileUsed(const std::string& dos_name, pc::FileUse use) override;

 private:
  pc::Machine& machine_;
  Script script_;
  std::unique_ptr<WavWriter> wav_;
  std::string problem_;
};

}  // namespace host
