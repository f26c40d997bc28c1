// What the game hands to the phone beside the picture and the sound: a text shared through
// the share sheet or the clipboard, with the outcome back in the game; a buzz as a turn ends
// and a pattern on a win, which the SOUND switch silences too.
import { check, phone } from './harness.mjs';

// The browser's share sheet and clipboard, stubbed before the page runs: `window.sheet` says
// what the sheet does ('takes', 'closed' by the player, 'refuses', 'waits' for the test, or
// absent when 'none'), `window.clipboard` whether writing to it works ('takes', 'refuses',
// 'none'); what each was given is kept.
function stubs() {
  window.sheet = 'takes';
  window.clipboard = 'takes';
  window.sheetGot = [];
  window.clipboardGot = [];
  const failure = (name) => Object.assign(new Error(name), { name });
  Object.defineProperty(navigator, 'share', {
    configurable: true,
    get: () => (window.sheet === 'none' ? undefined : (data) => {
      window.sheetGot.push(data.text);
      if (window.sheet === 'closed') return Promise.reject(failure('AbortError'));
      if (window.sheet === 'refuses') return Promise.reject(failure('NotAllowedError'));
      if (window.sheet === 'waits') return new Promise((resolve) => { window.answerSheet = resolve; });
      return Promise.resolve();
    }),
  });
  Object.defineProperty(navigator, 'clipboard', {
    configurable: true,
    get: () => (window.clipboard === 'none' ? undefined : {
      writeText: (text) => {
        window.clipboardGot.push(text);
        return window.clipboard === 'takes' ? Promise.resolve() : Promise.reject(failure('NotAllowedError'));
      },
    }),
  });
}

const kPending = 1;
const result = { shared: 2, copied: 3, cancelled: 4, failed: 5 };

export async function share({ browser, url }) {
  const player = await phone(browser, { script: stubs });
  const { page, lines, problems, game, waitFor, open, still } = player;
  await open(`${url}?test=1`);
  await still();
  const text = 'Quarter Turn 2027-01-05 \u2014 3 stars, 5 swipes, par 5';
  const cases = [
    { sheet: 'takes', clipboard: 'takes', result: result.shared, sheetGot: 1, clipboardGot: 0,
      what: 'a phone with a share sheet shares through it' },
    { sheet: 'closed', clipboard: 'takes', result: result.cancelled, sheetGot: 1, clipboardGot: 0,
      what: 'a sheet the player closes copies nothing and says cancelled' },
    { sheet: 'refuses', clipboard: 'takes', result: result.copied, sheetGot: 1, clipboardGot: 1,
      what: 'a sheet the browser will not open falls back to the clipboard' },
    { sheet: 'none', clipboard: 'takes', result: result.copied, sheetGot: 0, clipboardGot: 1,
      what: 'without a sheet the text goes on the clipboard' },
    { sheet: 'none', clipboard: 'refuses', result: result.failed, sheetGot: 0, clipboardGot: 1,
      what: 'a clipboard that refuses says failed' },
    { sheet: 'none', clipboard: 'none', result: result.failed, sheetGot: 0, clipboardGot: 0,
      what: 'with neither, failed' },
  ];
  for (const c of cases) {
    await page.evaluate(([s, b]) => {
      window.sheet = s;
      window.clipboard = b;
      window.sheetGot = [];
      window.clipboardGot = [];
    }, [c.sheet, c.clipboard]);
    const before = lines.length;
    await game('share', text);
    await waitFor(c.what, () => window.quarterturnTest.shareResult() !== 1);
    const got = await page.evaluate(() => [window.sheetGot, window.clipboardGot]);
    // The game's own line says what it shared, as the runner prints it.
    check(await game('shareResult') === c.result &&
          got[0].length === c.sheetGot && got[1].length === c.clipboardGot &&
          [...got[0], ...got[1]].every((t) => t === text) &&
          lines.slice(before).some((l) => l.endsWith(` share ${text}`)), c.what);
  }

  // The sheet waits for the player: the game reads pending until it is answered.
  await page.evaluate(() => { window.sheet = 'waits'; });
  await game('share', text);
  await page.waitForTimeout(200);
  check(await game('shareResult') === kPending, 'while the sheet is open the share is pending');
  await page.evaluate(() => window.answerSheet());
  await waitFor('the sheet\'s answer', () => window.quarterturnTest.shareResult() !== 1);
  check(await game('shareResult') === result.shared, 'and shared once the player has shared');
  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await page.close();
}

// The phone's motor, stubbed: every pattern it is given, with the game's scene at the time.
function motor() {
  window.buzzes = [];
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true,
    value: (pattern) => {
      window.buzzes.push(JSON.stringify(pattern));
      return true;
    },
  });
}

export async function vibration({ browser, url }) {
  const player = await phone(browser, { script: motor });
  const { page, problems, game, open, tapButton, inScene, still, swipe, play } = player;
  const buzzes = () => page.evaluate(() => window.buzzes.splice(0));
  const kTurn = '18';
  const kWin = '[30,60,30,60,70]';
  await open(`${url}?test=1`);
  await still();
  await tapButton('PLAY');
  await inScene('Level1');
  await play([['Cube1', 'right']]);
  await still();
  const first = await buzzes();
  check(first.includes(kTurn) && first.at(-1) === kWin,
        `a turn that ends is felt, and the win as a pattern (${first.join(' ')})`);

  await tapButton('NEXT');
  await inScene('Level2');
  await still();
  await tapButton('SOUND');
  await still();
  check(await game('muted') === true, 'SOUND mutes');
  await buzzes();
  await play([['Cube1', 'right']]);
  await still();
  check((await buzzes()).length === 0, 'muted, neither the turn nor the win is felt');

  await tapButton('NEXT');
  await inScene('Level3');
  await still();
  await tapButton('MUTED');
  await still();
  check(await game('muted') === false, 'the switch unmutes');
  await buzzes();
  await swipe('Cube2', 'left');
  await still();
  check((await buzzes()).join(' ') === kTurn, 'one swipe, one short buzz once the piece is at rest');
  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await page.close();
}

// Alone: node outputs.mjs BUILD_FOLDER
if (import.meta.url === `file://${process.argv[1]}`) {
  const { launch } = await import('./harness.mjs');
  const path = await import('node:path');
  const { url, server, browser } = await launch(path.resolve(process.argv[2]));
  try {
    await share({ browser, url });
    await vibration({ browser, url });
  } finally {
    await browser.close();
    server.kill();
  }
}
