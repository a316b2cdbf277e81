// The browser's module under node against the native game, headless, side by side in one
// run: the whole game (tests/scripts/e2e/whole_game.txt from the e2e plays' save game) and
// the full realm's whole play (realm_de.txt, --realm full, from a new game), each play run
// native and under node in turn, round after round, so that the machine's load falls on
// both alike. Prints the medians of wall and CPU time with their spread [least-most] and the
// ratio node/native taken round by round. Each node run's standard output (every `find` and
// text grid) must be the native one's, or the bench stops.
//
//   node bench/web_node_bench.mjs [RUNS] [--play whole|realm|both] [--site DIR]...
//
// RUNS defaults to 7. Each --site names a module build (a build-web/ folder) to run beside
// the others, in turn, e.g. a copy of build-web/ from before a change: without one, the
// site of tests/web/support.mjs (build-web/). Needs build/ (native) and build-web/
// (./scripts/web.sh --build), and GNU time (/usr/bin/time) for the CPU times.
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
    'usage: node bench/web_node_bench.mjs [RUNS] [--play whole|realm|both] [--site DIR]...');
  process.exit(2);
}

let runs = 7;
let plays = ['whole', 'realm'];
const sites = [];
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  if (a === '--play') {
    const p = process.argv[++i];
    if (p === 'both') plays = ['whole', 'realm'];
    else if (kPlays[p]) plays = [p];
    else usage(`no play ${p}`);
  } else if (a === '--site') {
    const s = process.argv[++i];
    if (!s || !fs.existsSync(path.join(s, 'orvane.js'))) usage(`no orvane.js in ${s}`);
    sites.push(path.resolve(s));
  } else if (/^[1-9][0-9]*$/.test(a)) {
    runs = Number(a);
  } else {
    usage(`unknown argument ${a}`);
  }
}
if (sites.length === 0) sites.push(defaultSite);
if (!fs.existsSync(path.join(build, 'game', 'ORVANE'))) usage(`no ${build}/game/ORVANE`);
if (!fs.existsSync('/usr/bin/time')) usage('needs GNU time (/usr/bin/time)');

// One headless run under GNU time: its wall and CPU seconds (user + system, all threads) and
// its standard output. Native runs the game's own ORVANE, node the module; both get the same
// save game and options, in a scratch folder of their own.
function run(play, site) {
  const dir = tempDir('bench');
  try {
    fs.mkdirSync(path.join(dir, 'shots'));
    makeSave(path.join(dir, 'save', 'Score.dat'), play.save);
    // The module reaches host files through /host (its mount of the host's root).
    const host = site ? '/host' : '';
    const command = site
      ? [process.execPath, '--no-experimental-fetch', path.join(site, 'orvane.js')]
      : [path.join(build, 'game', 'ORVANE')];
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
console.log(`${runs} rounds a play, native and ${sites.length} module build(s) in turn; ` +
  `load average ${load()} at the start`);
for (const key of plays) {
  const play = kPlays[key];
  const native = { wall: [], cpu: [] };
  const nodes = sites.map(() => ({ wall: [], cpu: [], ratio: [], cpuRatio: [] }));
  for (let round = 0; round < runs; round++) {
    const n = run(play, null);
    native.wall.push(n.wall);
    native.cpu.push(n.cpu);
    sites.forEach((site, i) => {
      const m = run(play, site);
      if (m.stdout !== n.stdout) {
        throw new Error(`${site}: ${play.script}'s screens differ from the native run's`);
      }
      nodes[i].wall.push(m.wall);
      nodes[i].cpu.push(m.cpu);
      nodes[i].ratio.push(m.wall / n.wall);
      nodes[i].cpuRatio.push(m.cpu / n.cpu);
    });
  }
  console.log(`${play.name} (${play.script}${play.options.length ? ' ' + play.options.join(' ') : ''}):`);
  console.log(`  native        wall ${figure(native.wall)}, CPU ${figure(native.cpu)}`);
  sites.forEach((site, i) => {
    const d = nodes[i];
    console.log(`  node ${path.relative(process.cwd(), site) || '.'}: wall ${figure(d.wall)}, ` +
      `CPU ${figure(d.cpu)}; ratio wall ${figure(d.ratio, 2, 'x')}, CPU ${figure(d.cpuRatio, 2, 'x')}`);
  });
}
console.log(`load average ${load()} at the end`);
