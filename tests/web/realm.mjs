// The page's realm in headless Chromium: the full realm unless the address names one. The
// "Druidenstein" of the map is FOLGA2's first room in the full realm (the part programs' verb
// bar, "Benutze", on the screen) and the danger picture in the classic one.
import { launch, openPage, serve, until } from './support.mjs';

// From the title to the map, a click on the "Druidenstein", and what the screen shows.
const kScript = 'idle\nclick 150 188\nidle\nclick 100 175\nidle\nfind Gehe zu\n' +
  'click 135 125\nidle\nfind Benutze\nquit\n';
const kCases = [
  { name: 'no realm in the address', address: '', realm: 'full' },
  { name: '?realm=full', address: '&realm=full', realm: 'full' },
  { name: '?realm=classic', address: '&realm=classic', realm: 'classic' },
];

const server = await serve();
const { browser, close } = await launch();
try {
  for (const c of kCases) {
    const { page, problems } = await openPage(browser);
    await page.evaluateOnNewDocument((script) => {
      window.orvaneTest = { scripts: { realm: script } };
    }, kScript);
    await page.goto(`${server.url}index.html?headless&date=1995-06-15&lang=de&script=realm` +
      c.address);
    await until(page, () => window.orvane.exitCode !== null, 60000);
    const finds = await page.evaluate(
      () => window.orvane.output.filter((l) => /^(not )?found /.test(l)));
    const want = ['found Gehe zu', c.realm === 'full' ? 'found Benutze' : 'not found Benutze'];
    const got = finds.map((l) => l.replace(/ at \d+ \d+$/, ''));
    if (JSON.stringify(got) !== JSON.stringify(want)) {
      throw new Error(`${c.name}: ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
    }
    if (problems.length) throw new Error(`${c.name}: the page: ${problems.join('; ')}`);
    await page.close();
    console.log(`ok - ${c.name}: the ${c.realm} realm`);
  }
} finally {
  await close();
  server.close();
}
