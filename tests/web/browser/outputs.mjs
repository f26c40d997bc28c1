// What the game hands to the phone beside the picture and the sound: a text shared through
// the share sheet or the clipboard, with the outcome back in the game.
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

// Alone: node outputs.mjs BUILD_FOLDER
if (import.meta.url === `file://${process.argv[1]}`) {
  const { launch } = await import('./harness.mjs');
  const path = await import('node:path');
  const { url, server, browser } = await launch(path.resolve(process.argv[2]));
  try {
    await share({ browser, url });
  } finally {
    await browser.close();
    server.kill();
  }
}
