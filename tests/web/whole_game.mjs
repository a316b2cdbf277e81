// The whole game (tests/scripts/e2e/whole_game.txt, and whole_game_en.txt in the English
// edition), and the whole game of the full realm from a new game to the ending (realm_de.txt,
// realm_en.txt), played by the browser build under node and in headless Chromium, each
// compared byte for byte with the native headless run: every `find` and text grid on standard
// output, every shot's pixels, "Score.dat" at the end; under node also the sound's recording,
// of the whole game and of a journey and back (journey_and_back.txt).
import {
  compareRuns, decodePng, launch, makeSave, openPage, runNative, runNode, serve, tempDir, until,
} from './support.mjs';
import fs from 'node:fs';
import path from 'node:path';

// The items no program of the classic realm hands out, as the scripts' headers say.
const kSave = ['--give', 'Powerpaeckchen,Brecheisen,Spraydose,Kabel,Pokal', '--set', '19=1',
  '--set', '43=1'];
// The German game, and the English edition (--lang, passed through the page's address as
// the host's own option; the German one named too, so that the browser's own language does
// not choose). The page plays the full realm unless its address names one: the classic plays
// start from a save game in the classic realm, the native programs' own, and the page is told
// so; the full realm's start from a new game (no save game), with --realm full on both sides.
const kEditions = [
  { name: 'German', script: 'whole_game.txt', options: [], address: '&lang=de&realm=classic',
    save: kSave },
  { name: 'English', script: 'whole_game_en.txt', options: ['--lang', 'en'],
    address: '&lang=en&realm=classic', save: kSave },
  { name: 'German, the full realm', script: 'realm_de.txt', options: ['--realm', 'full'],
    address: '&lang=de&realm=full', save: null, realm: true },
  { name: 'English, the full realm', script: 'realm_en.txt',
    options: ['--lang', 'en', '--realm', 'full'], address: '&lang=en&realm=full', save: null,
    realm: true },
];
const kDate = ['--date', '1995-06-15'];

// Guards the music of a journey: the module's programs share one process and play on the
// machine's one FM chip in turn, where the native ones are processes of their own; the
// recording of the map, a part program and the map again is the native one, byte for byte.
{
  const options = [...kDate];
  const native = runNative('journey_and_back.txt', options, kSave, { wav: true });
  if (!native.sound || native.sound.length < 44 + 2 * 44100 * 20) {
    throw new Error('the native journey recorded less than twenty seconds');
  }
  compareRuns('a journey and back, node', native,
    runNode('journey_and_back.txt', options, kSave, { wav: true }));
  console.log('ok - a journey and back under node sounds as the native one');
}

const server = await serve();
const { browser, close } = await launch();
try {
  for (const edition of kEditions) {
    const options = [...kDate, ...edition.options];
    const native = runNative(edition.script, options, edition.save, { wav: true });

    // Guards the module's programs, its EXEC of the part programs and its file system: any
    // difference from the native machine shows in the output, a shot, the save game or the
    // sound.
    compareRuns(`${edition.name}, node`, native,
      runNode(edition.script, options, edition.save, { wav: true }));
    console.log(`ok - the whole game (${edition.name}) under node is the native one`);

    // Guards the same in the browser, with the page's own way in: the options and the
    // script from the address, the save game posted into the write directory first.
    const save = path.join(tempDir('chromium'), 'Score.dat');
    makeSave(save, edition.save);
    const { page, problems } = await openPage(browser);
    await page.evaluateOnNewDocument((bytes) => {
      window.orvaneTest = { files: bytes ? { 'Score.dat': bytes } : {} };
    }, edition.save ? Array.from(fs.readFileSync(save)) : null);
    const script = edition.script.replace(/\.txt$/, '');
    await page.goto(`${server.url}index.html?headless&date=1995-06-15&script=${script}` +
      edition.address);
    // The full realm's play is the longest: every place of the map.
    await until(page, () => window.orvane.exitCode !== null && window.orvane.stored,
      edition.realm ? 300000 : 120000);
    const run = await page.evaluate(() => {
      const o = window.orvane;
      const list = (dir) => Module.FS.readdir(dir).filter((n) => n !== '.' && n !== '..').sort();
      const files = {};
      for (const n of list('/save')) files[n] = o.readFile('/save/' + n);
      const shots = {};
      for (const n of list('/shots')) shots[n] = o.readFile('/shots/' + n);
      return { stdout: o.output.map((l) => l + '\n').join(''), status: o.exitCode,
        stderr: o.errors.join('\n'), files, shots };
    });
    const each = (m, f) => Object.fromEntries(Object.entries(m).map(([k, v]) => [k, f(Buffer.from(v))]));
    run.files = each(run.files, (b) => b);
    run.shots = each(run.shots, decodePng);
    // The page's lines are text; the native run's bytes are UTF-8.
    run.stdout = Buffer.from(run.stdout, 'utf8').toString('latin1');
    // The page records no sound (its audio goes to WebAudio).
    compareRuns(`${edition.name}, chromium`, { ...native, sound: null }, run);
    if (problems.length) throw new Error('the page: ' + problems.join('; '));
    await page.close();
    console.log(`ok - the whole game (${edition.name}) in headless Chromium is the native one`);
  }
} finally {
  await close();
  server.close();
}
