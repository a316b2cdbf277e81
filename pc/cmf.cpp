// Creative Music File: header and music block reader.
#include "pc/cmf.h"

#include <cstdio>

namespace pc {

namespace cmf {

namespace {

// Reads a CMF header and its strings, and decodes the music block one delta time or event at a
// time. ReadDelta and ReadEvent fetch bytes through a caller's function that returns a negative
// value when there is none, and advance the caller's Cursor. The Cursor also carries the running
// status from one event to the next, so one Cursor must be kept for the whole piece. Input that
// stops inside an event gives kEnd, the default kind of an Event.
uint16_t Word(const std::vector<uint8_t>& f, size_t at) {
  return uint16_t(f[at] | (f[at + 1] << 8));
}

// Data bytes an event of a status takes (0xF0 and above are handled apart).
int DataBytes(uint8_t status) {
  // Called with channel statuses only; program change and channel pressure are the two with a
  // single data byte.
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
      return 1;
    default:
      return 2;
  }
}

// A variable-length number; at most four bytes, as in MIDI.
std::optional<uint32_t> ReadNumber(const ByteAt& at, Cursor& c) {
  // Seven bits per byte, highest first, with bit 7 set on all but the last: 81h 48h gives 1 * 128
  // + 72 = 200.
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const int b = at(c.pos);
    if (b < 0) return std::nullopt;
    ++c.pos;
    value = (value << 7) | uint32_t(b & 0x7F);
    if (!(b & 0x80)) return value;
  }
  // Bit 7 was set even on the fourth byte; the 28 bits read so far are the result and a fifth byte
  // is left unread.
  return value;
}

}  // namespace

std::optional<Header> ReadHeader(const std::vector<uint8_t>& f) {
  // The size test has to come first, as neither these accesses nor Word check bounds.
  if (f.size() < kHeaderSize || f[0] != 'C' || f[1] != 'T' || f[2] != 'M' || f[3] != 'F') {
    return std::nullopt;
  }
  Header h;
  h.version = Word(f, kOffVersion);
  h.instrument_offset = Word(f, kOffInstruments);
  h.music_offset = Word(f, kOffMusic);
  h.ticks_per_quarter = Word(f, kOffTicksPerQuarter);
  h.ticks_per_second = Word(f, kOffTicksPerSecond);
  h.title_offset = Word(f, kOffTitle);
  h.composer_offset = Word(f, kOffComposer);
  h.remarks_offset = Word(f, kOffRemarks);
  for (size_t i = 0; i < 16; ++i) h.channel_in_use[i] = f[kOffChannelInUse + i];
  h.instrument_count = Word(f, kOffInstrumentCount);
  h.tempo = Word(f, kOffTempo);
  return h;
}

// Offset 0 stands for no string. An offset beyond the file gives an empty string, and text without
// a closing zero ends with the file.
std::string ReadString(const std::vector<uint8_t>& f, uint16_t offset) {
  std::string s;
  if (offset == 0) return s;
  for (size_t i = offset; i < f.size() && f[i] != 0; ++i) s.push_back(char(f[i]));
  return s;
}

// No value means that the data ended inside the number.
std::optional<uint32_t> ReadDelta(const ByteAt& at, Cursor& cursor) {
  return ReadNumber(at, cursor);
}

