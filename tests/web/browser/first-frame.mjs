// The game page's first drawn frame against a minimal WebGL2 page built by the same Emscripten,
// both in headless Chromium on a phone's screen, in one run: cold (a new browser, nothing
// cached) and warm (the same page opened again: HTTP cache, service worker and the GPU
// process's programs in place).
//
//   node first-frame.mjs GAME_BUILD MINIMAL_BUILD [ROUNDS]
//
// Prints each round, the medians, and the ratio game / minimal. A benchmark: it measures and
// prints, and fails only when a page does not draw at all.
import { devices } from 'playwright-core';
import { launch } from './harness.mjs';

// --also NAME=DIR times another build of the game in the same rounds (the page before a
// change, say), against the same minimal page.
const args = process.argv.slice(2);
const also = [];
while (args[0] === '--also') {
  const [name, dir] = args[1].split('=');
  also.push([name, dir, 2]);
  args.splice(0, 2);
}
const [gameBuild, minimalBuild, roundsText] = args;
if (!gameBuild || !minimalBuild) {
  console.error('usage: node first-frame.mjs [--also NAME=DIR]... GAME_BUILD MINIMAL_BUILD [ROUNDS]');
  process.exit(2);
}
const rounds = Number(roundsText ?? 7);

// Milliseconds from the start of the navigation to the first drawn frame: the browser's
// first contentful paint, which for a page whose only content is a canvas is the first frame
// drawn into it, timed when it was put on the screen (whatever the page's own thread does
// next). And to the first whole frame: the first with `whole` draw calls (the game's first
// frame may be its backdrop alone, one call; the minimal page's one call is all it draws),
// then two animation frames, by when it is on the screen (the browser begins no new frame
// while the GPU process still works on the last one).
const observeFirstFrame = (whole) => {
  window.__firstFrame = null;
  window.__wholeFrame = null;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries())
      if (e.name === 'first-contentful-paint') window.__firstFrame = e.startTime;
  }).observe({ type: 'paint', buffered: true });
  let frame = 0;
  let draws = 0;
  let counted = -1;
  const tick = () => { ++frame; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  const onScreen = (key) => requestAnimationFrame(() => requestAnimationFrame(() => {
    if (window[key] === null) window[key] = performance.now();
  }));
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
    const draw = proto[name];
    proto[name] = function (...args) {
      if (counted !== frame) {
        counted = frame;
        draws = 0;
      }
      if (++draws === whole) onScreen('__wholeFrame');
      return draw.apply(this, args);
    };
  }
};

async function firstFrame(page, open) {
  await open();
  await page.waitForFunction(() => window.__firstFrame !== null && window.__wholeFrame !== null,
                             null, { timeout: 30000 });
  return page.evaluate(() => ({ first: window.__firstFrame, whole: window.__wholeFrame }));
}

// One cold and one warm opening of a build, in a browser of its own.
async function round(build, whole) {
  const { server, browser, url } = await launch(build);
  try {
    const context = await browser.newContext({ ...devices['Pixel 7'] });
    const page = await context.newPage();
    await page.addInitScript(observeFirstFrame, whole);
    const cold = await firstFrame(page, () => page.goto(url));
    // Let a first visit's worker settle (it caches the files), as a player's second launch
    // finds it.
    await page.waitForTimeout(1500);
    const warm = await firstFrame(page, () => page.reload());
    return { cold, warm };
  } finally {
    await browser.close();
    server.kill();
  }
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const pages = [['game', gameBuild, 2], ...also, ['minimal', minimalBuild, 1]];
const times = {};
for (const [name] of pages) times[name] = { cold: [], warm: [], coldWhole: [], warmWhole: [] };
const ms = (v) => `${v.toFixed(0)} ms`;
for (let r = 0; r < rounds; ++r) {
  // Taken in turns, so that a slow moment of the machine falls on both alike.
  for (const [name, build, whole] of r % 2 ? [...pages].reverse() : pages) {
    const t = await round(build, whole);
    times[name].cold.push(t.cold.first);
    times[name].warm.push(t.warm.first);
    times[name].coldWhole.push(t.cold.whole);
    times[name].warmWhole.push(t.warm.whole);
    console.log(`round ${r + 1} ${name}: cold ${ms(t.cold.first)} (whole ${ms(t.cold.whole)}), ` +
                `warm ${ms(t.warm.first)} (whole ${ms(t.warm.whole)})`);
  }
}
for (const [when, label] of [['cold', 'cold'], ['warm', 'warm'], ['coldWhole', 'cold, whole frame'],
                             ['warmWhole', 'warm, whole frame']]) {
  const minimal = median(times.minimal[when]);
  for (const [name] of pages.slice(0, -1)) {
    const game = median(times[name][when]);
    console.log(`${label}: ${name} ${ms(game)}, minimal ${ms(minimal)}, ` +
                `ratio ${(game / minimal).toFixed(2)}x (median of ${rounds})`);
  }
}
