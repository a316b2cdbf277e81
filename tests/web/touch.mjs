// The page on a phone, played by touch alone in headless Chromium: the layout upright and
// sideways (the picture's size, the bar beside or below it and a finger's size, the hint
// to turn the phone, pinch zoom beside the picture), the first two places of a new game
// tap by tap with each tap's effect checked, the pointer hidden while a finger plays, and
// the menu's picture size and fullscreen kept for the next visit.
//   ORVANE_PHONE_SHOTS=DIR node touch.mjs   also writes the phone's screenshots into DIR
import fs from 'node:fs';
import path from 'node:path';

import {
  assertEqual, launch, pagePoint, serve, settle, sleep, until, waitFor,
} from './support.mjs';

const shots = process.env.ORVANE_PHONE_SHOTS || '';
const kUpright = { width: 390, height: 844 };
const kSideways = { width: 844, height: 390 };

async function phone(browser, size) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.setViewport({ ...size, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  return { page, problems, cdp };
}

// The places of the page's parts in CSS pixels.
const boxes = (page) => page.evaluate(() => {
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, right: r.right, bottom: r.bottom };
  };
  const buttons = [...document.querySelectorAll('#bar button')].filter((b) => !b.hidden);
  return {
    picture: box(document.getElementById('picture')),
    bar: box(document.getElementById('bar')),
    buttons: buttons.map((b) => ({ name: b.id, ...box(b), opacity: getComputedStyle(b.parentNode).opacity })),
    turn: { ...box(document.getElementById('turn')), text: document.getElementById('turn').textContent },
  };
});

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The bar's buttons: all there in full, each at least 44x44, none over the picture.
function checkBar(b, where) {
  if (b.buttons.length < 4) throw new Error(`${where}: the bar's buttons ${JSON.stringify(b.buttons)}`);
  for (const button of b.buttons) {
    if (button.width < 44 || button.height < 44) {
      throw new Error(`${where}: ${button.name} is ${button.width}x${button.height}`);
    }
    assertEqual(button.opacity, '1', `${where}: ${button.name}'s opacity`);
    if (overlaps(button, b.picture)) throw new Error(`${where}: ${button.name} over the picture`);
  }
}

// A sum over the picture's pixels as the canvas shows them (with the pointer hidden, the
// game's screen).
const pictureSum = (page) => page.evaluate(() => {
  const c = document.getElementById('picture');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let sum = 0;
  for (let i = 0; i < d.length; i += 4) sum = (sum * 31 + d[i] * 7 + d[i + 1] * 3 + d[i + 2]) >>> 0;
  return sum;
});

