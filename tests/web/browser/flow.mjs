// The way out of a level and the win, on a phone by touch: MENU holds the level and each of
// its buttons does what it says with nothing lost (LEVELS and MENU ask before they leave
// swipes behind); the win panel leaves every solved piece in
// view, with the controls behind it dimmed and out of reach; and the phone turned sideways,
// with the controls beside the pieces.
import path from 'node:path';
import { check, phone } from './harness.mjs';

export async function flow({ browser, url, out, onPage }) {
  const player = await phone(browser);
  const { page, lines, problems, game, waitFor, open, tapButton, inScene, still, swipe, play } = player;
  onPage(page);
  const screenshot = (name) =>
    page.screenshot({ path: path.join(out, name), style: '#save-session { visibility: hidden; }' });
  const prefLines = () => lines.filter((l) => / prefs /.test(l)).length;
  const shown = (text) => game('buttonPosition', text).then((at) => at !== null);
  // The level's MENU, then its panel: the panel's own MENU is the only one while it shows.
  const openMenu = async () => {
    await tapButton('MENU');
    await waitFor('the level menu', () => window.quarterturnTest.buttonPosition('RESUME') !== null);
  };

  await open(`${url}?test=1`);
  await still();
  await tapButton('PLAY');
  await inScene('Level1');
  await play([['Cube1', 'right']]);
  await tapButton('NEXT');
  await inScene('Level2');
  await still();

  // -- MENU holds the level: the controls under its panel are out of reach -----------------
  const diamonds = await game('labelText', 'DiNumber');
  const writes = prefLines();
  const undo = await game('buttonPosition', 'UNDO');
  await openMenu();
  await still();
  await screenshot('phone-level-menu.png');
  const box = await page.locator('#canvas').boundingBox();
  const before = lines.length;
  await page.touchscreen.tap(box.x + undo.x, box.y + undo.y);
  await page.waitForTimeout(300);
  check(await shown('RESUME') && !lines.slice(before).some((l) => / log Cube/.test(l)),
        'with MENU open a tap on UNDO does nothing, and the panel stays');
  await tapButton('RESUME');
  await waitFor('the panel to go', () => window.quarterturnTest.buttonPosition('RESUME') === null);
  check(await shown('UNDO'), 'RESUME gives the level back');

  // -- RESTART, LEVELS and MENU: scene loads, nothing written ---------------------------------
  await openMenu();
  await tapButton('RESTART');
  await waitFor('the level again', () => window.quarterturnTest.buttonPosition('RESUME') === null);
  await inScene('Level2');
  await still();
  check(true, 'RESTART plays the level again from its start');
  await openMenu();
  await tapButton('LEVELS');
  await inScene('Menu');
  await waitFor('the level grid', () => window.quarterturnTest.buttonPosition('BACK') !== null);
  check(true, 'LEVELS leads to the level select');
  await tapButton('2');
  await inScene('Level2');
  await still();

  // -- with a swipe standing, MENU asks first: STAY keeps it, LEAVE leaves -------------------
  await swipe('Cube2', 'up');
  await waitFor('the swipe counted', () => /SWIPES 1/.test(window.quarterturnTest.labelText('Swipe Count')));
  await still();
  const counted = await game('labelText', 'Swipe Count');
  await openMenu();
  await tapButton('MENU');
  await waitFor('the question', () => window.quarterturnTest.buttonPosition('LEAVE') !== null);
  await still();
  await screenshot('phone-level-menu-leave.png');
  check(!(await shown('RESUME')) && await shown('STAY'),
        'with a swipe standing, MENU asks LEAVE THIS LEVEL? with STAY and LEAVE');
  await tapButton('STAY');
  await waitFor('the panel again', () => window.quarterturnTest.buttonPosition('RESUME') !== null);
  await tapButton('RESUME');
  await waitFor('the panel to go', () => window.quarterturnTest.buttonPosition('RESUME') === null);
  await inScene('Level2');
  check(await game('labelText', 'Swipe Count') === counted,
        `STAY, then RESUME, give the level back with its swipe standing (${counted})`);
  await openMenu();
  await tapButton('MENU');
  await waitFor('the question', () => window.quarterturnTest.buttonPosition('LEAVE') !== null);
  await tapButton('LEAVE');
  await inScene('Menu');
  check(true, 'LEAVE leaves for the menu');
  check(await game('labelText', 'DiNumber') === diamonds && prefLines() === writes,
        `no preference is written on the way, and the diamonds are as they were (${diamonds})`);

  // -- the win: pieces in view, controls dimmed and out of reach ------------------------------
  await tapButton('CONTINUE');
  await inScene('Level2');
  await play([['Cube1', 'right']]);
  await still();
  await screenshot('phone-win-level2.png');
  const winLines = lines.length;
  await tapButton('UNDO');
  await tapButton('HINT 10 $');
  await page.waitForTimeout(400);
  check(!lines.slice(winLines).some((l) => /Hint Arrow|log Cube1/.test(l)) &&
        await game('labelText', 'DiNumber') === String(Number(diamonds) + 5),
        'behind the win panel UNDO and HINT do nothing and cost nothing');

  // -- turned sideways: the controls beside the pieces, MENU in reach by touch ---------------
  await tapButton('NEXT');
  await inScene('Level3');
  await page.setViewportSize({ width: 915, height: 412 });
  await page.waitForTimeout(500);
  await still();
  await screenshot('phone-wide-level3.png');
  const pieces = await Promise.all(['Cube1', 'Cube2'].map((p) => game('piecePosition', p)));
  const controls = await Promise.all(['MENU', 'UNDO', 'HINT 10 $'].map((t) => game('buttonPosition', t)));
  check(controls.every((c) => c && pieces.every((p) => c.x > p.x + 100)),
        `sideways, MENU, UNDO and HINT stand right of the pieces (${controls.map((c) => c && c.x).join(', ')})`);
  await openMenu();
  await tapButton('RESUME');
  await waitFor('the panel to go', () => window.quarterturnTest.buttonPosition('RESUME') === null);
  check(true, 'and MENU and RESUME work there by touch');
  await page.setViewportSize({ width: 412, height: 915 });

  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await player.context.close();
}
