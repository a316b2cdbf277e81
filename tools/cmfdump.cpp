// cmfdump: prints what a Creative Music File holds: its header, its instruments and the
// events of its music block with their times.
//
//   cmfdump FILE            header, instruments, events
//   cmfdump --summary FILE  header, instruments and a count of notes per channel
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/cmf.h"

namespace {

// Prints the raw bytes first, then the same data taken apart into fields, using the setting names
// of the score language. A first byte of 0x21 reads as mult 1 and sustaining.
void PrintInstrument(size_t n, const pc::cmf::Instrument& ins) {
  std::printf("  %3zu:", n);
  for (uint8_t b : ins.bytes) std::printf(" %02X", b);
  std::printf("\n");
  static const char* kOp[2] = {"modulator", "carrier  "};
  for (int op = 0; op < 2; ++op) {
    const uint8_t c = ins.characteristic(op);
    std::printf(
        "       %s mult %2d level %2d ksl %d attack %2d decay %2d sustain %2d release %2d "
        "wave %d%s%s%s%s\n",
        kOp[op], c & 0x0F, ins.level(op) & 0x3F, ins.level(op) >> 6, ins.attack_decay(op) >> 4,
        ins.attack_decay(op) & 0x0F, ins.sustain_release(op) >> 4,
        ins.sustain_release(op) & 0x0F, ins.waveform(op) & 3, (c & 0x80) ? " tremolo" : "",
        (c & 0x40) ? " vibrato" : "", (c & 0x20) ? " sustaining" : "", (c & 0x10) ? " ksr" : "");
  }
  std::printf("       feedback %d connection %s\n", (ins.feedback_connection() >> 1) & 7,
              (ins.feedback_connection() & 1) ? "add" : "fm");
}

}  // namespace

int main(int argc, char** argv) {
  bool summary = false;
  int first = 1;
  if (argc > 1 && std::string(argv[1]) == "--summary") {
    summary = true;
    first = 2;
  }
  if (argc - first != 1) {
    std::fprintf(stderr, "usage: cmfdump [--summary] FILE\n");
    return 2;
  }
  std::ifstream in(argv[first], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cmfdump: cannot open %s\n", argv[first]);
    return 1;
  }
  const std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  // Without a readable header no offset can be relied on, so the dump stops here.
  const auto h = pc::cmf::ReadHeader(f);
  if (!h) {
    std::fprintf(stderr, "cmfdump: %s is not a Creative Music File (%zu bytes)\n", argv[first],
                 f.size());
    return 1;
  }
  std::printf("file          %s, %zu bytes\n", argv[first], f.size());
  std::printf("version       %04Xh\n", h->version);
  std::printf("instruments   %u at offset %u\n", h->instrument_count, h->instrument_offset);
  std::printf("music         at offset %u\n", h->music_offset);
  std::printf("timing        %u ticks a quarter note, %u ticks a second, tempo %u\n",
              h->ticks_per_quarter, h->ticks_per_second, h->tempo);
  std::printf("title         \"%s\"\n", pc::cmf::ReadString(f, h->title_offset).c_str());
  std::printf("composer      \"%s\"\n", pc::cmf::ReadString(f, h->composer_offset).c_str());
  std::printf("remarks       \"%s\"\n", pc::cmf::ReadString(f, h->remarks_offset).c_str());
  std::printf("channels      ");
  for (int ch = 0; ch < 16; ++ch) {
    if (h->channel_in_use[ch]) std::printf("%d ", ch);
  }
  std::printf("\n");

  for (size_t n = 0; n < h->instrument_count; ++n) {
    const size_t at = h->instrument_offset + n * pc::cmf::kInstrumentSize;
    // The count comes from the header and may promise more than the file holds. Later instruments
    // would lie further out still, so the first one that doesn't fit ends the list.
    if (at + pc::cmf::kInstrumentSize > f.size()) {
      std::printf("  %3zu: past the end of the file\n", n);
      break;
    }
    pc::cmf::Instrument ins;
    for (size_t i = 0; i < pc::cmf::kInstrumentSize; ++i) ins.bytes[i] = f[at + i];
    PrintInstrument(n, ins);
  }

  const size_t music = h->music_offset;
  // Gives the reader functions the music block byte by byte, with positions counted from its
  // start. Past the end of the file it returns -1, which no byte value can equal.
  const pc::cmf::ByteAt at = [&](uint32_t pos) -> int {
    return music + pos < f.size() ? f[music + pos] : -1;
  };
  // Shared by ReadDelta and ReadEvent, which must be called in turn, since each event in the block
  // follows its delta time.
  pc::cmf::Cursor cursor;
  uint64_t tick = 0;
  size_t notes[16] = {};
  // A rate of 0 in the header would divide by zero; with 1 in its place the seconds column simply
  // shows ticks.
  const double per_second = h->ticks_per_second ? h->ticks_per_second : 1;
  bool ended = false;
  // Runs to the end event, or until no further delta can be read. A summary goes through the same
  // loop and only leaves out the event lines, because the note counts and the total length are
  // gathered here.
  while (!ended) {
    // Taken before the delta is read, so the printed @ position is where the delta starts, counted
    // from the start of the music block and not of the file.
    const uint32_t event_at = cursor.pos;
    const auto delta = pc::cmf::ReadDelta(at, cursor);
    if (!delta) {
      std::printf("%8llu %8.3f  (the data ends without an end event)\n",
                  static_cast<unsigned long long>(tick), double(tick) / per_second);
      break;
    }
    // Deltas are summed into an absolute time. For an event at tick 144 and 96 ticks a second, the
    // line shows 1.500.
    tick += *delta;
    const pc::cmf::Event e = pc::cmf::ReadEvent(at, cursor);
    if (e.kind == pc::cmf::EventKind::kNoteOn) ++notes[e.channel];
    ended = e.kind == pc::cmf::EventKind::kEnd;
    if (!summary) {
      std::printf("%8llu %8.3f  @%05u  %s\n", static_cast<unsigned long long>(tick),
                  double(tick) / per_second, event_at, pc::cmf::Describe(e).c_str());
    }
  }
  // The total includes the delta in front of the end event, so silence after the last note is part
  // of the length.
  std::printf("length        %llu ticks, %.2f s\n", static_cast<unsigned long long>(tick),
              double(tick) / per_second);
  std::printf("notes        ");
  for (int ch = 0; ch < 16; ++ch) {
    if (notes[ch]) std::printf(" ch%d:%zu", ch, notes[ch]);
  }
  std::printf("\n");
  return 0;
}
