// The browser's sound through the page's audio worklet: the stream of the chip's calls.
#include "host/web_sound.h"

#include <emscripten.h>

#include "pc/machine.h"

// The page's side (web/sound.js): the words of an epoch to the worklet, the sound live or not.
EM_JS(void, web_sound_post, (uint32_t epoch, const int32_t* words, int count, uint32_t frames), {
  Module.page.soundPost(epoch, HEAP32.subarray(words >> 2, (words >> 2) + count), frames);
});
EM_JS(void, web_sound_live, (int on), { Module.page.soundLive(on !== 0); });

namespace host {

namespace {
constexpr int32_t Op(int op, uint32_t low = 0) { return int32_t(uint32_t(op) << 24 | (low & 0xFFFFFF)); }
}  // namespace

void WebSound::Start(pc::Machine& machine, int rate_hz) {
  if (started_) return;
  // From here on the machine's clock is the music's time: the driver plays on it.
  machine.mixer().SetRate(uint32_t(rate_hz));
  machine.speaker().SetCursor(machine.clock().NowNs());
  machine.mixer().CatchUp(machine.clock().NowNs());
  started_ = true;
}

void WebSound::Service(pc::Machine& machine, bool live, uint32_t volume_gain, double now_ms) {
  if (!started_) return;
  live = live && visible_;
  if (live != live_) {
    if (live) {
      machine.mixer().CatchUp(machine.clock().NowNs());
      GoLive(machine, volume_gain);
    } else {
      machine.mixer().SetFeed(nullptr);
      live_ = false;
      words_.clear();
      frames_ = 0;
      web_sound_live(0);
    }
  }
  if (now_ms - caught_up_ms_ < kCatchUpMs) return;
  caught_up_ms_ = now_ms;
  machine.mixer().CatchUp(machine.clock().NowNs());
  if (!live_) return;
  Gains(machine.state().mixer.fm_gain, volume_gain);
  Post();
}

void WebSound::GoLive(pc::Machine& machine, uint32_t volume_gain) {
  pc::Locked lock(machine);
  ++epoch_;
  words_.clear();
  frames_ = 0;
  const uint64_t frame = machine.mixer().frames();
  words_.insert(words_.end(), {Op(6), int32_t(uint32_t(frame)), int32_t(uint32_t(frame >> 32))});
  fm_gain_ = volume_gain_ = ~0u;
  Gains(machine.state().mixer.fm_gain, volume_gain);
  // Both emulators start from the registers as they stand, the machine's and the worklet's.
  machine.mixer().SetFeed(this);
  machine.fm_chip().Restart();
  live_ = true;
  web_sound_live(1);
  Post();
}

void WebSound::Gains(uint32_t fm_gain, uint32_t volume_gain) {
  if (fm_gain == fm_gain_ && volume_gain == volume_gain_) return;
  fm_gain_ = fm_gain;
  volume_gain_ = volume_gain;
  words_.insert(words_.end(), {Op(4), int32_t(fm_gain), int32_t(volume_gain)});
}

void WebSound::Post() {
  if (words_.empty()) return;
  web_sound_post(epoch_, words_.data(), int(words_.size()), frames_);
  words_.clear();
  frames_ = 0;
}

void WebSound::ChipReset(pc::OplCore core, uint32_t rate_hz) {
  words_.insert(words_.end(), {Op(3, core == pc::OplCore::kExact ? 1 : 0), int32_t(rate_hz)});
}

void WebSound::ChipWrite(uint8_t reg, uint8_t value) {
  words_.push_back(Op(1, uint32_t(reg) << 8 | value));
}

void WebSound::ChipRender(size_t frames) {
  if (frames == 0) return;
  words_.push_back(Op(2, uint32_t(frames)));
  frames_ += uint32_t(frames);
}

void WebSound::SpeakerSamples(const int16_t* samples, size_t frames) {
  words_.push_back(Op(5, uint32_t(frames)));
  words_.insert(words_.end(), samples, samples + frames);
}

}  // namespace host
