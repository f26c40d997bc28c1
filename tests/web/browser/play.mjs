// The web build played as a player plays it, on a phone's screen in headless Chromium, by
// touch only: the menu, PLAY, the tutorial level and level 2 by swipes, the win panel's NEXT;
// a reload that continues where the player was with the same diamonds (the browser's storage);
// a reload offline (the service worker); the page hidden in the middle of a turn and shown
// again; and a new build, taken up whole at the next launch. Prints the time from navigation
// to the first drawn frame; leaves screenshots.
//   node play.mjs [BUILD_FOLDER] [OUTPUT_FOLDER]
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const build = path.resolve(process.argv[2] ?? path.join(root, 'build/web'));
const out = path.resolve(process.argv[3] ?? path.join(root, 'build/artifacts'));
mkdirSync(out, { recursive: true });

// The page's files are served from a copy, which the last part turns into the next build.
const pageFiles = ['index.html', 'quarterturn-web.js', 'quarterturn-web.wasm', 'quarterturn-web.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js'];
const site = mkdtempSync(path.join(os.tmpdir(), 'quarterturn-page-'));
for (const name of pageFiles) copyFileSync(path.join(build, name), path.join(site, name));

// Software WebGL2 with no GPU, no sandbox (containers), and nothing fetched in the background.
const chromeArgs = [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-gpu-sandbox', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--no-default-browser-check', '--disable-domain-reliability',
  '--disable-breakpad', '--metrics-recording-only',
  '--disable-features=Translate,MediaRouter,OptimizationHints',
];

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/serve_web.py'), site, '--port', '0',
      '--bind', '127.0.0.1'], { env: { ...process.env, QUARTERTURN_SERVE_QUIET: '1' } });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/localhost:(\d+)\//.exec(chunk.toString());
      if (m) resolve({ server, url: `http://localhost:${m[1]}/` });
    });
  });
}

function check(condition, what) {
  if (!condition) throw new Error(`not so: ${what}`);
  console.log(`ok: ${what}`);
}

