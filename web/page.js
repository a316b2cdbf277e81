// The page around the game's module: the host's options from the address, the write
// directory in the browser's storage, the picture on the canvas, the mouse, touch and keys,
// and the sound through WebAudio. The module's host (host/web_host.cpp) decides; the page
// draws and listens. The page's state is on window.orvane; the test build's hooks
// (web/test_hooks.js) add what a test reads of the screen. web/loader.js loads the module
// and shows the loading and error screens, web/address.js reads the address.
'use strict';

(function () {
  // The test build's hooks; the release has none.
  var testHooks = window.orvaneTestHooks || null;
  delete window.orvaneTestHooks;
  // What a test posts (window.orvaneTest: files, scripts, the sound's reference); nothing in
  // the release.
  var posted = testHooks ? testHooks.posted : {};
  var canvas = document.getElementById('picture');
  var note = document.getElementById('note');
  var soundText = document.getElementById('sound');
  var context = canvas.getContext('2d');
  var frame = document.createElement('canvas');   // the screen at its own size
  var frameContext = frame.getContext('2d');
  var scaled = document.createElement('canvas');  // whole multiples, nearest pixel
  var scaledContext = scaled.getContext('2d');
  var started = false;
  var ended = false;

  // The page's state: the program's lines, the exit code, the sound's loudest sample so far,
  // when the first picture came.
  var orvane = window.orvane = {
    output: [],
    errors: [],
    started: false,
    exitCode: null,
    audioPeak: 0,
    firstPictureMs: null,
    presents: 0,
    stores: 0,  // the write directory stored in IndexedDB so often
    problem: null,  // the error screen's kind, once one is shown (web/loader.js)
  };
  if (testHooks) testHooks.expose(orvane, withString);

  // Calls the module's `fn` with a string and gives its string answer back. (Not ccall:
  // while the program sleeps, ccall takes any call for one that went to sleep itself.)
  function withString(fn, text) {
    var size = Module.lengthBytesUTF8(text) + 1;
    var at = Module._malloc(size);
    Module.stringToUTF8(text, at, size);
    try {
      var answer = fn(at);
      return answer ? Module.UTF8ToString(answer) : '';
    } finally {
      Module._free(at);
    }
  }

  // --- The edition ----------------------------------------------------------------------
  // ?lang=xx chooses it; else the one the player chose last on this page (the switch in the
  // bar); else the browser's languages: German for German, else the first one the game has
  // an edition in (its folder /game/lang/xx, known once the data are loaded), else English
  // where the game has it. German is the game as it came.
  var kGerman = 'de';
  var pageTexts = {
    de: { menu: 'Menü', menuTitle: 'Menü (Esc)', shot: 'Foto', shotTitle: 'Bildschirmfoto (F12)', full: 'Vollbild',
      fullTitle: 'Vollbild (F11)',
      turn: 'Quer gehalten wird das Bild größer.',
      ended: 'Das Spiel ist beendet. Neu laden, um wieder zu spielen.',
      switchTitle: 'Die Sprache des Spiels (das Spiel beginnt neu, der Spielstand bleibt)',
      noStorage: 'Dieser Browser speichert nichts für die Seite: Spielstände gehen verloren, ' +
        'sobald die Seite schließt.',
      notStored: 'Spielstand nicht gesichert! Der Browser hat ihn nicht gespeichert: ',
      storageFull: 'sein Speicher für die Seite ist voll',
      mayNotLast: 'Der Browser hält die Spielstände hier nicht dauerhaft fest (ein privates Fenster ' +
        'oder ohne dauerhaften Speicher): sie können verloren gehen. „Spielstand“ lädt sie herunter.',
      busy: 'Orvane läuft schon in einem anderen Tab dieses Browsers. Es läuft immer nur ein Spiel; ' +
        'der andere Tab sichert, was er hat, und gibt es ab.',
      takeOver: 'Hier spielen',
      gone: 'Das Spiel läuft jetzt in einem anderen Tab; was es hier geschrieben hatte, ist gesichert.',
      playHere: 'Hier weiterspielen',
      saveFile: 'Spielstand', saveFileTitle: 'Spielstände herunterladen und hochladen',
      slot: 'Platz', slotAuto: 'Automatisch', slotEmpty: 'leer', exportFile: 'Herunterladen',
      importFile: 'Hochladen …', close: 'Schließen',
      imported: 'Hochgeladen. „Laden“ im Spiel holt den Spielstand von diesem Platz.',
      badFile: 'Das ist kein Spielstand von Orvane (188 Bytes): nichts geändert.',
      importFailed: 'Nicht gespeichert, nichts geändert: ' },
    en: { menu: 'Menu', menuTitle: 'Menu (Esc)', shot: 'Photo', shotTitle: 'Screenshot (F12)',
      full: 'Full screen',
      fullTitle: 'Full screen (F11)',
      turn: 'Turn the phone sideways for a larger picture.',
      ended: 'The game has ended. Reload the page to play again.',
      switchTitle: 'The game\'s language (the game starts again, the saved game stays)',
      noStorage: 'This browser keeps nothing for the page: saved games are lost when the ' +
        'page closes.',
      notStored: 'Game not saved! The browser did not store it: ',
      storageFull: 'its storage for the page is full',
      mayNotLast: 'The browser does not keep this page\'s saved games for good (a private window ' +
        'or no lasting storage): they may be lost. "Save file" downloads them.',
      busy: 'Orvane is already running in another tab of this browser. One game at a time: the ' +
        'other tab stores what it has and hands it over.',
      takeOver: 'Play here',
      gone: 'The game now runs in another tab; what it had written here is stored.',
      playHere: 'Play here again',
      saveFile: 'Save file', saveFileTitle: 'Download and upload saved games',
      slot: 'Slot', slotAuto: 'Automatic', slotEmpty: 'empty', exportFile: 'Download',
      importFile: 'Upload …', close: 'Close',
      imported: 'Uploaded. "Load" in the game brings back the saved game of this slot.',
      badFile: 'This is not a saved game of Orvane (188 bytes): nothing changed.',
      importFailed: 'Not stored, nothing changed: ' },
  };
  // The page's own small settings. A browser may refuse the storage (a private window, a
  // blocked site): the page then keeps them for as long as it is open.
  var pageItems = {};
  function storedItem(key) {
    try { return localStorage.getItem(key); } catch (e) { return pageItems[key] || null; }
  }
  function storeItem(key, value) {
    pageItems[key] = value;
    try { localStorage.setItem(key, value); } catch (e) { /* kept in pageItems */ }
  }
  var addressLanguage = new URLSearchParams(location.search).get('lang');
  var storedLanguage = storedItem('orvane-lang');
  var edition = kGerman;
  function pageText(key) { return (pageTexts[edition] || pageTexts.en)[key]; }
  function showPageTexts() {
    document.documentElement.lang = edition;
    document.getElementById('shot').textContent = pageText('shot');
    document.getElementById('shot').title = pageText('shotTitle');
    document.getElementById('full').textContent = pageText('full');
    document.getElementById('full').title = pageText('fullTitle');
    document.getElementById('menu').textContent = pageText('menu');
    document.getElementById('menu').title = pageText('menuTitle');
    document.getElementById('savefile').textContent = pageText('saveFile');
    document.getElementById('savefile').title = pageText('saveFileTitle');
    document.getElementById('turn').textContent = pageText('turn');
    OrvaneLoader.setEdition(edition);
  }
  // The editions the game holds: German and every folder of /game/lang.
  function editions() {
    var found = [kGerman];
    try {
      Module.FS.readdir('/game/lang').forEach(function (name) {
        if (/^[a-z]{2,7}$/.test(name)) found.push(name);
      });
    } catch (e) { /* no editions but the German one */ }
    return found;
  }
  function chooseEdition(held) {
    if (addressLanguage && held.indexOf(addressLanguage) >= 0) return addressLanguage;
    var wanted = [];
    if (storedLanguage) wanted.push(storedLanguage);
    (navigator.languages && navigator.languages.length ? navigator.languages
      : [navigator.language || '']).forEach(function (tag) {
      wanted.push(String(tag).toLowerCase().split('-')[0]);
    });
    for (var i = 0; i < wanted.length; i++) {
      if (held.indexOf(wanted[i]) >= 0) return wanted[i];
    }
    return held.indexOf('en') >= 0 ? 'en' : kGerman;
  }
  // The switch: the next edition the game holds; the page starts again in it (what the game
  // wrote is stored first, so the saved game stays: it is the same file in every edition).
  function showSwitch(held) {
    var button = document.getElementById('edition');
    if (held.length < 2) return;
    var next = held[(held.indexOf(edition) + 1) % held.length];
    button.textContent = next === kGerman ? 'Deutsch' : next === 'en' ? 'English' : next;
    button.title = pageText('switchTitle');
    button.hidden = false;
    button.addEventListener('click', function () {
      storeItem('orvane-lang', next);
      var query = new URLSearchParams(location.search);
      query.set('lang', next);
      var go = function () { location.search = query.toString(); };
      if (started) storeWrites().then(go); else go();
    });
  }
  // Before the data are loaded, the editions the site's data hold (make_site.py), for the
  // loading and error screens.
  edition = chooseEdition(OrvaneLoader.site.editions);
  showPageTexts();

  // --- The host's options from the address --------------------------------------------
  // The keys of web/address.js (lang, date, volume, mute, realm, slot, music, clicks), each
  // checked before the game starts; every other key is left alone, so that a shared link
  // with a site's or a tracker's keys still starts the game. The test build's hooks take
  // the keys of a test run (?script, ?headless, ...).
  var args = ['--write-dir', '/save', '--shot-dir', '/shots'];
  var fromAddress = OrvaneAddress.read(location.search, OrvaneLoader.site.editions,
    testHooks ? testHooks.address : null);
  Array.prototype.push.apply(args, fromAddress.args);
  var problems = testHooks ? testHooks.problems : [];
  // The settings the menu keeps in the browser's storage, where the address names none; each
  // checked against its own small set, so that a damaged store changes nothing else.
  var address = {
    has: function (key) { return fromAddress.given.indexOf(key) >= 0; },
    get: function (key) { return address.has(key) ? fromAddress.values[key] : null; },
  };
  var kept = {
    volume: /^(100|[0-9]{1,2})$/, music: /^(100|[0-9]{1,2})$/, clicks: /^(100|[0-9]{1,2})$/,
    slot: /^([1-9]|auto)$/,
  };
  Object.keys(kept).forEach(function (key) {
    var value = storedItem('orvane-' + key);
    if (!address.has(key) && value !== null && kept[key].test(value)) args.push('--' + key, value);
  });
  if (!address.has('mute') && storedItem('orvane-mute') === '1') args.push('--mute');
  // The realm: the full one unless the address or the menu names one (?realm=classic plays
  // the three places of the classic game).
  var storedRealm = storedItem('orvane-realm');
  if (!address.has('realm')) {
    args.push('--realm', storedRealm === 'classic' ? 'classic' : 'full');
  }

  // --- The write directory in IndexedDB ------------------------------------------------
  // web/store.js keeps the files one by one; web/one_tab.js lets one tab play at a time.
  // This tab loads the stored files once it holds the game, stores what it changed after
  // every file the game closes after writing and when the page is hidden, and, when
  // another tab takes the game over, stores what it has and stops.
  var store = null;        // the open store, or null: the saves live in memory only
  var surrendered = false; // the game went to another tab: nothing more is stored here
  var kSlotFiles = /^(score(-[2-9])?|autosave)\.dat$/i;  // host/save_slots.h
  var kTakeFlag = 'orvane-take';
  function reasonOf(error) {
    if (error && error.name === 'QuotaExceededError') return pageText('storageFull');
    return String((error && (error.message || error.name)) || error);
  }
  var storing = Promise.resolve(true);
  function storeWrites() {
    // One after another: each stores what the game had written when it began. Resolves to
    // false when the browser refused; the page has said so, and a save game it refused is
    // put back as it is stored (the host then tells the game that the save failed).
    storing = storing.then(function () {
      if (!store || surrendered) {
        orvane.stores++;
        return true;
      }
      return store.store(Module.FS, '/save').then(function (error) {
        orvane.stores++;
        if (!error) return true;
        var why = reasonOf(error);
        orvane.errors.push('storage: ' + why);
        note.textContent = pageText('notStored') + why;
        try {
          store.changes(Module.FS, '/save').put.forEach(function (name) {
            if (kSlotFiles.test(name)) store.restore(Module.FS, '/save', name);
          });
        } catch (e) { /* the file system keeps what it has */ }
        return false;
      });
    });
    return storing;
  }

  // The words below the picture once it stands: the storage's.
  var persistNote = '';
  function storageNote() {
    if (orvane.storage === false) return pageText('noStorage');
    return persistNote;
  }
  // Asks the browser to keep the saves for good; a private window or a refusal is told.
  function askToPersist() {
    var s = navigator.storage;
    if (!s || !s.persist) return;
    var asked = s.persisted ? s.persisted() : Promise.resolve(false);
    asked.then(function (kept) { return kept || s.persist(); }).then(function (kept) {
      orvane.persisted = Boolean(kept);
      if (kept) return;
      persistNote = pageText('mayNotLast');
      if (orvane.firstPictureMs !== null && !note.textContent) note.textContent = persistNote;
      // It stays a while, then gives the picture back.
      setTimeout(function () {
        if (note.textContent === persistNote) note.textContent = '';
        persistNote = '';
      }, 15000);
    }, function () { orvane.persisted = false; });
  }

  // A small box over the picture, for the tabs and the save files.
  function pageDialog() {
    var box = document.getElementById('dialog');
    if (!box) {
      box = document.createElement('div');
      box.id = 'dialog';
      box.setAttribute('role', 'dialog');
      document.getElementById('screen').appendChild(box);
    }
    box.textContent = '';
    box.hidden = false;
    return box;
  }
  function closeDialog() {
    var box = document.getElementById('dialog');
    if (box) box.hidden = true;
  }
  function dialogButton(box, id, text, act) {
    var b = document.createElement('button');
    b.type = 'button';
    b.id = id;
    b.textContent = text;
    b.addEventListener('click', act);
    box.appendChild(b);
    return b;
  }
  function dialogLine(box, id, text) {
    var p = document.createElement('p');
    p.id = id;
    p.textContent = text;
    box.appendChild(p);
    return p;
  }

  // Another tab plays: this one says so and offers to take over (at once, after "Hier
  // weiterspielen" in a tab that had given the game away).
  function showBusy(takeOver) {
    var take = false;
    try { take = sessionStorage.getItem(kTakeFlag) === '1'; sessionStorage.removeItem(kTakeFlag); } catch (e) { take = false; }
    orvane.busy = true;
    if (take) {
      takeOver();
      return;
    }
    note.textContent = '';
    OrvaneLoader.hide();
    var box = pageDialog();
    dialogLine(box, 'busy', pageText('busy'));
    dialogButton(box, 'takeover', pageText('takeOver'), function () {
      closeDialog();
      OrvaneLoader.progress(null, OrvaneLoader.say('starting'));
      takeOver();
    });
  }
  // Another tab takes the game over: what this one wrote is stored first, then its game
  // ends and the page says where it went.
  var loaded = Promise.resolve();
  function giveUp() {
    return loaded.then(function () { return started ? storeWrites() : true; }).then(function () {
      surrendered = true;
      orvane.surrendered = true;
      if (store) store.close();
      if (started && !ended) {
        Module._orvane_web_power_off();
        wake();
      } else {
        showGone();
      }
    });
  }
  function showGone() {
    note.textContent = '';
    var box = pageDialog();
    dialogLine(box, 'gone', pageText('gone'));
    dialogButton(box, 'playhere', pageText('playHere'), function () {
      try { sessionStorage.setItem(kTakeFlag, '1'); } catch (e) { /* then it asks again */ }
      location.reload();
    });
  }

  // Resolves to true once this tab holds the game and its stored files are in /save
  // (false: the game went to another tab before it started here).
  function claimAndLoad() {
    var idb = null;
    try { idb = window.indexedDB || null; } catch (e) { idb = null; }
    return OrvaneOneTab.claim('orvane-game', { busy: showBusy, giveUp: giveUp }).then(function () {
      orvane.busy = false;
      closeDialog();
      if (!idb) throw new Error('no IndexedDB');
      loaded = OrvaneStore.open(idb).then(function (opened) {
        return opened.load(Module.FS, '/save').then(function () {
          store = opened;
          orvane.moved = opened.moved;
        }, function (error) {
          opened.close();
          throw error;
        });
      });
      return loaded;
    }).then(function () {
      orvane.storage = true;
      askToPersist();
      return !surrendered;
    }, function (error) {
      // Without IndexedDB (some private windows, a blocked site) the saves live in memory
      // only, and the page says so.
      if (idb) orvane.errors.push('storage: ' + reasonOf(error));
      orvane.storage = false;
      note.textContent = pageText('noStorage');
      return !surrendered;
    });
  }

  // "Spielstand" in the bar: a slot's file as a download, or a file of the player's into a
  // slot (web/save_file.js checks it as the game's loader reads it).
  function showSaveFiles() {
    var slot = storedItem('orvane-slot') || address.get('slot') || '1';
    OrvaneSaveFile.show(pageDialog(), {
      text: pageText,
      current: /^([1-9]|auto)$/.test(slot) ? slot : '1',
      read: function (name) {
        try { return Module.FS.readFile('/save/' + name); } catch (e) { return null; }
      },
      write: function (name, bytes) {
        if (!store) {
          Module.FS.writeFile('/save/' + name, bytes);
          return Promise.resolve(null);
        }
        return Promise.resolve().then(function () {
          return store.putFile(Module.FS, '/save', name, bytes);
        }).then(function () { return null; },
          function (error) {
            store.restore(Module.FS, '/save', name);
            return reasonOf(error);
          });
      },
      close: closeDialog,
    });
  }

  // --- The picture ---------------------------------------------------------------------
  // A picture may go up once an animation frame: after each, the next frame is asked for
  // (and nothing runs while the picture stands still).
  var frameDue = true;
  function animationFrame() {
    frameDue = true;
  }

  // The picture's size setting (web/fit.js): 0 as large as the page allows, else a whole
  // multiple of 320x240; the menu changes it (Module.page.setting) and the page keeps it.
  var screenBox = document.getElementById('screen');
  var bar = document.getElementById('bar');
  var turn = document.getElementById('turn');
  var maxScale = 1;
  function pictureScale() {
    var value = storedItem('orvane-scale');
    return value !== null && /^([0-9]|1[0-6])$/.test(value) ? parseInt(value, 10) : 0;
  }
  function layout() {
    // The page's layout viewport (a pinch zoom leaves it as it is), the bar measured as a
    // column beside the picture and as a row below it (with the hint to turn a phone held
    // upright), then placed where the picture is larger.
    var page = { width: document.documentElement.clientWidth || window.innerWidth,
      height: document.documentElement.clientHeight || window.innerHeight };
    screenBox.className = 'side';
    var side = bar.offsetWidth;
    screenBox.className = 'below';
    var below = bar.offsetHeight + turn.offsetHeight;
    var fit = OrvaneFit.place(page, side, below, pictureScale());
    screenBox.className = fit.bar;
    maxScale = fit.maxScale;
    var cw = fit.width, ch = fit.height;
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    var ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(cw * ratio));
    canvas.height = Math.max(1, Math.round(ch * ratio));
    // Beside the bar the notes stand over the top of the picture, as wide as the picture.
    if (fit.bar === 'side') {
      var at = canvas.getBoundingClientRect();
      note.style.left = (at.left + at.width / 2) + 'px';
      note.style.maxWidth = Math.max(120, at.width - 16) + 'px';
    } else {
      note.style.left = '';
      note.style.maxWidth = '';
    }
    draw();
  }

  function draw() {
    if (!frame.width) return;
    // Sharp pixels: a whole multiple at or above the canvas's size with the nearest pixel,
    // then one smooth step down to the 4:3 rectangle (less than a source pixel).
    var kx = Math.max(1, Math.ceil(canvas.width / frame.width));
    var ky = Math.max(1, Math.ceil(canvas.height / frame.height));
    if (scaled.width !== frame.width * kx || scaled.height !== frame.height * ky) {
      scaled.width = frame.width * kx;
      scaled.height = frame.height * ky;
    }
    scaledContext.imageSmoothingEnabled = false;
    scaledContext.drawImage(frame, 0, 0, scaled.width, scaled.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(scaled, 0, 0, canvas.width, canvas.height);
  }

  function present(rgba, width, height) {
    frameDue = false;
    requestAnimationFrame(animationFrame);
    if (frame.width !== width || frame.height !== height) {
      frame.width = width;
      frame.height = height;
    }
    frameContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    draw();
    orvane.presents++;
    if (orvane.firstPictureMs === null) {
      orvane.firstPictureMs = performance.now();
      OrvaneLoader.started();
      note.textContent = storageNote();
    }
  }

  // F12 and the button: the picture without the pointer, as a numbered PNG download.
  function savePicture(rgba, width, height) {
    var shot = document.createElement('canvas');
    shot.width = width;
    shot.height = height;
    shot.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    var number = (parseInt(storedItem('orvane-shot') || '0', 10) || 0) + 1;
    storeItem('orvane-shot', String(number));
    shot.toBlob(function (blob) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'orvane-' + String(number).padStart(4, '0') + '.png';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    }, 'image/png');
    return number;
  }

  // --- Sound ---------------------------------------------------------------------------
  // Through the audio worklet where the browser has one (web/sound.js): the module runs the
  // music's driver on the game's clock and the worklet renders the chip on the audio thread;
  // the context runs only while the module says the sound is live and the page is shown.
  // Where there is none (a page that is not a secure context has no worklets), a
  // ScriptProcessorNode on this thread pulls the module's mixer.
  var audio = null;
  var audioReport = { underruns: 0, dropped: 0, played: 0, epoch: -1 };
  function startAudio() {
    if (audio || !started || ended) return;
    var AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    // The rate the native window asks for (fewer samples to make than at 48 kHz). With the
    // worklet, the device's buffer the window's too (1024 frames, 'playback'): the worklet's
    // lead already covers the page's pauses, and the audio threads wake a quarter as often
    // as at 'interactive' (256 frames).
    var worklet = Boolean(window.orvaneSound && window.AudioWorkletNode);
    var latency = worklet ? 'playback' : 'interactive';
    try {
      audio = new AudioContext({ latencyHint: latency, sampleRate: 44100 });
    } catch (e) {
      audio = new AudioContext({ latencyHint: latency });
    }
    if (worklet && orvaneSound.usable(audio)) {
      var reference = posted.soundReference ? 1 : 0;
      orvaneSound.start(audio, {
        report: function (m) {
          audioReport = m;
          if (m.peak > orvane.audioPeak) orvane.audioPeak = m.peak;
        },
      }).then(function () {
        if (!ended) Module._orvane_web_audio_start(audio.sampleRate, 1, reference);
        wake();
      }, function (e) {
        orvane.errors.push('sound: ' + e);
        pullAudio();
      });
      return;
    }
    pullAudio();
  }
  function pullAudio() {
    // 512 frames a pull, as the window's audio stream asks for; the node runs on this
    // thread between the program's yields.
    var node = audio.createScriptProcessor(512, 0, 1);
    node.onaudioprocess = function (event) {
      var out = event.outputBuffer.getChannelData(0);
      if (ended) { out.fill(0); return; }
      var at = Module._orvane_web_audio(out.length) >> 1;
      var peak = orvane.audioPeak;
      for (var i = 0; i < out.length; i++) {
        var v = Module.HEAP16[at + i];
        out[i] = v / 32768;
        if (v > peak) peak = v; else if (-v > peak) peak = -v;
      }
      orvane.audioPeak = peak;
    };
    node.connect(audio.destination);
    Module._orvane_web_audio_start(audio.sampleRate, 0, 0);
    if (audio.state === 'suspended') audio.resume();
  }
  // Hidden, the sound pauses (the game's clock goes on, as a minimised window's does).
  document.addEventListener('visibilitychange', function () {
    var shown = document.visibilityState !== 'hidden';
    if (window.orvaneSound) orvaneSound.shown(shown);
    if (started) {
      Module._orvane_web_audio_shown(shown ? 1 : 0);
      wake();
    }
  });
  // What a test or a benchmark reads of the sound: the worklet's gaps, the context's state.
  orvane.audioUnderruns = function () {
    return { frames: audioReport.underruns, dropped: audioReport.dropped,
      played: audioReport.played, epoch: audioReport.epoch };
  };
  orvane.audioState = function () { return audio ? audio.state : 'none'; };
  // The test build's: a recording of the worklet's next frames and the module's own
  // rendering of them.
  if (testHooks) {
    orvane.soundRecord = function (frames) {
      Module._orvane_web_sound_reference(frames);
      return orvaneSound.record(frames).then(function (got) {
        return { frame: got.frame, samples: Array.from(got.samples) };
      });
    };
    orvane.soundReference = function () {
      var at = Module._orvane_web_sound_reference_data() >> 2;
      var h = Module.HEAP32;
      var n = h[at + 2];
      return { frame: (h[at] >>> 0) + (h[at + 1] >>> 0) * 4294967296,
        samples: Array.from(h.subarray(at + 3, at + 3 + n)) };
    };
  }

  // --- Input ---------------------------------------------------------------------------
  // Input wakes a program that sleeps on it (the host's idle wait).
  function wake() {
    if (Module.page.wake) Module.page.wake();
  }
  function pointerAt(clientX, clientY) {
    if (!started) return;
    wake();
    var r = canvas.getBoundingClientRect();
    var x = Math.min(Math.max((clientX - r.left) / r.width, 0), 0.999999);
    var y = Math.min(Math.max((clientY - r.top) / r.height, 0), 0.999999);
    pointer.x = x;
    pointer.y = y;
    Module._orvane_web_pointer(x, y);
  }
  var mouseHeld = 0;  // the mouse's buttons as the page last gave them
  function mouseButtons(buttons) {
    // The page's bits: 1 left, 2 right; the mouse driver's are the same.
    if (!started) return;
    mouseHeld = buttons & 3;
    Module._orvane_web_buttons(buttons & 3);
    wake();
  }
  // Touch (web/touch.js): a tap is a left click, a long press or two fingers a right one,
  // and the pointer hides while a finger plays. On a phone there is no pointer until the
  // mouse comes: a finger needs none.
  var fingerPlays = Boolean(window.matchMedia && matchMedia('(pointer: coarse)').matches);
  var fingers = OrvaneTouch.attach(canvas, {
    begin: function () {
      startAudio();
      if (mouseHeld) mouseButtons(0);
    },
    pointerAt: pointerAt,
    tap: function (buttons) {
      if (!started) return;
      Module._orvane_web_tap(buttons);
      wake();
    },
    touching: function (on) {
      fingerPlays = on;
      if (started) Module._orvane_web_touching(on ? 1 : 0);
    },
  });
  window.addEventListener('mousemove', function (e) {
    if (fingers.mouse(e)) pointerAt(e.clientX, e.clientY);
  });
  canvas.addEventListener('mousedown', function (e) {
    e.preventDefault();
    if (!fingers.mouse(e)) return;
    startAudio();
    pointerAt(e.clientX, e.clientY);
    mouseButtons(e.buttons);
  });
  // A button let go anywhere, even outside the picture, is let go for the game.
  window.addEventListener('mouseup', function (e) {
    if (!fingers.mouse(e)) return;
    pointerAt(e.clientX, e.clientY);
    mouseButtons(e.buttons);
  });
  window.addEventListener('blur', function () { mouseButtons(0); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // Keys of the page itself (the machine never sees them): F11 fullscreen, F12 a
  // screenshot, M sound off and on, + and - louder and softer. Every other key goes to the
  // machine's keyboard under the name the BIOS knows it by.
  var kNames = {
    Enter: 'enter', Escape: 'escape', ' ': 'space', Tab: 'tab', Backspace: 'backspace',
    ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right', Home: 'home',
    End: 'end', PageUp: 'pageup', PageDown: 'pagedown', Insert: 'insert', Delete: 'delete',
  };
  // Fullscreen is kept for the next visit (orvane-fullscreen). A browser enters it only in
  // answer to the player's hand: a page that was left in fullscreen enters it again at the
  // first tap, click or key.
  var leaving = false;
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (screenBox.requestFullscreen) {
      screenBox.requestFullscreen().catch(function () {});
    }
  }
  document.addEventListener('fullscreenchange', function () {
    // Leaving the page ends fullscreen, which the next visit keeps.
    if (!leaving) storeItem('orvane-fullscreen', document.fullscreenElement ? '1' : '0');
  });
  window.addEventListener('beforeunload', function () { leaving = true; });
  window.addEventListener('pagehide', function () { leaving = true; });
  if (storedItem('orvane-fullscreen') === '1') {
    var restore = function (e) {
      // The bar's own button and F11 switch fullscreen themselves.
      if (e.target === document.getElementById('full') || e.key === 'F11') return;
      window.removeEventListener('pointerup', restore, true);
      window.removeEventListener('keydown', restore, true);
      if (!document.fullscreenElement) toggleFullscreen();
    };
    window.addEventListener('pointerup', restore, true);
    window.addEventListener('keydown', restore, true);
  }
  window.addEventListener('keydown', function (e) {
    startAudio();
    if (!started) return;
    // The page's own box takes its keys.
    var box = document.getElementById('dialog');
    if (box && !box.hidden) return;
    var plain = !e.ctrlKey && !e.altKey && !e.metaKey;
    if (e.key === 'F11' || (e.key === 'Enter' && e.altKey)) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
    } else if (e.key === 'F12') {
      e.preventDefault();
      if (!e.repeat) Module._orvane_web_screenshot();
    } else if (plain && (e.key === 'm' || e.key === 'M')) {
      e.preventDefault();
      if (!e.repeat) Module._orvane_web_sound(0);
    } else if (plain && (e.key === '+' || e.key === '=')) {
      e.preventDefault();
      Module._orvane_web_sound(1);
    } else if (plain && e.key === '-') {
      e.preventDefault();
      Module._orvane_web_sound(-1);
    } else if (plain || e.shiftKey) {
      var name = kNames[e.key] || (/^F([1-9]|10)$/.test(e.key) ? e.key.toLowerCase() : null) ||
        (e.key.length === 1 && e.key.charCodeAt(0) < 127 ? e.key : null);
      if (name) {
        e.preventDefault();
        withString(Module._orvane_web_key, name);
        wake();
      }
    }
  });
  // --- A gamepad (the Gamepad API) ---------------------------------------------------
  // As in the window (host/pad_pointer.h): the left stick and the d-pad move the pointer,
  // faster the longer they are held; A (button 0) is the left button, B (1) the right one,
  // Start (9) the menu. While the menu is open the d-pad, A and B are its keys.
  var kPadButtons = { a: 0, b: 1, start: 9, up: 12, down: 13, left: 14, right: 15 };
  var pointer = { x: 0.5, y: 0.5 };  // where the page last put the pointer, 0..1
  var pad = { frame: 0, last: 0, since: 0, held: {}, buttons: 0 };
  function padPressed(gp, name) {
    var b = gp.buttons[kPadButtons[name]];
    return Boolean(b && (b.pressed || b.value > 0.5));
  }
  function padLoop(now) {
    pad.frame = 0;
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var gp = null;
    for (var i = 0; i < pads.length && !gp; i++) if (pads[i] && pads[i].connected) gp = pads[i];
    if (!gp || !started || ended) return;
    var menuOpen = Module._orvane_web_menu_open() !== 0;
    // The edges of the buttons since the last frame.
    var down = {};
    Object.keys(kPadButtons).forEach(function (name) {
      var on = padPressed(gp, name);
      if (on && !pad.held[name]) down[name] = true;
      pad.held[name] = on;
    });
    if (menuOpen) {
      var keys = { up: 'up', down: 'down', left: 'left', right: 'right', a: 'enter', b: 'escape',
        start: 'escape' };
      Object.keys(keys).forEach(function (name) {
        if (down[name]) withString(Module._orvane_web_key, keys[name]);
      });
    } else if (down.start) {
      Module._orvane_web_menu();
    }
    var buttons = (pad.held.a ? 1 : 0) | (pad.held.b ? 2 : 0);
    if (!menuOpen && buttons !== pad.buttons) Module._orvane_web_buttons(buttons);
    pad.buttons = menuOpen ? 0 : buttons;
    // The stick beyond its dead zone, squared; the d-pad as the stick pushed all the way.
    var dead = 0.25;
    var curve = function (v) {
      var a = Math.abs(v) <= dead ? 0 : Math.min(1, (Math.abs(v) - dead) / (1 - dead));
      return Math.sign(v) * a * a;
    };
    var fx = (pad.held.right ? 1 : 0) - (pad.held.left ? 1 : 0) || curve(gp.axes[0] || 0);
    var fy = (pad.held.down ? 1 : 0) - (pad.held.up ? 1 : 0) || curve(gp.axes[1] || 0);
    if (menuOpen) fx = fy = 0;  // the d-pad is the menu's
    if (fx || fy) {
      if (!pad.since) pad.since = now;
      var dt = Math.min(0.1, (now - (pad.last || now)) / 1000);
      var speed = 0.25 + 0.75 * Math.min(1, (now - pad.since) / 800);  // picture widths a second
      pointer.x = Math.min(0.999999, Math.max(0, pointer.x + fx * speed * dt));
      pointer.y = Math.min(0.999999, Math.max(0, pointer.y + fy * speed * dt * 4 / 3));
      Module._orvane_web_pointer(pointer.x, pointer.y);
    } else {
      pad.since = 0;
    }
    pad.last = now;
    if (Object.keys(down).length || fx || fy || buttons) wake();
    pad.frame = requestAnimationFrame(padLoop);
  }
  window.addEventListener('gamepadconnected', function () {
    if (!pad.frame) pad.frame = requestAnimationFrame(padLoop);
  });

  document.getElementById('full').addEventListener('click', toggleFullscreen);
  document.getElementById('menu').addEventListener('click', function () {
    if (!started || ended) return;
    Module._orvane_web_menu();
    wake();
  });
  document.getElementById('shot').addEventListener('click', function () {
    if (started) Module._orvane_web_screenshot();
  });
  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('resize', layout);

  document.getElementById('savefile').addEventListener('click', function () {
    if (started && !ended) showSaveFiles();
  });
  // A page that goes away keeps what the game wrote.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && started) storeWrites();
  });
  window.addEventListener('pagehide', function () { if (started) storeWrites(); });
  // A page left while the game holds more than its last save asks first, under the
  // window's rule (host/save_watch.h): a journey since the last "Sichern" or "Laden".
  window.addEventListener('beforeunload', function (e) {
    if (!started || ended || !Module._orvane_web_changed()) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // --- The module ----------------------------------------------------------------------
  window.Module = {
    arguments: args,
    print: function (line) {
      orvane.output.push(line);
      console.log(line);
    },
    printErr: function (line) {
      orvane.errors.push(line);
      console.error(line);
      if (!orvane.firstPictureMs) note.textContent += line + '\n';
    },
    preRun: [function () {
      Module.FS.mkdir('/save');
      Module.FS.mkdir('/shots');
      // The game starts once this tab holds it and its files are loaded.
      Module.addRunDependency('orvane-save');
      claimAndLoad().then(function (go) {
        if (!go) return;
        if (testHooks) testHooks.beforeStart(Module.FS);
        Module.removeRunDependency('orvane-save');
      });
    }],
    onRuntimeInitialized: function () {
      // The data are loaded: the edition is chosen now, before the game starts (its
      // arguments are this array). ?lang= went in with the address's other options.
      var held = editions();
      if (!addressLanguage) {
        edition = chooseEdition(held);
        if (edition !== kGerman) args.push('--lang', edition);
      }
      orvane.edition = edition;
      showPageTexts();
      showSwitch(held);
      started = true;
      orvane.started = true;
      if (problems.length) note.textContent = problems.join('\n');
      layout();
    },
    page: {
      present: present,
      frameDue: function () { return frameDue; },
      savePicture: savePicture,
      // The menu's settings for the next start.
      setting: function (key, value) {
        if (key === 'lang') storedLanguage = value;
        storeItem('orvane-' + key, value);
        if (key === 'scale') layout();
      },
      scale: pictureScale,
      // Whether the last input was a finger (the host then draws no pointer).
      touching: function () { return fingerPlays; },
      maxScale: function () { return maxScale; },
      fullscreen: function (on) {
        if (on !== Boolean(document.fullscreenElement)) toggleFullscreen();
      },
      showSound: function (text) {
        var at = text.indexOf(' - ');
        soundText.textContent = at >= 0 ? text.slice(at + 3) : '';
      },
      storeWrites: storeWrites,
      soundPost: function (epoch, words, frames) { orvaneSound.post(epoch, words, frames); },
      soundLive: function (on) { orvaneSound.live(on); },
      ended: function (code) {
        ended = true;
        orvane.exitCode = code;
        storeWrites().then(function () {
          orvane.stored = true;
          if (surrendered) {
            showGone();
            return;
          }
          // A game that never showed a picture was refused: its reason stays on the error
          // screen, with a way to start without the address's options.
          if (!orvane.firstPictureMs && code !== 0) {
            OrvaneLoader.problem('address', orvane.errors.slice(),
              { text: OrvaneLoader.say('without'), href: location.pathname });
            return;
          }
          note.textContent = pageText('ended');
        });
        if (audio) audio.close();
      },
    },
  };
  layout();

  // --- Loading ---------------------------------------------------------------------------
  // A page that cannot play, or an address option the game does not take, gets its screen
  // instead of the game (web/loader.js); else the module loads with a progress bar.
  var blocked = OrvaneLoader.blocked();
  if (blocked) {
    OrvaneLoader.problem(blocked);
  } else if (fromAddress.refused.length) {
    OrvaneLoader.problem('address', fromAddress.refused.map(function (r) {
      return r.why[edition] || r.why.en;
    }), { text: OrvaneLoader.say('without'),
      href: location.pathname + fromAddress.kept });
  } else {
    OrvaneLoader.start(window.Module);
  }
})();
