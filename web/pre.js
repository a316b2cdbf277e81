// Runs before the module starts, in the browser and under node.

// Emscripten's file system (3.1.6) keeps the file that a rename replaced in its name cache:
// a later open of that name finds the old, unlinked file instead of creating a new one,
// and the file never shows in its directory. The game renames its records over the old
// ones ("Daten.new" over "Daten.tmp"), so the replaced file goes from the cache here.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var replaced = null;
    var moved = null;
    try {
      var target = FS.lookupPath(newPath, { parent: true }).node;
      replaced = FS.lookupNode(target, PATH.basename(newPath));
      moved = FS.lookupNode(FS.lookupPath(oldPath, { parent: true }).node, PATH.basename(oldPath));
    } catch (e) {
      // No file of the new name: nothing to forget.
    }
    rename(oldPath, newPath);
    if (replaced && replaced !== moved) FS.hashRemoveNode(replaced);
  };
});

// Emscripten's file system resolves the whole path of every call afresh, and joins each
// part of it on the way with a full normalisation. The machine's paths are absolute and
// clean already (no empty, "." or ".." part, no slash at the end), and such a path resolves
// to itself, so those two steps are taken at once for it; any other path goes the long way.
Module['preRun'].push(function () {
  var isClean = function (path) {
    if (typeof path !== 'string' || path.charCodeAt(0) !== 47) return false;  // '/'
    for (var start = 1, i = 1; path.length > 1 && i <= path.length; i++) {
      if (i < path.length && path.charCodeAt(i) !== 47) continue;
      var n = i - start;
      var dot = path.charCodeAt(start) === 46;  // '.'
      if (n === 0 || (n === 1 && dot) || (n === 2 && dot && path.charCodeAt(start + 1) === 46)) {
        return false;
      }
      start = i + 1;
    }
    return true;
  };
  var normalize = PATH.normalize;
  PATH.normalize = function (path) { return isClean(path) ? path : normalize(path); };
  var resolve = PATH_FS.resolve;
  PATH_FS.resolve = function () {
    var last = arguments[arguments.length - 1];
    return isClean(last) ? last : resolve.apply(null, arguments);
  };
  var join2 = PATH.join2;
  PATH.join2 = function (left, right) {
    if (isClean(left) && typeof right === 'string' && right !== '' && right !== '.' &&
        right !== '..' && right.indexOf('/') < 0) {
      return left === '/' ? '/' + right : left + '/' + right;
    }
    return join2(left, right);
  };
});

// Under node (the tests and the benchmarks) the module sees the host's files under /host:
//   node --no-experimental-fetch orvane.js --headless --script /host/PATH --shot-dir /host/DIR
// The write directory (--write-dir /host/DIR) is kept in the module's memory as the page
// keeps it, loaded from DIR at the start and written back to DIR when the game ends: the
// game's files then live in the same kind of file system as in the browser.
if (typeof process === 'object' && typeof process.versions === 'object' &&
    typeof process.versions.node === 'string') {
  (function () {
    var nodeFs = require('fs');
    var args = process.argv.slice(2);
    var at = args.indexOf('--write-dir');
    var hostWrites = null;
    if (at >= 0 && at + 1 < args.length && args[at + 1].indexOf('/host/') === 0) {
      hostWrites = args[at + 1].slice('/host'.length);
      args[at + 1] = '/save';
    }
    Module['arguments'] = args;
    // The program's standard output and error go straight to the process's own: console.log
    // costs a formatted stream write a line, and a script's text grids are hundreds of lines.
    var writeLine = function (fd, text) {
      var bytes = Buffer.from(text + '\n', 'utf8');
      for (var at = 0; at < bytes.length;) {
        try {
          at += nodeFs.writeSync(fd, bytes, at, bytes.length - at);
        } catch (e) {
          if (e.code !== 'EAGAIN') throw e;
        }
      }
    };
    Module['print'] = function (text) { writeLine(1, text); };
    Module['printErr'] = function (text) { writeLine(2, text); };
    // Under node the programs never sleep: only the page's host does (host/web_host.cpp), and
    // node runs the module headless; a file's flush (fsync) asks to wait but is done at once
    // in the module's memory. The exports then go without ASYNCIFY's bookkeeping, which wraps
    // every call into the module, each of the million calls a game makes through emscripten's
    // exception handling among them. A wait that would really sleep ends the run with an error.
    Module['preInit'] = [function () {
      Asyncify.instrumentWasmExports = function (exports) { return exports; };
      Asyncify.handleSleep = function (startAsync) {
        var done = false;
        var value;
        startAsync(function (result) {
          done = true;
          value = result || 0;
        });
        if (!done) throw new Error('the module slept under node, where only the headless host runs');
        return value;
      };
    }];
    // The packed data lies beside the module, wherever node was started.
    Module['locateFile'] = function (path) { return __dirname + '/' + path; };
    Module['preRun'].push(function () {
      FS.mkdir('/host');
      FS.mount(NODEFS, { root: '/' }, '/host');
      if (hostWrites === null) return;
      FS.mkdir('/save');
      nodeFs.mkdirSync(hostWrites, { recursive: true });
      nodeFs.readdirSync(hostWrites).forEach(function (name) {
        var path = hostWrites + '/' + name;
        if (nodeFs.statSync(path).isFile()) FS.writeFile('/save/' + name, nodeFs.readFileSync(path));
      });
    });
    Module['onGameEnded'] = function () {
      if (hostWrites === null) return;
      var kept = {};
      FS.readdir('/save').forEach(function (name) {
        if (name === '.' || name === '..') return;
        kept[name] = true;
        nodeFs.writeFileSync(hostWrites + '/' + name, FS.readFile('/save/' + name));
      });
      nodeFs.readdirSync(hostWrites).forEach(function (name) {
        if (!kept[name]) nodeFs.unlinkSync(hostWrites + '/' + name);
      });
    };
  })();
}
