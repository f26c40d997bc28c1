// Making the day's level in the page's own wasm, as the daily scene does, in headless Chromium
// on a phone's screen: 30 days in a row from START, each made once in a page opened for it (so
// each is the first the page makes, its tables included) and then again in one page (warm),
// at the CPU's own speed and slowed by THROTTLE (a phone's CPU is some times slower than this
// machine's). The page allows a day 20 ms.
//
//   node daily-level.mjs BUILD_FOLDER [START] [THROTTLE]
//
// Prints each day and the worst of each kind. A benchmark: it measures and prints, and fails
// only when a day cannot be made.
import path from 'node:path';
import { launch, phone } from './harness.mjs';

const [build, start = '2027-01-01', throttleText = '4'] = process.argv.slice(2);
if (!build) {
  console.error('usage: node daily-level.mjs BUILD_FOLDER [START] [THROTTLE]');
  process.exit(2);
}
const throttle = Number(throttleText);
const kDays = 30;
const kAllowedMs = 20;

const days = [];
for (let t = Date.parse(`${start}T00:00:00Z`), i = 0; i < kDays; ++i, t += 86400000)
  days.push(new Date(t).toISOString().slice(0, 10));

// Milliseconds to make `date`'s level in the page, and its par.
const timeDay = (page, date) => page.evaluate((d) => {
  const begin = performance.now();
  const par = window.quarterturnTest.makeDaily(d);
  return { ms: performance.now() - begin, par };
}, date);

const { url, server, browser } = await launch(path.resolve(build));
const report = (what, times) => {
  const sorted = [...times].sort((a, b) => a - b);
  const worst = sorted.at(-1);
  console.log(`${what}: worst ${worst.toFixed(2)} ms, median ${sorted[sorted.length >> 1].toFixed(2)} ms` +
              ` (${worst <= kAllowedMs ? 'within' : 'OVER'} ${kAllowedMs} ms)`);
};
try {
  for (const rate of [1, throttle]) {
    const first = [];
    const warm = [];
    const player = await phone(browser);
    const cdp = player.cdp;
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    for (const date of days) {
      await player.open(`${url}?test=1`);
      await player.still();
      const { ms, par } = await timeDay(player.page, date);
      if (par < 4 || par > 8) throw new Error(`${date}: par ${par}`);
      first.push(ms);
      console.log(`cpu /${rate} ${date}: first in its page ${ms.toFixed(2)} ms (par ${par})`);
    }
    for (const date of days) warm.push((await timeDay(player.page, date)).ms);
    report(`cpu /${rate}, each day the first its page makes`, first);
    report(`cpu /${rate}, one page making all ${kDays} days`, warm);
    await player.page.close();
  }
} finally {
  await browser.close();
  server.kill();
}
