// The test build's hooks (never in the release; web/CMakeLists.txt): the host's options of a
// test run from the address, the files and scripts a test posts, and what a test reads of
// the screen. The page takes them at its start (page.js, `testHooks`).
//
//   ?script=NAME  plays /scripts/NAME.txt (an e2e script, or one a test posts in
//                 window.orvaneTest.scripts)
//   ?headless, ?wav=FILE, ?card=, ?opl=, ?fm-driver=   the host's options of the same names
'use strict';

window.orvaneTestHooks = (function () {
  var kHostKeys = ['headless', 'wav', 'card', 'fm-driver', 'opl'];
  var posted = window.orvaneTest || {};
  var problems = [];
  return {
    posted: posted,
    problems: problems,
    // A key of the address that the release does not take: true when it was one of these.
    address: function (key, value, args) {
      if (key === 'write-dir' || key === 'game-dir' || key === 'shot-dir') {
        problems.push('--' + key + ' gibt es im Browser nicht');
        return true;
      }
      if (key === 'script') {
        if (!/^[A-Za-z0-9_.-]+$/.test(value) || value.indexOf('..') >= 0) {
          problems.push('script: ein einfacher Name, kein Pfad');
          return true;
        }
        args.push('--script', '/scripts/' + (/\.txt$/.test(value) ? value : value + '.txt'));
        return true;
      }
      if (kHostKeys.indexOf(key) < 0) return false;
      args.push('--' + key);
      if (value !== '') args.push(value);
      return true;
    },
    // Files a test posts go into the write directory after the stored ones, its scripts
    // under /scripts.
    beforeStart: function (FS) {
      var files = posted.files || {};
      Object.keys(files).forEach(function (name) {
        FS.writeFile('/save/' + name, new Uint8Array(files[name]));
      });
      var scripts = posted.scripts || {};
      Object.keys(scripts).forEach(function (name) {
        FS.writeFile('/scripts/' + name + '.txt', scripts[name]);
      });
    },
    // What a test reads: a file, the menu, the leave warning's answer, the screen as a
    // script's `find` and `text` read it, the mouse polls in a row that found nothing new,
    // the pointer on the picture.
    expose: function (orvane, withString) {
      var Module = function () { return window.Module; };
      orvane.readFile = function (path) { return Array.from(Module().FS.readFile(path)); };
      orvane.menuOpen = function () { return Module()._orvane_web_menu_open() !== 0; };
      orvane.changed = function () { return Module()._orvane_web_changed() !== 0; };
      orvane.find = function (text) { return withString(Module()._orvane_web_find, text); };
      orvane.text = function () { return Module().UTF8ToString(Module()._orvane_web_text()); };
      orvane.quietPolls = function () { return Module()._orvane_web_quiet_polls(); };
      // Whether the picture on the canvas has the game's pointer drawn over it.
      orvane.pointerDrawn = function () { return Module()._orvane_web_pointer_drawn() !== 0; };
    },
  };
})();
