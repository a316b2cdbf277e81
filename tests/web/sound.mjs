// The page's sound through its audio worklet, in headless Chromium: what the worklet plays is
// the music the module's own mixer makes of the same stream, sample for sample; muted, in
// the menu and in a hidden page the audio context stands still and the game's music time
// goes on; each start over plays the same music again.
import {
  assertEqual, click, launch, openPage, serve, settle, sleep, until, waitFor,
} from './support.mjs';

const kRate = 44100;

// The worklet's next two seconds and the module's rendering of the same stream (the module
// arms its recording at its own position, a lead ahead of what the worklet renders), over
// the frames both hold.
async function compare(page, what) {
  const r = await page.evaluate(async (frames) => {
    const w = await window.orvane.soundRecord(frames);
    // The module's recording ends a lead after the worklet's.
    const deadline = performance.now() + 5000;
    let m = window.orvane.soundReference();
    while (m.samples.length < frames && performance.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 50));
      m = window.orvane.soundReference();
    }
    const from = Math.max(w.frame, m.frame);
    const to = Math.min(w.frame + w.samples.length, m.frame + m.samples.length);
    let differ = 0, first = -1, peak = 0;
    for (let f = from; f < to; f++) {
      const a = w.samples[f - w.frame], b = m.samples[f - m.frame];
      if (a !== b) {
        differ++;
        if (first < 0) first = f;
      }
      peak = Math.max(peak, Math.abs(a));
    }
    return { from, to, differ, first, peak, worklet: w.frame, module: m.frame };
  }, 2 * kRate);
  if (r.to - r.from < kRate) {
    throw new Error(`${what}: the recordings share ${r.to - r.from} frames (worklet from ${r.worklet}, module from ${r.module})`);
  }
  if (r.differ) {
    throw new Error(`${what}: ${r.differ} of ${r.to - r.from} samples differ, the first at frame ${r.first}`);
  }
  if (r.peak < 1000) throw new Error(`${what}: the music is silent (peak ${r.peak})`);
  return r;
}

async function state(page) {
  return page.evaluate(() => window.orvane.audioState());
}

async function setShown(page, shown) {
  await page.evaluate((on) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true,
      get: () => (on ? 'visible' : 'hidden') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, shown);
}

const server = await serve();
const { browser, close } = await launch();
try {
  const { page, problems } = await openPage(browser);
  await page.evaluateOnNewDocument(() => { window.orvaneTest = { soundReference: true }; });
  await page.goto(`${server.url}index.html?date=1995-06-15&lang=de`);
  await until(page, () => window.orvane.firstPictureMs !== null);
  await settle(page);
  await click(page, 150, 188);  // the title's "Beginnen": the sound starts, the menu's music plays
  await until(page, () => window.orvane.audioState() === 'running' && window.orvane.audioPeak > 1000, 20000);

  // Guards the worklet's chip, its feed and its mix: the worklet's samples are the module's.
  const first = await compare(page, 'the menu\'s music');
  console.log(`ok - the worklet plays the module's music, ${first.to - first.from} samples alike`);

  // Guards muting: the context stands still (nothing is rendered) and plays again after.
  await page.keyboard.press('m');
  await until(page, () => window.orvane.audioState() === 'suspended', 10000);
  const muted = await page.evaluate(() => window.orvane.audioUnderruns().played);
  await sleep(600);
  assertEqual(await page.evaluate(() => window.orvane.audioUnderruns().played), muted,
    'the frames the worklet played while muted');
  const epoch = await page.evaluate(() => window.orvane.audioUnderruns().epoch);
  await page.keyboard.press('m');
  await until(page, (e) => window.orvane.audioState() === 'running' &&
    window.orvane.audioUnderruns().epoch > e, 10000, epoch);
  await compare(page, 'the music after muting');
  console.log('ok - muted, the worklet stands still; unmuted, it plays the same music again');

  // Guards the hidden page: the sound pauses and the game's music time goes on meanwhile.
  const before = await compare(page, 'the music before the page is hidden');
  await setShown(page, false);
  await until(page, () => window.orvane.audioState() === 'suspended', 10000);
  await sleep(1500);
  await setShown(page, true);
  await until(page, () => window.orvane.audioState() === 'running', 10000);
  const after = await compare(page, 'the music after the page is shown again');
  const went = (after.module - before.to) / kRate;
  if (went < 1.4) throw new Error(`the music's time stood while the page was hidden (${went.toFixed(2)} s)`);
  console.log(`ok - hidden, the sound pauses; the music's time went on by ${went.toFixed(2)} s`);

  // Guards the menu: it holds the machine, and its sound with it.
  await page.keyboard.press('Escape');
  await until(page, () => window.orvane.menuOpen() && window.orvane.audioState() === 'suspended', 10000);
  await page.keyboard.press('Escape');
  await until(page, () => !window.orvane.menuOpen() && window.orvane.audioState() === 'running', 10000);
  await click(page, 100, 175);  // the menu's first button: the map, its own music
  await waitFor(page, 'Gehe zu');
  await compare(page, 'the map\'s music after the menu');
  console.log('ok - the menu holds the sound; the map plays on after it');

  const errors = await page.evaluate(() => window.orvane.errors);
  if (errors.length) throw new Error('the page: ' + errors.join('; '));
  if (problems.length) throw new Error('the page: ' + problems.join('; '));
} finally {
  await close();
  server.close();
}