const { server, url } = await serve();
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromeArgs });
let page;
const lines = [];  // the game's event lines, printed on the console with ?test=1
try {
  const context = await browser.newContext({ ...devices['Pixel 7'] });
  page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    // Offline, the page's own request for its icon is the browser's to lose, not the game's.
    if (m.type() === 'error' && !/Failed to load resource/.test(m.text())) problems.push(m.text());
    else lines.push(m.text());
  });
  const cdp = await context.newCDPSession(page);
  const game = (fn, ...args) => page.evaluate(([f, a]) => window.quarterturnTest[f](...a), [fn, args]);
  const waitFor = async (what, predicate, arg, timeout = 20000) => {
    try {
      await page.waitForFunction(predicate, arg, { timeout, polling: 'raf' });
    } catch (e) {
      console.log(`waiting for ${what}; the game's last lines:\n${lines.slice(-25).join('\n')}`);
      throw e;
    }
  };
  const open = async (address) => {
    await page.goto(address);
    await waitFor('the game', () => window.quarterturnTest && window.quarterturnTest.ready());
  };
  const canvasBox = () => page.locator('#canvas').boundingBox();
  const tapButton = async (text) => {
    await waitFor(`the button ${text}`, (t) => window.quarterturnTest.buttonPosition(t) !== null, text);
    const at = await game('buttonPosition', text);
    const box = await canvasBox();
    await page.touchscreen.tap(box.x + at.x, box.y + at.y);
  };
  const inScene = (name) => waitFor(`scene ${name}`, (n) => window.quarterturnTest.sceneName() === n, name);
  const still = () => waitFor('a still screen', () => !window.quarterturnTest.running());
  const screenshot = (name) => page.screenshot({ path: path.join(out, name) });

  // A finger's swipe from the middle of a piece, in small moves a frame apart, as a thumb makes.
  const directions = { right: [1, 0], left: [-1, 0], up: [0, -1], down: [0, 1] };
  const swipe = async (piece, direction) => {
    const at = await game('piecePosition', piece);
    check(at !== null, `${piece} is on screen`);
    const box = await canvasBox();
    const [dx, dy] = directions[direction];
    const finger = (k) => [{ x: box.x + at.x + 20 * k * dx, y: box.y + at.y + 20 * k * dy, id: 0 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger(0) });
    for (let k = 1; k <= 5; ++k) {
      await page.waitForTimeout(16);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: finger(k) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const won = () => waitFor('the win panel', () => window.quarterturnTest.buttonPosition('NEXT') !== null);
  const play = async (plan) => {
    for (const [piece, direction] of plan) {
      await still();  // the last turn done, and the tutorial's demonstration too
      await swipe(piece, direction);
    }
    await won();
  };

  // -- first visit: the menu, PLAY, the tutorial level and level 2 -----------------------
  await open(`${url}?test=1`);
  await waitFor('the first frame', () => window.quarterturnTest.firstFrameMs() !== null);
  const firstFrame = await game('firstFrameMs');
  check(await game('sceneName') === 'Menu', 'the page opens at the menu');
  await still();
  await screenshot('phone-menu.png');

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
  await page.waitForTimeout(400);  // the write-back after the last save
  await open(`${url}?test=1`);
  check(await game('sceneName') === 'Menu', 'a reload opens at the menu');
  await tapButton('CONTINUE');
  await inScene('Level3');
  check(true, 'CONTINUE takes the player to level 3, the level reached');
  check(await game('labelText', 'DiNumber') === diamonds, `with the same ${diamonds} diamonds`);

  // -- offline: everything comes from the service worker's cache ---------------------------
  await waitFor('the service worker', () => navigator.serviceWorker.controller !== null);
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
  const setVisible = (visible) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { value: v ? 'visible' : 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: !v, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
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
  writeFileSync(path.join(site, 'index.html'),
                readFileSync(path.join(root, 'src/web/shell/index.html'), 'utf8') + '<!-- the next build -->\n');
  execFileSync('python3', [path.join(root, 'src/web/pwa/stamp_sw.py'), path.join(root, 'src/web/pwa/sw.js'),
    path.join(site, 'sw.js'), site, ...pageFiles.filter((n) => n !== 'sw.js')]);
  const buildOf = (text) => /'([0-9a-f]{16})'/.exec(text)[1];
  const nextBuild = buildOf(/const BUILD = '[0-9a-f]+'/.exec(readFileSync(path.join(site, 'sw.js'), 'utf8'))[0]);
  const pageBuild = () => page.evaluate(() => /var build = '([0-9a-f]+)'/.exec(document.documentElement.outerHTML)[1]);
  await open(`${url}?test=1`);
  check(await pageBuild() !== nextBuild,
        'the visit after a new build was published still runs the build it began with');
  // A navigation makes the browser look for a new worker; asking as well takes out the timing.
  await page.evaluate(async () => {
    window.qtRegistration = await navigator.serviceWorker.getRegistration();
    await window.qtRegistration.update();
  });
  await waitFor('the new build to be fetched', () => window.qtRegistration.waiting !== null);
  const waiting = await cachesNow();
  check(waiting.length === 2, `the new build waits in a cache of its own (${waiting.join(', ')})`);
  await open(`${url}?test=1`);
  const [newCache, ...others] = await cachesNow();
  check(await pageBuild() === nextBuild && newCache === `quarterturn-${nextBuild}` && others.length === 0,
        `the next launch runs the new build alone (${oldCache} gone, ${newCache} kept)`);
  check(await game('sceneName') === 'Menu', 'and it plays');

  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  console.log(`first drawn frame: ${firstFrame.toFixed(0)} ms after navigation (localhost, software GL)`);
  console.log(`screenshots in ${out}`);
} catch (e) {
  if (page) await page.screenshot({ path: path.join(out, 'failure.png') }).catch(() => {});
  throw e;
} finally {
  await browser.close();
  server.kill();
  rmSync(site, { recursive: true, force: true });
}
