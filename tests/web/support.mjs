// What the browser build's tests share: the native reference run of a script, the same
// run under node, a static server on 127.0.0.1 for a build of the site, headless Chromium
// through puppeteer-core, and PNG pictures as pixels.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

export const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const build = process.env.ORVANE_BUILD || path.join(source, 'build');
// The test build (its scripts and hooks: ./scripts/web.sh --test-build), which the tests and
// node use, and the release, what players get.
export const site = process.env.ORVANE_WEB_TEST_SITE || path.join(source, 'build-web-test');
export const releaseSite = process.env.ORVANE_WEB_SITE || path.join(source, 'build-web');
// The test build's module by its own names, for node.
export const nodeModule = path.join(site, 'node', 'orvane.js');
export const scripts = path.join(source, 'tests/scripts/e2e');

export function tempDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `orvane-web-${name}-`));
}

// A save game as orvane-save makes it from its edits (the e2e plays' own starting points);
// none for a new game (null), only the folder.
export function makeSave(file, edits) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  if (edits === null) return;
  execFileSync(path.join(build, 'orvane-save'), [...edits, file], { stdio: 'ignore' });
}

// One headless run: standard output, the exit code, the write directory's files, the shots
// (as pixels) and, when it was recorded (`{ wav: true }`), the sound's WAV file, from the
// native build or from the module under node.
function collect(dir, stdout, status, stderr) {
  const files = {};
  for (const name of fs.readdirSync(path.join(dir, 'save')).sort()) {
    files[name] = fs.readFileSync(path.join(dir, 'save', name));
  }
  const shots = {};
  for (const name of fs.readdirSync(path.join(dir, 'shots')).sort()) {
    shots[name] = decodePng(fs.readFileSync(path.join(dir, 'shots', name)));
  }
  const wav = path.join(dir, 'sound.wav');
  const sound = fs.existsSync(wav) ? fs.readFileSync(wav) : null;
  return { stdout, status, stderr, files, shots, sound };
}

export function runNative(script, options, save, { wav = false } = {}) {
  const dir = tempDir('native');
  fs.mkdirSync(path.join(dir, 'shots'));
  makeSave(path.join(dir, 'save', 'Score.dat'), save);
  const record = wav ? ['--wav', path.join(dir, 'sound.wav')] : [];
  const r = spawnSync(path.join(build, 'game', 'ORVANE'),
    ['--headless', ...options, ...record, '--write-dir', path.join(dir, 'save'),
      '--shot-dir', path.join(dir, 'shots'), '--script', path.join(scripts, script)],
    { cwd: dir, encoding: 'latin1', maxBuffer: 64 << 20 });
  return collect(dir, r.stdout, r.status, r.stderr);
}

export function runNode(script, options, save, { wav = false } = {}) {
  const dir = tempDir('node');
  fs.mkdirSync(path.join(dir, 'shots'));
  makeSave(path.join(dir, 'save', 'Score.dat'), save);
  // The module writes host files through /host (its mount of the host's root).
  const record = wav ? ['--wav', '/host' + path.join(dir, 'sound.wav')] : [];
  const r = spawnSync(process.execPath,
    ['--no-experimental-fetch', nodeModule, '--headless', ...options, ...record,
      '--write-dir', '/host' + path.join(dir, 'save'), '--shot-dir', '/host' + path.join(dir, 'shots'),
      '--script', '/host' + path.join(scripts, script)],
    { cwd: dir, encoding: 'latin1', maxBuffer: 64 << 20 });
  return collect(dir, r.stdout, r.status, r.stderr);
}

// PNG (8-bit RGB or RGBA, not interlaced) to { width, height, rgb }.
export function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 3;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || (data[9] !== 2 && data[9] !== 6) || data[12] !== 0) {
        throw new Error('a PNG these tests do not read');
      }
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgb = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0;
      const b = prev[x];
      const c = x >= channels ? prev[x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + p) & 0xFF;
    }
    for (let x = 0; x < width; x++) {
      line.copy(rgb, (y * width + x) * 3, x * channels, x * channels + 3);
    }
    prev = line;
  }
  return { width, height, rgb };
}

