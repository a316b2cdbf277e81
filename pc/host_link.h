#pragma once
// The machine's view of the host that shows it. Implemented in host/; the machine calls it
// at its poll points. Everything here runs in the program's own thread.
#include <cstdint>

#include <cstdint>
#include <string>

namespace pc {

// How a program used one of its files, for HostLink::FileUsed.
enum class FileUse : uint8_t {
  kRead,     // the first bytes read through a handle since it was opened
  kWritten,  // a file closed after bytes were written to it, or the new name of a rename
};

class HostLink {
 public:
  virtual ~HostLink() = default;
  // Called at every poll point of the program (interrupt calls, port accesses, spins):
  // the window host pumps its events and presents a changed screen, at most at its frame
  // rate. Must be cheap when there is nothing to do.
  virtual void Service() = 0;
  // Headless: how much further the virtual clock may move before Service has anything to
  // do, so that a delay loop the machine runs in one step needs no poll before then. 0: it
  // may have something to do at any poll (the default).
  virtual uint64_t ServiceQuietNs() const { return 0; }
  // A poll of the mouse or the clock that found nothing new: the window host sleeps a short
  // quantum so that a waiting program costs next to no CPU.
  virtual void IdlePoll() = 0;
  // The mouse driver's status poll and the clock's read, for the script engine.
  virtual void OnMousePoll() = 0;
  virtual void OnClockPoll() = 0;
  // A file of the program was closed after writing, deleted or renamed. The browser's host
  // stores its write directory before the program goes on; a disk needs nothing. False: the
  // change could not be kept (the browser refused to store the save game), and DOS fails
  // the rename or delete that made it with "access denied", as a disk that cannot be written.
  virtual bool FilesChanged() { return true; }
  // A file used under `dos_name`, the name as the program gave it (before the host's alias,
  // dos_files.h): the window keeps track of the save game with it. Comes before the
  // FilesChanged of the same change.
  virtual void FileUsed(const std::string& dos_name, FileUse use) {}
  // Between HoldTurns(true) and HoldTurns(false) (nested, counted) the program runs a stretch
  // that must not wait: the browser's module runs the picture decoder outside ASYNCIFY, so
  // its poll points there may do their work (present, feed the mouse) but never sleep, and
  // the page gets its turn after the picture. Such a stretch writes no file (FilesChanged
  // waits for the browser's storage). A host that never sleeps at a poll (the window,
  // headless) ignores it.
  virtual void HoldTurns(bool /*held*/) {}
};

// Holds the host's turns for its lifetime (HostLink::HoldTurns); nothing without a host.
class TurnsHeld {
 public:
  explicit TurnsHeld(HostLink* host) : host_(host) {
    if (host_) host_->HoldTurns(true);
  }
  ~TurnsHeld() {
    if (host_) host_->HoldTurns(false);
  }
  TurnsHeld(const TurnsHeld&) = delete;
  TurnsHeld& operator=(const TurnsHeld&) = delete;

 private:
  HostLink* host_ = nullptr;
};

}  // namespace pc
