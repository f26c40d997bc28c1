// A short run of the web build in headless Chromium on a phone's screen: the menu, the canvas
// at the device's pixel ratio, PLAY, a lost and restored GL context, a winning swipe and a
// reload that keeps the saves. Leaves screenshots.
//   node smoke.mjs [BUILD_FOLDER] [OUTPUT_FOLDER]
import { mkdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { check, launch, phone, root } from './harness.mjs';

const build = path.resolve(process.argv[2] ?? path.join(root, 'build/web'));
const out = path.resolve(process.argv[3] ?? path.join(build, 'smoke'));
mkdirSync(out, { recursive: true });

const { site, url, server, browser } = await launch(build);
try {
  const { page, lines, problems, game, waitFor, open, tapButton, inScene, still, swipe, won } =
    await phone(browser);

  await open(`${url}?test=1`);
  check(await game('sceneName') === 'Menu', 'the page opens at the menu');
  await still();
  check(true, 'at the menu with nothing moving, the loop stops asking for frames');
  await page.screenshot({ path: path.join(out, 'menu.png') });

  const canvas = await page.locator('#canvas').boundingBox();
  const viewport = page.viewportSize();
  check(Math.abs(canvas.width - viewport.width) < 1 && Math.abs(canvas.height - viewport.height) < 1,
        `the canvas fills the screen (${canvas.width}x${canvas.height})`);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  check(size[0] === Math.round(canvas.width * 2) && size[1] === Math.round(canvas.height * 2),
        `its pixels are the CSS size at the capped ratio of 2 (${size.join('x')})`);

  await tapButton('PLAY');
  await inScene('Level1');
  check(true, 'a tap on PLAY opens level 1');
  const piece = await game('piecePosition', 'Cube1');
  check(piece && piece.x > 0 && piece.x < canvas.width && piece.y > 0 && piece.y < canvas.height,
        `the first piece is on screen at ${piece && `${piece.x.toFixed(0)},${piece.y.toFixed(0)}`}`);
  await still();
  await page.screenshot({ path: path.join(out, 'level1.png') });

  await page.evaluate(() => {
    window.qtLose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.qtLose.loseContext();
  });
  await page.waitForTimeout(200);
  await page.evaluate(() => window.qtLose.restoreContext());
  await still();
  await page.screenshot({ path: path.join(out, 'level1-restored.png') });
  check(true, 'the game draws again after its context was lost and restored');

  // Level 1 is one quarter turn from solved once the tutorial has shown its turn.
  await swipe('Cube1', 'right');
  await won();
  check(lines.some((l) => / log You Win$/.test(l)), 'a swipe turns the piece and wins the level');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(out, 'win.png') });

  check(await game('storage') === 'ok', 'the browser keeps saves');
  const before = await game('savedFiles');
  await waitFor('the saves written back', () => window.quarterturnTest.written());
  await page.reload();
  await waitFor('the game', () => window.quarterturnTest && window.quarterturnTest.ready());
  const after = await game('savedFiles');
  check(before.includes('game.dat') && before.every((f) => after.includes(f)),
        `the data folder survives a reload (${after.join(', ')})`);

  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  console.log(`screenshots in ${out}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(site, { recursive: true, force: true });
}
