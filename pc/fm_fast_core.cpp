// The fast FM core: the shared emulator state made good for this process before each use.
#include "pc/fm_fast_core.h"

#include <algorithm>
#include <new>

extern "C" {
#include <adplug/woodyopl.h>
}

namespace pc::fast_core {

namespace {

static_assert(sizeof(OPLChipClass) <= sizeof(FastCoreState::chip), "the fast core's state grew");
static_assert(alignof(OPLChipClass) <= 16);

// The emulator's operators start on waveform 0, which begins this far into its table.
constexpr ptrdiff_t kSineStart = WAVEPREC;

OPLChipClass& Chip(FastCoreState& state) {
  return *std::launder(reinterpret_cast<OPLChipClass*>(state.chip));
}

// This process's tables, made once by starting a chip of our own (the emulator builds them
// at its first start; they do not depend on the rate). Returns where its waveform table lies.
int16_t* Tables() {
  static int16_t* const base = [] {
    static OPLChipClass scratch;
    scratch.adlib_init(44100, 1, 2);
    return scratch.op[0].cur_wform - kSineStart;
  }();
  return base;
}

// Points the shared chip's operators into this process's waveform table.
void Adopt(FastCoreState& state) {
  int16_t* const mine = Tables();
  if (state.tables == mine) return;
  OPLChipClass& chip = Chip(state);
  for (op_type& op : chip.op) op.cur_wform = mine + (op.cur_wform - state.tables);
  state.tables = mine;
}

// Every operator off: the emulator would add nothing to the output.
bool Silent(const OPLChipClass& chip) {
  for (const op_type& op : chip.op) {
    if (op.op_state != OF_TYPE_OFF) return false;
  }
  return true;
}

// What a silent chip's samples change in the emulator: its vibrato and tremolo run on, one
// step a sample, exactly as its sample loop steps them.
void RunLfos(OPLChipClass& chip, size_t frames) {
  constexpr Bit32u kVibratoEnd = VIBTAB_SIZE * FIXEDPT_LFO;
  constexpr Bit32u kTremoloEnd = TREMTAB_SIZE * FIXEDPT_LFO;
  for (size_t i = 0; i < frames; ++i) {
    chip.vibtab_pos += chip.vibtab_add;
    if (chip.vibtab_pos >= kVibratoEnd) chip.vibtab_pos -= kVibratoEnd;
    chip.tremtab_pos += chip.tremtab_add;
    if (chip.tremtab_pos >= kTremoloEnd) chip.tremtab_pos -= kTremoloEnd;
  }
}

}  // namespace

void Reset(FastCoreState& state, uint32_t rate_hz) {
  state.tables = Tables();
  OPLChipClass* chip = new (state.chip) OPLChipClass;
  chip->adlib_init(rate_hz, 1, 2);
}

void Write(FastCoreState& state, uint8_t reg, uint8_t value) {
  Adopt(state);
  Chip(state).adlib_write(reg, value);
}

void Render(FastCoreState& state, int16_t* out, size_t frames) {
  Adopt(state);
  OPLChipClass& chip = Chip(state);
  // Between pieces, before the first and with the music off the chip is silent; the emulator
  // would still mix its empty channels sample by sample.
  if (Silent(chip)) {
    RunLfos(chip, frames);
    std::fill(out, out + frames, int16_t(0));
    return;
  }
  chip.adlib_getsample(out, Bits(frames));
}

}  // namespace pc::fast_core
