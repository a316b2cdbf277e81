// The resident FM music driver: its functions, its clock, and the music it plays.
#include "pc/fm_driver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pc/machine.h"

namespace pc {

namespace {

// The operator offsets of the chip's nine voices; the carrier is 3 above the modulator.
constexpr uint8_t kVoiceOperator[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};

// The drums of rhythm mode, in channel order 11..15: the key bit in BDh, the voice whose
// frequency they take, and their operators (a second one only for the bass drum).
struct Drum {
  uint8_t key_bit;
  uint8_t voice;
  uint8_t op;
  // Signed, so that -1 can stand for "no second operator".
  int8_t second_op;
};
// Indexed by channel minus kBassDrumChannel. Snare and hi-hat share voice 7, tom and cymbal voice
// 8, so a note on one drum also retunes its partner.
constexpr Drum kDrums[5] = {
    {0x10, 6, 0x10, 0x13},  // bass drum: both operators of voice 6
    {0x08, 7, 0x14, -1},    // snare: carrier of voice 7
    {0x04, 8, 0x12, -1},    // tom: modulator of voice 8
    {0x02, 8, 0x15, -1},    // cymbal: carrier of voice 8
    {0x01, 7, 0x11, -1},    // hi-hat: modulator of voice 7
};

// The same bit value in different registers: rhythm mode in BDh, key on in B0h..B8h.
constexpr uint8_t kRhythmBit = 0x20;
constexpr uint8_t kKeyOn = 0x20;
// A longer run of events without delay is cut here and goes on at the next tick, because
// wait_ticks is still 0 then.
constexpr int kMaxEventsPerTick = 4096;
constexpr double kChipClockHz = 49716.0;

}  // namespace

// Only a fresh machine gets new state and the driver's memory image, and a vector of 0 leaves the
// driver out. The handler is set in either case when the driver is installed, since it is bound to
// this object.
void FmDriver::Install(bool fresh) {
  if (fresh) {
    state_ = FmDriverState{};
    const uint8_t vector = machine_.options().fm_driver_vector;
    if (vector != 0) {
      Memory& mem = machine_.memory();
      mem.Fill(kSegment, 0, 0, size_t(kParagraphs) * 16);
      mem.Write(kSegment, kSignatureOffset, "FMDRV", 6);  // with its 0 byte
      mem.Write8(kSegment, kEntry, 0xCF);                 // an IRET, for the look of it
      state_.installed = 1;
      state_.vector = vector;
      state_.status = {kSegment, kOwnStatus};
      state_.divisor = kDefaultDivisor;
      state_.clocks_to_tick = kDefaultDivisor;
      mem.WriteVector(vector, {kSegment, kEntry});
    }
  }
  if (state_.installed) {
    machine_.SetHandler({kSegment, kEntry}, [this](Regs& r) { Call(r); });
  }
}

// BX selects the function; arguments come in AX, CX and DX, and results go back in AX, with DX for
// a far pointer. The mixer is synced before the lock is taken and before the function changes the
// music.
void FmDriver::Call(Regs& r) {
  machine_.mixer().Sync();
  Locked lock(machine_);
  switch (r.bx) {
    case 0:
      r.ax = 0x010A;
      break;
    case 1: {
      const FarPtr before = state_.status;
      state_.status = {r.dx, r.ax};
      // The new status byte gets the current state at once, so a program that polls it need not
      // wait for the next change. The old address goes back in DX:AX.
      SetStatus(state_.playing ? 0xFF : 0x00);
      r.dx = before.seg;
      r.ax = before.off;
      break;
    }
    case 2:
      state_.instruments = {r.dx, r.ax};
      state_.instrument_count = r.cx;
      r.ax = 0;
      break;
    case 3:
      state_.system_divisor = r.ax;
      r.ax = 0;
      break;
    case 4:
      // The tick under way keeps its remaining clocks; the new divisor counts from the next
      // reload.
      state_.divisor = r.ax;
      r.ax = 0;
      break;
    case 5:
      state_.transpose = int16_t(r.ax);
      r.ax = 0;
      break;
    case 6:
      Start({r.dx, r.ax});
      r.ax = 0;
      break;
    case 7: {
      const bool was = state_.playing;
      Stop();
      r.ax = was ? 0 : 1;
      break;
    }
    case 8:
      Reset();
      r.ax = 0;
      break;
    case 9:
      // The cursor and the waiting time stay, so the music can go on from the same place. Notes
      // cut off here are not struck again on resuming.
      if (state_.playing && !state_.paused) {
        state_.paused = 1;
        AllVoicesOff();
      }
      r.ax = 0;
      break;
    case 10:
      state_.paused = 0;
      r.ax = 0;
      break;
    default:
      r.ax = 0xFFFF;
      break;
  }
}

// --- The clock ---

void FmDriver::Advance(uint64_t clocks) {
  // A divisor of 0 counts as 65536, as in the PC's timer chip.
  const uint32_t period = state_.divisor ? state_.divisor : 65536;
  // With 300 clocks to go and a divisor of 1000, 2500 clocks give ticks at 300, 1300 and 2300; the
  // 200 left over make the next tick due in 800. The state is tested each time because a tick can
  // stop the music.
  while (playing() && clocks >= state_.clocks_to_tick) {
    clocks -= state_.clocks_to_tick;
    state_.clocks_to_tick = period;
    Tick();
  }
  // The loop left fewer clocks than the tick needs, so this cannot go below zero.
  if (playing()) state_.clocks_to_tick -= uint32_t(clocks);
}

// The stream alternates delay and event. BeginAgain has read the first delay, so each pass here
// takes an event and then the delay behind it. A delay of 2 read in this tick is counted down to 1
// now and 0 in the next, and the following event plays in the tick after that.
void FmDriver::Tick() {
  if (!playing()) return;
  ++state_.ticks;
  const cmf::ByteAt at = [this](uint32_t pos) { return MusicByte(pos); };
  for (int n = 0; state_.wait_ticks == 0 && n < kMaxEventsPerTick; ++n) {
    const cmf::Event e = cmf::ReadEvent(at, state_.cursor);
    // The end starts the piece over within this same tick, so a first delay of 0 loses no time
    // between rounds.
    if (e.kind == cmf::EventKind::kEnd) {
      BeginAgain();
      if (!state_.playing) return;
      continue;
    }
    Execute(e);
    const auto delta = cmf::ReadDelta(at, state_.cursor);
    // Music that breaks off in a delay is treated like music that ends.
    if (!delta) {
      BeginAgain();
      if (!state_.playing) return;
      continue;
    }
    state_.wait_ticks = *delta;
  }
  if (state_.wait_ticks > 0) --state_.wait_ticks;
  ++state_.ticks_this_round;
}

// The music as a real-mode driver reads it: through its far pointer, within the segment.
int FmDriver::MusicByte(uint32_t pos) const {
  // Reading past FFFFh gives -1 instead of wrapping to the start of the segment; no byte has that
  // value.
  const uint32_t off = uint32_t(state_.music.off) + pos;
  if (off > 0xFFFF) return -1;
  return machine_.memory().Read8(state_.music.seg, uint16_t(off));
}

// --- Functions ---

void FmDriver::Start(FarPtr music) {
  // Stop clears the playing flag, by which BeginAgain tells a first start from a repeat. Otherwise
  // the new piece would count as another round of the old one.
  Stop();
  // The instruments' waveforms need the chip's waveform select; a program's card test
  // may have cleared it.
  Write(0x01, 0x20);
  state_.music = music;
  state_.rounds = 0;
  BeginAgain();
  if (!state_.playing) return;
  // The first events play at once; the clock counts from here.
  state_.clocks_to_tick = state_.divisor ? state_.divisor : 65536;
  Tick();
}

// Used for the first start and for every repeat. It silences the voices, rewinds, restores the
// default instruments and reads the first delay, which Tick expects to find in wait_ticks.
void FmDriver::BeginAgain() {
  const bool again = state_.playing;
  if (again && state_.ticks_this_round == 0) {
    // A piece without any length would begin again for ever within one tick.
    Stop();
    return;
  }
  AllVoicesOff();
  if (again) ++state_.rounds;
  state_.cursor = cmf::Cursor{};
  state_.ticks_this_round = 0;
  state_.bend = 0;
  // Rhythm mode goes off before the voices are programmed, because Program does not load voices 6
  // to 8 while the drums have them.
  SetRhythm(false);
  // Every voice starts with the first instrument, for music that names no other.
  for (uint8_t v = 0; v < 9; ++v) Program(v, 0);
  const cmf::ByteAt at = [this](uint32_t pos) { return MusicByte(pos); };
  const auto delta = cmf::ReadDelta(at, state_.cursor);
  // Without a first delay there is no music. On a first start nothing is marked as playing yet, so
  // Stop has no effect; on a repeat it ends the piece.
  if (!delta) {
    Stop();
    return;
  }
  state_.wait_ticks = *delta;
  state_.playing = 1;
  state_.paused = 0;
  SetStatus(0xFF);
}

void FmDriver::Stop() {
  // When nothing plays, the program's status byte is left as it is.
  if (!state_.playing) return;
  AllVoicesOff();
  state_.playing = 0;
  state_.paused = 0;
  SetStatus(0x00);
}

// The status address and the vector survive a reset. The instrument bank does not: with a count of
// 0 every instrument lookup fails until function 2 sets a new one.
void FmDriver::Reset() {
  Stop();
  for (uint8_t v = 0; v < 9; ++v) {
    state_.voice[v] = FmVoice{};
    Write(uint8_t(0xB0 + v), 0);
  }
  state_.bd = 0;
  Write(0xBD, 0);
  Write(0x01, 0x20);
  state_.rhythm = 0;
  state_.transpose = 0;
  state_.bend = 0;
  state_.instruments = {};
  state_.instrument_count = 0;
  state_.divisor = kDefaultDivisor;
  state_.clocks_to_tick = kDefaultDivisor;
}

void FmDriver::SetStatus(uint8_t value) {
  // Address 0:0 means that no status byte is wanted; a write there would damage the interrupt
  // vector table.
  if (state_.status.seg == 0 && state_.status.off == 0) return;
  machine_.memory().Write8(state_.status.seg, state_.status.off, value);
}

// --- Events ---

void FmDriver::Execute(const cmf::Event& e) {
  switch (e.kind) {
    case cmf::EventKind::kNoteOn:
      NoteOn(e.channel, e.data1, e.data2);
      break;
    case cmf::EventKind::kNoteOff:
      NoteOff(e.channel, e.data1);
      break;
    case cmf::EventKind::kProgram:
      Program(e.channel, e.data1);
      break;
    case cmf::EventKind::kController:
      Controller(e.channel, e.data1, e.data2);
      break;
    default:
      break;  // pressure, the wheel, system messages: this driver does without them
  }
}

void FmDriver::NoteOn(uint8_t channel, uint8_t note, uint8_t velocity) {
  if (channel >= cmf::kBassDrumChannel) {
    if (!state_.rhythm) return;
    const int d = channel - cmf::kBassDrumChannel;
    const Drum& drum = kDrums[d];
    cmf::Instrument ins;
    if (ReadInstrument(state_.drum_program[d], ins)) {
      if (drum.second_op >= 0) {
        // With the additive connection both operators are heard, so both follow the velocity.
        // Otherwise the first only modulates the second, and scaling it would change the timbre
        // instead of the loudness.
        const bool additive = ins.feedback_connection() & 1;
        Write(uint8_t(0x40 + drum.op),
              additive ? Scaled(ins.level(0), velocity) : ins.level(0));
        Write(uint8_t(0x40 + drum.second_op), Scaled(ins.level(1), velocity));
      } else {
        Write(uint8_t(0x40 + drum.op), Scaled(ins.level(0), velocity));
      }
    }
    const uint16_t f = Frequency(note);
    Write(uint8_t(0xA0 + drum.voice), uint8_t(f));
    // The key-on bit stays clear, because drums are keyed through BDh.
    Write(uint8_t(0xB0 + drum.voice), uint8_t(f >> 8));
    state_.voice[drum.voice].block_fnum_hi = uint8_t(f >> 8);
    // The chip strikes a drum when its key bit goes from 0 to 1, so the bit is cleared first; a
    // drum whose key is still down would otherwise not sound again.
    state_.bd &= uint8_t(~drum.key_bit);
    Write(0xBD, state_.bd);
    state_.bd |= drum.key_bit;
    Write(0xBD, state_.bd);
    return;
  }
  // In rhythm mode the melody has only voices 0 to 5.
  if (channel >= (state_.rhythm ? 6 : 9)) return;
  FmVoice& v = state_.voice[channel];
  // A voice plays one note at a time. The old one is keyed off so that the new key-on restarts the
  // envelope.
  if (v.sounding) Write(uint8_t(0xB0 + channel), v.block_fnum_hi);
  const uint8_t op = kVoiceOperator[channel];
  if (v.connection) Write(uint8_t(0x40 + op), Scaled(v.level[0], velocity));
  Write(uint8_t(0x43 + op), Scaled(v.level[1], velocity));
  const uint16_t f = Frequency(note);
  v.note = note;
  v.velocity = velocity;
  v.sounding = 1;
  v.block_fnum_hi = uint8_t(f >> 8);
  // The low frequency bits go first, so the note is at its full pitch when the second write keys
  // it on.
  Write(uint8_t(0xA0 + channel), uint8_t(f));
  Write(uint8_t(0xB0 + channel), uint8_t(kKeyOn | v.block_fnum_hi));
}

void FmDriver::NoteOff(uint8_t channel, uint8_t note) {
  if (channel >= cmf::kBassDrumChannel) {
    if (!state_.rhythm) return;
    state_.bd &= uint8_t(~kDrums[channel - cmf::kBassDrumChannel].key_bit);
    Write(0xBD, state_.bd);
    return;
  }
  if (channel >= 9) return;
  FmVoice& v = state_.voice[channel];
  // A late note-off for a replaced note is ignored: after 60 on and 64 on, "60 off" leaves 64
  // sounding.
  if (!v.sounding || v.note != note) return;
  v.sounding = 0;
  // Block and frequency are written back without the key bit, so the release fades at the note's
  // pitch.
  Write(uint8_t(0xB0 + channel), v.block_fnum_hi);
}

void FmDriver::Program(uint8_t channel, uint8_t program) {
  if (channel >= cmf::kBassDrumChannel) {
    const int d = channel - cmf::kBassDrumChannel;
    // Remembered even while rhythm mode is off; SetRhythm loads it when the drums come on.
    state_.drum_program[d] = program;
    if (!state_.rhythm) return;
    cmf::Instrument ins;
    if (!ReadInstrument(program, ins)) return;
    const Drum& drum = kDrums[d];
    if (drum.second_op >= 0) {
      SetOperator(drum.op, ins, 0, ins.level(0));
      SetOperator(uint8_t(drum.second_op), ins, 1, ins.level(1));
      Write(uint8_t(0xC0 + drum.voice), ins.feedback_connection());
    } else {
      SetOperator(drum.op, ins, 0, ins.level(0));
    }
    return;
  }
  if (channel >= 9) return;
  FmVoice& v = state_.voice[channel];
  v.program = program;
  if (state_.rhythm && channel >= 6) return;  // the drums have the voice
  cmf::Instrument ins;
  // A number outside the bank leaves the operators and stored levels of the previous instrument in
  // place.
  if (!ReadInstrument(program, ins)) return;
  // The unscaled levels are kept, as NoteOn works out each note's level from them and not from the
  // last scaled one.
  v.level[0] = ins.level(0);
  v.level[1] = ins.level(1);
  v.connection = ins.feedback_connection() & 1;
  const uint8_t op = kVoiceOperator[channel];
  SetOperator(op, ins, 0, ins.level(0));
  SetOperator(uint8_t(op + 3), ins, 1, ins.level(1));
  Write(uint8_t(0xC0 + channel), ins.feedback_connection());
}

void FmDriver::Controller(uint8_t channel, uint8_t controller, uint8_t value) {
  switch (controller) {
    case cmf::kCtlDepth:
      // Bits 7 and 6 are the tremolo and vibrato depth; the mask keeps rhythm mode and the drum
      // keys. A value of 1 sets 40h, 3 sets C0h.
      state_.bd = uint8_t((state_.bd & 0x3F) | ((value & 2) ? 0x80 : 0) | ((value & 1) ? 0x40 : 0));
      Write(0xBD, state_.bd);
      break;
    case cmf::kCtlMarker:
      SetStatus(value);
      break;
    case cmf::kCtlRhythm:
      SetRhythm(value != 0);
      break;
    case cmf::kCtlPitchUp:
    case cmf::kCtlPitchDown:
      // The bend is in 128ths of a semitone, so 64 down lowers the pitch by half a semitone. Up
      // and down replace each other and do not add. Sounding voices are retuned at once with the
      // key bit still set, which does not strike them again.
      state_.bend = int16_t(controller == cmf::kCtlPitchUp ? value : -value);
      for (uint8_t ch = 0; ch < (state_.rhythm ? 6 : 9); ++ch) {
        FmVoice& v = state_.voice[ch];
        if (!v.sounding) continue;
        const uint16_t f = Frequency(v.note);
        v.block_fnum_hi = uint8_t(f >> 8);
        Write(uint8_t(0xA0 + ch), uint8_t(f));
        Write(uint8_t(0xB0 + ch), uint8_t(kKeyOn | v.block_fnum_hi));
      }
      break;
    case cmf::kCtlAllNotesOff:
      AllVoicesOff();
      break;
    default:
      break;
  }
}

void FmDriver::SetRhythm(bool on) {
  // Setting the mode that already holds must not cut off sounding drums or voices.
  if (bool(state_.rhythm) == on) return;
  state_.rhythm = on;
  // Voices 6 to 8 change hands between melody and drums, so they are keyed off first. The new mode
  // is already stored, because Program below goes by it when it loads the new owner's instruments.
  for (uint8_t ch = 6; ch < 9; ++ch) {
    FmVoice& v = state_.voice[ch];
    v.sounding = 0;
    Write(uint8_t(0xB0 + ch), v.block_fnum_hi);
  }
  // Keeps the two depth bits and drops all five drum keys.
  state_.bd = uint8_t((state_.bd & 0xC0) | (on ? kRhythmBit : 0));
  Write(0xBD, state_.bd);
  if (on) {
    for (uint8_t d = 0; d < 5; ++d) {
      Program(uint8_t(cmf::kBassDrumChannel + d), state_.drum_program[d]);
    }
  } else {
    for (uint8_t ch = 6; ch < 9; ++ch) Program(ch, state_.voice[ch].program);
  }
}

void FmDriver::AllVoicesOff() {
  for (uint8_t ch = 0; ch < 9; ++ch) {
    FmVoice& v = state_.voice[ch];
    if (v.sounding) Write(uint8_t(0xB0 + ch), v.block_fnum_hi);
    v.sounding = 0;
  }
  if (state_.bd & 0x1F) {
    // Clears the drum keys, leaving the depth bits and rhythm mode.
    state_.bd &= 0xE0;
    Write(0xBD, state_.bd);
  }
}

bool FmDriver::ReadInstrument(uint8_t program, cmf::Instrument& out) const {
  if (program >= state_.instrument_count) return false;
  // The start offset is cut to 16 bits below, so it wraps within the segment as real-mode
  // addressing does.
  const uint32_t off = uint32_t(state_.instruments.off) + uint32_t(program) * cmf::kInstrumentSize;
  machine_.memory().Read(state_.instruments.seg, uint16_t(off), out.bytes.data(),
                         cmf::kInstrumentSize);
  return true;
}

// `half` picks the instrument's first or second operator. The level is passed separately from the
// other settings.
void FmDriver::SetOperator(uint8_t op, const cmf::Instrument& ins, int half, uint8_t level) {
  Write(uint8_t(0x20 + op), ins.characteristic(half));
  Write(uint8_t(0x40 + op), level);
  Write(uint8_t(0x60 + op), ins.attack_decay(half));
  Write(uint8_t(0x80 + op), ins.sustain_release(half));
  // The chip has four waveforms, so two bits are enough.
  Write(uint8_t(0xE0 + op), ins.waveform(half) & 3);
}

// Gives block and f-number as the chip takes them, low byte for A0h and the rest for B0h. Note 69
// without transpose or bend is 440 Hz: block floor(69 / 12) - 1 = 4, f-number 440 * 65536 / 49716
// = 580, result 1244h, so 44h and 12h are written.
uint16_t FmDriver::Frequency(int note) const {
  const double pitch = note + state_.transpose + state_.bend / 128.0;
  const double hz = 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0);
  int block = std::clamp(int(std::floor(pitch / 12.0)) - 1, 0, 7);
  long fnum = std::lround(hz * double(1 << (20 - block)) / kChipClockHz);
  while (fnum > 1023 && block < 7) {
    ++block;
    fnum = std::lround(hz * double(1 << (20 - block)) / kChipClockHz);
  }
  // Block 7 ends near 6208 Hz. Note 115 would need 1033, which would spill into the block bits, so
  // the highest notes stay at 1023.
  fnum = std::clamp(fnum, 0L, 1023L);
  return uint16_t((block << 10) | fnum);
}

// The level byte (key scaling in bits 7-6, attenuation in 5-0) for a note's velocity:
// 40 log10(velocity / 127) dB more attenuation, in the chip's steps of 0.75 dB.
uint8_t FmDriver::Scaled(uint8_t level, uint8_t velocity) const {
  // Velocity 0 is taken as 1, since the logarithm of 0 has no finite value.
  const int v = std::max<int>(velocity, 1);
  // Velocity 127 adds nothing; 64 adds 11.9 dB, which is 16 steps. Level 45h then has attenuation
  // 5 + 16 = 21 and becomes 55h.
  const int extra = int(std::lround(-40.0 * std::log10(v / 127.0) / 0.75));
  // The limit of 63 keeps quiet notes from carrying into the key scaling bits: velocity 1 alone
  // would add 112 steps.
  const int att = std::min(63, (level & 0x3F) + std::max(0, extra));
  return uint8_t((level & 0xC0) | att);
}

void FmDriver::Write(uint8_t reg, uint8_t value) { machine_.fm_chip().Write(reg, value); }

}  // namespace pc
