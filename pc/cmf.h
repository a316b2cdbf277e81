#pragma once
// Creative Music File, version 1.1: the layout of its header and instrument records, and a
// reader for its music block. The resident FM driver plays the music block from machine
// memory with it; the music tools read and check files with it.
//
// Header (16-bit words little-endian):
//   0   "CTMF"                          20  channel-in-use table, 16 bytes
//   4   version, 0101h for 1.1          36  number of instruments
//   6   offset of the instrument block  38  basic tempo (quarter notes a minute)
//   8   offset of the music block       40  title, composer and remarks strings follow
//   10  ticks per quarter note
//   12  clock ticks per second
//   14, 16, 18  offsets of the title, composer and remarks (0 = none)
//
// Instrument record, 16 bytes (modulator first, then carrier, of each pair):
//   0/1  20h: tremolo, vibrato, sustaining, key scaling of rate, frequency multiplier
//   2/3  40h: key scaling of level, output level (attenuation)
//   4/5  60h: attack rate, decay rate
//   6/7  80h: sustain level, release rate
//   8/9  E0h: waveform
//   10   C0h: feedback and connection
//   11..15 unused
//
// Music block: MIDI-like, one track. Each event is preceded by a delta time (variable
// length, 7 bits a byte, high bit set on all but the last) in clock ticks. Running status
// applies. Note on with velocity 0 is a note off. Controllers of the format:
//   63h  depth: bit 1 deep tremolo, bit 0 deep vibrato
//   66h  marker: the value goes to the driver's status byte
//   67h  0 melody mode, 1 rhythm mode (channels 11..15 are bass drum, snare, tom,
//        cymbal, hi-hat)
//   68h  pitch up by value/128 semitone, 69h pitch down by value/128 semitone
// The meta event FF 2F 00 ends the piece.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pc {

namespace cmf {

constexpr uint16_t kVersion11 = 0x0101;
constexpr size_t kHeaderSize = 40;
constexpr size_t kInstrumentSize = 16;

constexpr uint16_t kOffVersion = 4;
constexpr uint16_t kOffInstruments = 6;
constexpr uint16_t kOffMusic = 8;
constexpr uint16_t kOffTicksPerQuarter = 10;
constexpr uint16_t kOffTicksPerSecond = 12;
constexpr uint16_t kOffTitle = 14;
constexpr uint16_t kOffComposer = 16;
constexpr uint16_t kOffRemarks = 18;
constexpr uint16_t kOffChannelInUse = 20;
constexpr uint16_t kOffInstrumentCount = 36;
constexpr uint16_t kOffTempo = 38;

constexpr uint8_t kCtlDepth = 0x63;
constexpr uint8_t kCtlMarker = 0x66;
constexpr uint8_t kCtlRhythm = 0x67;
constexpr uint8_t kCtlPitchUp = 0x68;
constexpr uint8_t kCtlPitchDown = 0x69;
constexpr uint8_t kCtlAllNotesOff = 0x7B;

// The percussion channels of rhythm mode.
constexpr uint8_t kBassDrumChannel = 11;
constexpr uint8_t kSnareChannel = 12;
constexpr uint8_t kTomChannel = 13;
constexpr uint8_t kCymbalChannel = 14;
constexpr uint8_t kHiHatChannel = 15;

struct Instrument {
  std::array<uint8_t, kInstrumentSize> bytes{};
  uint8_t characteristic(int op) const { return bytes[0 + op]; }
  uint8_t level(int op) const { return bytes[2 + op]; }
  uint8_t attack_decay(int op) const { return bytes[4 + op]; }
  uint8_t sustain_release(int op) const { return bytes[6 + op]; }
  uint8_t waveform(int op) const { return bytes[8 + op]; }
  uint8_t feedback_connection() const { return bytes[10]; }
};

struct Header {
  uint16_t version = 0;
  uint16_t instrument_offset = 0;
  uint16_t music_offset = 0;
  uint16_t ticks_per_quarter = 0;
  uint16_t ticks_per_second = 0;
  uint16_t title_offset = 0;
  uint16_t composer_offset = 0;
  uint16_t remarks_offset = 0;
  std::array<uint8_t, 16> channel_in_use{};
  uint16_t instrument_count = 0;
  uint16_t tempo = 0;
};

// Reads the header of a whole file; nothing when the file is too short for it or lacks the
// signature.
std::optional<Header> ReadHeader(const std::vector<uint8_t>& file);
// A zero-terminated string at an offset of the file ("" for offset 0 or past the end).
std::string ReadString(const std::vector<uint8_t>& file, uint16_t offset);

// A byte of the music block at a position from its start, or -1 past its end.
using ByteAt = std::function<int(uint32_t pos)>;

// Where a reader stands in the music block. Plain data, so that the driver keeps it in
// the machine's shared state.
struct Cursor {
  uint32_t pos = 0;
  uint8_t running_status = 0;
};

enum class EventKind : uint8_t {
  kNoteOff,
  kNoteOn,        // velocity > 0
  kKeyPressure,
  kController,
  kProgram,
  kChannelPressure,
  kPitchWheel,
  kSysEx,         // skipped, length in `length`
  kMeta,          // other than the end, skipped
  kEnd,           // FF 2F, or the end of the data
  kBad,           // a data byte without a running status: skipped
};

struct Event {
  EventKind kind = EventKind::kEnd;
  uint8_t channel = 0;
  uint8_t data1 = 0;  // note, controller, program; meta type
  uint8_t data2 = 0;  // velocity, value
  uint32_t length = 0;
};

// The delta time before the next event; nothing at the end of the data.
std::optional<uint32_t> ReadDelta(const ByteAt& at, Cursor& cursor);
// The event at the cursor, which moves past it.
Event ReadEvent(const ByteAt& at, Cursor& cursor);

// A readable line for an event, for the dump tool and test messages.
std::string Describe(const Event& e);

}  // namespace cmf

}  // namespace pc