// --- The browser -------------------------------------------------------------------------

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A build of the site (the test build unless told) over HTTP on 127.0.0.1 only, gzip where
// the browser asks for it (as a web server in front of the game would); the bytes each
// answer took are counted. `missing` names files it answers with 404, as a server without
// them would; `close` also ends the connections that are open (the network is gone).
// `/blank.html` is an empty page of the site's origin, for a test that prepares its storage
// before the game's page opens (the site's own files carry hashes in their names).
export async function serve(root = site, { missing = [] } = {}) {
  const sent = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (name === '/blank.html') {
      res.writeHead(200, { 'Content-Type': kTypes['.html'] });
      res.end('<!doctype html><title>blank</title>');
      return;
    }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        missing.some((m) => path.basename(file).startsWith(m))) {
      res.writeHead(404);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    sent.push({ name, bytes: body.length });
    res.writeHead(200, headers);
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`, sent,
    close: () => { server.close(); server.closeAllConnections(); },
  };
}

// The system's Chromium: ORVANE_CHROMIUM, else chromium or chromium-browser on the PATH.
export function chromiumPath() {
  if (process.env.ORVANE_CHROMIUM) return process.env.ORVANE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on the PATH (or set ORVANE_CHROMIUM)');
}

export async function launch() {
  const profile = tempDir('profile');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
  return { browser, close: async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

// A page whose console errors and uncaught exceptions fail the test that reads them.
export async function openPage(browser, { width = 960, height = 720, touch = false } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
  return { page, problems };
}

// Waits until `check` (run in the page) returns something true; returns it.
export async function until(page, check, timeoutMs = 20000, arg = undefined) {
  const handle = await page.waitForFunction(check, { timeout: timeoutMs, polling: 50 }, arg);
  return handle.jsonValue();
}

// Where mouse unit (x 0..639, y 0..199) lies on the page: the middle of its part of the
// picture.
export async function pagePoint(page, x, y, rows = 200) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('picture').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x + 0.5) * r.width / 640, y: r.top + (y + 0.5) * r.height / rows };
}

// Waits until the screen shows `text` (as the script's `find` reads it).
export async function waitFor(page, text, timeoutMs = 20000) {
  try {
    return await until(page, (t) => window.orvane.started && window.orvane.find(t).startsWith('found'),
      timeoutMs, text);
  } catch (e) {
    const grid = await page.evaluate(() => window.orvane.text()).catch(() => '');
    if (process.env.ORVANE_WEB_SHOT) await page.screenshot({ path: process.env.ORVANE_WEB_SHOT });
    throw new Error(`the screen never showed "${text}"; it shows:\n${grid}`);
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The pointer moved as a hand moves it, to a point of the game's screen.
export async function move(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.move(p.x, p.y, { steps: 4 });
}

// A click as a hand makes it: down, held a moment, up.
export async function click(page, x, y, button = 'left') {
  await move(page, x, y);
  await page.mouse.down({ button });
  await sleep(120);
  await page.mouse.up({ button });
  await sleep(80);
}

// Waits until the program waits for input: it has polled the mouse again and again with
// nothing new and nothing drawn (as a script's `idle`). The page's own input sets the count
// back at once, so a wait started right after a click waits for the program to take it.
export async function settle(page, timeoutMs = 30000) {
  await until(page, () => window.orvane.quietPolls() >= 8, timeoutMs);
}

// From the title through the menu's first button to the map (its verb line `shows`).
export async function toTheMap(page, { shows = 'Gehe zu', timeoutMs = 30000 } = {}) {
  await until(page, () => window.orvane.firstPictureMs !== null, timeoutMs);
  await settle(page, timeoutMs);
  await click(page, 150, 188);  // the title's "Beginnen"
  await settle(page, timeoutMs);
  await click(page, 100, 175);  // the menu's first button
  await waitFor(page, shows, timeoutMs);
  await settle(page, timeoutMs);
}

// From the map to the castle's courtyard, the bucket taken, back on the map.
export async function takeTheBucket(page) {
  await click(page, 202, 43);
  await waitFor(page, 'Nehme');
  await settle(page);
  await click(page, 50, 186);   // "Nehme"
  await click(page, 285, 92);   // the bucket
  await waitFor(page, 'Du nimmst den Eimer mit.');
  await click(page, 285, 92, 'right');
  await settle(page);
  await click(page, 380, 186);  // "Plan"
  await waitFor(page, 'Gehe zu');
  await settle(page);
}

export function assertEqual(actual, expected, what) {
  if (actual !== expected) {
    throw new Error(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
  }
}

// The native run and another, byte for byte: standard output, the write directory, every
// shot's pixels.
export function compareRuns(name, native, other) {
  assertEqual(native.status, 0, `${name}: the native run's exit code (${native.stderr})`);
  assertEqual(other.status, 0, `${name}: the exit code (${other.stderr})`);
  if (other.stdout !== native.stdout) {
    const a = native.stdout.split('\n'), b = other.stdout.split('\n');
    let i = 0;
    while (i < a.length && a[i] === b[i]) i++;
    throw new Error(`${name}: output differs at line ${i + 1}: native ${JSON.stringify(a[i])}, ` +
      `here ${JSON.stringify(b[i])}`);
  }
  assertEqual(Object.keys(other.files).join(','), Object.keys(native.files).join(','),
    `${name}: the files of the write directory`);
  for (const f of Object.keys(native.files)) {
    if (!native.files[f].equals(other.files[f])) throw new Error(`${name}: ${f} differs`);
  }
  assertEqual(Object.keys(other.shots).join(','), Object.keys(native.shots).join(','),
    `${name}: the shots`);
  for (const s of Object.keys(native.shots)) {
    const a = native.shots[s], b = other.shots[s];
    if (a.width !== b.width || a.height !== b.height || !a.rgb.equals(b.rgb)) {
      throw new Error(`${name}: shot ${s} differs`);
    }
  }
  if (native.sound) {
    if (!other.sound) throw new Error(`${name}: no recording`);
    if (!other.sound.equals(native.sound)) {
      const a = native.sound, b = other.sound;
      let i = 0;
      while (i < a.length && i < b.length && a[i] === b[i]) i++;
      // 44 bytes of header, then 16-bit mono samples at 44100 Hz.
      const at = i < 44 ? 'in the header' : `at sample ${(i - 44) >> 1} (${((i - 44) / 88200).toFixed(2)} s)`;
      throw new Error(`${name}: the recording differs ${at}, of ${a.length} and ${b.length} bytes`);
    }
  }
}
