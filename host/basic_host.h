#pragma once
// The host without a window: the headless machine's owner, and every child program (a child
// makes no window; its parent shows the shared screen). It runs the script at the programs'
// polls; in real time it lets a waiting program sleep, in virtual time it brings the sound
// up to the clock and records it when asked to (--wav).
#include <memory>
#include <string>

#include "host/frame.h"
#include "host/pacing.h"
#include "host/screen_notice.h"
#include "host/script.h"
#include "host/wav.h"
#include "pc/host_link.h"

namespace pc {
class Machine;
}

namespace host {

class BasicHost : public pc::HostLink {
 public:
  // `owner`: the process that made the machine (it creates the recording, a child appends).
  BasicHost(pc::Machine& machine, bool owner);
  ~BasicHost() override;

  // What went wrong while setting up (a recording that cannot be written), or empty.
  const std::string& problem() const { return problem_; }
  // The owner at power-off: the last stretch of sound, and the recording's final header.
  void Finish();

  void Service() override;
  uint64_t ServiceQuietNs() const override;
  void IdlePoll() override;
  void OnMousePoll() override { script_.OnMousePoll(); }
  void OnClockPoll() override { script_.OnClockPoll(); }
  int WaitChild(pid_t pid) override;
  // The hand-off into the automatic save slot (save_slots.h).
  void FileUsed(const std::string& dos_name, pc::FileUse use) override;

 private:
  pc::Machine& machine_;
  bool owner_;
  Script script_;
  ScreenWatch watch_;
  ScreenNotice notice_;  // a child of a window: tells the owner of a changed screen
  IdlePacer pacer_{kUntilChangeMs};  // a child of a window: woken by the owner for input
  std::unique_ptr<WavWriter> wav_;
  std::string problem_;
  // While the window's menu holds the machine (a child of a window), the program waits.
  void WaitWhileHeld();
};

}  // namespace host
