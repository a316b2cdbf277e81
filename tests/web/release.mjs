// The release (build-web/, what players get) in headless Chromium: a shared link always
// plays, the test build's keys and hooks are not there, a refused option keeps its reason,
// the loading and error screens speak the browser's language, and a second visit plays with
// the network cut.
import { pathToFileURL } from 'node:url';
import path from 'node:path';

import {
  assertEqual, launch, openPage, releaseSite, serve, site, until,
} from './support.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The browser's languages, as the page reads them.
async function speaks(page, tags) {
  await page.evaluateOnNewDocument((t) => {
    Object.defineProperty(navigator, 'languages', { get: () => t });
    Object.defineProperty(navigator, 'language', { get: () => t[0] });
  }, tags);
}

// The game is up: its first picture is on the canvas and no error screen is shown.
async function playing(page, what) {
  await until(page, () => window.orvane.firstPictureMs !== null || window.orvane.problem, 30000);
  const state = await page.evaluate(() => ({
    problem: window.orvane.problem, exitCode: window.orvane.exitCode,
    loading: !document.getElementById('loading').hidden,
  }));
  assertEqual(state.problem, null, `${what}: the error screen`);
  assertEqual(state.exitCode, null, `${what}: the game runs`);
  assertEqual(state.loading, false, `${what}: the loading screen is gone`);
}

// The error screen: its kind, title, text, lines and link.
function problemShown(page) {
  return page.evaluate(() => ({
    kind: window.orvane.problem,
    visible: !document.getElementById('problem').hidden,
    title: document.getElementById('problem-title').textContent,
    text: document.getElementById('problem-text').textContent,
    lines: [...document.querySelectorAll('#problem-lines li')].map((li) => li.textContent),
    link: document.getElementById('problem-link').hidden ? null
      : document.getElementById('problem-link').getAttribute('href'),
    loading: !document.getElementById('loading').hidden,
    moduleLoaded: Boolean(window.Module && window.Module.calledRun),
  }));
}

// The write directory as the page's file system and its database hold it (web/store.js:
// "orvane-saves", a record per file name; ':moved' is the store's own mark, no file).
async function savedFiles(page) {
  const inMemory = await page.evaluate(() => window.Module.FS.readdir('/save')
    .filter((n) => n !== '.' && n !== '..'));
  const stored = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('orvane-saves');
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('files')) { db.close(); resolve([]); return; }
      const keys = db.transaction('files').objectStore('files').getAllKeys();
      keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
      keys.onerror = () => { db.close(); resolve([]); };
    };
  }));
  return { inMemory, stored: stored.filter((k) => !k.startsWith(':')) };
}

