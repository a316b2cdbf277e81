// The browser's sound and the waiting page, two sites side by side in one run
// (bench/README.md, "The browser's sound"):
//   1. the CPU of the page while the map waits, with the music playing, muted (M) and with
//      no audio at all: the main thread's task time (Chromium's Performance.getMetrics) and
//      the CPU time of every process of the browser (/proc, utime + stime), per 4 s stretch
//   2. a journey to "Schloss Velmastein" and back at a 4x CPU throttle: the sound's gaps, as
//      the page counts them (the audio worklet's frames filled with nothing because the
//      events came late, window.orvane.audioUnderruns()), or, where the page has no worklet,
//      the ScriptProcessorNode's callbacks that came more than 28 ms after the one before
// Needs the sites built (./scripts/web.sh --build) and tests/web's packages:
//   node bench/web_audio_bench.mjs [--rounds N] NAME=SITE_DIR [NAME=SITE_DIR ...]
// e.g. node bench/web_audio_bench.mjs before=/tmp/site-main after=build-web-test (the test
// build: its hooks on window.orvane)
import fs from 'node:fs';
import path from 'node:path';

import {
  click, launch, serve, settle, toTheMap, until, waitFor,
} from '../tests/web/support.mjs';

let rounds = 2;
const sites = [];
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  if (a === '--rounds') rounds = Number(process.argv[++i]);
  else if (/^[^=]+=.+/.test(a)) sites.push({ name: a.split('=')[0], dir: path.resolve(a.slice(a.indexOf('=') + 1)) });
  else throw new Error(`usage: web_audio_bench.mjs [--rounds N] NAME=SITE ...`);
}
if (!sites.length) throw new Error('name at least one site: NAME=DIR');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const figure = (xs) => `${median(xs).toFixed(2)} [${Math.min(...xs).toFixed(2)}-${Math.max(...xs).toFixed(2)}]`;

// The CPU time (utime + stime, in clock ticks of 10 ms) of a process and all below it.
function treeTicks(pid) {
  const children = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1'); } catch { continue; }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ppid = Number(f[1]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(entry));
    ticks.set(Number(entry), Number(f[11]) + Number(f[12]));
  }
  let sum = 0;
  const todo = [pid];
  while (todo.length) {
    const p = todo.pop();
    sum += ticks.get(p) || 0;
    todo.push(...(children.get(p) || []));
  }
  return sum;
}

// 1. The waiting map: `mode` music, muted or silent.
async function waiting(url, mode) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 720 });
    if (mode === 'silent') {
      await page.evaluateOnNewDocument(() => {
        window.AudioContext = undefined;
        window.webkitAudioContext = undefined;
      });
    }
    await page.goto(`${url}index.html?date=1995-06-15&lang=de`);
    await toTheMap(page, { timeoutMs: 60000 });
    if (mode === 'muted') {
      await page.keyboard.press('m');
      await until(page, () => document.getElementById('sound').textContent !== '', 10000);
    }
    await sleep(2000);
    const pid = browser.process().pid;
    const hz = 100;  // the kernel's clock ticks a second (USER_HZ)
    const main = [], all = [];
    for (let i = 0; i < 5; i++) {
      const a = await page.metrics();
      const ta = treeTicks(pid);
      await sleep(4000);
      const b = await page.metrics();
      const tb = treeTicks(pid);
      const s = b.Timestamp - a.Timestamp;
      main.push(100 * (b.TaskDuration - a.TaskDuration) / s);
      all.push(100 * (tb - ta) / hz / s);
    }
    const peak = await page.evaluate(() => window.orvane.audioPeak);
    return { main, all, peak };
  } finally {
    await close();
  }
}

// 2. A journey at a 4x throttle: to the castle and back, the sound's gaps counted.
async function journey(url) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 720 });
    // Where the page has no worklet: the gaps between the ScriptProcessorNode's callbacks.
    await page.evaluateOnNewDocument(() => {
      window.orvaneGaps = { count: 0, last: 0 };
      const make = AudioContext.prototype.createScriptProcessor;
      AudioContext.prototype.createScriptProcessor = function (...args) {
        const node = make.apply(this, args);
        let handler = null;
        Object.defineProperty(node, 'onaudioprocess', {
          set(f) {
            handler = f;
            node.addEventListener('audioprocess', (e) => {
              const now = performance.now();
              if (window.orvaneGaps.last && now - window.orvaneGaps.last > 28) window.orvaneGaps.count++;
              window.orvaneGaps.last = now;
              handler(e);
            });
          },
          get() { return handler; },
        });
        return node;
      };
    });
    await page.goto(`${url}index.html?date=1995-06-15&lang=de`);
    await toTheMap(page, { timeoutMs: 60000 });
    await page.emulateCPUThrottling(4);
    const before = await page.evaluate(() => (window.orvane.audioUnderruns ? window.orvane.audioUnderruns() : null));
    const gaps0 = await page.evaluate(() => window.orvaneGaps.count);
    await click(page, 202, 43);  // Schloss Velmastein
    await settle(page, 60000);
    await click(page, 380, 186);  // "Plan"
    await waitFor(page, 'Gehe zu', 60000);
    await settle(page, 60000);
    const after = await page.evaluate(() => (window.orvane.audioUnderruns ? window.orvane.audioUnderruns() : null));
    const gaps = (await page.evaluate(() => window.orvaneGaps.count)) - gaps0;
    await page.emulateCPUThrottling(1);
    if (before === null) return { kind: 'callbacks over 28 ms apart', value: gaps };
    return { kind: 'frames filled with nothing', value: after.frames - before.frames,
      dropped: after.dropped - before.dropped };
  } finally {
    await close();
  }
}

const servers = [];
for (const s of sites) servers.push({ ...s, ...(await serve(s.dir)) });
const results = {};
try {
  for (const s of servers) results[s.name] = { music: { main: [], all: [] }, muted: { main: [], all: [] },
    silent: { main: [], all: [] }, peaks: [], journeys: [] };
  for (let r = 0; r < rounds; r++) {
    for (const mode of ['music', 'muted', 'silent']) {
      for (const s of servers) {
        const w = await waiting(s.url, mode);
        results[s.name][mode].main.push(...w.main);
        results[s.name][mode].all.push(...w.all);
        if (mode === 'music') results[s.name].peaks.push(w.peak);
        console.log(`round ${r + 1} ${s.name} ${mode}: main thread ${figure(w.main)}%, ` +
          `all processes ${figure(w.all)}%${mode === 'music' ? `, peak ${w.peak}` : ''}`);
      }
    }
    for (const s of servers) {
      const j = await journey(s.url);
      results[s.name].journeys.push(j);
      console.log(`round ${r + 1} ${s.name} journey at 4x: ${j.value} ${j.kind}` +
        (j.dropped !== undefined ? `, ${j.dropped} frames dropped` : ''));
    }
  }
} finally {
  for (const s of servers) s.close();
}

console.log(`\nThe waiting map, ${rounds} rounds of 5 stretches of 4 s each, median [least-most], % of a core:`);
console.log('| site | music: main thread | music: all processes | muted: main | muted: all | silent: main | silent: all | journey at 4x |');
console.log('|---|---|---|---|---|---|---|---|');
for (const s of servers) {
  const r = results[s.name];
  const j = r.journeys.map((x) => `${x.value} ${x.kind}`).join(', ');
  console.log(`| ${s.name} | ${figure(r.music.main)} | ${figure(r.music.all)} | ${figure(r.muted.main)} | ` +
    `${figure(r.muted.all)} | ${figure(r.silent.main)} | ${figure(r.silent.all)} | ${j} |`);
}