const server = await serve();
const { browser, close } = await launch();
const url = `${server.url}index.html?date=1995-06-15&lang=de`;
try {
  // Guards the phone's layout: upright the picture spans the width at the top, the bar and
  // the hint to turn the phone below it; sideways the picture fills the height (the largest
  // 4:3 rectangle) with the bar beside it; the buttons a finger's size, visible without a
  // hover, never over the picture; a pinch beside the picture zooms the page.
  {
    const { page, problems, cdp } = await phone(browser, kUpright);
    await page.goto(url);
    await until(page, () => window.orvane.firstPictureMs !== null);
    const meta = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
    if (/user-scalable\s*=\s*no|maximum-scale/.test(meta)) throw new Error('the page forbids zoom: ' + meta);
    let b = await boxes(page);
    assertEqual(b.picture.width, 390, 'upright: the picture\'s width');
    assertEqual(b.picture.height, 292, 'upright: the picture\'s height');
    assertEqual(b.picture.top, 0, 'upright: the picture at the top');
    checkBar(b, 'upright');
    if (b.bar.top < b.picture.bottom) throw new Error('upright: the bar is not below the picture');
    assertEqual(b.turn.text, 'Quer gehalten wird das Bild größer.', 'upright: the hint');
    if (b.turn.height === 0 || b.turn.top < b.picture.bottom || b.turn.bottom > kUpright.height) {
      throw new Error('upright: the hint is not shown below the picture ' + JSON.stringify(b.turn));
    }
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      await settle(page);
      const p = await pagePoint(page, 150, 188);
      await page.touchscreen.tap(p.x, p.y);
      await settle(page);
      const q = await pagePoint(page, 100, 175);
      await page.touchscreen.tap(q.x, q.y);
      await waitFor(page, 'Gehe zu');
      await settle(page);
      await page.screenshot({ path: path.join(shots, 'phone-upright.png') });
    }
    // Two fingers on the black below the picture: no handler of the page takes them from
    // the browser; and a pinch there zooms the page.
    await page.evaluate(() => {
      window.touchesTaken = [];
      window.addEventListener('touchstart', (e) => window.touchesTaken.push(e.defaultPrevented));
      window.addEventListener('touchmove', (e) => window.touchesTaken.push(e.defaultPrevented));
    });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
      touchPoints: [{ x: 150, y: 700, id: 1 }, { x: 240, y: 700, id: 2 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: [{ x: 120, y: 700, id: 1 }, { x: 270, y: 700, id: 2 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const taken = await page.evaluate(() => window.touchesTaken);
    if (!taken.length || taken.some(Boolean)) throw new Error('the page took a pinch\'s touches: ' + taken);
    await cdp.send('Input.synthesizePinchGesture', { x: 195, y: 700, scaleFactor: 2, relativeSpeed: 1600 });
    await until(page, () => window.visualViewport.scale > 1.2, 5000).catch(() => {});
    const zoom = await page.evaluate(() => window.visualViewport.scale);
    if (!(zoom > 1.2)) throw new Error(`a pinch beside the picture did not zoom (scale ${zoom})`);
    // A zoomed page keeps its layout (the layout viewport is the page's, not the zoom's).
    b = await boxes(page);
    assertEqual(b.picture.width, 390, 'zoomed: the picture\'s width');

    await page.setViewport({ ...kSideways, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await until(page, () => document.getElementById('picture').getBoundingClientRect().height === 390, 5000);
    b = await boxes(page);
    assertEqual(b.picture.width, 520, 'sideways: the picture\'s width');
    assertEqual(b.picture.height, 390, 'sideways: the picture\'s height');
    checkBar(b, 'sideways');
    if (b.bar.left < b.picture.right) throw new Error('sideways: the bar is not beside the picture');
    assertEqual(b.turn.height, 0, 'sideways: no hint');
    if (problems.length) throw new Error('the phone\'s layout: ' + problems.join('; '));
    await page.close();
    console.log('ok - a phone: the picture as large as it can be, the bar beside or below it, pinch zoom');
  }

  // Guards the bar on a desktop: beside or below the picture, never over it.
  for (const size of [{ width: 960, height: 720 }, { width: 1280, height: 720 }, { width: 800, height: 800 }]) {
    const page = await browser.newPage();
    await page.setViewport(size);
    await page.goto(url);
    await until(page, () => window.orvane.firstPictureMs !== null);
    const b = await boxes(page);
    for (const button of b.buttons) {
      if (overlaps(button, b.picture)) throw new Error(`${size.width}x${size.height}: ${button.name} over the picture`);
    }
    const ratio = b.picture.width / b.picture.height;
    if (Math.abs(ratio - 4 / 3) > 0.01) throw new Error(`${size.width}x${size.height}: the picture at ${ratio}`);
    await page.close();
  }
  console.log('ok - a desktop: the bar beside or below the picture');

  // Guards touch through the first places of a new game, every tap taking effect: the
  // title, the map, "Schloss Velmastein" (the bucket), "Turm" (the privy door, the yellow
  // key), "Plan", the inventory; the verb bar again and again, messages closed by a long press and
  // by a tap of two fingers; no pointer while a finger plays, the mouse brings it back.
  {
    const { page, problems, cdp } = await phone(browser, kSideways);
    const at = (x, y) => pagePoint(page, x, y);
    let taps = 0;
    const tap = async (x, y) => {
      const p = await at(x, y);
      await page.touchscreen.tap(p.x, p.y);
      taps++;
      await settle(page);
    };
    const longPress = async (x, y) => {
      const p = await at(x, y);
      const finger = await page.touchscreen.touchStart(p.x, p.y);
      await sleep(700);
      await finger.end();
      taps++;
      await settle(page);
    };
    // quick: the next tap follows at once, while this one's press is still kept.
    const twoFingers = async (x, y, quick = false) => {
      const p = await at(x, y);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
        touchPoints: [{ x: p.x, y: p.y, id: 1 }, { x: p.x + 40, y: p.y, id: 2 }] });
      await sleep(60);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      taps++;
      if (!quick) await settle(page);
    };
    const shows = (text) => page.evaluate((t) => window.orvane.find(t).startsWith('found'), text);
    const expectShown = async (text, what) => {
      if (!(await shows(text))) {
        const grid = await page.evaluate(() => window.orvane.text());
        throw new Error(`tap ${taps} (${what}): "${text}" not on the screen:\n${grid}`);
      }
    };
    const expectGone = async (text, what) => {
      if (await shows(text)) throw new Error(`tap ${taps} (${what}): "${text}" still on the screen`);
    };
    // The label line (row 22) names the chosen verb from column 2.
    const verb = async (x, name) => {
      await tap(x, 186);
      const shown = await page.evaluate(() => window.orvane.text().split('\n')[21].slice(1, 8).trim());
      assertEqual(shown, name, `tap ${taps} on the verb "${name}"`);
    };
    // A tap that shows a message; the right click (alternately a long press and two fingers)
    // closes it.
    let closes = 0;
    const message = async (x, y, text) => {
      await tap(x, y);
      await expectShown(text, 'a message');
      if (closes++ % 2 === 0) await longPress(x, y); else await twoFingers(x, y);
      await expectGone(text, 'the message closed');
    };
    // A tap that changes the place: the picture is another.
    const walk = async (x, y, what) => {
      const before = await pictureSum(page);
      await tap(x, y);
      if ((await pictureSum(page)) === before) throw new Error(`tap ${taps} (${what}): the picture stayed`);
    };
    const toMap = async () => {
      await tap(380, 186);
      await expectShown('Gehe zu', '"Plan"');
    };
    const enter = async (x, y, what) => {
      await tap(x, y);
      await expectShown('Nehme', what);
      await expectGone('Gehe zu', what);
    };

    await page.goto(url);
    await until(page, () => window.orvane.firstPictureMs !== null);
    await settle(page);
    assertEqual(await page.evaluate(() => window.orvane.pointerDrawn()), false, 'a phone starts without a pointer');
    await tap(150, 188);  // "Beginnen"
    await tap(100, 175);  // the menu's first button
    await expectShown('Gehe zu', 'a new game');
    // 1. "Schloss Velmastein": the bucket.
    await enter(202, 43, 'Schloss Velmastein');
    for (const [x, name] of [[150, 'Schaue'], [270, 'Benutze'], [50, 'Nehme']]) await verb(x, name);
    await message(285, 92, 'Du nimmst den Eimer mit.');
    await toMap();
    // 2. "Turm": the privy door opened and shut, the yellow key falls.
    await enter(576, 86, 'Turm');
    await verb(270, 'Benutze');
    await walk(372, 118, 'the privy door opened');
    await longPress(372, 118);
    // Inside the hut: the cistern and the bowl looked at, then the door shut.
    await verb(150, 'Schaue');
    await message(363, 109, 'Ein Wasserkasten');
    // A quick hand: the message closed by two fingers and "Benutze" tapped right after, while
    // the right press is still kept (it must not become both buttons at once).
    await tap(363, 129);
    await expectShown('Ein Toilettenbecken', 'a message');
    await twoFingers(363, 129, true);
    await verb(270, 'Benutze');
    await expectGone('Ein Toilettenbecken', 'the message closed by a quick hand');
    await message(383, 118, 'ein gelber');
    await toMap();
    // The inventory: the key, the bucket, the key again in one opening.
    await tap(470, 187);
    for (const [x, y, name] of [[352, 56, 'Gelber Schluessel'], [352, 80, 'Wassereimer'],
      [352, 56, 'Gelber Schluessel']]) {
      await tap(x, y);
      await expectShown(name, `the inventory's ${name}`);
    }
    await twoFingers(300, 100);
    await expectShown('Gehe zu', 'the inventory closed');
    assertEqual(await page.evaluate(() => window.orvane.pointerDrawn()), false, 'no pointer after the taps');
    // The mouse's move brings the pointer back.
    const p = await at(300, 60);
    await page.mouse.move(p.x, p.y, { steps: 3 });
    await until(page, () => window.orvane.pointerDrawn(), 5000);
    if (shots) {
      await page.touchscreen.tap(p.x, p.y);  // hides it again for the picture
      await until(page, () => !window.orvane.pointerDrawn(), 5000);
      await page.screenshot({ path: path.join(shots, 'phone-sideways.png') });
    }
    if (problems.length) throw new Error('the touch play: ' + problems.join('; '));
    await page.close();
    console.log(`ok - touch alone plays two places and the inventory (${taps} taps, each took effect)`);
  }

  // Guards the menu by touch and what it keeps: the bar's button opens it, a tap takes a
  // row; the picture's size (a whole multiple instead of the largest fit) and fullscreen
  // come back at the next visit, fullscreen at the first tap (a browser enters it only in
  // answer to the player's hand).
  {
    const { page, problems } = await phone(browser, kSideways);
    const tap = async (x, y) => {
      const p = await pagePoint(page, x, y);
      await page.touchscreen.tap(p.x, p.y);
      await sleep(150);
    };
    await page.goto(url);
    await page.evaluate(() => {
      localStorage.removeItem('orvane-scale');
      localStorage.removeItem('orvane-fullscreen');
    });
    await page.reload();
    await until(page, () => window.orvane.firstPictureMs !== null);
    await settle(page);
    const button = await page.$('#menu');
    const box = await button.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await until(page, () => window.orvane.menuOpen(), 5000);
    await tap(320, 104);  // "Einstellungen"
    await tap(460, 100);  // the picture's size, its right half: larger
    await until(page, () => localStorage.getItem('orvane-scale') === '1', 5000);
    const size = await page.evaluate(() => document.getElementById('picture').getBoundingClientRect().width);
    assertEqual(size, 320, 'a whole multiple of 320x240');
    await tap(320, 89);  // "Vollbild"
    await until(page, () => document.fullscreenElement !== null, 5000);
    assertEqual(await page.evaluate(() => localStorage.getItem('orvane-fullscreen')), '1', 'fullscreen kept');
    await tap(320, 133);  // "Zurück"
    await tap(320, 80);   // "Weiterspielen"
    await until(page, () => !window.orvane.menuOpen(), 5000);

    await page.reload();
    await until(page, () => window.orvane.firstPictureMs !== null);
    assertEqual(await page.evaluate(() => document.getElementById('picture').getBoundingClientRect().width),
      320, 'the size at the next visit');
    assertEqual(await page.evaluate(() => document.fullscreenElement), null, 'no fullscreen before a tap');
    await settle(page);
    await tap(150, 188);  // "Beginnen", and fullscreen again
    await until(page, () => document.fullscreenElement !== null, 5000);
    // Leaving fullscreen by the browser's own way is kept as well.
    await page.evaluate(() => document.exitFullscreen());
    await until(page, () => localStorage.getItem('orvane-fullscreen') === '0', 5000);
    await page.evaluate(() => {
      localStorage.removeItem('orvane-scale');
      localStorage.removeItem('orvane-fullscreen');
    });
    if (problems.length) throw new Error('the menu by touch: ' + problems.join('; '));
    await page.close();
    console.log('ok - the menu by touch; the picture\'s size and fullscreen come back at the next visit');
  }
} finally {
  await close();
  server.close();
}
