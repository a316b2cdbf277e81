// The sound card at 220h: DSP, FM ports and the FM chip's two timers.
#include "pc/sound_card.h"

#include <algorithm>

#include "pc/machine.h"

namespace pc {

namespace {
// Answers the card's ports from state that is brought up to date only when a port is touched.
// Install maps the ports that the chosen card model has, and their handlers lead to the FM, DSP or
// latch code. Access gives each port access its time on the card's own clock. The FM timers do not
// run by themselves: UpdateTimers works out from that time which overflows are due, so it must run
// before flags are read or timer settings change.
constexpr uint8_t kFlagTimer1 = 0x40;
constexpr uint8_t kFlagTimer2 = 0x20;
constexpr uint8_t kFlagIrq = 0x80;
constexpr uint8_t kOpl2StatusBits = 0x06;
constexpr uint8_t kDspReady = 0xAA;
}  // namespace

void SoundCard::Install(bool fresh) {
  if (fresh) state_ = SoundCardState{};
  const CardModel model = machine_.options().card;
  const bool fm = model == CardModel::kFull || model == CardModel::kFmOnly ||
                  model == CardModel::kLatchingFm;
  if (fm) {
    // One pair of handlers serves both FM addresses, and bit 0 of the port tells index or status
    // (even) from data (odd).
    auto read = [this](uint16_t port) -> uint8_t {
      return (port & 1) ? uint8_t(0xFF) : FmStatus();  // the data port reads nothing
    };
    auto write = [this](uint16_t port, uint8_t v) {
      if (port & 1) {
        FmData(v);
      } else {
        FmIndex(v);
      }
    };
    machine_.MapPorts(kBase + 8, 2, read, write);
    machine_.MapPorts(kAdlibBase, 2, read, write);
  }
  if (model == CardModel::kFull) {
    machine_.MapPorts(kBase + 6, 1, nullptr, [this](uint16_t, uint8_t v) { DspReset(v); });
    machine_.MapPorts(
        kBase + 0x0A, 1, [this](uint16_t) { return DspRead(); }, [this](uint16_t, uint8_t) {
          Access();
        });
    machine_.MapPorts(
        kBase + 0x0C, 1,
        [this](uint16_t) {
          Access();
          return uint8_t(0x7F);  // always ready for the next byte
        },
        [this](uint16_t, uint8_t v) { DspWrite(v); });
    machine_.MapPorts(kBase + 0x0E, 1, [this](uint16_t) {
      Access();
      // Bit 7 tells the program that a byte is waiting at base+0Ah.
      return uint8_t(state_.dsp_out_count ? 0xFF : 0x7F);
    }, nullptr);
  } else if (model == CardModel::kLatching || model == CardModel::kLatchingFm) {
    machine_.MapPorts(kBase + 6, 1, nullptr, [this](uint16_t, uint8_t v) {
      Access();
      state_.latch = v;
    });
    machine_.MapPorts(
        kBase + 0x0A, 1,
        [this](uint16_t) {
          Access();
          return state_.latch;
        },
        [this](uint16_t, uint8_t) { Access(); });
  }
}

uint64_t SoundCard::Access() {
  // The card's time goes up by at least kAccessNs an access, even if the machine's clock stands
  // still, so a program that counts status reads still sees the timers expire. When the machine's
  // clock is ahead, the card catches up with it. It never runs backwards.
  state_.card_ns = std::max(state_.card_ns + kAccessNs, machine_.clock().NowNs());
  return state_.card_ns;
}

// --- FM ---

uint8_t SoundCard::FmStatus() {
  UpdateTimers(Access());
  const uint8_t flags = state_.fm_flags;
  // After timer 1 overflows this reads 80h | 40h | 06h = C6h; with no flag set it reads 06h.
  return uint8_t((flags ? kFlagIrq : 0) | flags | kOpl2StatusBits);
}

void SoundCard::FmData(uint8_t value) {
  machine_.mixer().Sync();
  const uint64_t now = Access();
  const uint8_t reg = state_.index;
  switch (reg) {
    case 0x02:
    case 0x03:
      // Overflows already due are settled with the old count before the new one replaces it.
      UpdateTimers(now);
      state_.timer_count[reg - 2] = value;
      break;
    case 0x04:
      WriteTimerControl(value, now);
      break;
    default:
      break;
  }
  machine_.fm_chip().Write(reg, value);
}

void SoundCard::WriteTimerControl(uint8_t value, uint64_t now_ns) {
  // Needed before the flag reset too: an overflow that came due earlier would otherwise show up
  // after the reset.
  UpdateTimers(now_ns);
  if (value & 0x80) {
    // The flag reset; the other bits of this write are not taken.
    state_.fm_flags = 0;
    return;
  }
  state_.timer_control = value;
  for (int n = 0; n < 2; ++n) {
    const bool start = value & (1 << n);
    // Setting the start bit of a running timer again does not restart it, so its next overflow
    // stays where it was.
    if (start && !state_.timer[n].running) StartTimer(n, now_ns);
    if (!start) state_.timer[n].running = 0;
  }
}

void SoundCard::StartTimer(int n, uint64_t now_ns) {
  const uint64_t step = n == 0 ? kTimer1StepNs : kTimer2StepNs;
  state_.timer[n].running = 1;
  // The timer counts up to 256: a count of 255 lasts one step, a count of 0 lasts 256.
  state_.timer[n].next_ns = now_ns + step * (256 - state_.timer_count[n]);
}

void SoundCard::UpdateTimers(uint64_t now_ns) {
  for (int n = 0; n < 2; ++n) {
    FmTimer& t = state_.timer[n];
    if (!t.running || now_ns < t.next_ns) continue;
    const uint64_t step = n == 0 ? kTimer1StepNs : kTimer2StepNs;
    const uint64_t period = step * (256 - state_.timer_count[n]);
    // Skips all missed periods at once. With next_ns 1000, period 80 and now 1170 it adds (170 /
    // 80 + 1) * 80 = 240, giving 1240, the first overflow after now.
    t.next_ns += ((now_ns - t.next_ns) / period + 1) * period;
    const bool masked = state_.timer_control & (n == 0 ? 0x40 : 0x20);
    // A masked timer keeps running and only leaves its flag unset.
    if (!masked) state_.fm_flags |= n == 0 ? kFlagTimer1 : kFlagTimer2;
  }
}

// --- DSP ---

void SoundCard::DspReset(uint8_t value) {
  Access();
  if (value & 1) {
    state_.dsp_in_reset = 1;
    return;
  }
  // The reset completes on the change from 1 to 0; a 0 without a 1 before it does nothing. Old
  // output is dropped, so the ready byte is the first one read.
  if (state_.dsp_in_reset) {
    state_.dsp_in_reset = 0;
    state_.dsp_out_count = 0;
    state_.dsp_command = 0;
    DspOffer(kDspReady);
  }
}

void SoundCard::DspOffer(uint8_t value) {
  if (state_.dsp_out_count < sizeof state_.dsp_out) state_.dsp_out[state_.dsp_out_count++] = value;
}

uint8_t SoundCard::DspRead() {
  Access();
  // With nothing queued, or during reset, the last byte read is repeated.
  if (state_.dsp_in_reset || state_.dsp_out_count == 0) return state_.dsp_last;
  state_.dsp_last = state_.dsp_out[0];
  std::copy(state_.dsp_out + 1, state_.dsp_out + state_.dsp_out_count, state_.dsp_out);
  --state_.dsp_out_count;
  return state_.dsp_last;
}

void SoundCard::DspWrite(uint8_t value) {
  Access();
  if (state_.dsp_in_reset) return;
  // The byte after E0h is its argument, whatever its value, and comes back inverted: 55h returns
  // AAh.
  if (state_.dsp_command == 0xE0) {
    state_.dsp_command = 0;
    DspOffer(uint8_t(~value));
    return;
  }
  switch (value) {
    case 0xE0:
      state_.dsp_command = 0xE0;
      break;
    case 0xE1:
      // The version, major number first: 2, then 1.
      DspOffer(2);
      DspOffer(1);
      break;
    default:
      break;
  }
}

}  // namespace pc
