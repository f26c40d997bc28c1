// Every feature beside the levels themselves, on a new phone, by touch as a player uses them:
// sound after the first touch, the SOUND switch kept over a reload and M, reduced motion from the
// browser's setting, the win panel's stars and score, a slanted swipe that turns nothing but
// says so, UNDO after a turn, HINT's price and the piece and arrow its one press shows, LEVELS
// from the menu and a level played from it. The first visit is recorded (a test page records its session);
// the runner replays the recording and must print the page's own event lines, line for line.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, phone } from './harness.mjs';

// The rule the win panel shows: three stars at par or better, two within two swipes, else one.
const starsFor = (swipes, par) => (swipes <= par ? 3 : swipes <= par + 2 ? 2 : 1);

export async function features({ browser, url, out, runner, onPage }) {
  const player = await phone(browser);
  const { page, lines, problems, game, waitFor, open, tapButton, inScene, still, swipe, won, play,
    setVisible } = player;
  onPage(page);
  // As a player's page looks: the test page's own control left out.
  const screenshot = (name) =>
    page.screenshot({ path: path.join(out, name), style: '#save-session { visibility: hidden; }' });
  const wins = () => lines.filter((l) => / log You Win$/.test(l)).length;
  // The check's readings, printed after every turn lands, without their frame numbers.
  const readings = () => lines.filter((l) => / log Cube1[ZY] /.test(l)).map((l) => l.replace(/^\d+ /, ''));
  // Waits for the game's lines to say something.
  const until = async (what, predicate) => {
    for (let waited = 0; !predicate(); waited += 50) {
      if (waited > 20000) throw new Error(`no lines for ${what}; the last:\n${lines.slice(-25).join('\n')}`);
      await page.waitForTimeout(50);
    }
  };
  const turned = async (what, action) => {
    const before = readings().length;
    await action();
    await until(what, () => readings().length >= before + 2);
    await still();
    return readings().slice(before);
  };
  const cuesAfter = async (action) => {
    const before = await game('cuesPlayed');
    await action();
    await page.waitForTimeout(300);  // the frames after the input, and their cues
    await still();
    const after = await game('cuesPlayed');
    return after - before;
  };
  // The panel's score as the player reads it, checked against the stars it shows.
  const score = async (par) => {
    await still();
    const summary = await game('labelText', 'Win Summary');
    const m = /^SWIPES (\d+) {3}PAR (\d+)$/.exec(summary);
    check(m !== null && Number(m[2]) === par, `the win panel reads "${summary}"`);
    const stars = [1, 2, 3].map(async (i) => await game('labelText', `Win Star${i}`));
    const lit = (await Promise.all(stars)).filter((s) => s === '*').length;
    check(lit === starsFor(Number(m[1]), par), `with ${lit} stars for ${m[1]} swipes at par ${par}`);
    return Number(m[1]);
  };

  // -- a first visit, recorded: sound waits for the first touch ----------------------------
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await open(`${url}?test=1`);
  await still();
  check(await game('audioState') === 'none' && await game('cuesPlayed') === 0,
        'before any touch the page has no AudioContext and has played nothing');
  check(await game('reducedMotion') === false, 'with no wish for less motion, the game moves fully');
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await waitFor('reduced motion', () => window.quarterturnTest.reducedMotion());
  check(true, 'the browser asking for reduced motion reaches the game at once');
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await waitFor('full motion', () => !window.quarterturnTest.reducedMotion());
  check(true, 'and its end too');

  await tapButton('PLAY');
  await inScene('Level1');
  await waitFor('the AudioContext to run', () => window.quarterturnTest.audioState() === 'running');
  check(true, 'the first touch starts the AudioContext');
  await play([['Cube1', 'right']]);
  await waitFor('a cue played', () => window.quarterturnTest.cuesPlayed() > 0);
  check(true, `the swipe that wins level 1 is heard (${await game('cuesPlayed')} cues so far)`);

  // -- stars and score: level 2 at par ----------------------------------------------------
  await tapButton('NEXT');
  await inScene('Level2');
  await play([['Cube1', 'right']]);
  check(await score(1) === 1, 'one swipe at par 1');

  // -- UNDO after a turn, then the win at more than par --------------------------------------
  await tapButton('NEXT');
  await inScene('Level3');
  await still();
  // A slanted swipe is no swipe: the piece only nudges, nothing turns and nothing counts, and
  // a line says what a swipe needs.
  const count = await game('labelText', 'Swipe Count');
  const readingsBefore = readings().length;
  await swipe('Cube2', 'slanted');
  await waitFor('the words after a slanted swipe',
                () => /SWIPE STRAIGHT/.test(window.quarterturnTest.labelText('Hint Message')));
  await page.waitForTimeout(300);
  await still();
  check(readings().length === readingsBefore && await game('labelText', 'Swipe Count') === count,
        `a slanted swipe turns nothing, and the count still reads "${count}"`);
  const afterFirst = await turned('the first turn', () => swipe('Cube2', 'left'));
  const afterSecond = await turned('the second turn', () => swipe('Cube2', 'right'));
  check(afterSecond.join() !== afterFirst.join(), 'a second turn moves Cube2 on');
  const undone = await turned('the undone turn', () => tapButton('UNDO'));
  check(undone.join() === afterFirst.join(),
        `UNDO turns Cube2 back to where the first turn left it (${undone.join('; ')})`);
  const winsBefore = wins();
  await play([['Cube2', 'up']]);
  check(wins() === winsBefore + 1, 'and the turn that wins from there wins level 3');
  await score(2);

  // -- the SOUND switch mutes: nothing is heard, HINT's taps included ------------------------
  const diamonds = Number(await game('labelText', 'DiNumber'));
  check(await cuesAfter(() => tapButton('NEXT')) > 0, 'a tap on NEXT is heard');
  await inScene('Level4');
  await still();
  check(await cuesAfter(() => tapButton('SOUND')) === 0 && await game('muted') === true &&
        await game('labelText', 'Sound Label') === 'MUTED', 'a tap on SOUND mutes, and it reads MUTED');

  // -- HINT: one press shows the piece and the way, paid once -------------------------------
  check(diamonds >= 10, `${diamonds} diamonds are enough for a hint`);
  check(await cuesAfter(() => tapButton('HINT 10 $')) === 0, 'muted, the tap on HINT is not heard');
  check(Number(await game('labelText', 'DiNumber')) === diamonds - 10,
        `a HINT costs the 10 diamonds it says (${diamonds} to ${diamonds - 10})`);
  await until('the arrow', () => lines.some((l) => / active Hint Arrow true$/.test(l)));
  await still();
  const hint = await game('hint');
  check(hint !== null, `the one press shows the hint at once${hint ? ` (${hint.piece})` : ''}`);
  const hinted = await game('piecePosition', hint.piece);
  const others = await Promise.all(['Cube1', 'Cube2'].filter((p) => p !== hint.piece)
    .map((p) => game('piecePosition', p)));
  const away = (p) => Math.hypot(hint.x - p.x, hint.y - p.y);
  check(away(hinted) > 40 && others.every((p) => away(p) > away(hinted)),
        `its arrow stands beside ${hint.piece}, not over it (${Math.round(away(hinted))} px off)`);
  await tapButton('HINT 10 $');
  await page.waitForTimeout(300);
  check(Number(await game('labelText', 'DiNumber')) === diamonds - 10 &&
        JSON.stringify(await game('hint')) === JSON.stringify(hint),
        'a second press on the hint showing costs nothing and changes nothing');
  await screenshot('phone-hint.png');

  // -- hidden and shown: the sound sleeps with the page ---------------------------------------
  await setVisible(false);
  await waitFor('the sound to sleep', () => window.quarterturnTest.audioState() === 'suspended');
  check(true, 'hidden, the AudioContext is suspended');
  await setVisible(true);
  await waitFor('the sound to wake', () => window.quarterturnTest.audioState() === 'running');
  check(true, 'shown again, it runs');
  await still();

  // -- the recording: saved from the page's control, replayed by the runner --------------------
  const recording = await game('recording');
  const eventLines = lines.filter((l) => /^\d+ /.test(l));
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#save-session').tap()]);
  check(download.suggestedFilename().endsWith('.qts'), `the page's control saves ${download.suggestedFilename()}`);
  const saved = readFileSync(await download.path(), 'utf8');
  check(saved === recording, 'holding the recording');
  writeFileSync(path.join(out, 'phone-session.qts'), recording);
  const header = /^# args: (.*)$/m.exec(recording);
  check(header !== null && /^load 0$/m.test(recording) && /^hide$/m.test(recording) &&
        /^show$/m.test(recording) && /^press /m.test(recording),
        `the recording holds its start (${header && header[1]}), the presses, hide and show`);
  check(/empty storage/.test(recording), 'and says it began on empty storage');
  if (!runner || !existsSync(runner)) {
    console.log(`SKIPPED: the recording's replay: no native runner${runner ? ` at ${runner}` : ' given'}` +
                ' (pass quarterturn-sim as the third argument); the recording was not replayed');
  } else {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'quarterturn-replay-'));
    try {
      const script = path.join(folder, 'session.qts');
      writeFileSync(script, recording);
      const trace = execFileSync(runner, [...header[1].split(' '), script], { encoding: 'utf8' })
        .split('\n').filter((l) => l !== '');
      const first = trace.findIndex((l, i) => l !== eventLines[i]);
      check(first === -1 && trace.length === eventLines.length,
            `the runner replays the recording to the page's own ${eventLines.length} event lines` +
            (first === -1 ? '' : `; line ${first + 1} differs: runner "${trace[first]}", page "${eventLines[first]}"`));
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }

  // -- a reload: still muted; LEVELS and a level played from it ---------------------------------
  await page.waitForTimeout(400);  // the write-back after the last save
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await open(`${url}?test=1`);
  check(await game('muted') === true && await game('labelText', 'Sound Label') === 'MUTED',
        'after a reload the game is still muted, and SOUND reads MUTED');
  check(await game('reducedMotion') === true, 'a page opened with reduced motion asked for starts with it');
  await page.keyboard.press('m');
  await still();
  check(await game('muted') === false && await game('labelText', 'Sound Label') === 'SOUND',
        'M unmutes, and the switch reads SOUND again');
  await tapButton('LEVELS');
  await waitFor('the level grid', () => window.quarterturnTest.buttonPosition('BACK') !== null);
  await still();
  await screenshot('phone-levels.png');
  const tileStars = await Promise.all([1, 2, 3, 4].map((n) => game('labelText', `Level Tile ${n} Stars`)));
  check(tileStars[1] === '***' && tileStars[2].length >= 1 && tileStars[3] === '',
        `LEVELS shows the stars of each win (${tileStars.map((s) => s || '-').join(' ')})`);
  const heard = await cuesAfter(() => tapButton('2'));
  await inScene('Level2');
  check(heard > 0, 'unmuted, the tap on level 2 is heard again');
  await play([['Cube1', 'right']]);
  await score(1);
  check(true, 'level 2, chosen from LEVELS, is played and won again');

  // -- a player's page: no test hook, no control ---------------------------------------------
  await page.goto(url);
  // The game has sized its canvas (from the default 300 pixels) once it runs.
  await page.waitForFunction(() => document.getElementById('canvas').width !== 300, null, { timeout: 20000 });
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);  // a touch to record
  await page.waitForTimeout(300);
  check(await page.evaluate(() => window.quarterturnTest === undefined &&
                            document.getElementById('save-session') === null),
        'a page without ?test=1 has no test hook and no save control');
  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await player.context.close();
}
