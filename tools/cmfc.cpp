// cmfc: compiles a text score into a Creative Music File (version 1.1) for the resident FM
// driver. The score language is described in assets/music/README.md.
//
//   cmfc SCORE OUTPUT     writes OUTPUT, prints nothing unless something is wrong
//   cmfc --report SCORE OUTPUT   also prints the piece's length, size and channels
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/cmf.h"

namespace {

// The largest file the game's music buffer takes (64 KiB less the 2 bytes it skips).
constexpr size_t kMaxFileSize = 65534;

// The one exception type for a fault in the score. Line messages get their path and line number
// added in Parse, while the checks after parsing put the track's place in the text themselves.
// main catches this type and no other.
struct ScoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One operator's settings, held as plain numbers until InstrumentBytes packs them. InstrumentLine
// limits each to the width of its bit field, so the packing needs no masks. The defaults stand for
// whatever a score leaves out.
struct Operator {
  int multiple = 1, level = 0, ksl = 0, attack = 15, decay = 0, sustain = 0, release = 0;
  int wave = 0, tremolo = 0, vibrato = 0, sustaining = 1, ksr = 0;
};

struct Instrument {
  std::string name;
  Operator op[2];  // modulator, carrier
  int feedback = 0;
  int connection = 0;  // 0 fm, 1 additive
};

// A note, chord or rest as written, before the track's transposition. A pitch of -1 stands for a
// drum hit written as x, which takes its real pitch from whichever track plays the pattern, so one
// pattern can serve several drums.
struct Note {
  int tick = 0;       // from the start of its pattern
  int length = 0;     // in ticks
  std::vector<int> pitches;  // empty: a rest
  bool accent = false;
};

// The length is the sum of all note and rest lengths, filled in at the block's end line. It is
// kept apart from the notes because a closing rest must still delay whatever follows.
struct Pattern {
  std::string name;
  int length = 0;
  std::vector<Note> notes;
};

// One entry in a track's play list. It refers to the pattern by name, so a track may stand above
// the patterns it uses; the name is looked up in CheckUses, which reports the line kept here.
struct PatternUse {
  std::string name;
  int transpose = 0;
  int repeat = 1;
  int line = 0;
};

struct Track {
  std::string name;
  // The order matters: the first pitch of a chord goes to the first channel, the second to the
  // second, and so on. A single note always sounds on the first one.
  std::vector<int> channels;
  std::string instrument;
  int velocity = 100;
  int gate = 90;  // percent of a note's length that it sounds
  int pitch = 60; // the note of a drum hit written as x
  std::vector<PatternUse> uses;
  int line = 0;
};

struct Score {
  std::string title, composer, remarks;
  int tempo = 120;
  int quarter = 48;
  int bar = 0;  // ticks a bar, 0: no bar checks
  bool rhythm = false;
  // -1 means that the score has no depth line, and then no depth event is written. 0 is different:
  // a bare depth line writes an event that turns both effects off. Otherwise bit 1 is tremolo and
  // bit 0 vibrato.
  int depth = -1;
  std::vector<Instrument> instruments;
  std::map<std::string, Pattern> patterns;
  std::vector<Track> tracks;
};

// A message with its absolute time. Its first byte is always the status byte, which MusicBlock
// relies on when it leaves out repeated ones; absolute ticks become differences there too, once
// the events are sorted.
struct TimedEvent {
  int tick = 0;
  int order = 0;  // at one tick: note offs, then set-up, then note ons
  std::vector<uint8_t> bytes;
};

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(uint8_t(s[a]))) ++a;
  while (b > a && std::isspace(uint8_t(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Reads a whole word as a decimal number from lo to hi, both included. stoi stops quietly at the
// first odd character, so the count of characters used is compared with the word's size: "12x"
// uses 2 of 3 and is refused. A number too big for an int makes stoi throw and ends up with the
// same message.
int Number(const std::string& w, int lo, int hi, const std::string& what) {
  size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(w, &used);
  } catch (...) {
    used = 0;
  }
  if (used != w.size()) throw ScoreError(what + " must be a number, not \"" + w + "\"");
  if (v < lo || v > hi) {
    throw ScoreError(what + " must be " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  return v;
}

std::string Quoted(const std::string& rest) {
  const std::string t = Trim(rest);
  // The size test comes first because a lone quote is both the front and the back of its text and
  // would pass the other two. Quotes further inside are kept as they are.
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') {
    throw ScoreError("expected a text in double quotes");
  }
  return t.substr(1, t.size() - 2);
}

// "c4", "f#3", "bb2": MIDI note numbers, c4 = 60.
std::optional<int> Pitch(const std::string& w) {
  static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (w.empty() || w[0] < 'a' || w[0] > 'g') return std::nullopt;
  // Semitones above c, so the octave can be added as a multiple of 12. The first letter is always
  // the note name; a b after it is a flat. "bb2" gives 11 - 1 = 10, then (2 + 1) * 12 + 10 = 46.
  int note = kSteps[w[0] - 'a'];
  size_t i = 1;
  while (i < w.size() && (w[i] == '#' || w[i] == 'b')) {
    note += w[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= w.size()) return std::nullopt;
  int octave = 0;
  bool negative = false;
  if (w[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must end the word, so octaves run from -9 to 9 here and the MIDI range below
  // narrows them: c-1 is 0 and g9 is 127, the two ends.
  if (i >= w.size() || !std::isdigit(uint8_t(w[i])) || i + 1 != w.size()) return std::nullopt;
  octave = (w[i] - '0') * (negative ? -1 : 1);
  const int midi = (octave + 1) * 12 + note;
  // Checked on the finished number, since accidentals can cross an octave: cb4 is 60 - 1 = 59,
  // which is fine, while cb-1 would be -1. That value must not get out, as -1 marks a drum hit in
  // Note.
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

// "4", "8.", "8t", "2+8": a length in ticks.
int Duration(const std::string& text, int quarter) {
  int total = 0;
  std::istringstream parts(text);
  std::string part;
  // Each part between plus signs is worked out alone and added up, so "2+8" at quarter 48 is 96 +
  // 24 = 120 ticks. An empty text has no parts and returns 0, which PatternToken turns into an
  // error.
  while (std::getline(parts, part, '+')) {
    if (part.empty()) throw ScoreError("empty length in \"" + text + "\"");
    size_t i = 0;
    while (i < part.size() && std::isdigit(uint8_t(part[i]))) ++i;
    if (i == 0) throw ScoreError("bad length \"" + text + "\"");
    const int d = std::stoi(part.substr(0, i));
    if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16 && d != 32) {
      throw ScoreError("a length is 1, 2, 4, 8, 16 or 32, not " + part.substr(0, i));
    }
    // A note of 1/d lasts 4 * quarter / d ticks; a dot adds half, two dots three quarters,
    // a triplet takes two thirds.
    int num = 4 * quarter, den = d;
    const std::string mods = part.substr(i);
    if (mods == ".") {
      num *= 3;
      den *= 2;
    } else if (mods == "..") {
      num *= 7;
      den *= 4;
    } else if (mods == "t") {
      num *= 2;
      den *= 3;
    } else if (!mods.empty()) {
      throw ScoreError("bad length \"" + part + "\"");
    }
    // Rounding would let voices drift apart and bar checks fail, so an uneven length is refused:
    // "32.." at quarter 48 would be 1344 / 128 = 10.5 ticks.
    if (num % den != 0) {
      throw ScoreError("length \"" + part + "\" is not a whole number of ticks at quarter " +
                       std::to_string(quarter));
    }
    total += num / den;
  }
  return total;
}

// Reads the score line by line, with block_ deciding which method gets the line. It checks the
// form of each line and builds a Score; whether names exist, channels clash or tracks match in
// length is left to CheckScore, when the whole score is known. Line numbers and the score build up
// in the object, so one parser serves one Parse call.
class Parser {
 public:
  explicit Parser(const std::string& path) : path_(path) {}

  Score Parse() {
    std::ifstream in(path_);
    if (!in) throw ScoreError("cannot open the score");
    std::string raw;
    while (std::getline(in, raw)) {
      ++line_;
      // A comment starts with a # at the start of a line or after a space; the # of a
      // sharp follows its note name.
      size_t hash = std::string::npos;
      for (size_t i = 0; i < raw.size() && hash == std::string::npos; ++i) {
        if (raw[i] == '#' && (i == 0 || std::isspace(uint8_t(raw[i - 1])))) hash = i;
      }
      const std::string text = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
      if (text.empty()) continue;
      try {
        Line(text);
      } catch (const ScoreError& e) {
        // The place is added here once for all the methods below, so they throw the bare message.
        // main recognises the path at the front and does not print it a second time.
        throw ScoreError(Where() + e.what());
      }
    }
    // A pattern enters the score only at its end line, so without this check an unclosed last
    // pattern would be lost without a word.
    if (block_ != Block::kNone) throw ScoreError(Where() + "the score ends inside a block");
    return score_;
  }

  std::string Where() const { return path_ + ":" + std::to_string(line_) + ": "; }

 private:
  enum class Block { kNone, kInstrument, kPattern, kTrack };

  void Line(const std::string& text) {
    const auto w = Words(text);
    // Handled before the block's own method sees the line, so end closes any kind of block.
    // Instruments and tracks are already in the score by then; only a pattern has to be stored
    // now.
    if (w[0] == "end") {
      if (block_ == Block::kNone) throw ScoreError("end without a block");
      if (block_ == Block::kPattern) {
        pattern_.length = pattern_pos_;
        score_.patterns[pattern_.name] = pattern_;
      }
      block_ = Block::kNone;
      return;
    }
    switch (block_) {
      case Block::kInstrument:
        return InstrumentLine(w);
      case Block::kPattern:
        return PatternLine(w);
      case Block::kTrack:
        return TrackLine(w);
      case Block::kNone:
        break;
    }
    // Taken from the text rather than from the words, because splitting would lose the exact
    // spacing inside a quoted title.
    const std::string rest = text.substr(w[0].size());
    if (w[0] == "title") {
      score_.title = Quoted(rest);
    } else if (w[0] == "composer") {
      score_.composer = Quoted(rest);
    } else if (w[0] == "remarks") {
      score_.remarks = Quoted(rest);
    } else if (w[0] == "tempo" && w.size() == 2) {
      score_.tempo = Number(w[1], 20, 400, "tempo");
    } else if (w[0] == "quarter" && w.size() == 2) {
      score_.quarter = Number(w[1], 6, 480, "quarter");
    } else if (w[0] == "meter" && w.size() == 2) {
      const size_t slash = w[1].find('/');
      if (slash == std::string::npos) throw ScoreError("meter is written like 3/4");
      const int beats = Number(w[1].substr(0, slash), 1, 32, "meter");
      // Worked out with the quarter known at this moment, as are the lengths in patterns. A
      // quarter line must therefore come before the meter and the patterns: ticks already computed
      // are not scaled again. 3/4 at quarter 48 gives 3 * 48 = 144.
      score_.bar = beats * Duration(w[1].substr(slash + 1), score_.quarter);
    } else if (w[0] == "rhythm" && w.size() == 1) {
      score_.rhythm = true;
    } else if (w[0] == "depth") {
      score_.depth = 0;
      for (size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "tremolo") {
          score_.depth |= 2;
        } else if (w[i] == "vibrato") {
          score_.depth |= 1;
        } else {
          throw ScoreError("depth takes tremolo and vibrato");
        }
      }
    } else if (w[0] == "instrument" && w.size() == 2) {
      block_ = Block::kInstrument;
      instrument_ = Instrument{};
      instrument_.name = w[1];
      for (const auto& i : score_.instruments) {
        if (i.name == w[1]) throw ScoreError("instrument " + w[1] + " given twice");
      }
      // Stored at once with its defaults; InstrumentLine then changes the stored one through
      // back(). Its place in this list becomes its program number in the music.
      score_.instruments.push_back(instrument_);
    } else if (w[0] == "pattern" && w.size() == 2) {
      if (score_.patterns.count(w[1])) throw ScoreError("pattern " + w[1] + " given twice");
      block_ = Block::kPattern;
      pattern_ = Pattern{};
      pattern_.name = w[1];
      pattern_pos_ = 0;
      // A pattern starts with a quarter note as its running length, so what it means does not
      // depend on the pattern written above it.
      last_length_ = score_.quarter;
    } else if (w[0] == "track" && w.size() >= 2) {
      StartTrack(w);
    } else {
      throw ScoreError("unknown line \"" + text + "\"");
    }
  }

  void InstrumentLine(const std::vector<std::string>& w) {
    Instrument& ins = score_.instruments.back();
    if (w[0] == "feedback" && w.size() == 2) {
      ins.feedback = Number(w[1], 0, 7, "feedback");
      return;
    }
    if (w[0] == "connection" && w.size() == 2) {
      if (w[1] != "fm" && w[1] != "add") throw ScoreError("connection is fm or add");
      ins.connection = w[1] == "add" ? 1 : 0;
      return;
    }
    if (w[0] != "modulator" && w[0] != "carrier") {
      throw ScoreError("an instrument has modulator, carrier, feedback and connection lines");
    }
    Operator& op = ins.op[w[0] == "carrier" ? 1 : 0];
    // The operator's name plus pairs makes an odd number of words. This also ensures that the loop
    // below leaves no setting without its value. Later lines for the same operator change only
    // what they name.
    if (w.size() % 2 != 1) throw ScoreError("operator settings come as name value pairs");
    for (size_t i = 1; i + 1 < w.size(); i += 2) {
      const std::string& k = w[i];
      const std::string& v = w[i + 1];
      if (k == "multiple") op.multiple = Number(v, 0, 15, k);
      else if (k == "level") op.level = Number(v, 0, 63, k);
      else if (k == "ksl") op.ksl = Number(v, 0, 3, k);
      else if (k == "attack") op.attack = Number(v, 0, 15, k);
      else if (k == "decay") op.decay = Number(v, 0, 15, k);
      else if (k == "sustain") op.sustain = Number(v, 0, 15, k);
      else if (k == "release") op.release = Number(v, 0, 15, k);
      else if (k == "wave") op.wave = Number(v, 0, 3, k);
      else if (k == "tremolo") op.tremolo = Number(v, 0, 1, k);
      else if (k == "vibrato") op.vibrato = Number(v, 0, 1, k);
      else if (k == "sustaining") op.sustaining = Number(v, 0, 1, k);
      else if (k == "ksr") op.ksr = Number(v, 0, 1, k);
      else throw ScoreError("unknown operator setting \"" + k + "\"");
    }
  }

  void PatternLine(const std::vector<std::string>& words) {
    // A chord may be written with spaces inside its brackets: "<c4 e4 g4>/2".
    std::vector<std::string> w;
    for (const std::string& word : words) {
      // While the last token has an opening bracket and no closing one, the next word belongs to
      // it: "<c4", "e4", "g4>/2" become the single token "<c4 e4 g4>/2". The space put back in
      // lets PatternToken split the pitches again.
      if (!w.empty() && w.back().front() == '<' && w.back().find('>') == std::string::npos) {
        w.back() += " " + word;
      } else {
        w.push_back(word);
      }
    }
    if (!w.empty() && w.back().front() == '<' && w.back().find('>') == std::string::npos) {
      throw ScoreError("a chord must close on its line");
    }
    for (const std::string& token : w) {
      if (token == "|") {
        // A bar line takes no time; it only checks the position so far. With bars of 144 ticks it
        // may stand at 0, 144 or 288. A bar of 0 means no meter, and the test for it also avoids a
        // division by zero.
        if (score_.bar && pattern_pos_ % score_.bar != 0) {
          throw ScoreError("bar line at tick " + std::to_string(pattern_pos_) +
                           " of the pattern, not at a bar's end");
        }
        continue;
      }
      PatternToken(token);
    }
  }

  void PatternToken(std::string token) {
    Note note;
    note.tick = pattern_pos_;
    // The accent mark is the last character, after any length, so it must go before the slash is
    // looked for; otherwise "c4/8!" would hand "8!" to Duration.
    if (!token.empty() && token.back() == '!') {
      note.accent = true;
      token.pop_back();
    }
    const size_t slash = token.find('/');
    const std::string head = token.substr(0, slash);
    // Without a slash the note repeats the length before it, and rests count too: in "c4/8 r d4"
    // all three are eighths.
    note.length = slash == std::string::npos ? last_length_
                                             : Duration(token.substr(slash + 1), score_.quarter);
    if (note.length <= 0) throw ScoreError("a note needs a length");
    last_length_ = note.length;
    if (head == "r") {
      // a rest
    } else if (head == "x") {
      note.pitches.push_back(-1);  // the track's drum pitch
    } else if (head.size() > 2 && head.front() == '<' && head.back() == '>') {
      std::string inner = head.substr(1, head.size() - 2);
      std::replace(inner.begin(), inner.end(), ',', ' ');
      for (const auto& p : Words(inner)) {
        const auto midi = Pitch(p);
        if (!midi) throw ScoreError("bad pitch \"" + p + "\" in a chord");
        note.pitches.push_back(*midi);
      }
    } else {
      const auto midi = Pitch(head);
      if (!midi) throw ScoreError("bad note \"" + token + "\"");
      note.pitches.push_back(*midi);
    }
    // Chords move the position on once, and rests move it on as well. Rests are stored with no
    // pitches, so Events makes nothing of them.
    pattern_pos_ += note.length;
    pattern_.notes.push_back(note);
  }

  void StartTrack(const std::vector<std::string>& w) {
    Track t;
    t.name = w[1];
    t.line = line_;
    size_t i = 2;
    // Steps i onto the value and returns it; the loop's own ++i then moves to the next setting. i
    // is captured by reference, so the lambda and the loop share one position.
    auto value = [&](const char* what) {
      if (i + 1 >= w.size()) throw ScoreError(std::string(what) + " needs a value");
      return w[++i];
    };
    for (; i < w.size(); ++i) {
      if (w[i] == "channel" || w[i] == "channels") {
        // Takes words as long as they start with a digit, so "channels 0 1 2 gate 80" stops at
        // gate. If none follows, the list stays empty and the check after the loop reports it.
        while (i + 1 < w.size() && std::isdigit(uint8_t(w[i + 1][0]))) {
          t.channels.push_back(Number(w[++i], 0, 15, "channel"));
        }
      } else if (w[i] == "drum") {
        static const std::map<std::string, int> kDrums = {
            {"bass", pc::cmf::kBassDrumChannel}, {"snare", pc::cmf::kSnareChannel},
            {"tom", pc::cmf::kTomChannel},       {"cymbal", pc::cmf::kCymbalChannel},
            {"hihat", pc::cmf::kHiHatChannel}};
        const std::string d = value("drum");
        if (!kDrums.count(d)) throw ScoreError("drums are bass, snare, tom, cymbal, hihat");
        t.channels.push_back(kDrums.at(d));
      } else if (w[i] == "instrument") {
        t.instrument = value("instrument");
      } else if (w[i] == "velocity") {
        t.velocity = Number(value("velocity"), 1, 127, "velocity");
      } else if (w[i] == "gate") {
        t.gate = Number(value("gate"), 1, 100, "gate");
      } else if (w[i] == "pitch") {
        const std::string p = value("pitch");
        const auto midi = Pitch(p);
        if (!midi) throw ScoreError("bad pitch \"" + p + "\"");
        t.pitch = *midi;
      } else {
        throw ScoreError("unknown track setting \"" + w[i] + "\"");
      }
    }
    if (t.channels.empty()) throw ScoreError("a track needs a channel or a drum");
    if (t.instrument.empty()) throw ScoreError("a track needs an instrument");
    score_.tracks.push_back(t);
    block_ = Block::kTrack;
  }

  // "name", "name*4", "name+5", "name-2*2"
  void TrackLine(const std::vector<std::string>& w) {
    for (const std::string& token : w) {
      PatternUse use;
      use.line = line_;
      std::string rest = token;
      const size_t star = rest.find('*');
      // The repeat is cut off first, because it stands last: "name-2*2" gives repeat 2 and leaves
      // "name-2", which then splits into the name and -2. A pattern with any of the signs +, - or
      // * in its name cannot be reached from here.
      if (star != std::string::npos) {
        use.repeat = Number(rest.substr(star + 1), 1, 999, "repeat");
        rest = rest.substr(0, star);
      }
      const size_t sign = rest.find_first_of("+-");
      if (sign != std::string::npos) {
        use.transpose = Number(rest.substr(sign + 1), 0, 48, "transposition");
        if (rest[sign] == '-') use.transpose = -use.transpose;
        rest = rest.substr(0, sign);
      }
      use.name = rest;
      score_.tracks.back().uses.push_back(use);
    }
  }

  std::string path_;
  int line_ = 0;
  Block block_ = Block::kNone;
  Score score_;
  Instrument instrument_;
  Pattern pattern_;
  int pattern_pos_ = 0;
  int last_length_ = 48;
};

// Packs an instrument into its 16-byte record. Each setting takes a pair of bytes, modulator first
// and carrier second, hence the i in each index. A default operator gives 0x21 in the first pair
// (sustaining 1 << 5, multiple 1) and 0xF0 in the third (attack 15 << 4). Bytes 11 to 15 stay
// zero.
std::array<uint8_t, 16> InstrumentBytes(const Instrument& ins) {
  std::array<uint8_t, 16> b{};
  for (int i = 0; i < 2; ++i) {
    const Operator& o = ins.op[i];
    b[0 + i] = uint8_t(o.tremolo << 7 | o.vibrato << 6 | o.sustaining << 5 | o.ksr << 4 |
                       o.multiple);
    b[2 + i] = uint8_t(o.ksl << 6 | o.level);
    b[4 + i] = uint8_t(o.attack << 4 | o.decay);
    b[6 + i] = uint8_t(o.sustain << 4 | o.release);
    b[8 + i] = uint8_t(o.wave);
  }
  b[10] = uint8_t(ins.feedback << 1 | ins.connection);
  return b;
}

struct Compiled {
  std::vector<uint8_t> file;
  int length_ticks = 0;
  int ticks_per_second = 0;
  std::array<uint8_t, 16> channels{};
  size_t notes = 0;
};

// --- The score's rules, checked before anything is built ---

std::string PlaceOf(const Track& t) {
  return "track " + t.name + " (line " + std::to_string(t.line) + "): ";
}

bool HasInstrument(const Score& s, const std::string& name) {
  return std::any_of(s.instruments.begin(), s.instruments.end(),
                     [&](const Instrument& i) { return i.name == name; });
}

// A track's channel: a drum only in rhythm mode, a melody channel in the range the mode
// leaves, each channel in one track only.
void CheckChannel(const Score& s, int ch, std::array<bool, 16>& taken, const std::string& at) {
  // Judged by number, so a drum given as "channel" with its number follows the same rule as one
  // given by name. Parsing keeps numbers within 0..15, which makes the index into taken valid.
  const bool drum = ch >= pc::cmf::kBassDrumChannel;
  if (drum && !s.rhythm) throw ScoreError(at + "drums need rhythm mode");
  if (!drum && ch > (s.rhythm ? 5 : 8)) {
    throw ScoreError(at + "melody channels are 0.." + std::string(s.rhythm ? "5" : "8") +
                     (s.rhythm ? " in rhythm mode" : ""));
  }
  if (taken[size_t(ch)]) throw ScoreError(at + "channel " + std::to_string(ch) + " is taken");
  taken[size_t(ch)] = true;
}

// A track's patterns: each one there, each chord with a channel for each of its notes, every
// note on the keyboard once transposed. Returns the track's length in ticks.
int CheckUses(const Score& s, const Track& t, const std::string& at) {
  int tick = 0;
  for (const PatternUse& use : t.uses) {
    const auto it = s.patterns.find(use.name);
    if (it == s.patterns.end()) {
      throw ScoreError(at + "no pattern " + use.name + " (line " + std::to_string(use.line) + ")");
    }
    const Pattern& p = it->second;
    for (const Note& n : p.notes) {
      // Events gives note k of a chord to channel k of the track without looking, so this check is
      // what keeps that index within the list.
      if (n.pitches.size() > t.channels.size()) {
        throw ScoreError(at + "a chord of " + std::to_string(n.pitches.size()) +
                         " notes in pattern " + p.name + " needs as many channels");
      }
      for (const int written : n.pitches) {
        // Must resolve the pitch just as Events does: the track's pitch for an x, then the
        // transposition, which moves drum hits too. A pitch of 120 used with +12 gives 132 and is
        // refused.
        const int pitch = (written < 0 ? t.pitch : written) + use.transpose;
        if (pitch < 0 || pitch > 127) throw ScoreError(at + "a note leaves the keyboard");
      }
    }
    tick += p.length * use.repeat;
  }
  return tick;
}

// Every rule of the score, in the order of its tracks: the first one broken is thrown, with
// the place of its track. All tracks last as long as the first, so that the loop closes.
void CheckScore(const Score& s) {
  if (s.tracks.empty()) throw ScoreError("the score has no tracks");
  std::array<bool, 16> taken{};
  const Track* first = nullptr;
  int length = 0;
  for (const Track& t : s.tracks) {
    const std::string at = PlaceOf(t);
    if (!HasInstrument(s, t.instrument)) throw ScoreError(at + "no instrument " + t.instrument);
    for (const int ch : t.channels) CheckChannel(s, ch, taken, at);
    const int tick = CheckUses(s, t, at);
    if (!first) {
      first = &t;
      length = tick;
    } else if (tick != length) {
      throw ScoreError(at + "lasts " + std::to_string(tick) + " ticks, track " + first->name +
                       " lasts " + std::to_string(length) + ": the loop would not close");
    }
  }
  // Since all tracks are equally long, one test covers them all. It catches tracks that name no
  // patterns, or only patterns without notes.
  if (length <= 0) throw ScoreError("the piece has no length");
}

// --- Building the file of a score that keeps the rules ---

// The piece's events in time order: the rhythm mode and its depth, each channel's
// instrument, every note's on and off. Fills in the channels, the notes and the length.
std::vector<TimedEvent> Events(const Score& s, Compiled* out) {
  std::map<std::string, int> program;
  // Program numbers are positions in the instrument list, and CmfFile writes the records in that
  // same order. Changing one order without the other would give tracks the wrong sounds.
  for (size_t i = 0; i < s.instruments.size(); ++i) program[s.instruments[i].name] = int(i);
  std::vector<TimedEvent> events;
  auto add = [&](int tick, int order, std::vector<uint8_t> bytes) {
    events.push_back(TimedEvent{tick, order, std::move(bytes)});
  };
  add(0, 1, {0xB0, pc::cmf::kCtlRhythm, uint8_t(s.rhythm ? 1 : 0)});
  if (s.depth >= 0) add(0, 1, {0xB0, pc::cmf::kCtlDepth, uint8_t(s.depth)});
  for (const Track& t : s.tracks) {
    for (const int ch : t.channels) {
      out->channels[size_t(ch)] = 1;
      add(0, 1, {uint8_t(0xC0 | ch), uint8_t(program[t.instrument])});
    }
    int tick = 0;
    for (const PatternUse& use : t.uses) {
      const Pattern& p = s.patterns.at(use.name);
      for (int r = 0; r < use.repeat; ++r) {
        for (const Note& n : p.notes) {
          const int on = tick + n.tick;
          // The gate shortens the sound, not the step to the next note: 48 ticks at 90 percent
          // sound for 43. A 1-tick note would come to 0, so it is raised to 1; otherwise its off,
          // sorted first within a tick, would precede its on. The result never exceeds the note's
          // length, so every off falls within the piece.
          const int sounding = std::max(1, n.length * t.gate / 100);
          const int vel = std::min(127, t.velocity + (n.accent ? 16 : 0));
          for (size_t k = 0; k < n.pitches.size(); ++k) {
            const int pitch = (n.pitches[k] < 0 ? t.pitch : n.pitches[k]) + use.transpose;
            const uint8_t ch = uint8_t(t.channels[k]);
            add(on, 2, {uint8_t(0x90 | ch), uint8_t(pitch), uint8_t(vel)});
            // Velocity 0 on a note-on message means note off in MIDI. Using it keeps the status
            // byte the same for on and off, so running status saves more bytes.
            add(on + sounding, 0, {uint8_t(0x90 | ch), uint8_t(pitch), 0});
            ++out->notes;
          }
        }
        tick += p.length;
      }
    }
    out->length_ticks = tick;
  }
  // When a note ends on the tick where the same pitch starts again, the off must come first or it
  // would silence the new note. The sort is stable, so events that tie keep the order in which
  // they were added: the rhythm mode stays ahead of the depth and the programs.
  std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  return events;
}

// The music block of the events, with running status, ending after `length` ticks.
std::vector<uint8_t> MusicBlock(const std::vector<TimedEvent>& events, int length) {
  std::vector<uint8_t> music;
  // Writes a variable-length number, 7 bits a byte with the high bit set on all but the last. The
  // groups are found lowest first and pushed in reverse: 200 becomes 0x81 0x48. Four bytes hold up
  // to 28 bits.
  auto number = [&](uint32_t v) {
    uint8_t tmp[4];
    int n = 0;
    tmp[n++] = uint8_t(v & 0x7F);
    while ((v >>= 7) != 0) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n > 0) music.push_back(tmp[--n]);
  };
  int last = 0;
  uint8_t running = 0;
  for (const TimedEvent& e : events) {
    number(uint32_t(e.tick - last));
    last = e.tick;
    // The status is left out when it equals the one before. Starting from 0 forces the first one
    // to be written, since real status bytes have the high bit set.
    if (e.bytes[0] != running) music.push_back(e.bytes[0]);
    running = e.bytes[0];
    music.insert(music.end(), e.bytes.begin() + 1, e.bytes.end());
  }
  // The silence after the last note off goes before the end marker, so the piece runs its full
  // length and the loop keeps time.
  number(uint32_t(length - last));
  music.insert(music.end(), {0xFF, 0x2F, 0x00});
  return music;
}

// The file: header, strings, instruments, then the music. Fills in the ticks a second.
std::vector<uint8_t> CmfFile(const Score& s, const std::vector<uint8_t>& music, Compiled* out) {
  std::vector<uint8_t> f(pc::cmf::kHeaderSize, 0);
  auto put16 = [&](size_t at, uint32_t v) {
    f[at] = uint8_t(v);
    f[at + 1] = uint8_t(v >> 8);
  };
  auto text = [&](const std::string& t, uint16_t field) {
    if (t.empty()) return;
    // The field gets the offset at which the text is about to start, so it must be set before the
    // text is appended. An empty text leaves the field at the header's 0. Offsets are 16 bits
    // wide; a file too long for them is refused in Compile.
    put16(field, f.size());
    f.insert(f.end(), t.begin(), t.end());
    f.push_back(0);
  };
  f[0] = 'C';
  f[1] = 'T';
  f[2] = 'M';
  f[3] = 'F';
  put16(pc::cmf::kOffVersion, pc::cmf::kVersion11);
  put16(pc::cmf::kOffTicksPerQuarter, uint32_t(s.quarter));
  // Adding 30 rounds to the nearest whole number: tempo 121 at quarter 48 is 5808 / 60 = 96.8 and
  // becomes 97. The lowest settings allowed, 20 and 6, still give 2, so main can divide by it.
  out->ticks_per_second = (s.tempo * s.quarter + 30) / 60;
  put16(pc::cmf::kOffTicksPerSecond, uint32_t(out->ticks_per_second));
  for (int ch = 0; ch < 16; ++ch) f[pc::cmf::kOffChannelInUse + ch] = out->channels[size_t(ch)];
  put16(pc::cmf::kOffInstrumentCount, s.instruments.size());
  put16(pc::cmf::kOffTempo, uint32_t(s.tempo));
  text(s.title, pc::cmf::kOffTitle);
  text(s.composer, pc::cmf::kOffComposer);
  text(s.remarks, pc::cmf::kOffRemarks);
  put16(pc::cmf::kOffInstruments, f.size());
  for (const Instrument& ins : s.instruments) {
    const auto b = InstrumentBytes(ins);
    f.insert(f.end(), b.begin(), b.end());
  }
  put16(pc::cmf::kOffMusic, f.size());
  f.insert(f.end(), music.begin(), music.end());
  return f;
}

// The order is fixed. CheckScore goes first because Events looks up patterns and channels without
// handling a miss. Events then fills in the length that MusicBlock needs and the channels that
// CmfFile puts in the header.
Compiled Compile(const Score& s) {
  CheckScore(s);
  Compiled out;
  const std::vector<TimedEvent> events = Events(s, &out);
  out.file = CmfFile(s, MusicBlock(events, out.length_ticks), &out);
  if (out.file.size() > kMaxFileSize) {
    throw ScoreError("the piece takes " + std::to_string(out.file.size()) +
                     " bytes, more than the game's music buffer holds (" +
                     std::to_string(kMaxFileSize) + ")");
  }
  return out;
}

}  // namespace

// Returns 0 on success, 1 for a faulty score or a failed write, and 2 for wrong arguments.
int main(int argc, char** argv) {
  bool report = false;
  int first = 1;
  if (argc > 1 && std::string(argv[1]) == "--report") {
    report = true;
    first = 2;
  }
  if (argc - first != 2) {
    std::fprintf(stderr, "usage: cmfc [--report] SCORE OUTPUT.cmf\n");
    return 2;
  }
  const std::string score_path = argv[first];
  const std::string out_path = argv[first + 1];
  Compiled c;
  try {
    Parser parser(score_path);
    c = Compile(parser.Parse());
  } catch (const ScoreError& e) {
    const std::string what = e.what();
    // Parse errors carry their place already; the others get the file's name.
    if (what.rfind(score_path + ":", 0) == 0) {
      std::fprintf(stderr, "cmfc: %s\n", what.c_str());
    } else {
      std::fprintf(stderr, "cmfc: %s: %s\n", score_path.c_str(), what.c_str());
    }
    return 1;
  }
  // Opened only after the score has compiled, because opening empties the file: a faulty score
  // leaves an earlier output as it was.
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
  // Closed before the test, since buffered bytes may reach the disk only now and a full disk would
  // otherwise go unnoticed.
  out.close();
  if (!out) {
    std::fprintf(stderr, "cmfc: cannot write %s\n", out_path.c_str());
    return 1;
  }
  if (report) {
    std::string channels;
    for (int ch = 0; ch < 16; ++ch) {
      if (c.channels[ch]) channels += (channels.empty() ? "" : " ") + std::to_string(ch);
    }
    std::printf("%s: %zu bytes, %d ticks at %d a second = %.1f s, %zu notes, channels %s\n",
                out_path.c_str(), c.file.size(), c.length_ticks, c.ticks_per_second,
                double(c.length_ticks) / c.ticks_per_second, c.notes, channels.c_str());
  }
  return 0;
}
