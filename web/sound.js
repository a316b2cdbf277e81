// The page's side of the sound through the audio worklet (web/sound_worklet.js): loads the
// worklet and its FM chip (orvane-sound.wasm), passes the module's words on to it, and runs
// the audio context only while the module's sound is live and the page is shown. The
// module decides the rest (host/web_sound.h). page.js's "Sound" section uses it:
//   orvaneSound.usable(context)           whether this browser has audio worklets here
//   orvaneSound.start(context, hooks)     a promise of the node, connected; hooks.report(m)
//                                         hears the worklet's reports
//   orvaneSound.post(epoch, words, frames), orvaneSound.live(on), orvaneSound.shown(on)
//   orvaneSound.record(frames)            a test's recording of the next frames rendered:
//                                         a promise of { frame, samples }
'use strict';

window.orvaneSound = (function () {
  var context = null;
  var node = null;
  var isLive = false;
  var isShown = true;
  var recorded = null;

  // Running only while there is something to hear: a suspended context renders nothing.
  function apply() {
    if (!context || context.state === 'closed') return;
    if (isLive && isShown) {
      if (context.state !== 'running') context.resume().catch(function () {});
    } else if (context.state === 'running') {
      context.suspend().catch(function () {});
    }
  }

  return {
    usable: function (audio) {
      return Boolean(audio && audio.audioWorklet && window.AudioWorkletNode && window.WebAssembly);
    },
    start: function (audio, hooks) {
      context = audio;
      // The site's files carry their hashes in their names (web/make_site.py).
      var file = window.OrvaneLoader ? OrvaneLoader.fileName : function (name) { return name; };
      var wasm = fetch(file('orvane-sound.wasm')).then(function (r) {
        if (!r.ok) throw new Error('orvane-sound.wasm: ' + r.status);
        return r.arrayBuffer();
      });
      return Promise.all([audio.audioWorklet.addModule(file('sound_worklet.js')), wasm]).then(function (got) {
        node = new AudioWorkletNode(audio, 'orvane-sound', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
          processorOptions: { wasm: got[1] },
        });
        node.port.onmessage = function (e) {
          if (e.data.type === 'recorded' && recorded) {
            recorded({ frame: e.data.frame, samples: e.data.samples });
            recorded = null;
          } else if (e.data.type === 'report') {
            hooks.report(e.data);
          }
        };
        node.connect(audio.destination);
        apply();
        return node;
      });
    },
    post: function (epoch, words, frames) {
      if (!node) return;
      var copy = new Int32Array(words);  // the module's memory stays the module's
      node.port.postMessage({ type: 'feed', epoch: epoch, words: copy, frames: frames }, [copy.buffer]);
    },
    live: function (on) {
      isLive = on;
      apply();
    },
    shown: function (on) {
      isShown = on;
      apply();
    },
    record: function (frames) {
      return new Promise(function (resolve) {
        recorded = resolve;
        node.port.postMessage({ type: 'record', frames: frames });
      });
    },
  };
})();
