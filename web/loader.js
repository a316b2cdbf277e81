// Loads the game's module: the wasm and the packed data with a progress bar, then the
// module's script, which takes both from here (Module.instantiateWasm,
// Module.getPreloadedPackage). A page that cannot play (opened as a file, a browser without
// WebAssembly, no network on a first visit, a part missing on the server)
// gets a screen that says why and what to do, in the edition's language, instead of a
// loading text that never ends.
'use strict';

window.OrvaneLoader = (function () {
  // What make_site.py wrote into index.html: the files' names and sizes, the editions.
  var site = { kind: 'release', files: {}, sizes: {}, editions: ['de'], worker: null };
  try {
    var facts = document.getElementById('orvane-site');
    if (facts) site = JSON.parse(facts.textContent);
  } catch (e) { /* the defaults: the files by their own names */ }
  function fileName(name) { return (site.files && site.files[name]) || name; }

  var texts = {
    de: {
      loading: 'Orvane wird geladen …', starting: 'Orvane startet …',
      of: function (a, b) { return a + ' von ' + b + ' MB'; },
      reload: 'Neu laden', retry: 'Noch einmal versuchen',
      file: ['Das Spiel läuft nicht als Datei',
        'Ein Browser lädt die Teile des Spiels nur von einem Webserver, nicht aus einer ' +
        'geöffneten Datei (file://). Starte ./scripts/web.sh und öffne die Adresse, die es ' +
        'nennt (http://127.0.0.1:8080/), oder lege den Ordner build-web/ auf einen Webserver.'],
      wasm: ['Dieser Browser kann das Spiel nicht spielen',
        'Das Spiel braucht WebAssembly, und dieser Browser hat es nicht (oder es ist ' +
        'abgeschaltet). Ein aktueller Firefox, Chrome, Edge oder Safari spielt es.'],
      offline: ['Keine Verbindung',
        'Das Spiel muss einmal ganz geladen werden; danach spielt es auch ohne Netz. Das ' +
        'Netz ist gerade nicht da: verbinde dich und lade die Seite neu.'],
      missing: ['Ein Teil des Spiels fehlt',
        'Der Server hat einen Teil des Spiels nicht geliefert. Vielleicht wird das Spiel dort ' +
        'gerade erneuert: lade die Seite in einer Minute neu.'],
      crash: ['Das Spiel ist stehen geblieben',
        'Im Browser ist ein Fehler geschehen. Lade die Seite neu, um wieder zu spielen; ' +
        'gesicherte Spielstände bleiben.'],
      address: ['Das Spiel startet so nicht',
        'Die Adresse enthält eine Einstellung, die das Spiel nicht nimmt:'],
      without: 'Ohne sie spielen',
    },
    en: {
      loading: 'Loading Orvane …', starting: 'Orvane is starting …',
      of: function (a, b) { return a + ' of ' + b + ' MB'; },
      reload: 'Reload', retry: 'Try again',
      file: ['The game does not run as a file',
        'A browser loads the parts of the game only from a web server, not from an opened ' +
        'file (file://). Start ./scripts/web.sh and open the address it names ' +
        '(http://127.0.0.1:8080/), or put the folder build-web/ on a web server.'],
      wasm: ['This browser cannot play the game',
        'The game needs WebAssembly, and this browser does not have it (or it is switched ' +
        'off). A current Firefox, Chrome, Edge or Safari plays it.'],
      offline: ['No connection',
        'The game has to be loaded once in full; after that it plays without the network ' +
        'too. The network is not there now: connect and reload the page.'],
      missing: ['A part of the game is missing',
        'The server did not deliver a part of the game. The game may be being updated there: ' +
        'reload the page in a minute.'],
      crash: ['The game has stopped',
        'An error happened in the browser. Reload the page to play again; saved games stay.'],
      address: ['The game does not start like this',
        'The address holds a setting the game does not take:'],
      without: 'Play without it',
    },
  };
  var edition = 'de';
  function say(key) { return (texts[edition] || texts.en)[key]; }

  var shown = null;  // the problem on screen, once there is one
  function element(id) { return document.getElementById(id); }

  // The loading screen: `fraction` 0..1 (null: no bar), a line of text.
  function progress(fraction, line) {
    if (shown) return;
    var box = element('loading');
    if (!box) return;
    box.hidden = false;
    element('loading-text').textContent = line;
    var bar = element('loading-bar');
    if (fraction === null) {
      bar.removeAttribute('value');
    } else {
      bar.value = Math.max(0, Math.min(1, fraction));
    }
  }
  function loaded() {
    var box = element('loading');
    if (box) box.hidden = true;
  }

  // A screen that says why the game does not play: `kind` one of the texts above (or a
  // title and a text of the caller's own), `lines` more to say, `link` { text, href } or
  // { text, run } (default: reload the page).
  function problem(kind, lines, link) {
    var words = say(kind) || [kind, ''];
    shown = kind;
    loaded();
    var box = element('problem');
    element('problem-title').textContent = words[0];
    element('problem-text').textContent = words[1];
    var list = element('problem-lines');
    list.textContent = '';
    (lines || []).forEach(function (line) {
      var item = document.createElement('li');
      item.textContent = line;
      list.appendChild(item);
    });
    list.hidden = !(lines && lines.length);
    var a = element('problem-link');
    var choice = link || { text: say('reload'), href: location.href };
    a.textContent = choice.text;
    a.href = choice.href || '#';
    a.onclick = choice.run ? function (e) { e.preventDefault(); choice.run(); } : null;
    a.hidden = kind === 'file' || kind === 'wasm';
    box.hidden = false;
    document.documentElement.classList.add('orvane-problem');
    if (window.orvane) window.orvane.problem = kind;
  }

  // The bytes of `name`, reporting how many have come so far. A failed fetch says whether
  // the network or the server failed ({ offline } or { status }).
  function fetchBytes(name, onBytes) {
    return fetch(fileName(name)).then(function (response) {
      if (!response.ok) throw { status: response.status, name: fileName(name) };
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          onBytes(buffer.byteLength);
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var parts = [];
      var count = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          count += step.value.length;
          onBytes(count);
          return next();
        });
      }
      return next().then(function () {
        var bytes = new Uint8Array(count);
        var at = 0;
        parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
        return bytes.buffer;
      });
    }, function () {
      throw { offline: true, name: fileName(name) };
    });
  }

  // The module's code, compiled while it arrives where the browser can (compileStreaming),
  // its bytes counted on the way.
  function fetchWasm(onBytes) {
    var name = fileName('orvane.wasm');
    var streams = typeof WebAssembly.compileStreaming === 'function' &&
      typeof ReadableStream === 'function' && typeof Response === 'function';
    return fetch(name).then(function (response) {
      if (!response.ok) throw { status: response.status, name: name };
      if (!streams || !response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          onBytes(buffer.byteLength);
          return WebAssembly.compile(buffer);
        });
      }
      var reader = response.body.getReader();
      var count = 0;
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (step) {
            if (step.done) {
              controller.close();
              return;
            }
            count += step.value.length;
            onBytes(count);
            controller.enqueue(step.value);
          });
        },
      });
      return WebAssembly.compileStreaming(
        new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
    }, function () {
      throw { offline: true, name: name };
    }).catch(function (e) {
      // A download cut off half way is the network's; a damaged file is the game's.
      if (e && (e.status || e.offline || e instanceof WebAssembly.CompileError)) throw e;
      throw { offline: true, name: name };
    });
  }

  function failed(reason) {
    if (reason && reason.status) {
      problem('missing', [reason.name + ': HTTP ' + reason.status]);
    } else if (reason && reason.offline) {
      problem('offline');
    } else {
      problem('crash', [String(reason && reason.message || reason)]);
    }
  }

  var whenStarted = [];
  return {
    site: site,
    texts: texts,
    // A file of the site by the name the sources give it (its name carries its hash).
    fileName: fileName,
    setEdition: function (e) { edition = e; },
    say: say,
    progress: progress,
    problem: problem,
    shown: function () { return shown; },
    // Calls `fn` once the game shows its first picture (the service worker then keeps the
    // parts, from the browser's cache, without holding up the start).
    onStarted: function (fn) { whenStarted.push(fn); },
    // What stops a page before anything loads: its reason, or null.
    blocked: function () {
      if (location.protocol === 'file:') return 'file';
      if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        return 'wasm';
      }
      return null;
    },
    // Fetches the parts, then starts `Module` (window.Module, set up by the page).
    start: function (Module) {
      var sizes = site.sizes || {};
      var total = (sizes['orvane.wasm'] || 0) + (sizes['orvane.data'] || 0);
      var have = { wasm: 0, data: 0 };
      var mb = function (n) {
        return (n / 1048576).toLocaleString(edition,
          { minimumFractionDigits: 1, maximumFractionDigits: 1 });
      };
      function report() {
        var got = have.wasm + have.data;
        progress(total ? got / total : null,
          say('loading') + (total ? ' ' + say('of')(mb(got), mb(total)) : ''));
      }
      report();
      var wasm = fetchWasm(function (n) { have.wasm = n; report(); });
      var data = fetchBytes('orvane.data', function (n) { have.data = n; report(); });
      Promise.all([wasm, data]).then(function (parts) {
        var compiled = parts[0];
        var packed = parts[1];
        progress(null, say('starting'));
        Module.locateFile = function (path) { return fileName(path); };
        Module.instantiateWasm = function (imports, receive) {
          WebAssembly.instantiate(compiled, imports).then(function (instance) {
            receive(instance, compiled);
          }, failed);
          return {};
        };
        Module.getPreloadedPackage = function () {
          var given = packed;
          packed = null;
          return given;
        };
        var previousAbort = Module.onAbort;
        Module.onAbort = function (what) {
          if (previousAbort) previousAbort(what);
          problem('crash', [String(what)]);
        };
        var script = document.createElement('script');
        script.src = fileName('orvane.js');
        script.onerror = function () {
          if (navigator.onLine === false) problem('offline');
          else problem('missing', [fileName('orvane.js')]);
        };
        document.body.appendChild(script);
      }, failed);
    },
    // The loading screen goes for a while (the page asks the player something first).
    hide: loaded,
    // The first picture is up: the loading screen goes.
    started: function () {
      loaded();
      whenStarted.splice(0).forEach(function (fn) { fn(); });
    },
  };
})();
