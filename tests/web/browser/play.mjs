// The web build played as a player plays it, on a phone's screen in headless Chromium, by
// touch only: the menu, PLAY, the tutorial level and level 2 by swipes, the win panel's NEXT;
// the first visit installing the app from the one download (the bytes on the wire, printed);
// a reload that continues where the player was with the same diamonds (the browser's storage);
// the app installable, with the icons its manifest names; a reload offline (the service
// worker); the page hidden in the middle of a turn and shown again; and a new build, taken up
// whole at the next launch (not at a reload). Then, on a new phone, every feature beside the
// levels themselves (features.mjs), its session replayed by RUNNER (the native
// quarterturn-sim); a level's MENU, the win panel over the goal and the phone turned sideways
// (flow.mjs); a text shared through the share sheet or the clipboard, and the buzz of a turn
// and a win (outputs.mjs); the day's puzzle played, shared and its streak on the menu
// (daily.mjs); swipes at a piece's edge, UNDO and a second swipe during a turn, and CONTINUE
// after a replay (touch.mjs); browsers that refuse to keep saves, saves left by earlier builds,
// storage that answers late, records that are not the game's, the events file in pieces
// (storage.mjs); the installed app and a tab on one phone, one of them holding the saves at a time (tabs.mjs);
// a new build served with a wrong type, which is not installed (worker.mjs).
// Prints the time from navigation to the first drawn frame; leaves screenshots.
//   node play.mjs [BUILD_FOLDER] [OUTPUT_FOLDER] [RUNNER]
import { mkdirSync, rmSync, statSync } from 'node:fs';
import path from 'node:path';
import { features } from './features.mjs';
import { flow } from './flow.mjs';
import { daily } from './daily.mjs';
import { share, vibration } from './outputs.mjs';
import { check, launch, pageBuild as buildOfPage, pageFiles, phone, publishBuild, root } from './harness.mjs';
import { earlierSaves, eventPieces, foreignRecords, refusedStorage, slowStorage } from './storage.mjs';
import { twoPages } from './tabs.mjs';
import { continueAfterReplay, touch } from './touch.mjs';
import { wronglyTyped } from './worker.mjs';

const build = path.resolve(process.argv[2] ?? path.join(root, 'build/web'));
const out = path.resolve(process.argv[3] ?? path.join(root, 'build/artifacts'));
// The native runner that replays the page's recording; without one that step says so.
const runner = process.argv[4] ? path.resolve(process.argv[4]) : null;
mkdirSync(out, { recursive: true });

// Waits until the phone's newest service worker is the one in charge, watched from a blank page,
// which no worker controls.
async function untilTakenOver(context) {
  const blank = await context.newPage();
  const cdp = await context.newCDPSession(blank);
  const states = new Map();  // version -> status
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const v of versions) states.set(v.versionId, v.status);
  });
  await cdp.send('ServiceWorker.enable');
  const settled = () => [...states.values()].includes('activated') &&
    ![...states.values()].some((s) => s === 'installing' || s === 'installed' || s === 'activating');
  for (const start = Date.now(); !settled(); await blank.waitForTimeout(100)) {
    if (Date.now() - start > 20000) throw new Error(`no worker took over: ${JSON.stringify([...states])}`);
  }
  await blank.close();
}

