// The game's sound on the browser's audio thread: an AudioWorkletProcessor with the FM chip
// of orvane-sound.wasm (web/sound_core.cpp), fed by the module with what its own emulator
// would have been given (host/web_sound.h: the words of an epoch). Pure computation: no
// sleeping, no files, no clock of its own but the frames it plays.
//
// It keeps kLeadMs of sound ahead of what it plays, so the main thread's pauses (a journey
// loads its pictures; a throttled page) do not reach the speakers. A new epoch starts over:
// the queue and what was rendered of the old one are dropped, and the new one plays once
// its lead has come. A quantum the stream has not reached yet is filled with nothing and
// counted (the page's orvane.audioUnderruns()), and the worklet waits for half a lead before
// it plays on; a stream that runs further ahead than twice
// the lead (the audio clock slower than the page's) drops frames back to the lead.
'use strict';

const kLeadMs = 120;
const kRing = 1 << 16;  // frames rendered and not played yet, at most
const kReportFrames = 11025;  // how often the page hears how it goes (a quarter second)

class OrvaneSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const bytes = options.processorOptions.wasm;
    this.x = new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
    this.x._initialize();
    this.heap = new Int16Array(this.x.memory.buffer);
    this.at = this.x.orvane_sound_buffer() >> 1;
    this.lead = Math.round(sampleRate * kLeadMs / 1000);
    this.ring = new Int16Array(kRing);
    this.read = 0;    // ring positions (frames, counted up)
    this.write = 0;
    this.epoch = -1;
    this.queue = [];  // the words of the epoch not executed yet, batch by batch
    this.word = 0;    // the next word of queue[0]
    this.queued = 0;  // frames the queue still renders
    this.priming = true;
    this.need = this.lead;  // the frames to wait for before playing
    this.frame = 0;   // the stream's frame of the next frame rendered
    this.fm = 65536;
    this.volume = 65536;
    this.tones = null;  // the speaker's samples of the next frames rendered
    this.toneAt = 0;
    this.played = 0;  // frames played since the start
    this.underruns = 0;  // frames filled with nothing, the stream not there yet
    this.dropped = 0;    // frames dropped, the stream too far ahead
    this.peak = 0;
    this.lastReport = 0;
    this.record = null;  // a test's recording: { frame, samples, length }
    this.port.onmessage = (e) => this.receive(e.data);
  }

  receive(m) {
    if (m.type === 'feed') {
      if (m.epoch !== this.epoch) {
        this.epoch = m.epoch;
        this.queue = [];
        this.word = 0;
        this.queued = 0;
        this.read = this.write = 0;
        this.tones = null;
        this.priming = true;
        this.need = this.lead;
      }
      this.queue.push(m.words);
      this.queued += m.frames;
    } else if (m.type === 'record') {
      // The next `frames` frames rendered, with the stream's frame of the first.
      this.record = { frame: -1, samples: new Int16Array(m.frames), length: 0 };
    }
  }

  // Executes the queue's words until the ring holds `need` frames or the queue is empty.
  fill(need) {
    while (this.write - this.read < need && this.queue.length) {
      const words = this.queue[0];
      if (this.word >= words.length) {
        this.queue.shift();
        this.word = 0;
        continue;
      }
      const w = words[this.word];
      const op = w >>> 24, low = w & 0xFFFFFF;
      switch (op) {
        case 1: this.x.orvane_sound_write(low >> 8, low & 0xFF); this.word += 1; break;
        case 2: this.render(low); this.queued -= low; this.word += 1; break;
        case 3: this.x.orvane_sound_reset(low, words[this.word + 1]); this.word += 2; break;
        case 4: this.fm = words[this.word + 1]; this.volume = words[this.word + 2]; this.word += 3; break;
        case 5:
          this.tones = words.subarray(this.word + 1, this.word + 1 + low);
          this.toneAt = 0;
          this.word += 1 + low;
          break;
        case 6: this.frame = (words[this.word + 1] >>> 0) + (words[this.word + 2] >>> 0) * 4294967296; this.word += 3; break;
        default: this.word = words.length; break;  // not ours: the batch is left
      }
    }
  }

  // n frames of the chip, mixed as the machine's mixer mixes them: the music's gain, the
  // speaker's samples, the volume; into the ring.
  render(n) {
    const got = this.x.orvane_sound_render(n);
    if (this.heap.buffer !== this.x.memory.buffer) this.heap = new Int16Array(this.x.memory.buffer);
    const heap = this.heap, at = this.at, fm = this.fm, volume = this.volume, ring = this.ring;
    const rec = this.record;
    for (let i = 0; i < got; i++) {
      let v = heap[at + i];
      if (fm < 65536) v = Math.trunc(v * fm / 65536);
      if (this.tones && this.toneAt < this.tones.length) {
        v += this.tones[this.toneAt++];
        v = v > 32767 ? 32767 : v < -32768 ? -32768 : v;
      }
      if (volume < 65536) v = Math.trunc(v * volume / 65536);
      ring[(this.write + i) & (kRing - 1)] = v;
      if (rec && rec.length < rec.samples.length) {
        if (rec.frame < 0) rec.frame = this.frame + i;
        rec.samples[rec.length++] = v;
      }
    }
    this.write += got;
    this.frame += got;
    if (rec && rec.length === rec.samples.length) {
      this.port.postMessage({ type: 'recorded', frame: rec.frame, samples: rec.samples });
      this.record = null;
    }
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    const n = out.length;
    if (this.epoch >= 0) {
      if (this.priming && this.write - this.read + this.queued >= this.need) this.priming = false;
      if (!this.priming) {
        // Too far ahead: back to the lead, the frames rendered and dropped.
        while (this.write - this.read + this.queued > 2 * this.lead) {
          this.fill(n);
          const drop = Math.min(n, this.write - this.read);
          if (!drop) break;
          this.read += drop;
          this.dropped += drop;
        }
        this.fill(n);
        const have = Math.min(n, this.write - this.read);
        let peak = this.peak;
        for (let i = 0; i < have; i++) {
          const v = this.ring[(this.read + i) & (kRing - 1)];
          out[i] = v / 32768;
          if (v > peak) peak = v; else if (-v > peak) peak = -v;
        }
        this.peak = peak;
        this.read += have;
        if (have < n) {
          // The stream has not come this far: nothing until half a lead is there again.
          this.underruns += n - have;
          this.priming = true;
          this.need = this.lead >> 1;
        }
      }
    }
    this.played += n;
    if (this.played - this.lastReport >= kReportFrames) {
      this.lastReport = this.played;
      this.port.postMessage({ type: 'report', peak: this.peak, underruns: this.underruns,
        dropped: this.dropped, played: this.played, epoch: this.epoch });
    }
    return true;
  }
}

registerProcessor('orvane-sound', OrvaneSound);