const server = await serve(releaseSite);
const { browser, close } = await launch();
// A page in a browser context of its own: no service worker, storage or cache of another
// case's visits.
async function fresh() {
  const context = await browser.createBrowserContext();
  const { page, problems } = await openPage(context);
  return {
    page, problems,
    // The page first: closing the context under a page that intercepts its requests ended
    // this Chromium (156) in our runs.
    done: async () => { await page.close(); await context.close(); },
  };
}
try {
  // Guards a shared link: the keys sites and trackers add are not the game's; the game
  // starts with the same command line as from the bare address.
  {
    const started = {};
    for (const [name, query] of [['bare', ''], ['tracked', '?fbclid=x&utm_source=y&ref=z']]) {
      const { page, problems, done } = await fresh();
      await page.goto(`${server.url}${query}`);
      await playing(page, name);
      started[name] = await page.evaluate(() => window.Module.arguments.join(' '));
      // The first click (it starts the sound) works in the release as well: the picture
      // follows the pointer, and the page throws nothing.
      const presents = await page.evaluate(() => window.orvane.presents);
      await page.mouse.click(480, 300);
      await until(page, (n) => window.orvane.presents > n, 10000, presents);
      if (problems.length) throw new Error(`${name}: the page: ${problems.join('; ')}`);
      await done();
    }
    assertEqual(started.tracked, started.bare, 'the command line of a tracked link');
    console.log('ok - ?fbclid=x&utm_source=y starts the game as the bare address does, and plays');
  }

  // Guards a link against the test build's keys: in the release a script does not play and
  // a recording does not overwrite the saved game. The test build's module takes the same
  // keys (its game ends with Score.dat written), so the check can see what it looks for.
  {
    const testServer = await serve(site);
    const { page, done } = await fresh();
    await page.goto(`${testServer.url}?headless&date=1995-06-15&lang=de&script=new_game`);
    await until(page, () => window.orvane.exitCode !== null && window.orvane.stored, 60000);
    const written = await savedFiles(page);
    if (!written.inMemory.includes('Score.dat') || !written.stored.includes('Score.dat')) {
      throw new Error(`the test build's script wrote no Score.dat: ${JSON.stringify(written)}`);
    }
    await done();
    testServer.close();

    for (const query of ['?script=new_game', '?headless&script=new_game&date=1995-06-15',
      '?headless&wav=/save/Score.dat']) {
      const { page: p, problems, done: pageDone } = await fresh();
      await p.goto(`${server.url}${query}`);
      await playing(p, query);
      const state = await p.evaluate(() => ({
        args: window.Module.arguments.join(' '),
        scripts: window.Module.FS.analyzePath('/scripts').exists,
        hooks: ['readFile', 'find', 'text', 'quietPolls', 'menuOpen', 'changed', 'pointerDrawn',
          'soundRecord', 'soundReference']
          .filter((k) => k in window.orvane),
        exports: ['_orvane_web_find', '_orvane_web_text', '_orvane_web_quiet_polls',
          '_orvane_web_sound_reference', '_orvane_web_sound_reference_data']
          .filter((k) => k in window.Module),
      }));
      if (/--(script|headless|wav)\b/.test(state.args)) {
        throw new Error(`${query}: the release took a test option: ${state.args}`);
      }
      assertEqual(state.scripts, false, `${query}: /scripts in the release's data`);
      assertEqual(state.hooks.join(','), '', `${query}: test hooks on window.orvane`);
      assertEqual(state.exports.join(','), '', `${query}: the module's test exports`);
      // The script would have saved by now, at the title's own pace (the test build's
      // headless run above took less); the recording would have begun at the start.
      await sleep(2000);
      const files = await savedFiles(p);
      assertEqual(JSON.stringify(files), JSON.stringify({ inMemory: [], stored: [] }),
        `${query}: the write directory`);
      assertEqual(await p.evaluate(() => window.orvane.exitCode), null, `${query}: the game runs`);
      if (problems.length) throw new Error(`${query}: the page: ${problems.join('; ')}`);
      await pageDone();
    }
    console.log('ok - the release plays no ?script, records no ?wav, has no test hooks');
  }

  // Guards a refused address option: its reason stays on screen in the edition's language,
  // the game does not start, and the link starts it without the option.
  {
    const kRefused = [
      { query: '?date=garbage&lang=de', tags: ['en-US'], words: ['date: „garbage“', 'kein Tag'],
        link: '/?lang=de' },
      { query: '?date=garbage', tags: ['en-GB', 'en'], words: ['date: "garbage"', 'is not a day'],
        link: '/' },
      { query: '?lang=EN', tags: ['en-US'], words: ['lang: "EN"', 'not a language', 'de, en'],
        link: '/' },
      { query: '?volume=1e99&fbclid=x', tags: ['de-DE'], words: ['volume: „1e99“', '0 bis 100'],
        link: '/' },
      { query: '?lang=en&slot=10&realm=full', tags: ['de-DE'],
        words: ['slot: "10"', 'not a save slot'], link: '/?lang=en&realm=full' },
    ];
    for (const c of kRefused) {
      const { page, problems, done } = await fresh();
      await speaks(page, c.tags);
      await page.goto(`${server.url}${c.query}`);
      await until(page, () => window.orvane.problem !== null);
      const shown = await problemShown(page);
      assertEqual(shown.kind, 'address', `${c.query}: the screen`);
      assertEqual(shown.visible, true, `${c.query}: the screen is visible`);
      assertEqual(shown.moduleLoaded, false, `${c.query}: the module started`);
      const said = [shown.title, shown.text, ...shown.lines].join('\n');
      for (const w of c.words) {
        if (!said.includes(w)) throw new Error(`${c.query}: "${w}" is not on the screen: ${said}`);
      }
      assertEqual(shown.link, c.link, `${c.query}: the way to start without it`);
      // Still there a while later: the screen stays.
      await sleep(500);
      assertEqual((await problemShown(page)).visible, true, `${c.query}: the screen stays`);
      await Promise.all([page.waitForNavigation(), page.click('#problem-link')]);
      await playing(page, `${c.query}, then the link`);
      if (problems.length) throw new Error(`${c.query}: the page: ${problems.join('; ')}`);
      await done();
    }
    console.log('ok - a refused option keeps its reason in the edition\'s words, the link plays');
  }

  // Guards the loading screen's language: an English browser reads English (with the bar),
  // a German one German, while the data are still on their way.
  {
    for (const [tags, words, query] of [[['en-US', 'en'], 'Loading Orvane', ''],
      [['de-DE'], 'Orvane wird geladen', ''], [['de-DE'], 'Loading Orvane', '?lang=en']]) {
      const { page, problems, done } = await fresh();
      await speaks(page, tags);
      await page.setRequestInterception(true);
      let held = null;
      page.on('request', (r) => {
        if (/\.data$/.test(new URL(r.url()).pathname)) held = r; else r.continue();
      });
      await page.goto(`${server.url}${query}`);
      await until(page, () => /MB/.test(document.getElementById('loading-text').textContent));
      const loading = await page.evaluate(() => ({
        text: document.getElementById('loading-text').textContent,
        shown: !document.getElementById('loading').hidden,
        bar: document.getElementById('loading-bar').value,
        lang: document.documentElement.lang,
      }));
      if (!loading.text.startsWith(words) || !loading.shown) {
        throw new Error(`${tags[0]}${query}: the loading screen says ` +
          JSON.stringify(loading.text));
      }
      if (!(loading.bar >= 0 && loading.bar < 1)) {
        throw new Error(`${tags[0]}: the bar stands at ${loading.bar} with the data not in`);
      }
      if (!held) throw new Error('the data were never asked for');
      held.continue();
      await playing(page, `${tags[0]}${query}`);
      if (problems.length) throw new Error(`${tags[0]}: the page: ${problems.join('; ')}`);
      await done();
    }
    console.log('ok - the loading screen speaks the browser\'s language, with its bar');
  }

  // Guards the error screens: a page that cannot play says why, in the browser's language,
  // instead of a loading text that never ends.
  {
    const missing = await serve(releaseSite, { missing: ['orvane.'] });
    const kFailures = [
      { name: 'the wasm missing on the server', url: `${missing.url}`, kind: 'missing',
        tags: ['en-US'], words: 'A part of the game is missing' },
      { name: 'the data cut off on a first visit', url: `${server.url}`, kind: 'offline',
        tags: ['de-DE'], words: 'Keine Verbindung', abort: /\.data$/ },
      { name: 'no WebAssembly', url: `${server.url}`, kind: 'wasm', tags: ['en-US'],
        words: 'This browser cannot play the game', noWasm: true },
      { name: 'opened as a file', url: pathToFileURL(path.join(releaseSite, 'index.html')).href,
        kind: 'file', tags: ['de-DE'], words: 'Das Spiel läuft nicht als Datei' },
    ];
    for (const c of kFailures) {
      const { page, done } = await fresh();
      await speaks(page, c.tags);
      if (c.noWasm) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
      if (c.abort) {
        await page.setRequestInterception(true);
        page.on('request', (r) => {
          if (c.abort.test(new URL(r.url()).pathname)) r.abort('internetdisconnected');
          else r.continue();
        });
      }
      await page.goto(c.url);
      await until(page, () => window.orvane && window.orvane.problem !== null);
      const shown = await problemShown(page);
      assertEqual(shown.kind, c.kind, `${c.name}: the screen`);
      if (!shown.visible || shown.loading || !shown.title.startsWith(c.words)) {
        throw new Error(`${c.name}: ${JSON.stringify(shown)}`);
      }
      await done();
    }
    missing.close();
    console.log('ok - a missing part, no network, no WebAssembly, a file: each its own screen');
  }

  // Guards offline play: after a first visit the service worker keeps the game; with the
  // network cut (the page offline and the server gone) a reload and a new page play.
  {
    const offline = await serve(releaseSite);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.setViewport({ width: 960, height: 720 });
    await page.goto(`${offline.url}?date=1995-06-15`);
    await playing(page, 'the first visit');
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = (await caches.keys()).filter((n) => n.startsWith('orvane-'));
      if (names.length !== 1) return `caches ${names}`;
      const cache = await caches.open(names[0]);
      const urls = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1));
      const wanted = [...document.querySelectorAll('script[src], link[href]')]
        .map((e) => e.getAttribute('src') || e.getAttribute('href'))
        .concat(Object.values(JSON.parse(document.getElementById('orvane-site').textContent).files));
      const lacking = wanted.filter((w) => !urls.includes(w));
      return lacking.length ? `not kept: ${lacking}` : 'ok';
    });
    assertEqual(kept, 'ok', 'the service worker keeps the page\'s files');
    await page.setOfflineMode(true);
    offline.close();
    await page.reload();
    await playing(page, 'the second visit offline');
    // A restart: the page closed, a new one (one tab plays at a time).
    await page.close();
    const again = await context.newPage();
    again.on('pageerror', (e) => problems.push(e.message));
    await again.setOfflineMode(true);
    await again.goto(`${offline.url}?date=1995-06-15`);
    await playing(again, 'a new page offline');
    if (problems.length) throw new Error(`offline: the page: ${problems.join('; ')}`);
    await context.close();
    console.log('ok - a second visit with the network cut plays offline');
  }
} finally {
  await close();
  server.close();
}
