// The page played as a player plays it, with real input events on the canvas in headless
// Chromium: the mouse from the title to the house front and the bucket, a save that
// survives a reload, a phone's taps, and the menu's music coming out of WebAudio.
import {
  assertEqual, click, launch, move, openPage, pagePoint, serve, settle, sleep, toTheMap, until,
  waitFor, takeTheBucket,
} from './support.mjs';

const server = await serve();
const { browser, close } = await launch();
// The German edition by name: the browser's own language would choose otherwise.
const url = `${server.url}index.html?date=1995-06-15&lang=de`;
try {
  // Guards the mouse on the canvas and the saves in IndexedDB: hover names a place, a click
  // travels, "Nehme" takes the bucket, "Plan" comes back, "Sichern" stores the game so that
  // it is there after a reload, where "Laden" brings the bucket back.
  {
    const { page, problems } = await openPage(browser);
    await page.goto(url);
    await toTheMap(page);
    await move(page, 202, 43);
    await waitFor(page, 'Schloss Velmastein');
    await takeTheBucket(page);
    const stores = await page.evaluate(() => window.orvane.stores);
    await click(page, 270, 187);  // "Sichern"
    await waitFor(page, 'Spielstand wird gesichert!');
    // The game writes once its message has gone; the program goes on once it is stored.
    await until(page, (n) => !window.orvane.find('Spielstand wird gesichert!').startsWith('found') &&
      window.orvane.stores > n, 20000, stores);
    await settle(page);
    // The context menu stays away from the picture.
    const menu = await page.evaluate(() => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      return document.getElementById('picture').dispatchEvent(e);
    });
    assertEqual(menu, false, 'the context menu is suppressed');
    if (problems.length) throw new Error('the page: ' + problems.join('; '));

    await page.reload();
    await toTheMap(page);
    await click(page, 150, 187);  // "Laden"
    const answer = await until(page, () => {
      for (const t of ['Alter Spielstand wird geladen!', 'Kein Spielstand vorhanden!']) {
        if (window.orvane.find(t).startsWith('found')) return t;
      }
      return null;
    });
    assertEqual(answer, 'Alter Spielstand wird geladen!', '"Laden" after the reload');
    await settle(page);
    await click(page, 470, 187);  // "Inv."
    await settle(page);
    await click(page, 352, 80);
    await waitFor(page, 'Wassereimer');
    if (problems.length) throw new Error('the page after the reload: ' + problems.join('; '));
    await page.close();
    console.log('ok - the mouse plays to the bucket, and its save survives a reload');
  }

  // Guards touch: a tap is a left click wherever the mouse's is, and a long press a right
  // click, so a phone plays: the title, the menu, the map, a room's verb bar again and
  // again (a room that polls the mouse twice a pass took a tap on the wrong poll), a
  // hotspot, the message closed, the inventory. Every tap must take effect.
  {
    const { page, problems } = await openPage(browser, { width: 800, height: 600, touch: true });
    const tap = async (x, y) => {
      const p = await pagePoint(page, x, y);
      await page.touchscreen.tap(p.x, p.y);
      await settle(page);
    };
    const longPress = async (x, y) => {
      const p = await pagePoint(page, x, y);
      const finger = await page.touchscreen.touchStart(p.x, p.y);
      await sleep(700);
      await finger.end();
      await settle(page);
    };
    // The label line (row 22) names the chosen verb from column 2.
    const verbShown = () => page.evaluate(() => window.orvane.text().split('\n')[21].slice(1, 8).trim());
    await page.goto(url);
    await until(page, () => window.orvane.firstPictureMs !== null);
    await settle(page);
    await tap(150, 188);
    await tap(100, 175);
    await waitFor(page, 'Gehe zu');
    await tap(202, 43);
    await waitFor(page, 'Nehme');
    let taps = 0;
    for (let round = 0; round < 3; round++) {
      for (const [x, verb] of [[150, 'Schaue'], [270, 'Benutze'], [50, 'Nehme']]) {
        await tap(x, 186);
        taps++;
        assertEqual(await verbShown(), verb, `tap ${taps} on the verb bar`);
      }
    }
    await tap(285, 92);  // the bucket, with "Nehme"
    await waitFor(page, 'Du nimmst den Eimer mit.');
    await longPress(285, 92);
    await tap(470, 187);  // "Inv."
    await tap(352, 80);
    await waitFor(page, 'Wassereimer');
    if (problems.length) throw new Error('the touch page: ' + problems.join('; '));
    await page.close();
    console.log(`ok - taps play the house front and the inventory (${taps} verb taps, all taken)`);
  }

  // Guards the page's choice of the edition where the address names none: the browser's
  // language (German for a German browser, English for an English one, and for a language
  // the game has no edition in); and the switch in the bar, which starts the page again in
  // the other edition.
  for (const [languages, edition, shows, other] of [
    [['en-GB', 'en'], 'en', 'Go to', 'Deutsch'],
    [['de-AT', 'de'], 'de', 'Gehe zu', 'English'],
    [['fr-FR', 'fr'], 'en', 'Go to', 'Deutsch'],
  ]) {
    const { page, problems } = await openPage(browser);
    await page.evaluateOnNewDocument((tags) => {
      Object.defineProperty(navigator, 'languages', { get: () => tags });
      Object.defineProperty(navigator, 'language', { get: () => tags[0] });
    }, languages);
    await page.goto(`${server.url}index.html?date=1995-06-15`);
    await page.evaluate(() => localStorage.removeItem('orvane-lang'));
    await page.reload();
    await toTheMap(page, { shows });
    assertEqual(await page.evaluate(() => window.orvane.edition), edition, `${languages[0]}'s edition`);
    assertEqual(await page.evaluate(() => document.getElementById('edition').textContent), other,
      `${languages[0]}'s switch`);
    if (edition === 'en') {
      // The wait is set up before the click that causes it: the navigation may be over
      // before a wait started afterwards would see it.
      await Promise.all([page.waitForNavigation(), page.click('#edition')]);
      await toTheMap(page);
      assertEqual(await page.evaluate(() => window.orvane.edition), 'de', 'the switch to German');
      assertEqual(await page.evaluate(() => localStorage.getItem('orvane-lang')), 'de',
        'the switch is kept');
    }
    if (problems.length) throw new Error('the edition page: ' + problems.join('; '));
    await page.close();
  }
  console.log('ok - the browser\'s language chooses the edition, the switch changes it');

  // Guards a shared link: the keys that sites and trackers add to an address (and a page
  // host's own) are not the game's; the game starts as from the bare address.
  {
    const { page, problems } = await openPage(browser);
    await page.goto(`${url}&fbclid=x&utm_source=y&ref=itch`);
    await toTheMap(page);
    assertEqual(await page.evaluate(() => window.orvane.exitCode), null, 'the game runs');
    if (problems.length) throw new Error('the shared link: ' + problems.join('; '));
    await page.close();
    console.log('ok - a shared link with a tracker\'s keys starts the game');
  }

  // Guards a browser that keeps nothing for the page: without IndexedDB the game still
  // starts, says that its saves will not last, and a screenshot works without localStorage.
  {
    const { page, problems } = await openPage(browser);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => undefined });
      Object.defineProperty(window, 'localStorage', { get: () => { throw new Error('blocked'); } });
    });
    await page.goto(url);
    await toTheMap(page);
    const shown = await page.evaluate(() => document.getElementById('note').textContent);
    if (!shown.includes('Spielstände gehen verloren')) {
      throw new Error(`no word that saves will not last: ${JSON.stringify(shown)}`);
    }
    await page.evaluate(() => document.getElementById('shot').click());
    await sleep(300);
    if (problems.length) throw new Error('the page without storage: ' + problems.join('; '));
    await page.close();
    console.log('ok - without the browser\'s storage the game plays and says so');
  }

  // Guards the sound: after the first click the menu's music plays through WebAudio.
  {
    const { page, problems } = await openPage(browser);
    await page.goto(url);
    await until(page, () => window.orvane.firstPictureMs !== null);
    await settle(page);
    await click(page, 150, 188);
    await until(page, () => window.orvane.audioPeak > 1000, 20000);
    if (problems.length) throw new Error('the sound page: ' + problems.join('; '));
    await page.close();
    console.log('ok - the menu plays music');
  }

  // Guards the host's menu on the page: Esc opens it over the picture and the program's time
  // stands; the keys choose slot 2, which the browser's storage keeps for the next start and
  // where "Sichern" then writes; the leave warning is armed inside a location and disarmed
  // by the save.
  {
    const { page, problems } = await openPage(browser);
    await page.goto(url);
    await page.evaluate(() => localStorage.removeItem('orvane-slot'));
    await toTheMap(page);
    // The colour of the picture at a point of the 320x200 layer, as 0xRRGGBB.
    const colourAt = (x, y) => page.evaluate(([lx, ly]) => {
      const c = document.getElementById('picture');
      const d = c.getContext('2d').getImageData(Math.floor(lx * c.width / 320),
        Math.floor(ly * c.height / 200), 1, 1).data;
      return (d[0] << 16) | (d[1] << 8) | d[2];
    }, [x, y]);
    assertEqual(await page.evaluate(() => window.orvane.changed()), false, 'a new game on the map');
    await click(page, 202, 43);  // into the castle's courtyard
    await waitFor(page, 'Nehme');
    await settle(page);
    assertEqual(await page.evaluate(() => window.orvane.changed()), true, 'inside a location');
    await page.keyboard.press('Escape');
    await until(page, () => window.orvane.menuOpen());
    const box = async () => (await colourAt(250, 142)) === 0x1C2055;
    for (let i = 0; i < 50 && !(await box()); i++) await sleep(100);
    assertEqual(await colourAt(250, 142), 0x1C2055, 'the menu\'s box over the picture');
    const presents = await page.evaluate(() => window.orvane.presents);
    await sleep(600);
    assertEqual(await page.evaluate(() => window.orvane.presents), presents,
      'nothing drawn while the menu holds the game');
    for (const key of ['ArrowDown', 'Enter', 'ArrowDown', 'Enter']) {
      await page.keyboard.press(key);
      await sleep(50);
    }
    assertEqual(await page.evaluate(() => localStorage.getItem('orvane-slot')), '2', 'the slot kept');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await until(page, () => !window.orvane.menuOpen());
    await click(page, 380, 186);  // "Plan"
    await waitFor(page, 'Gehe zu');
    await settle(page);
    const stores = await page.evaluate(() => window.orvane.stores);
    await click(page, 270, 187);  // "Sichern"
    await until(page, (n) => !window.orvane.find('Spielstand wird gesichert!').startsWith('found') &&
      window.orvane.stores > n, 20000, stores);
    await settle(page);
    assertEqual(await page.evaluate(() => window.orvane.readFile('/save/Score-2.dat').length), 188,
      'saved into slot 2');
    assertEqual(await page.evaluate(() => window.orvane.changed()), false, 'after the save');
    await page.reload();
    await until(page, () => window.orvane.started);
    const args = await page.evaluate(() => Module.arguments.join(' '));
    if (!args.includes('--slot 2')) throw new Error('the next start\'s options: ' + args);
    await page.evaluate(() => localStorage.removeItem('orvane-slot'));
    if (problems.length) throw new Error('the menu page: ' + problems.join('; '));
    await page.close();
    console.log('ok - the menu holds the game, chooses a slot, the leave warning follows the save');
  }

  // Guards the gamepad on the page (a pad of the test's own behind the Gamepad API): Start
  // opens the menu, A takes its row ("Weiterspielen"), the stick moves the pointer along to the
  // castle, whose name the map then shows.
  {
    const { page, problems } = await openPage(browser);
    await page.evaluateOnNewDocument(() => {
      const buttons = [];
      for (let i = 0; i < 17; i++) buttons.push({ pressed: false, value: 0 });
      window.testPad = { connected: true, axes: [0, 0, 0, 0], buttons };
      navigator.getGamepads = () => [window.testPad];
    });
    await page.goto(url);
    await toTheMap(page);
    await move(page, 262, 43);
    await settle(page);
    await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
    const press = async (button) => {
      await page.evaluate((b) => { window.testPad.buttons[b].pressed = true; }, button);
      await sleep(150);
      await page.evaluate((b) => { window.testPad.buttons[b].pressed = false; }, button);
      await sleep(150);
    };
    await press(9);
    await until(page, () => window.orvane.menuOpen(), 5000);
    await press(0);
    await until(page, () => !window.orvane.menuOpen(), 5000);
    // A small push to the left, along the row of the castle at (202, 43).
    await page.evaluate(() => { window.testPad.axes = [-0.4, 0, 0, 0]; });
    await until(page, () => window.orvane.find('Schloss Velmastein').startsWith('found'), 10000);
    await page.evaluate(() => { window.testPad.axes = [0, 0, 0, 0]; });
    if (problems.length) throw new Error('the gamepad page: ' + problems.join('; '));
    await page.close();
    console.log('ok - a gamepad opens the menu, takes its row and moves the pointer');
  }
} finally {
  await close();
  server.close();
}
