// A finger's touches at their edges, on a phone: a swipe begun just outside a piece's drawn
// edge still turns it, one begun well away does not; UNDO pressed while a turn runs is done
// when the turn ends; a second swipe on a piece still turning ends on the grid; and a level
// replayed from LEVELS does not move CONTINUE back from the furthest level reached.
import { check, phone } from './harness.mjs';

// The pieces' angles as the level's checker last wrote them: "log Cube1Z 180   Cube2Z 0" and
// the same for Y, after every turn.
function angles(lines) {
  const found = {};
  for (const line of lines) {
    const m = / log (Cube\d[YZ] -?\d+(?:\.\d+)?(?:\s+Cube\d[YZ] -?\d+(?:\.\d+)?)*)\s*$/.exec(line);
    if (!m) continue;
    for (const [, axis, value] of m[1].matchAll(/(Cube\d[YZ]) (-?\d+(?:\.\d+)?)/g)) found[axis] = Number(value);
  }
  return found;
}
const shownAngles = (a) => Object.entries(a).map(([k, v]) => `${k} ${v}`).join(', ');
const onGrid = (a) => Object.values(a).length > 0 && Object.values(a).every((v) => v % 90 === 0);

// How far left of `at` the piece drawn there reaches, along its row, in CSS pixels: the first
// of the background's pixels (bluer than red) that a run of them follows. The piece must be a
// warm one (redder than blue), as level 2's Cube1 is.
async function drawnLeftEdge(page, at) {
  const box = await page.locator('#canvas').boundingBox();
  const png = await page.screenshot({ clip: { x: box.x, y: box.y + at.y - 1, width: box.width, height: 3 },
    style: '#save-session { visibility: hidden; }' });
  return page.evaluate(async ([data, fromX, cssWidth]) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = image.width / cssWidth;
    const row = context.getImageData(0, 1, image.width, 1).data;
    const warm = (x) => row[4 * x] > row[4 * x + 2];
    let x = Math.round(fromX * scale);
    if (!warm(x)) return null;
    for (let run = 0; x > 0 && run < 6 * scale; --x) run = warm(x) ? 0 : run + 1;
    return (x + 6 * scale) / scale;
  }, [png.toString('base64'), at.x, box.width]);
}

export async function touch({ browser, url }) {
  const player = await phone(browser);
  const { page, lines, problems, game, waitFor, open, tapButton, inScene, still, swipe, swipeAt, play } = player;
  const count = () => game('labelText', 'Swipe Count').then((t) => Number(/SWIPES (\d+)/.exec(t)[1]));
  await open(`${url}?test=1`);
  await still();
  await tapButton('PLAY');
  await inScene('Level1');
  await play([['Cube1', 'right']]);
  await tapButton('NEXT');
  await inScene('Level2');
  await still();

  // -- a swipe begun outside the drawn piece: within the margin it turns it ----------------
  const centre = await game('piecePosition', 'Cube1');
  const edge = await drawnLeftEdge(page, centre);
  check(edge !== null && edge < centre.x, `Cube1 is drawn from x ${edge && edge.toFixed(1)} at its middle's row`);
  const margins = [
    { out: 40, turns: false, what: 'a swipe begun 40 CSS px left of Cube1 turns nothing' },
    { out: 8, turns: true, what: "a swipe begun 8 CSS px left of Cube1's drawn edge turns Cube1" },
  ];
  for (const m of margins) {
    const before = lines.length;
    const swipes = await count();
    await swipeAt({ x: edge - m.out, y: centre.y }, 'up');
    await page.waitForTimeout(400);
    await still();
    const was = angles(lines.slice(0, before));
    const now = angles(lines);
    const moved = now.Cube1Z !== was.Cube1Z || now.Cube1Y !== was.Cube1Y;
    check((await count() === swipes + 1) === m.turns && moved === m.turns,
          `${m.what}${m.turns ? ` (${shownAngles(now)})` : ''}`);
  }

  // -- UNDO pressed while a turn runs: done once it ends -----------------------------------
  const rest = angles(lines);
  const swipesAtRest = await count();
  await swipe('Cube2', 'up');
  await page.waitForTimeout(50);  // a few frames into the turn
  check(await game('running') === true, 'a turn of Cube2 is under way');
  await tapButton('UNDO');
  await page.waitForTimeout(400);
  await still();
  const undone = angles(lines);
  check(JSON.stringify(undone) === JSON.stringify(rest) && await count() === swipesAtRest,
        `UNDO pressed during the turn takes it back once it ends: the pieces as they were ` +
        `(${shownAngles(undone)}), SWIPES ${swipesAtRest}`);

  // -- a second swipe on the same piece two frames after the first ----------------------------
  const first = lines.length;
  await swipe('Cube2', 'up');
  await page.waitForTimeout(33);
  await swipe('Cube2', 'right');
  await page.waitForTimeout(800);  // both turns, the second held until the first ends
  await still();
  const twice = angles(lines);
  const turnLines = lines.slice(first).filter((l) => / log Cube1Z/.test(l)).length;
  check(onGrid(twice) && await count() === swipesAtRest + 2 && turnLines === 2,
        `a second swipe on Cube2 still turning is made after the first: both counted, ` +
        `the pieces on the grid (${shownAngles(twice)})`);

  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await page.close();
}

// Levels 1 to 3 won, level 4 reached; level 2 replayed from LEVELS and won; then CONTINUE at
// the next launch.
export async function continueAfterReplay({ browser, url }) {
  const player = await phone(browser);
  const { page, problems, game, waitFor, open, tapButton, inScene, still, play } = player;
  const toMenu = async () => {
    await tapButton('MENU');
    await inScene('Menu');
    await still();
  };
  await open(`${url}?test=1`);
  await still();
  await tapButton('PLAY');
  await inScene('Level1');
  await play([['Cube1', 'right']]);
  await tapButton('NEXT');
  await inScene('Level2');
  await play([['Cube1', 'right']]);
  await tapButton('NEXT');
  await inScene('Level3');
  await play([['Cube2', 'left'], ['Cube2', 'up']]);
  await tapButton('NEXT');
  await inScene('Level4');
  await still();
  await tapButton('MENU');
  await waitFor('the level menu', () => window.quarterturnTest.buttonPosition('RESUME') !== null);
  await toMenu();
  await tapButton('LEVELS');
  await waitFor('the level grid', () => window.quarterturnTest.buttonPosition('BACK') !== null);
  await tapButton('2');
  await inScene('Level2');
  await play([['Cube1', 'right']]);
  await still();
  // The win panel leads only on; the player closes the game here and comes back.
  await waitFor('the saves written back', () => window.quarterturnTest.written());
  await open(`${url}?test=1`);
  await still();
  await tapButton('CONTINUE');
  await waitFor('a level', () => /^Level\d+$/.test(window.quarterturnTest.sceneName()));
  const opened = await game('sceneName');
  check(opened === 'Level4',
        `after level 2 is replayed from LEVELS and won, CONTINUE at the next launch opens ${opened}, ` +
        'the furthest reached (Level4)');
  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await page.close();
}

// Alone: node touch.mjs BUILD_FOLDER
if (import.meta.url === `file://${process.argv[1]}`) {
  const { launch } = await import('./harness.mjs');
  const path = await import('node:path');
  const { url, server, browser } = await launch(path.resolve(process.argv[2]));
  try {
    await touch({ browser, url });
    await continueAfterReplay({ browser, url });
  } finally {
    await browser.close();
    server.kill();
  }
}
