// The browser build's figures, side by side in one run (bench/README.md):
//   1. the whole game (tests/scripts/e2e/whole_game.txt) under node against native headless
//   2. the bytes a first visit of the release transfers, gzip, until the title is visible
//   3. the main thread's CPU while the map waits, from Chromium's own performance metrics
//   4. the first picture, and the title visible (drawn whole: the program waits at it for
//      the player, eight mouse polls with nothing new), after the page's load started
// With --before SITE the first visits (2 and 4) of another build of the site (an older
// build-web/, with the hooks on window.orvane) are measured in turn with this one's.
// Needs build/ and both sites (./scripts/web.sh --test-build) and tests/web's packages:
//   node bench/web_bench.mjs [RUNS] [--before SITE] [--lang de|en]
// The addresses name the edition (--lang, German unless told), so the browser's own
// language changes nothing.
import { performance } from 'node:perf_hooks';

import {
  launch, pagePoint, releaseSite, runNative, runNode, serve, site, until, waitFor,
} from '../tests/web/support.mjs';

const argv = process.argv.slice(2);
function option(name, fallback) {
  const at = argv.indexOf(name);
  if (at < 0) return fallback;
  const value = argv[at + 1];
  argv.splice(at, 2);
  return value;
}
const before = option('--before', null);
const lang = option('--lang', 'de');
if (!/^(de|en)$/.test(lang)) throw new Error(`--lang de or en, not ${lang}`);
const words = lang === 'de' ? { map: 'Gehe zu' } : { map: 'Go to' };
const runs = Number(argv[0] || 7);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const spread = (xs) => `${Math.min(...xs).toFixed(2)} to ${Math.max(...xs).toFixed(2)}`;

// 1. The whole game, native and node in turn, so that the machine's load falls on both.
const save = ['--give', 'Powerpaeckchen,Brecheisen,Spraydose,Kabel,Pokal', '--set', '19=1',
  '--set', '43=1'];
const native = [], node = [];
for (let i = 0; i < runs; i++) {
  for (const [list, run] of [[native, runNative], [node, runNode]]) {
    const t0 = performance.now();
    const r = run('whole_game.txt', ['--date', '1995-06-15'], save);
    list.push((performance.now() - t0) / 1000);
    if (r.status !== 0) throw new Error('a run failed: ' + r.stderr);
  }
}
const ratios = native.map((n, i) => node[i] / n);
console.log(`whole game, ${runs} runs each: native headless ${median(native).toFixed(2)} s ` +
  `(${spread(native)}), node ${median(node).toFixed(2)} s (${spread(node)}); ` +
  `ratio median ${median(ratios).toFixed(2)}x (${spread(ratios)})`);

// Records in the page when the title is first visible: the first animation frame at which
// the program waits at it, drawn whole (the test build's and an older build's
// window.orvane.quietPolls). The release has no such hook; its visits count the bytes and
// its first picture.
function watchTitle() {
  window.orvaneTitleMs = null;
  const look = () => {
    const o = window.orvane;
    if (o && o.started && o.quietPolls && o.quietPolls() >= 8) {
      window.orvaneTitleMs = performance.now();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const server = await serve(site);
const release = await serve(releaseSite);
const older = before ? await serve(before) : null;
const { browser, close } = await launch();
try {
  // 2 and 4. Fresh visits, each in a browser context of its own (nothing cached), the builds
  // in turn: the release for the bytes and its first picture, the test build (the same page
  // and module, with the hooks) for the title.
  const builds = [['release', release], ['test build', server]];
  if (older) builds.push(['before', older]);
  const figures = Object.fromEntries(
    builds.map(([name]) => [name, { firsts: [], titles: [], bytes: [] }]));
  for (let i = 0; i < runs; i++) {
    for (const [name, host] of builds) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 960, height: 720 });
      await page.evaluateOnNewDocument(watchTitle);
      host.sent.length = 0;
      await page.goto(`${host.url}index.html?date=1995-06-15&lang=${lang}`);
      const f = figures[name];
      f.firsts.push(await until(page, () => window.orvane.firstPictureMs, 30000));
      if (name !== 'release') f.titles.push(await until(page, () => window.orvaneTitleMs, 30000));
      f.bytes.push(host.sent.reduce((sum, s) => sum + s.bytes, 0));
      if (i === 0 && name !== 'test build') {
        console.log(`first visit (${name}), gzip: ` +
          host.sent.map((s) => `${s.name} ${(s.bytes / 1024).toFixed(0)} KiB`).join(', '));
      }
      await page.close();
      await context.close();
    }
  }
  const range = (xs) => `median ${median(xs).toFixed(0)} ms (${Math.min(...xs).toFixed(0)} to ` +
    `${Math.max(...xs).toFixed(0)})`;
  for (const [name] of builds) {
    const f = figures[name];
    console.log(`${name}: first visit, gzip: ${(median(f.bytes) / 1048576).toFixed(2)} MiB; ` +
      `first picture ${range(f.firsts)}` +
      (f.titles.length ? `; title visible ${range(f.titles)}` : '') + `, ${runs} loads`);
  }

  // 3. The map, nobody at the mouse: the main thread's task time over stretches of four
  // seconds (everything the page and the module do runs there), once with the music playing
  // through WebAudio and once where the page has no audio (as the window without a device).
  for (const audio of [true, false]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 720 });
    if (!audio) await page.evaluateOnNewDocument(() => { window.AudioContext = undefined; });
    await page.goto(`${server.url}index.html?date=1995-06-15&lang=${lang}`);
    await until(page, () => window.orvane.firstPictureMs !== null);
    await sleep(1500);
    for (const [x, y] of [[150, 188], [100, 175]]) {
      const p = await pagePoint(page, x, y);
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
      await sleep(120);
      await page.mouse.up();
      await sleep(1500);
    }
    await waitFor(page, words.map);
    await sleep(2000);
    const shares = [];
    for (let i = 0; i < 5; i++) {
      const a = await page.metrics();
      await sleep(4000);
      const b = await page.metrics();
      shares.push(100 * (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp));
    }
    const peak = await page.evaluate(() => window.orvane.audioPeak);
    console.log(`waiting map in Chromium, ${audio ? `music playing (peak ${peak})` : 'no audio'}: ` +
      `main thread ${median(shares).toFixed(2)}% of a core (${spread(shares)}), 5 stretches of 4 s`);
    await page.close();
  }
} finally {
  await close();
  server.close();
  release.close();
  if (older) older.close();
}
