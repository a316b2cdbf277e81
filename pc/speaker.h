#pragma once
// PC speaker: tones of a frequency and a length, the bell, and whatever counter 2 of the PIT
// plays while port 61h lets it through.
//
// Every tone is an entry of a small queue in machine time, kept in the shared state, so that
// a child program's clicks play through the window's audio as its parent's do. The
// mixer calls Render() for the next stretch of samples: it adds square waves into the mix.
// Rendering follows its own cursor in machine time; a tone that the renderer first sees
// when its start already lies behind the cursor (the audio device runs a buffer ahead of the
// program) is moved to the cursor as a whole, so that it keeps its length and its distance
// to the tones queued after it.
#include <cstdint>

namespace pc {

class Machine;

struct SpeakerTone {
  uint64_t start_ns = 0;
  uint64_t end_ns = 0;    // kOpen while counter 2 still plays it
  uint64_t shift_ns = 0;  // how late the renderer plays it
  uint32_t freq_mhz = 0;  // millihertz
  uint8_t seen = 0;       // the renderer has begun to play it
};

struct SpeakerState {
  static constexpr int kQueue = 64;
  SpeakerTone tones[kQueue];
  uint32_t head = 0;          // the oldest tone still to render
  uint32_t tail = 0;          // one past the newest
  uint64_t cursor_ns = 0;     // machine time up to which Render has played
  uint64_t queue_end_ns = 0;  // when the last queued tone ends
  double phase = 0.0;         // of the square wave, in periods
  uint8_t pit_open = 0;       // the newest tone is counter 2's, still sounding
  uint32_t queued = 0;        // tones queued since power-on
};

class Speaker {
 public:
  static constexpr uint64_t kOpen = ~uint64_t(0);
  // The amplitude of the square wave in the mix (of 32767).
  static constexpr int kAmplitude = 5000;
  // The bell of BASIC's BEEP and of DOS's BEL character.
  static constexpr double kBellHz = 800.0;
  static constexpr double kBellSeconds = 0.25;

  Speaker(Machine& machine, SpeakerState& state) : machine_(machine), state_(state) {}
  // Registers the device's ports and interrupts with the machine; a fresh machine also
  // puts the device into its power-on state.
  void Install(bool fresh);

  // Queues a tone after the tones still playing. Returns the machine time at which it ends,
  // for a caller that waits for its tone as BASIC's SOUND does.
  uint64_t Tone(double freq_hz, double duration_s);
  uint64_t Bell() { return Tone(kBellHz, kBellSeconds); }
  // Machine time at which the last queued tone ends (0 when nothing was queued).
  uint64_t BusyUntilNs() const { return state_.queue_end_ns; }

  // Counter 2 of the PIT reaches the speaker (on) or stops (off), at frequency freq_hz.
  void PitChanged(bool on, double freq_hz);

  // Adds `frames` mono samples at `rate_hz` into `out`, from the render cursor on, and moves
  // the cursor. Called by the mixer with the machine locked.
  void Render(int16_t* out, int frames, int rate_hz);
  // Moves the render cursor (the mixer starts playing at machine time `ns`).
  void SetCursor(uint64_t ns);
  uint64_t cursor_ns() const { return state_.cursor_ns; }

 private:
  void Push(uint64_t start_ns, uint64_t end_ns, double freq_hz);
  void CloseOpen(uint64_t now_ns);
  SpeakerTone* Active(uint64_t t_ns);

  Machine& machine_;
  SpeakerState& state_;
};

}  // namespace pc
