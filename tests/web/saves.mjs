// The saves in the browser: one tab plays at a time and no tab can lose another's save,
// the old database's saves are moved once, a store the browser refuses is told, and the
// save files go out and come in through the page's "Spielstand" box.
import fs from 'node:fs';
import path from 'node:path';

import {
  assertEqual, click, launch, makeSave, openPage, serve, settle, sleep, takeTheBucket,
  tempDir, toTheMap, until, waitFor,
} from './support.mjs';

// "Sichern", until its message has gone and the store after it is done.
async function save(page) {
  const stores = await page.evaluate(() => window.orvane.stores);
  await click(page, 270, 187);
  await waitFor(page, 'Spielstand wird gesichert!');
  await until(page, (n) => !window.orvane.find('Spielstand wird gesichert!').startsWith('found') &&
    window.orvane.stores > n, 20000, stores);
  await settle(page);
}
// "Laden": which answer the message line gives.
async function load(page) {
  await click(page, 150, 187);
  return until(page, () => {
    for (const t of ['Alter Spielstand wird geladen!', 'Kein Spielstand vorhanden!',
      'Spielstand nicht geladen!']) {
      if (window.orvane.find(t).startsWith('found')) return t;
    }
    return null;
  });
}
// The second thing the inventory holds (the first is the map), by its name.
async function inventoryShows(page, name) {
  await settle(page);
  await click(page, 470, 187);  // "Inv."
  await settle(page);
  await click(page, 352, 80);
  await waitFor(page, name);
}
// The game's own database as the page stores it: name -> bytes.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('orvane-saves');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const all = db.transaction('files').objectStore('files').getAll();
      all.onsuccess = () => {
        const files = {};
        for (const r of all.result) if (!r.name.startsWith(':')) files[r.name] = Array.from(r.bytes);
        db.close();
        resolve(files);
      };
      all.onerror = () => reject(all.error);
    };
  }));
}
function noProblems(problems, what) {
  if (problems.length) throw new Error(`${what}: ${problems.join('; ')}`);
}

