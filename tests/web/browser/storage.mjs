// The browser's storage at its edges. When it will not keep saves, refused outright (as some
// private modes do) or on every write (no room), the game plays on with one line on the
// console, and what the browser held before is still there, byte for byte, afterwards. And
// saves kept by earlier builds, through Emscripten's IDBFS, are taken over.
import { check, phone } from './harness.mjs';

// Every record of the page's database, its bytes as text, read straight from IndexedDB.
const records = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const opening = indexedDB.open('quarterturn');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const found = {};
    const reading = opening.result.transaction('files').objectStore('files').openCursor();
    reading.onerror = () => reject(reading.error);
    reading.onsuccess = () => {
      const at = reading.result;
      if (!at) {
        opening.result.close();
        resolve(found);
        return;
      }
      found[at.key] = Array.from(at.value).join(',');
      at.continue();
    };
  };
}));

const warnings = (lines) => lines.filter((l) => /^Quarter Turn: /.test(l));

export async function refusedStorage({ browser, url }) {
  const refused = await phone(browser, {
    script: () => {
      indexedDB.open = () => { throw new DOMException('refused for this test', 'SecurityError'); };
    },
  });
  await refused.open(`${url}?test=1`);
  check(await refused.game('storage') === 'off', 'storage refused outright: the page says so');
  check(warnings(refused.lines).length === 1 && /keeps no saves here/.test(warnings(refused.lines)[0]),
        `with one line on the console (${warnings(refused.lines).join(' | ')})`);
  await refused.tapButton('PLAY');
  await refused.inScene('Level1');
  check(refused.problems.length === 0, 'and the game plays, with no errors');
  await refused.context.close();

  const first = await phone(browser);
  await first.open(`${url}?test=1`);
  await first.tapButton('PLAY');
  await first.inScene('Level1');
  await first.waitFor('the saves written back', () => window.quarterturnTest.written());
  await first.page.close();

  // No room any more: every write the game makes is abandoned, as a full quota does it. What
  // the first visit left is read on this page, whose own writes can change nothing.
  const full = await phone(browser, {
    on: first.context,
    script: () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    },
  });
  await full.open(`${url}?test=1`);
  const before = await records(full.page);
  check(Object.keys(before).length > 0, `the first visit stored ${Object.keys(before).join(', ')}`);
  check(await full.game('storage') === 'ok', 'with no room left the storage still opens');
  await full.tapButton('PLAY');
  await full.inScene('Level1');
  await full.waitFor('the writes tried', () => window.quarterturnTest.written());
  check(warnings(full.lines).length === 1 && /could not be stored/.test(warnings(full.lines)[0]),
        `a refused write is one line on the console (${warnings(full.lines).join(' | ')})`);
  check(full.problems.length === 0, 'and the game plays on, with no errors');
  check(JSON.stringify(await records(full.page)) === JSON.stringify(before),
        'what the browser held before is all there, unchanged');
  await first.context.close();
}

// Saves as the builds before this one kept them: IDBFS's database, named after the folder, a
// record per path ({timestamp, mode, contents}) and one for the folder itself.
const keepAsEarlierBuilds = (page, files) => page.evaluate((kept) => new Promise((resolve, reject) => {
  const opening = indexedDB.open('/save', 21);
  opening.onupgradeneeded = () => opening.result.createObjectStore('FILE_DATA');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const transaction = opening.result.transaction('FILE_DATA', 'readwrite');
    const store = transaction.objectStore('FILE_DATA');
    store.put({ timestamp: new Date(), mode: 0o40777 }, '/save');
    for (const [name, bytes] of Object.entries(kept)) {
      store.put({ timestamp: new Date(), mode: 0o100666,
        contents: new Uint8Array(bytes.split(',').map(Number)) }, name);
    }
    transaction.oncomplete = () => { opening.result.close(); resolve(); };
    transaction.onabort = () => reject(transaction.error);
  };
}), files);

export async function earlierSaves({ browser, url }) {
  // A player's progress: level 1 won, the wallet filled, level 2 reached.
  const first = await phone(browser);
  await first.open(`${url}?test=1`);
  await first.tapButton('PLAY');
  await first.inScene('Level1');
  await first.play([['Cube1', 'right']]);
  await first.tapButton('NEXT');
  await first.inScene('Level2');
  const diamonds = await first.game('labelText', 'DiNumber');
  await first.waitFor('the saves written back', () => window.quarterturnTest.written());
  const progress = await records(first.page);
  await first.context.close();

  // The same progress on a new phone, as an earlier build left it.
  const earlier = await phone(browser);
  await earlier.page.goto(`${url}no-such-page`);  // the page's origin, before the game runs
  await keepAsEarlierBuilds(earlier.page, progress);
  await earlier.open(`${url}?test=1`);
  await earlier.tapButton('CONTINUE');
  await earlier.inScene('Level2');
  check(await earlier.game('labelText', 'DiNumber') === diamonds,
        `saves of an earlier build are taken over: CONTINUE opens level 2 with ${diamonds} diamonds`);
  await earlier.waitFor('the saves written back', () => window.quarterturnTest.written());
  const now = await records(earlier.page);
  check(Object.keys(progress).every((name) => name in now),
        `and kept in the new storage (${Object.keys(now).join(', ')})`);
  check(earlier.problems.length === 0, 'with no errors');
  await earlier.context.close();
}
