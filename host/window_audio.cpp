// The window's sound: the SDL audio device and its thread's fill from the machine's mixer.
#include "host/window_audio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "host/audio.h"
#include "pc/machine.h"

namespace host {

bool WindowAudio::Open() {
  struct stat sound_devices {};
  if (!std::getenv("SDL_AUDIODRIVER") && stat("/dev/snd", &sound_devices) != 0) {
    // No sound hardware here: only a sound server can play, and ALSA's search would fill
    // standard error with complaints.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kAudioBufferFrames;
  want.callback = &WindowAudio::Fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  rate_hz_ = have.freq;
  return true;
}

void WindowAudio::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void WindowAudio::Start(pc::Machine& machine) {
  if (device_ == 0) return;
  machine.mixer().SetRate(uint32_t(rate_hz_));
  machine.speaker().SetCursor(machine.clock().NowNs());
  machine_.store(&machine);
  SDL_PauseAudioDevice(device_, 0);
}

void WindowAudio::Fill(void* self, Uint8* stream, int len) {
  auto* audio = static_cast<WindowAudio*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / int(sizeof(int16_t));
  pc::Machine* machine = audio->machine_.load();
  // While the menu holds the machine its sound stands where it is.
  if (!machine || audio->paused_()) {
    std::fill(out, out + frames, int16_t(0));
    return;
  }
  MixAudio(*machine, out, frames, audio->rate_hz_);
  audio->sound_.Apply(out, size_t(frames));
}

}  // namespace host
