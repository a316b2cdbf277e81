// The write directory's files in the browser's storage, one by one: an IndexedDB database
// of the game's own ("orvane-saves"), one object store, one record per file name with its
// bytes and its time. The page loads them into the module's memory (/save) before the game
// starts and, after the game changed a file, stores only what this tab changed: a file
// whose bytes differ from the ones it loaded or last stored, and the deletion of a file it
// knew and the game removed. A file this tab never touched is never written, so a tab that
// sat open with an old write directory cannot put it over a save made in another.
'use strict';

window.OrvaneStore = (function () {
  var kDatabase = 'orvane-saves';
  var kFiles = 'files';
  // The saves of before lay in emscripten's folder database named for the mount point;
  // they are moved into ours once, and the record of that move keeps it from happening
  // again (its name is none that DOS can give a file).
  var kOldDatabase = '/save';
  var kOldStore = 'FILE_DATA';
  var kMoved = ':moved';

  function requestDone(request) {
    return new Promise(function (resolve, reject) {
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }
  function transactionDone(tx) {
    return new Promise(function (resolve, reject) {
      tx.oncomplete = function () { resolve(); };
      tx.onerror = function () { reject(tx.error); };
      tx.onabort = function () { reject(tx.error || new Error('AbortError')); };
    });
  }
  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // The old database's files (name: { bytes, time }), or none where there is no such
  // database: opening it then would make an empty one, so that is undone at once.
  function oldFiles(idb) {
    return new Promise(function (resolve) {
      var request;
      try {
        request = idb.open(kOldDatabase);
      } catch (e) {
        resolve({});
        return;
      }
      request.onupgradeneeded = function () { request.transaction.abort(); };
      request.onerror = function (e) {
        if (e.preventDefault) e.preventDefault();
        resolve({});
      };
      request.onsuccess = function () {
        var db = request.result;
        var found = {};
        if (!db.objectStoreNames.contains(kOldStore)) {
          db.close();
          resolve(found);
          return;
        }
        var tx = db.transaction(kOldStore, 'readonly');
        var cursor = tx.objectStore(kOldStore).openCursor();
        cursor.onsuccess = function () {
          var c = cursor.result;
          if (!c) return;
          var entry = c.value || {};
          var match = /^\/save\/([^/]+)$/.exec(String(c.key));
          // Files only (S_IFREG), not the folder itself.
          if (match && entry.contents && (entry.mode & 0xF000) === 0x8000) {
            found[match[1]] = { bytes: new Uint8Array(entry.contents),
              time: entry.timestamp ? new Date(entry.timestamp).getTime() : Date.now() };
          }
          c.continue();
        };
        tx.oncomplete = function () { db.close(); resolve(found); };
        tx.onerror = tx.onabort = function () { db.close(); resolve(found); };
      };
    });
  }

  function Store(idb, db) {
    this.idb = idb;
    this.db = db;
    this.known = {};   // name: the bytes as they are stored now
    this.moved = [];   // the names moved from the old database at this start
    var self = this;
    db.onversionchange = function () { self.db.close(); };
  }

  // Loads every stored file into `dir` of the module's file system (FS), moving the old
  // database's saves in first where that has not happened yet.
  Store.prototype.load = function (FS, dir) {
    var self = this;
    var records = {};
    var tx = self.db.transaction(kFiles, 'readonly');
    var all = requestDone(tx.objectStore(kFiles).getAll());
    return all.then(function (list) {
      list.forEach(function (r) { records[r.name] = r; });
      if (records[kMoved]) return null;
      return oldFiles(self.idb).then(function (old) {
        var move = self.db.transaction(kFiles, 'readwrite');
        var files = move.objectStore(kFiles);
        Object.keys(old).forEach(function (name) {
          // A file the new store already has is newer than the old one.
          if (records[name]) return;
          records[name] = { name: name, bytes: old[name].bytes, time: old[name].time };
          files.put(records[name]);
          self.moved.push(name);
        });
        files.put({ name: kMoved, bytes: new Uint8Array(0), time: Date.now() });
        return transactionDone(move);
      });
    }).then(function () {
      Object.keys(records).forEach(function (name) {
        if (name === kMoved || !/^[^/:]+$/.test(name)) return;
        var r = records[name];
        var bytes = new Uint8Array(r.bytes);
        var path = dir + '/' + name;
        FS.writeFile(path, bytes);
        if (r.time) FS.utime(path, r.time, r.time);
        self.known[name] = bytes;
      });
    });
  };

  // What the game changed in `dir` since the last load or store: { put: [names], gone: [names] }.
  Store.prototype.changes = function (FS, dir) {
    var here = {};
    var put = [];
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      if (!FS.isFile(FS.stat(path).mode)) return;
      here[name] = true;
      if (!same(this.known[name], FS.readFile(path))) put.push(name);
    }, this);
    var gone = Object.keys(this.known).filter(function (name) { return !here[name]; });
    return { put: put, gone: gone };
  };

  // Stores what this tab changed, all in one transaction: every change or none. Resolves
  // to null, or to the error the browser gave; `known` follows only what was stored.
  Store.prototype.store = function (FS, dir) {
    var self = this;
    var change;
    try {
      change = self.changes(FS, dir);
    } catch (e) {
      return Promise.resolve(e);
    }
    if (!change.put.length && !change.gone.length) return Promise.resolve(null);
    var written = {};
    return new Promise(function (resolve) {
      var tx;
      try {
        tx = self.db.transaction(kFiles, 'readwrite');
        // Settled once the transaction is over: stored whole, or none of it.
        transactionDone(tx).then(function () {
          Object.keys(written).forEach(function (name) { self.known[name] = written[name]; });
          change.gone.forEach(function (name) { delete self.known[name]; });
          resolve(null);
        }, function (error) { resolve(error || new Error('AbortError')); });
        var files = tx.objectStore(kFiles);
        change.put.forEach(function (name) {
          var path = dir + '/' + name;
          var bytes = new Uint8Array(FS.readFile(path));
          files.put({ name: name, bytes: bytes, time: FS.stat(path).mtime.getTime() });
          written[name] = bytes;
        });
        change.gone.forEach(function (name) { files.delete(name); });
      } catch (e) {
        // The first refusal is the reason; the transaction's own abort comes after it.
        resolve(e);
        if (tx) {
          try { tx.abort(); } catch (ignored) { /* already over */ }
        }
      }
    });
  };

  // Puts the file `name` in `dir` back as it is stored (or removes it where none is), for
  // a save the browser refused: the game then holds what the storage holds.
  Store.prototype.restore = function (FS, dir, name) {
    var path = dir + '/' + name;
    if (this.known[name]) {
      FS.writeFile(path, this.known[name]);
    } else {
      try { FS.unlink(path); } catch (e) { /* not there */ }
    }
  };

  // The file `name` straight into the store (an imported save game) and into `dir`.
  Store.prototype.putFile = function (FS, dir, name, bytes) {
    var self = this;
    var copy = new Uint8Array(bytes);
    FS.writeFile(dir + '/' + name, copy);
    var tx = self.db.transaction(kFiles, 'readwrite');
    var done = transactionDone(tx).then(function () { self.known[name] = copy; });
    try {
      tx.objectStore(kFiles).put({ name: name, bytes: copy, time: Date.now() });
    } catch (e) {
      done.catch(function () { /* the refusal below is the reason */ });
      try { tx.abort(); } catch (ignored) { /* already over */ }
      return Promise.reject(e);
    }
    return done;
  };

  Store.prototype.close = function () { this.db.close(); };

  // Opens the game's database (made on the first start). Rejects where the browser gives
  // no IndexedDB or refuses it.
  function open(idb) {
    return new Promise(function (resolve, reject) {
      var request = idb.open(kDatabase, 1);
      request.onupgradeneeded = function () {
        request.result.createObjectStore(kFiles, { keyPath: 'name' });
      };
      request.onsuccess = function () { resolve(new Store(idb, request.result)); };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject(new Error('blocked')); };
    });
  }

  return { open: open, database: kDatabase };
})();
