// The browser's storage at its edges. When it will not keep saves, refused outright (as some
// private modes do) or on every write (no room), the game plays on with one line on the
// console, and what the browser held before is still there, byte for byte, afterwards. Saves
// kept by earlier builds, through Emscripten's IDBFS, are taken over. Storage that answers late
// never keeps the menu from the screen nor loses what it holds; records that are not the game's
// are set aside; the events file is kept in pieces within its limit.
import { check, phone } from './harness.mjs';

// Every record of the page's database, its bytes as text, read straight from IndexedDB.
export const records = (page) => page.evaluate(() => new Promise((resolve, reject) => {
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

// Storage that takes its time: the menu is up after a second at most, on no saves; nothing the
// game does meanwhile reaches the storage, and once the saves are read the game is theirs. The
// browser is asked to keep the saves once the first level is won, and only then.
export async function slowStorage({ browser, url }) {
  const first = await phone(browser, {
    script: () => {
      window.qtKeepAsked = 0;
      navigator.storage.persist = () => { ++window.qtKeepAsked; return Promise.resolve(true); };
    },
  });
  await first.open(`${url}?test=1`);
  await first.tapButton('PLAY');
  await first.inScene('Level1');
  await first.still();
  check(await first.page.evaluate(() => window.qtKeepAsked) === 0, 'no level won: the browser is not asked to keep the saves');
  await first.play([['Cube1', 'right']]);
  await first.waitFor('the ask', () => window.qtKeepAsked > 0);
  await first.tapButton('NEXT');
  await first.inScene('Level2');
  await first.play([['Cube1', 'right']]);
  await first.tapButton('NEXT');
  await first.inScene('Level3');
  check(await first.page.evaluate(() => window.qtKeepAsked) === 1,
        'the first level won asks the browser to keep the saves, once');
  const diamonds = await first.game('labelText', 'DiNumber');
  await first.still();
  await first.waitFor('the saves written back', () => window.quarterturnTest.written());
  const stored = await records(first.page);
  await first.page.close();

  // The game's database answers only when the test says so.
  const slow = await phone(browser, {
    on: first.context,
    script: () => {
      const open = IDBFactory.prototype.open;
      let held = [];
      let game = true;  // the game's own open is the first; the test's reads come after
      window.qtStorageAnswers = () => { const calls = held; held = null; calls.forEach((c) => c()); };
      IDBFactory.prototype.open = function (...args) {
        const request = open.apply(this, args);
        if (!game || args[0] !== 'quarterturn') return request;
        game = false;
        for (const type of ['success', 'error']) {
          let handler = null;
          Object.defineProperty(request, `on${type}`, { set: (f) => { handler = f; }, get: () => handler });
          request.addEventListener(type, (e) => {
            const call = () => handler && handler.call(request, e);
            if (held) held.push(call);
            else call();
          });
        }
        return request;
      };
    },
  });
  await slow.open(`${url}?test=1`);
  await slow.waitFor('the first frame', () => window.quarterturnTest.firstFrameMs() !== null);
  check(await slow.game('storage') === 'loading' && await slow.game('sceneName') === 'Menu',
        `storage that has not answered: the menu is drawn all the same, ${(await slow.game('firstFrameMs')).toFixed(0)} ms after navigation`);
  await slow.still();
  check(await slow.game('buttonPosition', 'CONTINUE') === null, 'without CONTINUE, until the saves say where to go on');
  check(JSON.stringify(await records(slow.page)) === JSON.stringify(stored),
        'and what the game wrote meanwhile has not reached the storage');
  await slow.page.evaluate(() => window.qtStorageAnswers());
  await slow.waitFor('the saves read', () => window.quarterturnTest.storage() === 'ok');
  await slow.still();
  check(await slow.game('labelText', 'DiNumber') === diamonds,
        `once the saves are read, the menu shows their ${diamonds} diamonds`);
  await slow.tapButton('CONTINUE');
  await slow.inScene('Level3');
  check(true, 'and CONTINUE opens level 3, the level reached');
  check(slow.problems.length === 0, 'with no errors');
  await first.context.close();
}

// Records the game cannot have written in its database: set aside, each with one line, and
// saving goes on.
export async function foreignRecords({ browser, url }) {
  const phoneWith = await phone(browser);
  await phoneWith.page.goto(`${url}no-such-page`);  // the page's origin, before the game runs
  await phoneWith.page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('quarterturn', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('files');
    opening.onsuccess = () => {
      const transaction = opening.result.transaction('files', 'readwrite');
      const store = transaction.objectStore('files');
      store.put(new Uint8Array([1, 2]), '/save/prefs.txt/x');  // makes prefs.txt a folder
      store.put('not bytes', '/save/game.dat');
      store.put(new Uint8Array([3]), 42);
      transaction.oncomplete = () => { opening.result.close(); resolve(); };
      transaction.onabort = () => reject(transaction.error);
    };
  }));
  await phoneWith.open(`${url}?test=1`);
  const lines = warnings(phoneWith.lines);
  check(lines.length === 3 && lines.every((l) => /is not one of the game's files: set aside$/.test(l)),
        `each foreign record is set aside with one line (${lines.join(' | ')})`);
  await phoneWith.tapButton('SOUND');
  await phoneWith.waitFor('muted', () => window.quarterturnTest.muted());
  await phoneWith.waitFor('the saves written back', () => window.quarterturnTest.written());
  await phoneWith.open(`${url}?test=1`);
  check(await phoneWith.game('muted') === true, 'the preferences are saved: muted after a reload');
  check(warnings(phoneWith.lines).length === 3, 'and the records, set aside, are not met again');
  const kept = Object.keys(await records(phoneWith.page));
  check(!kept.includes('/save/prefs.txt/x') && !kept.includes('42') &&
        kept.filter((k) => k.startsWith('set aside,')).length === 3,
        `they are kept aside in the database (${kept.join('; ')})`);
  check(phoneWith.problems.length === 0, 'with no errors');
  await phoneWith.context.close();
}

// The events file in pieces: each event is a record of its own bytes after the file's last
// whole write, and the file keeps within its limit (256 KB) as on the disk.
export async function eventPieces({ browser, url }) {
  const path = '/save/analytics-events.jsonl';
  const limit = 256 * 1024;
  const line = '{"status":"start","name":"Level1","seq":1}\n';
  const full = line.repeat(Math.floor((limit - 10) / line.length));
  const events = (page) => page.evaluate((name) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('quarterturn');
    opening.onsuccess = () => {
      const store = opening.result.transaction('files').objectStore('files');
      const keys = store.getAllKeys();
      const values = store.getAll();
      store.transaction.oncomplete = () => {
        opening.result.close();
        resolve(keys.result.map((k, i) => ({ key: k, text: new TextDecoder().decode(values.result[i]) }))
          .filter((r) => r.key === name || (Array.isArray(r.key) && r.key[0] === name)));
      };
    };
    opening.onerror = () => reject(opening.error);
  }), path);

  const player = await phone(browser);
  await player.open(`${url}?test=1`);
  await player.tapButton('PLAY');
  await player.inScene('Level1');
  await player.play([['Cube1', 'right']]);
  await player.still();
  await player.waitFor('the saves written back', () => window.quarterturnTest.written());
  const pieces = await events(player.page);
  check(pieces.length >= 2 && pieces.every((p) => Array.isArray(p.key) && /^\{"status":"[a-z]+","name":"[^"]*","seq":\d+\}\n$/.test(p.text)),
        `each event is a record of its own line (${pieces.map((p) => JSON.stringify(p.key)).join(', ')})`);

  // A file at its limit: the next event writes it whole, its newest half and the event.
  await player.page.evaluate(([name, text]) => new Promise((resolve) => {
    const opening = indexedDB.open('quarterturn');
    opening.onsuccess = () => {
      const transaction = opening.result.transaction('files', 'readwrite');
      const store = transaction.objectStore('files');
      store.delete(IDBKeyRange.bound([name], [name, []]));
      store.put(new TextEncoder().encode(text), name);
      transaction.oncomplete = () => { opening.result.close(); resolve(); };
    };
  }), [path, full]);
  await player.open(`${url}?test=1`);
  await player.tapButton('PLAY');
  await player.inScene('Level1');
  await player.still();
  await player.waitFor('the saves written back', () => window.quarterturnTest.written());
  const after = await events(player.page);
  const size = after.reduce((n, r) => n + r.text.length, 0);
  check(size <= limit && after[0].key === path && after[0].text.length < full.length / 2 + line.length * 2 &&
        /\{"status":"start","name":"Level1","seq":\d+\}\n$/.test(after.map((r) => r.text).join('')),
        `past its limit the file keeps its newest lines: ${after.length} records, ${size} bytes of ${limit}`);
  check(player.problems.length === 0, 'with no errors');
  await player.context.close();
}
