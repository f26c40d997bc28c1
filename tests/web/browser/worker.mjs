// The service worker takes only what it checked. A new build whose script a server answers as
// an image passes its hash, yet the page would refuse to run it at every launch: the worker
// does not install it, and the build the phone has keeps playing, online and offline.
import { check, pageBuild, phone, publishBuild } from './harness.mjs';

// Asks the browser to look for a new worker until it finds one, and waits for what becomes of
// it: 'installed' (waiting for the old build's pages to close) or 'redundant' (refused).
const lookForNewBuild = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  for (let ask = 0; ask < 4; ++ask) {
    await registration.update().catch(() => {});
    const worker = registration.installing || registration.waiting;
    if (worker) {
      if (worker.state === 'installed' || worker.state === 'redundant') return worker.state;
      return new Promise((settled) => worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'redundant') settled(worker.state);
      }));
    }
    await new Promise((wake) => setTimeout(wake, 500));
  }
  return 'none found';
});

export async function wronglyTyped({ browser, url, site, network }) {
  const player = await phone(browser);
  const { page, context, open, tapButton, inScene, problems } = player;
  await open(`${url}?test=1`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await open(`${url}?test=1`);
  const running = await pageBuild(page);
  const before = await page.evaluate(() => caches.keys());

  const served = publishBuild(site, 'a build whose script is served as an image');
  network.serveAs('quarterturn-web.js', 'image/png');
  try {
    const outcome = await lookForNewBuild(page);
    check(outcome === 'redundant', `a new build whose script comes as image/png is not installed (${outcome})`);
    const after = await page.evaluate(() => caches.keys());
    check(JSON.stringify(after) === JSON.stringify(before) && !after.some((c) => c.endsWith(served)),
          `and leaves no cache of its own; the phone's build stays (${after.join(', ')})`);

    await open(`${url}?test=1`);
    check(await pageBuild(page) === running, 'online, the next launch runs the build the phone has');
    await tapButton('PLAY');
    await inScene('Level1');
    check(true, 'and plays');
    await context.setOffline(true);
    await open(`${url}?test=1`);
    check(await pageBuild(page) === running, 'offline too');
    await tapButton('PLAY');
    await inScene('Level1');
    check(true, 'and plays');
    await context.setOffline(false);
  } finally {
    network.serveAs('quarterturn-web.js', null);
  }
  check(problems.length === 0, `no errors on the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
  await context.close();
}
