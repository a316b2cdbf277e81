// The browser's module under node against the native game, headless, side by side in one
// run: the whole game (tests/scripts/e2e/whole_game.txt from the e2e plays' save game) and
// the full realm's whole play (realm_de.txt, --realm full, from a new game), each play run
// native and under node in turn, round after round, so that the machine's load falls on
// both alike. Prints the medians of wall and CPU time with their spread [least-most] and the
// ratio node/native taken round by round. Each node run's standard output (every `find` and
// text grid) must be the native one's, or the bench stops.
//
//   node bench/web_node_bench.mjs [RUNS] [--play whole|realm|both] [--site DIR]...
//                                 [--pair BUILD DIR]...
//
// RUNS defaults to 7. Each --site names a module build (a build-web-test/ folder) to run beside
// the others, in turn, e.g. a copy of build-web-test/ from before a change, against the native
// build of tests/web/support.mjs (build/); --pair names a native build (its game/ORVANE) and
// the module built from the same source, so that a tree before a change and one after it
// run side by side, each against its own native game. Without either: build/ and
// build-web-test/ (its node/ module). Needs them (./scripts/web.sh --test-build), and GNU time (/usr/bin/time).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { build, makeSave, scripts, site as defaultSite, tempDir } from '../tests/web/support.mjs';

const kSave = ['--give', 'Powerpaeckchen,Brecheisen,Spraydose,Kabel,Pokal', '--set', '19=1',
  '--set', '43=1'];
const kPlays = {
  whole: { name: 'the whole game', script: 'whole_game.txt', options: [], save: kSave },
  realm: { name: 'the full realm', script: 'realm_de.txt', options: ['--realm', 'full'], save: null },
};
const kDate = ['--date', '1995-06-15'];

function usage(message) {
  console.error(`web_node_bench: ${message}\n` +
    'usage: node bench/web_node_bench.mjs [RUNS] [--play whole|realm|both] [--site DIR]... ' +
    '[--pair BUILD DIR]...');
  process.exit(2);
}

let runs = 7;
let plays = ['whole', 'realm'];
const pairs = [];  // { native: BUILD, site: DIR }
// A site's module for node: the test build keeps it under node/, an older site beside the page.
const siteOf = (s) => {
  if (s && fs.existsSync(path.join(s, 'node', 'orvane.js'))) return path.resolve(s, 'node');
  if (!s || !fs.existsSync(path.join(s, 'orvane.js'))) usage(`no orvane.js in ${s}`);
  return path.resolve(s);
};
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  if (a === '--play') {
    const p = process.argv[++i];
    if (p === 'both') plays = ['whole', 'realm'];
    else if (kPlays[p]) plays = [p];
    else usage(`no play ${p}`);
  } else if (a === '--site') {
    pairs.push({ native: build, site: siteOf(process.argv[++i]) });
  } else if (a === '--pair') {
    const b = process.argv[++i];
    if (!b || !fs.existsSync(path.join(b, 'game', 'ORVANE'))) usage(`no game/ORVANE in ${b}`);
    pairs.push({ native: path.resolve(b), site: siteOf(process.argv[++i]) });
  } else if (/^[1-9][0-9]*$/.test(a)) {
    runs = Number(a);
  } else {
    usage(`unknown argument ${a}`);
  }
}
if (pairs.length === 0) pairs.push({ native: build, site: siteOf(defaultSite) });
if (!fs.existsSync(path.join(build, 'game', 'ORVANE'))) usage(`no ${build}/game/ORVANE`);
const natives = [...new Set(pairs.map((p) => p.native))];
if (!fs.existsSync('/usr/bin/time')) usage('needs GNU time (/usr/bin/time)');

// One headless run under GNU time: its wall and CPU seconds (user + system, all threads) and
// its standard output. Native runs the game's own ORVANE of `native`, node the module of
// `site`; both get the same save game (made by this tree's orvane-save) and options, in a
// scratch folder of their own.
function run(play, native, site) {
  const dir = tempDir('bench');
  try {
    fs.mkdirSync(path.join(dir, 'shots'));
    makeSave(path.join(dir, 'save', 'Score.dat'), play.save);
    // The module reaches host files through /host (its mount of the host's root).
    const host = site ? '/host' : '';
    const command = site
      ? [process.execPath, '--no-experimental-fetch', path.join(site, 'orvane.js')]
      : [path.join(native, 'game', 'ORVANE')];
    const times = path.join(dir, 'times');
    const r = spawnSync('/usr/bin/time', ['-f', '%e %U %S', '-o', times, ...command,
      '--headless', ...kDate, ...play.options,
      '--write-dir', host + path.join(dir, 'save'), '--shot-dir', host + path.join(dir, 'shots'),
      '--script', host + path.join(scripts, play.script)],
    { cwd: dir, encoding: 'latin1', maxBuffer: 64 << 20 });
    if (r.status !== 0) {
      throw new Error(`${site || 'native'}: ${play.script} ended with ${r.status}: ${r.stderr}`);
    }
    const [wall, user, system] = fs.readFileSync(times, 'utf8').trim().split(/\s+/).map(Number);
    return { wall, cpu: user + system, stdout: r.stdout };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const figure = (xs, digits = 2, unit = ' s') =>
  `${median(xs).toFixed(digits)}${unit} [${Math.min(...xs).toFixed(digits)}-` +
  `${Math.max(...xs).toFixed(digits)}]`;

const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const rel = (p) => path.relative(process.cwd(), p) || '.';
console.log(`${runs} rounds a play, ${natives.length} native and ${pairs.length} module ` +
  `build(s) in turn; load average ${load()} at the start`);
for (const key of plays) {
  const play = kPlays[key];
  const native = new Map(natives.map((n) => [n, { wall: [], cpu: [] }]));
  const nodes = pairs.map(() => ({ wall: [], cpu: [], ratio: [], cpuRatio: [] }));
  for (let round = 0; round < runs; round++) {
    const stdout = new Map();
    for (const n of natives) {
      const r = run(play, n, null);
      native.get(n).wall.push(r.wall);
      native.get(n).cpu.push(r.cpu);
      stdout.set(n, r);
    }
    pairs.forEach((pair, i) => {
      const n = stdout.get(pair.native);
      const m = run(play, pair.native, pair.site);
      if (m.stdout !== n.stdout) {
        throw new Error(`${pair.site}: ${play.script}'s screens differ from the native run's`);
      }
      nodes[i].wall.push(m.wall);
      nodes[i].cpu.push(m.cpu);
      nodes[i].ratio.push(m.wall / n.wall);
      nodes[i].cpuRatio.push(m.cpu / n.cpu);
    });
  }
  console.log(`${play.name} (${play.script}${play.options.length ? ' ' + play.options.join(' ') : ''}):`);
  for (const [n, d] of native) {
    console.log(`  native ${rel(n)}: wall ${figure(d.wall)}, CPU ${figure(d.cpu)}`);
  }
  pairs.forEach((pair, i) => {
    const d = nodes[i];
    console.log(`  node ${rel(pair.site)}: wall ${figure(d.wall)}, CPU ${figure(d.cpu)}; ` +
      `against ${rel(pair.native)}: ratio wall ${figure(d.ratio, 2, 'x')}, ` +
      `CPU ${figure(d.cpuRatio, 2, 'x')}`);
  });
}
console.log(`load average ${load()} at the end`);