const server = await serve();
const url = `${server.url}index.html?date=1995-06-15&lang=de`;
const bucketSave = path.join(tempDir('saves'), 'bucket.dat');
makeSave(bucketSave, ['--give', 'Wassereimer']);
const crystalSave = path.join(tempDir('saves'), 'Score.dat');
makeSave(crystalSave, ['--give', 'Kristall']);
const badSave = path.join(tempDir('saves'), 'Notizen.txt');
fs.writeFileSync(badSave, 'kein Spielstand, nur ein paar Worte\n');
try {
  // Guards the move from the old folder database ("/save", emscripten's, shared by every
  // game of the site): its save game is ours after the first start, and once moved it is
  // not moved again (a save made since would be put back to the old one).
  {
    const { browser, close } = await launch();
    try {
      const { page, problems } = await openPage(browser);
      await page.goto(`${server.url}blank.html`);
      const bytes = Array.from(fs.readFileSync(bucketSave));
      await page.evaluate((b) => new Promise((resolve, reject) => {
        const request = indexedDB.open('/save', 21);
        request.onupgradeneeded = () => {
          const store = request.result.createObjectStore('FILE_DATA');
          store.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onsuccess = () => {
          const db = request.result;
          const tx = db.transaction('FILE_DATA', 'readwrite');
          const files = tx.objectStore('FILE_DATA');
          files.put({ timestamp: new Date(), mode: 0o40777 }, '/save');
          files.put({ timestamp: new Date(1995, 5, 15), mode: 0o100666, contents: new Uint8Array(b) },
            '/save/Score.dat');
          tx.oncomplete = () => { db.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
        request.onerror = () => reject(request.error);
      }), bytes);
      await page.goto(url);
      await toTheMap(page);
      assertEqual(JSON.stringify(await page.evaluate(() => window.orvane.moved)), '["Score.dat"]',
        'the files moved from the old database');
      assertEqual(JSON.stringify((await storedFiles(page))['Score.dat']), JSON.stringify(bytes),
        'the moved save game in the game\'s database');
      assertEqual(await load(page), 'Alter Spielstand wird geladen!', '"Laden" of the moved save');
      await inventoryShows(page, 'Wassereimer');
      // A new game saved over it; the old database still holds the bucket.
      await page.reload();
      await toTheMap(page);
      assertEqual(JSON.stringify(await page.evaluate(() => window.orvane.moved)), '[]',
        'nothing moved at the second start');
      await save(page);
      await page.reload();
      await toTheMap(page);
      assertEqual(JSON.stringify(await page.evaluate(() => window.orvane.moved)), '[]',
        'nothing moved at the third start');
      const saved = (await storedFiles(page))['Score.dat'];
      if (JSON.stringify(saved) === JSON.stringify(bytes)) {
        throw new Error('the old database\'s save came back over the new one');
      }
      noProblems(problems, 'the moving page');
      await page.close();
      console.log('ok - the old database\'s save is moved once and stays the player\'s');
    } finally {
      await close();
    }
  }

  // Guards two tabs of one browser: the second says that the game plays elsewhere and
  // takes it over on the player's word; the first stores and stops, and whatever it does
  // afterwards (hidden, shown, hidden again) writes nothing. The save made in the second
  // tab is there when the first plays again.
  {
    const { browser, close } = await launch();
    try {
      const first = await openPage(browser);
      await first.page.goto(url);
      await toTheMap(first.page);

      const second = await openPage(browser);
      await second.page.goto(url);
      await until(second.page, () => document.getElementById('takeover') !== null &&
        !document.getElementById('dialog').hidden, 20000);
      const said = await second.page.evaluate(() => document.getElementById('dialog').textContent);
      if (!said.includes('anderen Tab')) throw new Error(`the second tab says: ${JSON.stringify(said)}`);
      assertEqual(await second.page.evaluate(() => window.orvane.started), false,
        'the second tab\'s game waits');
      await second.page.click('#takeover');
      await until(first.page, () => window.orvane.surrendered === true &&
        window.orvane.exitCode !== null && document.getElementById('gone') !== null, 20000);
      await toTheMap(second.page);
      await takeTheBucket(second.page);
      await save(second.page);
      const saved = (await storedFiles(second.page))['Score.dat'];
      assertEqual(saved && saved.length, 188, 'the second tab\'s save in the database');
      noProblems(second.problems, 'the second tab');
      await second.page.close();

      // The first tab, hidden and shown again, stores nothing of its own.
      for (const state of ['hidden', 'visible', 'hidden']) {
        await first.page.evaluate((s) => {
          Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, state);
      }
      await sleep(300);
      assertEqual(JSON.stringify((await storedFiles(first.page))['Score.dat']), JSON.stringify(saved),
        'the save after the first tab was hidden');
      // "Hier weiterspielen": the page starts again and plays at once (the lock is free).
      await first.page.bringToFront();
      await Promise.all([first.page.waitForNavigation(), first.page.click('#playhere')]);
      await toTheMap(first.page);
      assertEqual(await load(first.page), 'Alter Spielstand wird geladen!', '"Laden" in the first tab');
      await inventoryShows(first.page, 'Wassereimer');

      // A third tab while the first plays again: "Hier spielen" in it, then back again in
      // the first with "Hier weiterspielen", which takes over without asking.
      const third = await openPage(browser);
      await third.page.goto(url);
      await until(third.page, () => document.getElementById('takeover') !== null, 20000);
      await third.page.click('#takeover');
      await until(third.page, () => window.orvane.firstPictureMs !== null, 30000);
      await until(first.page, () => document.getElementById('playhere') !== null, 20000);
      await first.page.bringToFront();
      await Promise.all([first.page.waitForNavigation(), first.page.click('#playhere')]);
      await until(first.page, () => window.orvane.firstPictureMs !== null, 30000);
      await until(third.page, () => window.orvane.surrendered === true &&
        document.getElementById('gone') !== null, 20000);
      noProblems(first.problems, 'the first tab');
      noProblems(third.problems, 'the third tab');
      console.log('ok - two tabs: the second takes the game over, the first loses nothing');
    } finally {
      await close();
    }
  }

  // Guards a browser that refuses to store: a put that throws (a full storage) makes
  // "Sichern" say "Spielstand nicht gesichert!" and why, as on a full disk; nothing of it
  // is stored and the game holds the old state of the file. An IndexedDB that cannot be
  // opened plays from memory and says so, and refused persistence is told.
  {
    const { browser, close } = await launch();
    try {
      const { page, problems } = await openPage(browser);
      await page.evaluateOnNewDocument(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.failStores) throw new DOMException('the test fills the storage', 'QuotaExceededError');
          return put.apply(this, args);
        };
        navigator.storage.persisted = () => Promise.resolve(false);
        navigator.storage.persist = () => Promise.resolve(false);
      });
      await page.goto(url);
      await toTheMap(page);
      assertEqual(await page.evaluate(() => window.orvane.persisted), false, 'persistence refused');
      const shown = await page.evaluate(() => document.getElementById('note').textContent);
      if (!shown.includes('können verloren gehen')) {
        throw new Error(`refused persistence is not told: ${JSON.stringify(shown)}`);
      }
      await page.evaluate(() => { window.failStores = true; });
      await click(page, 270, 187);  // "Sichern"
      await waitFor(page, 'Spielstand nicht gesichert!');
      await waitFor(page, 'Zugriff verweigert');
      const note = await page.evaluate(() => document.getElementById('note').textContent);
      if (!note.includes('Spielstand nicht gesichert!') || !note.includes('Speicher für die Seite ist voll')) {
        throw new Error(`the page does not say why: ${JSON.stringify(note)}`);
      }
      await settle(page);
      assertEqual((await storedFiles(page))['Score.dat'], undefined, 'no save game stored');
      assertEqual(await page.evaluate(() => Module.FS.analyzePath('/save/Score.dat').exists), false,
        'the refused save taken back');
      assertEqual(await load(page), 'Kein Spielstand vorhanden!', '"Laden" after the refused save');
      // The browser takes puts again: the next "Sichern" is stored.
      await settle(page);
      await page.evaluate(() => { window.failStores = false; });
      await save(page);
      assertEqual(((await storedFiles(page))['Score.dat'] || []).length, 188, 'the next save stored');
      noProblems(problems, 'the refusing page');
      await page.close();

      const blocked = await openPage(browser);
      await blocked.page.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = () => { throw new DOMException('blocked by the test', 'SecurityError'); };
      });
      await blocked.page.goto(url);
      await toTheMap(blocked.page);
      const told = await blocked.page.evaluate(() => document.getElementById('note').textContent);
      if (!told.includes('Spielstände gehen verloren')) {
        throw new Error(`a blocked storage is not told: ${JSON.stringify(told)}`);
      }
      await save(blocked.page);
      assertEqual(await load(blocked.page), 'Alter Spielstand wird geladen!', 'a save in memory');
      noProblems(blocked.problems, 'the blocked page');
      await blocked.page.close();
      console.log('ok - a refused or blocked store is told, and the game goes on');
    } finally {
      await close();
    }
  }

  // Guards the save files of the page's box: the download is the slot's bytes; an upload
  // of a save game goes into the slot, and the game's "Laden" brings it; a file that is no
  // save game is refused and changes nothing.
  {
    const { browser, close } = await launch();
    try {
      const { page, problems } = await openPage(browser);
      await page.goto(url);
      await toTheMap(page);
      await takeTheBucket(page);
      await save(page);
      await page.evaluate(() => {
        window.downloads = [];
        HTMLAnchorElement.prototype.click = function () {
          window.downloads.push(fetch(this.href).then((r) => r.arrayBuffer())
            .then((b) => ({ name: this.download, bytes: Array.from(new Uint8Array(b)) })));
        };
      });
      await page.click('#savefile');
      await until(page, () => document.getElementById('saveexport') !== null);
      assertEqual(await page.evaluate(() => document.getElementById('saveslot').value), '1', 'the slot');
      await page.click('#saveexport');
      const got = await page.evaluate(() => Promise.all(window.downloads));
      assertEqual(got.length, 1, 'one download');
      assertEqual(got[0].name, 'Score.dat', 'the download\'s name');
      assertEqual(JSON.stringify(got[0].bytes), JSON.stringify(await page.evaluate(
        () => window.orvane.readFile('/save/Score.dat'))), 'the download\'s bytes');
      assertEqual(JSON.stringify(got[0].bytes), JSON.stringify((await storedFiles(page))['Score.dat']),
        'the download is the stored save');

      const picker = await page.$('#savepicker');
      await picker.uploadFile(badSave);
      await until(page, () => document.getElementById('savestatus').textContent !== '');
      const refused = await page.evaluate(() => document.getElementById('savestatus').textContent);
      if (!refused.includes('kein Spielstand')) throw new Error(`the bad file: ${JSON.stringify(refused)}`);
      assertEqual(JSON.stringify(await page.evaluate(() => window.orvane.readFile('/save/Score.dat'))),
        JSON.stringify(got[0].bytes), 'the slot after the bad file');

      await page.evaluate(() => { document.getElementById('savestatus').textContent = ''; });
      await picker.uploadFile(crystalSave);
      await until(page, () => document.getElementById('savestatus').textContent !== '');
      const taken = await page.evaluate(() => document.getElementById('savestatus').textContent);
      if (!taken.includes('Hochgeladen')) throw new Error(`the good file: ${JSON.stringify(taken)}`);
      assertEqual(JSON.stringify((await storedFiles(page))['Score.dat']),
        JSON.stringify(Array.from(fs.readFileSync(crystalSave))), 'the uploaded save stored');
      await page.click('#saveclose');
      await until(page, () => document.getElementById('dialog').hidden);
      assertEqual(await load(page), 'Alter Spielstand wird geladen!', '"Laden" of the upload');
      // The game holds the uploaded state: its next save writes the same record.
      await settle(page);
      await save(page);
      assertEqual(JSON.stringify(await page.evaluate(() => window.orvane.readFile('/save/Score.dat'))),
        JSON.stringify(Array.from(fs.readFileSync(crystalSave))), 'the game\'s save after the upload');
      noProblems(problems, 'the save file page');
      await page.close();
      console.log('ok - a slot downloads as its bytes, a save game uploads, another file is refused');
    } finally {
      await close();
    }
  }
} finally {
  server.close();
}