const { site, url, server, browser, network } = await launch(build);
let page;
try {
  const player = await phone(browser);
  page = player.page;
  const { context, cdp, lines, problems, game, waitFor, open, tapButton, inScene, still, swipe, won,
    play, setVisible } = player;
  // As a player's page looks: the test page's own control left out.
  const screenshot = (name) =>
    page.screenshot({ path: path.join(out, name), style: '#save-session { visibility: hidden; }' });

  // -- first visit: the menu, PLAY, the tutorial level and level 2 -----------------------
  await open(`${url}?test=1`);
  await waitFor('the first frame', () => window.quarterturnTest.firstFrameMs() !== null);
  const firstFrame = await game('firstFrameMs');
  check(await game('sceneName') === 'Menu', 'the page opens at the menu');
  await still();
  await screenshot('phone-menu.png');

  // -- installed from the one download: the worker takes what the visit fetched ------------
  await page.evaluate(() => navigator.serviceWorker.ready);
  const held = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
  check(held === pageFiles.length - 1, `the first visit installs the app (its worker holds ${held} files)`);
  await page.waitForTimeout(500);  // anything the browser still asks for of its own accord
  const files = pageFiles.reduce((sum, name) => sum + statSync(path.join(site, name)).size, 0);
  const wired = network.sent();
  console.log(`cold visit: ${wired} bytes on the wire for ${files} bytes of the page's files ` +
              `(${(wired / files).toFixed(3)}x, headers included)`);
  check(wired <= 1.05 * files, 'the first visit downloads the page once (at most 1.05x its files)');

  await tapButton('PLAY');
  await inScene('Level1');
  check(true, 'a tap on PLAY opens the tutorial level');
  await still();
  await screenshot('phone-level1.png');
  await play([['Cube1', 'right']]);
  check(lines.some((l) => / log You Win$/.test(l)), 'after the demonstration, a swipe wins level 1');
  await tapButton('NEXT');
  await inScene('Level2');
  await still();
  await screenshot('phone-level2.png');
  await play([['Cube1', 'right']]);
  await page.waitForTimeout(1200);  // the win's effects settle
  await screenshot('phone-win.png');
  check(true, 'a swipe wins level 2 and the win panel shows');
  const diamonds = await game('labelText', 'DiNumber');
  check(/^\d+$/.test(diamonds), `the wallet shows ${diamonds} diamonds`);
  await tapButton('NEXT');
  await inScene('Level3');
  check(true, "the win panel's NEXT opens level 3");
  check(await game('storage') === 'ok', 'the browser keeps saves');

  // -- a reload: the saves came back from the browser's storage ---------------------------
  await waitFor('the saves written back', () => window.quarterturnTest.written());
  await open(`${url}?test=1`);
  check(await game('sceneName') === 'Menu', 'a reload opens at the menu');
  await tapButton('CONTINUE');
  await inScene('Level3');
  check(true, 'CONTINUE takes the player to level 3, the level reached');
  check(await game('labelText', 'DiNumber') === diamonds, `with the same ${diamonds} diamonds`);

  // -- the app: installable, each icon of its manifest what the manifest says it is --------
  await waitFor('the service worker', () => navigator.serviceWorker.controller !== null);
  // A test browser's profile is a private one, which no page can be installed from.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const installErrors = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
  check(installErrors.length === 0,
        `Chromium finds the page installable${installErrors.length ? ` (${installErrors.join(', ')})` : ''}`);
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    return Promise.all(manifest.icons.map(async (icon) => {
      const answer = await fetch(icon.src);
      const image = await createImageBitmap(await answer.blob()).catch(() => null);
      return { ...icon, served: answer.headers.get('Content-Type'), drawn: image && `${image.width}x${image.height}` };
    }));
  });
  for (const icon of icons) {
    check(icon.served === icon.type && icon.drawn === icon.sizes,
          `the manifest's ${icon.src} is served as ${icon.served} and decodes at ${icon.drawn} (${icon.type}, ${icon.sizes})`);
  }

  // -- offline: everything comes from the service worker's cache ---------------------------
  await context.setOffline(true);
  await open(`${url}?test=1`);
  const reached = await page.evaluate(() => fetch('no-such-file').then(() => true, () => false));
  check(!reached, 'offline (the network answers nothing), the page loads again');
  await tapButton('CONTINUE');
  await inScene('Level3');
  await still();
  const linesBefore = lines.length;
  await swipe('Cube2', 'left');  // the first of two: no win yet
  await page.waitForTimeout(100);
  await still();
  await screenshot('phone-offline-level3.png');
  check(lines.length > linesBefore, 'offline, a swipe turns a piece');

  // -- hidden during a turn: the turn stops where it was and ends once shown ---------------
  const winsBefore = lines.filter((l) => / log You Win$/.test(l)).length;
  await swipe('Cube2', 'up');  // the winning turn
  await page.waitForTimeout(50);  // a few frames into it
  check(await game('running') === true, 'a turn is under way');
  await setVisible(false);
  await page.waitForTimeout(1500);  // far longer than a turn takes
  check(await game('running') === false, 'hidden, the page asks for no frames');
  check(lines.filter((l) => / log You Win$/.test(l)).length === winsBefore &&
        await game('buttonPosition', 'NEXT') === null, 'hidden, the turn does not end');
  await setVisible(true);
  await won();
  check(true, 'shown again, the turn ends and level 3 is won');
  await context.setOffline(false);

  // -- a new build: fetched in the background, taken up whole at the next launch ----------
  const cachesNow = () => page.evaluate(() => caches.keys());
  const [oldCache] = await cachesNow();
  const nextBuild = publishBuild(site, 'the next build');
  const pageBuild = () => buildOfPage(page);
  await open(`${url}?test=1`);
  check(await pageBuild() !== nextBuild,
        'the visit after a new build was published still runs the build it began with');
  // A navigation makes the browser look for a new worker; asking as well takes out the timing,
  // and asking again the rare look that finds nothing new.
  check(await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    for (let ask = 0; ask < 4 && !registration.waiting; ++ask) {
      await registration.update().catch(() => {});
      for (const until = Date.now() + 5000; !registration.waiting && Date.now() < until;)
        await new Promise((wake) => setTimeout(wake, 100));
    }
    return registration.waiting !== null;
  }), 'the new build is fetched in the background');
  const waiting = await cachesNow();
  check(waiting.length === 2, `the new build waits in a cache of its own (${waiting.join(', ')})`);
  const stillWaiting = () => page.evaluate(async () =>
    (await navigator.serviceWorker.getRegistration()).waiting !== null);
  // The player's reload, made from the page: a navigation the test drives itself can stall in
  // Chromium for good while a worker waits, and did here about once in forty runs.
  const reloaded = page.waitForEvent('load');
  await page.evaluate(() => location.reload());
  await reloaded;
  await waitFor('the game', () => window.quarterturnTest && window.quarterturnTest.ready());
  check(await pageBuild() !== nextBuild && await stillWaiting(),
        'a reload is not a launch: the page keeps its build, and the new one still waits');
  // The next launch: the game's last page closed, the new worker in charge, and the game opened
  // again on the same phone.
  await page.close();
  await untilTakenOver(context);
  const next = await phone(browser, { on: context });
  page = next.page;
  await next.open(`${url}?test=1`);
  const [newCache, ...others] = await cachesNow();
  check(await pageBuild() === nextBuild && newCache === `quarterturn-${nextBuild}` && others.length === 0,
        `the next launch runs the new build alone (${oldCache} gone, ${newCache} kept)`);
  check(await next.game('sceneName') === 'Menu', 'and it plays');
  problems.push(...next.problems);

  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  console.log(`first drawn frame: ${firstFrame.toFixed(0)} ms after navigation (localhost, software GL)`);

  // -- every feature on a new phone, its session recorded and replayed by the runner --------
  page = null;
  await features({ browser, url, out, runner, onPage: (p) => { page = p; } });
  page = null;
  await flow({ browser, url, out, onPage: (p) => { page = p; } });
  page = null;
  await share({ browser, url });
  await vibration({ browser, url });
  await daily({ browser, url });
  await touch({ browser, url });
  await continueAfterReplay({ browser, url });

  // -- a browser that keeps nothing, from the start or once it is full --------------------
  page = null;
  await refusedStorage({ browser, url });
  await earlierSaves({ browser, url });
  await slowStorage({ browser, url });
  await foreignRecords({ browser, url });
  await eventPieces({ browser, url });

  // -- two pages of the game on one phone: the installed app and a tab ---------------------
  await twoPages({ browser, url });

  // -- a new build that a server answers with a wrong type ------------------------------------
  await wronglyTyped({ browser, url, site, network });
  console.log(`screenshots in ${out}`);
} catch (e) {
  if (page) await page.screenshot({ path: path.join(out, 'failure.png') }).catch(() => {});
  throw e;
} finally {
  await browser.close();
  server.kill();
  rmSync(site, { recursive: true, force: true });
}
