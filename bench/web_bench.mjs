// The browser build's figures, side by side in one run (bench/README.md):
//   1. the whole game (tests/scripts/e2e/whole_game.txt) under node against native headless
//   2. the bytes a first visit transfers, gzip, until the first picture
//   3. the main thread's CPU while the map waits, from Chromium's own performance metrics
//   4. the first picture on screen after the page's load started
// Needs build/ and build-web/ (./scripts/web.sh --build) and tests/web's packages:
//   node bench/web_bench.mjs [RUNS]
import { performance } from 'node:perf_hooks';

import {
  launch, pagePoint, runNative, runNode, serve, until, waitFor,
} from '../tests/web/support.mjs';

const runs = Number(process.argv[2] || 7);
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

const server = await serve();
const { browser, close } = await launch();
try {
  // 2 and 4. Fresh visits, each in a context of its own (nothing cached).
  const firsts = [], bytes = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 960, height: 720 });
    server.sent.length = 0;
    await page.goto(`${server.url}index.html?date=1995-06-15`);
    firsts.push(await until(page, () => window.orvane.firstPictureMs, 30000));
    bytes.push(server.sent.reduce((sum, s) => sum + s.bytes, 0));
    if (i === 0) {
      console.log('first visit, gzip: ' +
        server.sent.map((s) => `${s.name} ${(s.bytes / 1024).toFixed(0)} KiB`).join(', '));
    }
    await context.close();
  }
  console.log(`first visit, gzip: ${(median(bytes) / 1048576).toFixed(2)} MiB`);
  console.log(`first picture after the load began: median ${median(firsts).toFixed(0)} ms ` +
    `(${Math.min(...firsts).toFixed(0)} to ${Math.max(...firsts).toFixed(0)}), ${runs} loads`);

  // 3. The map, nobody at the mouse: the main thread's task time over stretches of four
  // seconds (everything the page and the module do runs there), once with the music playing
  // through WebAudio and once where the page has no audio (as the window without a device).
  for (const audio of [true, false]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 720 });
    if (!audio) await page.evaluateOnNewDocument(() => { window.AudioContext = undefined; });
    await page.goto(`${server.url}index.html?date=1995-06-15`);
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
    await waitFor(page, 'Gehe zu');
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
}
