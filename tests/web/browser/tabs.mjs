// One page at a time holds the saves. The installed app opens the manifest's start_url ("./"),
// in a window of its own on the browser's storage, as a second tab does: the game's second page
// says it is open elsewhere and offers to play there; taking over reads the saves first, so
// progress made on either page survives, and a page that was let go writes nothing.
import { check, phone } from './harness.mjs';
import { records } from './storage.mjs';

const noteShown = (p) => p.page.evaluate(() => !document.getElementById('elsewhere').hidden);
const letGo = (p, what) => p.waitFor(what, () => window.quarterturnTest.storage() === 'elsewhere');
const holding = (p, what) => p.waitFor(what, () => window.quarterturnTest.storage() === 'ok' &&
  window.quarterturnTest.ready());

export async function twoPages({ browser, url }) {
  const app = await phone(browser);
  await app.open(`${url}?test=1`);
  const tab = await phone(browser, { on: app.context });
  await tab.page.goto(`${url}?test=1`);
  await letGo(tab, 'the second page to see the first');
  check(await noteShown(tab) && !(await tab.game('ready')),
        'a second page of the game says the game is open elsewhere, and does not start it');

  // One window shows one page at a time, as a phone does: the one the player turns to.
  await app.page.bringToFront();
  await app.tapButton('PLAY');
  await app.inScene('Level1');
  await app.play([['Cube1', 'right']]);
  await app.tapButton('NEXT');
  await app.inScene('Level2');
  await app.play([['Cube1', 'right']]);
  await app.tapButton('NEXT');
  await app.inScene('Level3');
  const appDiamonds = await app.game('labelText', 'DiNumber');
  await app.waitFor('the saves written', () => window.quarterturnTest.written());

  // The tab takes over: the app lets go, and the tab plays on from the app's progress.
  await tab.page.bringToFront();
  await tab.page.tap('#play-here');
  await holding(tab, 'the tab to hold the saves');
  await letGo(app, 'the app to let go');
  check(await noteShown(app) && !(await noteShown(tab)), 'PLAY HERE: the tab plays, the app says it is open elsewhere');
  await tab.tapButton('CONTINUE');
  await tab.inScene('Level3');
  check(await tab.game('labelText', 'DiNumber') === appDiamonds,
        `the tab continues the app's progress: level 3, ${appDiamonds} diamonds`);
  await tab.still();
  await tab.play([['Cube2', 'left'], ['Cube2', 'up']]);
  await tab.tapButton('NEXT');
  await tab.inScene('Level4');
  const tabDiamonds = await tab.game('labelText', 'DiNumber');
  // Level 4 under way (its start reported) and all of it stored.
  await tab.still();
  await tab.waitFor('the saves written', () => window.quarterturnTest.written());

  // The app, let go, did nothing since; a key that would mute it writes nothing.
  const before = await records(tab.page);
  await app.page.bringToFront();
  await app.page.keyboard.press('m');
  await app.page.waitForTimeout(300);
  check(JSON.stringify(await records(tab.page)) === JSON.stringify(before),
        'a page that was let go writes nothing, whatever is pressed in it');

  // The app takes the saves back: it reads the tab's progress before it plays.
  await app.page.tap('#play-here');
  await holding(app, 'the app to hold the saves again');
  await letGo(tab, 'the tab to let go');
  check(await app.game('sceneName') === 'Menu', 'the app taking over starts again at the menu');
  check(await app.game('muted') === false, 'with the preferences as stored, not as the app had them');
  await app.tapButton('CONTINUE');
  await app.inScene('Level4');
  check(await app.game('labelText', 'DiNumber') === tabDiamonds,
        `and continues the tab's progress: level 4, ${tabDiamonds} diamonds`);
  await app.waitFor('the saves written', () => window.quarterturnTest.written());

  // Both closed, the game opened again: everything either page played is there.
  await tab.page.close();
  await app.page.close();
  const again = await phone(browser, { on: app.context });
  await again.open(`${url}?test=1`);
  await again.tapButton('CONTINUE');
  await again.inScene('Level4');
  check(await again.game('labelText', 'DiNumber') === tabDiamonds,
        `opened again, the game continues at level 4 with ${tabDiamonds} diamonds`);
  const problems = [...app.problems, ...tab.problems, ...again.problems];
  check(problems.length === 0, `no errors on the pages${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await app.context.close();
}
