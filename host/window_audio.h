#pragma once
// The window's sound: one SDL audio stream of 16-bit mono samples, which the device's thread
// fills from the machine's mixer (audio.h) at the volume of the window's sound control. It is
// opened with the window, before the machine exists, so that a missing audio device can
// still make the card read absent; Start() then lets it play the machine.
#include <SDL.h>

#include <atomic>
#include <functional>

#include "host/sound_control.h"

namespace pc {
class Machine;
}

namespace host {

class WindowAudio {
 public:
  // `paused` tells the device's thread that the machine stands (the menu holds it): its
  // sound stands where it is, and the stream plays silence.
  WindowAudio(const SoundControl& sound, std::function<bool()> paused)
      : sound_(sound), paused_(std::move(paused)) {}
  // The device ends first, so that its thread asks `paused` no more.
  ~WindowAudio() { Close(); }
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // Opens the device (also for a game that starts muted: M switches the sound on); false
  // where there is none.
  bool Open();
  void Close();
  bool open() const { return device_ != 0; }
  // The machine's mixer at the device's rate, and the device playing it.
  void Start(pc::Machine& machine);

 private:
  static void Fill(void* self, Uint8* stream, int len);

  const SoundControl& sound_;
  std::function<bool()> paused_;
  SDL_AudioDeviceID device_ = 0;
  int rate_hz_ = 44100;
  std::atomic<pc::Machine*> machine_{nullptr};
};

}  // namespace host
