// The web build in headless Chromium on a phone's screen: the menu shows and the loop goes to
// sleep, a tap on PLAY opens level 1, the context can be lost and restored, a swipe wins the
// level, and the save survives a reload. Screenshots land in the output folder for a look.
//   node smoke.mjs [BUILD_FOLDER] [OUTPUT_FOLDER]
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const site = path.resolve(process.argv[2] ?? path.join(root, 'build/web'));
const out = path.resolve(process.argv[3] ?? path.join(site, 'smoke'));
mkdirSync(out, { recursive: true });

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
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/localhost:(\d+)\//.exec(chunk.toString());
      if (m) resolve({ server, url: `http://localhost:${m[1]}/` });
    });
  });
}

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log(`ok: ${what}`);
}

const { server, url } = await serve();
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromeArgs });
try {
  const context = await browser.newContext({ ...devices['Pixel 7'] });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const lines = [];  // the game's event lines, printed on the console with ?test=1
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
    else lines.push(m.text());
  });
  const game = (fn, ...args) => page.evaluate(([f, a]) => window.quarterturnTest[f](...a), [fn, args]);
  const waitFor = async (predicate, arg) => {
    try {
      await page.waitForFunction(predicate, arg, { timeout: 15000 });
    } catch (e) {
      console.log(`the game's last lines:\n${lines.slice(-20).join('\n')}`);
      throw e;
    }
  };

  await page.goto(`${url}?test=1`);
  await waitFor(() => window.quarterturnTest && window.quarterturnTest.ready());
  check(await game('sceneName') === 'Menu', 'the page opens at the menu');
  await waitFor(() => !window.quarterturnTest.running());
  check(true, 'at the menu with nothing moving, the loop stops asking for frames');
  await page.screenshot({ path: path.join(out, 'menu.png') });

  const canvas = await page.locator('#canvas').boundingBox();
  const viewport = page.viewportSize();
  check(Math.abs(canvas.width - viewport.width) < 1 && Math.abs(canvas.height - viewport.height) < 1,
        `the canvas fills the screen (${canvas.width}x${canvas.height})`);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  check(size[0] === Math.round(canvas.width * 2) && size[1] === Math.round(canvas.height * 2),
        `its pixels are the CSS size at the capped ratio of 2 (${size.join('x')})`);

  const play = await game('buttonPosition', 'PLAY');
  check(play !== null, 'PLAY is on screen');
  await page.touchscreen.tap(canvas.x + play.x, canvas.y + play.y);
  await waitFor(() => window.quarterturnTest.sceneName() === 'Level1');
  check(true, 'a tap on PLAY opens level 1');
  const piece = await game('piecePosition', 'Cube1');
  check(piece && piece.x > 0 && piece.x < canvas.width && piece.y > 0 && piece.y < canvas.height,
        `the first piece is on screen at ${piece && `${piece.x.toFixed(0)},${piece.y.toFixed(0)}`}`);
  await waitFor(() => !window.quarterturnTest.running());
  await page.screenshot({ path: path.join(out, 'level1.png') });

  await page.evaluate(() => {
    window.qtLose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.qtLose.loseContext();
  });
  await page.waitForTimeout(200);
  await page.evaluate(() => window.qtLose.restoreContext());
  await waitFor(() => !window.quarterturnTest.running());
  await page.screenshot({ path: path.join(out, 'level1-restored.png') });
  check(true, 'the game draws again after its context was lost and restored');

  // A finger's swipe across the first piece: level 1 is one quarter turn from solved.
  const cdp = await context.newCDPSession(page);
  const finger = (x, y) => [{ x: canvas.x + x, y: canvas.y + y, id: 0 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger(piece.x, piece.y) });
  for (let step = 1; step <= 5; ++step) {
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: finger(piece.x + 20 * step, piece.y) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFor(() => window.quarterturnTest.buttonPosition('NEXT') !== null);
  check(lines.some((l) => / log You Win$/.test(l)), 'a swipe turns the piece and wins the level');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(out, 'win.png') });

  check(await game('storage') === 'ok', 'the browser keeps saves');
  const before = await game('savedFiles');
  await page.waitForTimeout(300);  // the write-back after the last save
  await page.reload();
  await waitFor(() => window.quarterturnTest && window.quarterturnTest.ready());
  const after = await game('savedFiles');
  check(before.includes('game.dat') && before.every((f) => after.includes(f)),
        `the data folder survives a reload (${after.join(', ')})`);

  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  console.log(`screenshots in ${out}`);
} finally {
  await browser.close();
  server.kill();
}
