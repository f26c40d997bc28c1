// What the browser tests share: the page served from a copy of a build, headless Chromium on a
// phone's screen, and a player who touches the game as a finger does.
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import http from 'node:http';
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

// In front of the server, what the browser receives: every byte it is sent is counted (the
// bytes on the wire), and a file can be answered with another Content-Type, as a misconfigured
// server or proxy does.
function wire(target) {
  const types = new Map();  // file name -> the type it is served as
  const sockets = new Set();
  let closed = 0;
  const proxy = http.createServer((request, reply) => {
    const name = new URL(request.url, 'http://x').pathname.slice(1);
    const asked = { ...request.headers };
    // A retyped file comes whole, never as "not modified" of a copy typed rightly before.
    if (types.has(name)) for (const h of ['if-modified-since', 'if-none-match']) delete asked[h];
    const forward = http.request({ host: '127.0.0.1', port: target, path: request.url,
      method: request.method, headers: asked }, (answer) => {
      const headers = { ...answer.headers };
      if (types.has(name)) headers['content-type'] = types.get(name);
      reply.writeHead(answer.statusCode, headers);
      answer.pipe(reply);
    });
    forward.on('error', () => reply.destroy());
    request.pipe(forward);
  });
  proxy.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closed += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  return new Promise((resolve) => {
    proxy.listen(0, '127.0.0.1', () => resolve({
      port: proxy.address().port,
      close: () => { for (const s of sockets) s.destroy(); proxy.close(); },
      // Everything sent to the browser so far, headers included.
      sent: () => closed + [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0),
      serveAs: (name, type) => (type ? types.set(name, type) : types.delete(name)),
    }));
  });
}

// A copy of the build served on localhost and a browser to open it in.
export async function launch(build) {
  const site = mkdtempSync(path.join(os.tmpdir(), 'quarterturn-page-'));
  for (const name of pageFiles) copyFileSync(path.join(build, name), path.join(site, name));
  const { server, url: direct } = await serve(site);
  const network = await wire(Number(new URL(direct).port));
  server.on('exit', () => network.close());
  const url = `http://localhost:${network.port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromeArgs });
  return { site, url, server, browser, network };
}

// Turns the served copy into another build: the page with `note` added, the worker stamped
// anew. Returns the new build's name.
export function publishBuild(site, note) {
  writeFileSync(path.join(site, 'index.html'),
                readFileSync(path.join(root, 'src/web/shell/index.html'), 'utf8') + `<!-- ${note} -->\n`);
  execFileSync('python3', [path.join(root, 'src/web/pwa/stamp_sw.py'), path.join(root, 'src/web/pwa/sw.js'),
    path.join(site, 'sw.js'), site, ...pageFiles.filter((n) => n !== 'sw.js')]);
  return /const BUILD = '([0-9a-f]+)'/.exec(readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
}

// The build a page runs, from the name its index.html was stamped with.
export const pageBuild = (page) =>
  page.evaluate(() => /var build = '([0-9a-f]+)'/.exec(document.documentElement.outerHTML)[1]);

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
  // 'slanted' leans 39 degrees up from the right: too far to be a swipe.
  const directions = { right: [1, 0], left: [-1, 0], up: [0, -1], down: [0, 1], slanted: [1, -0.8] };
  // From `at`, in CSS pixels from the canvas's top left.
  const swipeAt = async (at, direction) => {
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
  const swipe = async (piece, direction) => {
    const at = await game('piecePosition', piece);
    check(at !== null, `${piece} is on screen`);
    await swipeAt(at, direction);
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
    swipeAt, won, play, setVisible };
}
