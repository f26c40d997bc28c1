// What the browser tests share: the page served from a copy of a build, headless Chromium on a
// phone's screen, and a player who touches the game as a finger does.
import { spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// The page's files, served from a copy that a test may turn into the next build.
export const pageFiles = ['index.html', 'quarterturn-web.js', 'quarterturn-web.wasm',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.webp', 'sw.js'];

// Software WebGL2 with no GPU, no sandbox (containers), and nothing fetched in the background.
const chromeArgs = [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-gpu-sandbox', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--no-default-browser-check', '--disable-domain-reliability',
  '--disable-breakpad', '--metrics-recording-only',
  '--disable-features=Translate,MediaRouter,OptimizationHints',
];

export function check(condition, what) {
  if (!condition) throw new Error(`not so: ${what}`);
  console.log(`ok: ${what}`);
}

function serve(site) {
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

// A copy of the build served on localhost and a browser to open it in.
export async function launch(build) {
  const site = mkdtempSync(path.join(os.tmpdir(), 'quarterturn-page-'));
  for (const name of pageFiles) copyFileSync(path.join(build, name), path.join(site, name));
  const { server, url } = await serve(site);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromeArgs });
  return { site, url, server, browser };
}

// A phone with storage of its own, its page, and what a player does on it. `lines` are the
// game's event lines (printed on the console with ?test=1); `problems` the page's errors.
// Given `on`, another page of that phone (the same storage), run by `script` before the page's.
export async function phone(browser, { on, script } = {}) {
  const context = on ?? await browser.newContext({ ...devices['Pixel 7'] });
  const page = await context.newPage();
  if (script) await page.addInitScript(script);
  const problems = [];
  const lines = [];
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
  // The page hidden or shown as a phone does it: another app, the home screen, back again.
  const setVisible = (visible) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { value: v ? 'visible' : 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: !v, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);

  return { context, page, cdp, lines, problems, game, waitFor, open, tapButton, inScene, still, swipe,
    won, play, setVisible };
}