Event ReadEvent(const ByteAt& at, Cursor& c) {
  Event e;
  const int first = at(c.pos);
  if (first < 0) return e;  // kEnd
  uint8_t status = uint8_t(first);
  if (status & 0x80) {
    ++c.pos;
  } else if (c.running_status) {
    // The byte read is already the first data byte, so the cursor stays on it. After 90h 3Ch 40h,
    // the bytes 3Eh 40h are another note on.
    status = c.running_status;
  } else {
    // The stray byte is consumed so that repeated calls move on instead of meeting it again.
    ++c.pos;
    e.kind = EventKind::kBad;
    e.data1 = uint8_t(first);
    return e;
  }

  if (status == 0xFF) {
    const int type = at(c.pos);
    if (type < 0) return e;
    ++c.pos;
    const auto length = ReadNumber(at, c);
    if (!length) return e;
    // The contents are skipped unread; only the type and length reach the caller.
    c.pos += *length;
    e.data1 = uint8_t(type);
    e.length = *length;
    // Type 2Fh is MIDI's end of track.
    e.kind = type == 0x2F ? EventKind::kEnd : EventKind::kMeta;
    return e;
  }
  if (status == 0xF0 || status == 0xF7) {
    const auto length = ReadNumber(at, c);
    if (!length) return e;
    c.pos += *length;
    e.kind = EventKind::kSysEx;
    e.length = *length;
    return e;
  }
  if (status >= 0xF0) {
    // The system messages that carry no length are one byte; a stop ends the piece.
    e.kind = status == 0xFC ? EventKind::kEnd : EventKind::kMeta;
    // The status itself goes into data1, so Describe shows F8h as meta F8h with 0 bytes.
    e.data1 = status;
    return e;
  }

  // Only channel events get this far, so a meta or sysex event in between leaves the running
  // status in force.
  c.running_status = status;
  e.channel = status & 0x0F;
  const int d1 = at(c.pos);
  // A fresh Event, because e already has its channel filled in.
  if (d1 < 0) return Event{};
  ++c.pos;
  e.data1 = uint8_t(d1 & 0x7F);
  if (DataBytes(status) == 2) {
    const int d2 = at(c.pos);
    if (d2 < 0) return Event{};
    ++c.pos;
    e.data2 = uint8_t(d2 & 0x7F);
  }
  switch (status & 0xF0) {
    case 0x80:
      e.kind = EventKind::kNoteOff;
      break;
    case 0x90:
      // A note on with velocity 0 counts as a note off, as in MIDI, so callers need not test for
      // it.
      e.kind = e.data2 ? EventKind::kNoteOn : EventKind::kNoteOff;
      break;
    case 0xA0:
      e.kind = EventKind::kKeyPressure;
      break;
    case 0xB0:
      e.kind = EventKind::kController;
      break;
    case 0xC0:
      e.kind = EventKind::kProgram;
      break;
    case 0xD0:
      e.kind = EventKind::kChannelPressure;
      break;
    default:
      // Only E0h is left here, as F0h and above returned earlier.
      e.kind = EventKind::kPitchWheel;
      break;
  }
  return e;
}

std::string Describe(const Event& e) {
  // The text is built in this local buffer and copied into the returned string; snprintf cuts off
  // whatever would not fit.
  char buf[96];
  switch (e.kind) {
    case EventKind::kNoteOff:
      std::snprintf(buf, sizeof buf, "ch %2d note off %3d", e.channel, e.data1);
      break;
    case EventKind::kNoteOn:
      std::snprintf(buf, sizeof buf, "ch %2d note on  %3d vel %3d", e.channel, e.data1, e.data2);
      break;
    case EventKind::kKeyPressure:
      std::snprintf(buf, sizeof buf, "ch %2d key pressure %d %d", e.channel, e.data1, e.data2);
      break;
    case EventKind::kController: {
      // Controllers without a name here print with their number and value only.
      const char* name = e.data1 == kCtlMarker      ? " (marker)"
                         : e.data1 == kCtlRhythm    ? " (rhythm mode)"
                         : e.data1 == kCtlPitchUp   ? " (pitch up)"
                         : e.data1 == kCtlPitchDown ? " (pitch down)"
                         : e.data1 == kCtlDepth     ? " (depth)"
                                                    : "";
      std::snprintf(buf, sizeof buf, "ch %2d controller %02Xh = %d%s", e.channel, e.data1,
                    e.data2, name);
      break;
    }
    case EventKind::kProgram:
      std::snprintf(buf, sizeof buf, "ch %2d program %d", e.channel, e.data1);
      break;
    case EventKind::kChannelPressure:
      std::snprintf(buf, sizeof buf, "ch %2d channel pressure %d", e.channel, e.data1);
      break;
    case EventKind::kPitchWheel:
      // The low seven bits come first: data bytes 0 and 64 give 8192, the wheel's centre.
      std::snprintf(buf, sizeof buf, "ch %2d pitch wheel %d", e.channel,
                    e.data1 | (e.data2 << 7));
      break;
    case EventKind::kSysEx:
      std::snprintf(buf, sizeof buf, "sysex, %u bytes", e.length);
      break;
    case EventKind::kMeta:
      std::snprintf(buf, sizeof buf, "meta %02Xh, %u bytes", e.data1, e.length);
      break;
    case EventKind::kEnd:
      std::snprintf(buf, sizeof buf, "end");
      break;
    case EventKind::kBad:
      std::snprintf(buf, sizeof buf, "stray data byte %02Xh", e.data1);
      break;
  }
  return buf;
}

}  // namespace cmf

}  // namespace pc
