// The day's puzzle on a fresh phone, by touch: DAILY on the menu with the date and no streak,
// the day played to the win, the win panel's result shared through the share sheet, and the
// streak on the menu afterwards; the level progress left as it was.
import { records } from './storage.mjs';
import { check, phone } from './harness.mjs';

// A day fixed for the page (?today=), and a shortest plan for it, as `quarterturn-solve
// --daily 2027-01-05` gives it: par 5.
const kDay = '2027-01-05';
const kPar = 5;
const kPlan = [['Cube1', 'up'], ['Cube1', 'right'], ['Cube2', 'right'], ['Cube2', 'right'],
  ['Cube2', 'down']];

// The share sheet, stubbed before the page runs: it takes what it is given and keeps it.
function sheet() {
  window.sheetGot = [];
  Object.defineProperty(navigator, 'share', {
    configurable: true,
    value: (data) => {
      window.sheetGot.push(data.text);
      return Promise.resolve();
    },
  });
}

// The saves' preferences as "key value" pairs, read from the browser's storage.
async function prefs(page) {
  const bytes = (await records(page))['/save/prefs.txt'];
  const text = bytes ? String.fromCharCode(...bytes.split(',').map(Number)) : '';
  return new Map(text.split('\n').filter((l) => l.trim() !== '').map((l) => {
    const [key, ...rest] = l.trim().split(/[\s=]+/);
    return [key, rest.join(' ')];
  }));
}

// Everything the saves hold beside the day's own record and the wallet, which the day pays.
const progress = (kept) =>
  JSON.stringify([...kept].filter(([key]) => !key.startsWith('qt.daily.') && key !== 'diamond').sort());

export async function daily({ browser, url }) {
  const player = await phone(browser, { script: sheet });
  const { page, problems, game, waitFor, open, tapButton, inScene, still, play } = player;
  const shown = (text) => game('buttonPosition', text).then((at) => at !== null);
  const day = kDay.slice(5);
  await open(`${url}?test=1&today=${kDay}`);
  await still();

  const streak = () => game('labelText', 'Daily Streak');
  check(await shown(`DAILY ${day}`) && await streak() === 'STREAK 0',
        `on a fresh phone the menu shows DAILY ${day} and STREAK 0`);
  await waitFor('the saves written back', () => window.quarterturnTest.written());
  const before = progress(await prefs(page));

  await tapButton(`DAILY ${day}`);
  await inScene('Daily');
  check(true, "a tap on DAILY opens the day's puzzle");
  const won = () => waitFor('the win panel', () => window.quarterturnTest.buttonPosition('SHARE') !== null);
  // The plan's swipes, each once the last turn is done.
  for (const [piece, direction] of kPlan) {
    await still();
    await player.swipe(piece, direction);
  }
  await won();
  await still();
  const summary = await game('labelText', 'Win Summary');
  const stars = (await Promise.all([1, 2, 3].map((i) => game('labelText', `Win Star${i}`))))
    .filter((s) => s !== '').length;
  check(stars === 3 && summary.replace(/\s+/g, ' ') === `SWIPES ${kPar} PAR ${kPar} STREAK 1`,
        `the day won at par shows 3 stars and "${summary}"`);

  await tapButton('SHARE');
  await waitFor('the share answered', () => window.quarterturnTest.labelText('Share Label') !== 'SHARE');
  const got = await page.evaluate(() => window.sheetGot);
  const text = `Quarter Turn ${kDay} \u2014 3 stars, ${kPar} swipes, par ${kPar}`;
  check(got.length === 1 && got[0] === text, `SHARE hands the sheet "${got.join(' | ')}"`);
  check(['SHARED', 'COPIED'].includes(await game('labelText', 'Share Label')),
        `and the panel says ${await game('labelText', 'Share Label')}`);

  await tapButton('MENU');
  await inScene('Menu');
  await still();
  const again = await streak();
  check(await shown(`DAILY ${day}`) && /^DONE \*\*\* +STREAK 1$/.test(again),
        `MENU returns to the menu, and DAILY says ${again}`);
  await waitFor('the saves written back', () => window.quarterturnTest.written());
  const after = await prefs(page);
  check(progress(after) === before && !after.has('qt.reached'),
        `the day leaves the level progress as it was (${before})`);
  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await page.close();
}

// Alone: node daily.mjs BUILD_FOLDER
if (import.meta.url === `file://${process.argv[1]}`) {
  const { launch } = await import('./harness.mjs');
  const path = await import('node:path');
  const { url, server, browser } = await launch(path.resolve(process.argv[2]));
  try {
    await daily({ browser, url });
  } finally {
    await browser.close();
    server.kill();
  }
}
